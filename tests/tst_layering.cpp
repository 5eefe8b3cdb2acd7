// The core must build and run without widgets: no core file may reach for the
// widget or printing modules, the thin widget layer or a screen.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Header names of the widget and printing modules (<QWidget>, <qprinter.h>, ...).
QSet<QString> widgetHeaders()
{
    QSet<QString> names;
    // KESTA_WIDGET_INCLUDE_DIRS lists folders separated by '|'. Every file name in them counts as
    // a widget header, which is how both QPrinter and the lower-case qprintpreviewdialog.h are
    // caught.
    for (const QString &dir : QString(KESTA_WIDGET_INCLUDE_DIRS).split('|', Qt::SkipEmptyParts))
        for (const QString &name : QDir(dir).entryList(QDir::Files))
            names << name;
    return names;
}

// The path is relative to src: a file is outside the core when its top folder is ui or app, or
// when any folder on its path is named screens, as in accounts/screens/a.cpp.
bool outsideTheCore(const QString &relative)
{
    const QStringList parts = relative.split('/');
    return parts.first() == "ui" || parts.first() == "app" || parts.contains("screens");
}

// "file:line: include" for every include of a core file under src that leaves the core.
QStringList violations(const QString &src, const QSet<QString> &widgetNames)
{
    // Capture 1 is the opening bracket or quote and capture 2 the target; spaces are allowed
    // around '#', as in "#  include".
    static const QRegularExpression include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    QStringList found;
    QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(src).relativeFilePath(path);
        if (outsideTheCore(relative))
            continue;
        QFile file(path);
        // An unreadable file ends the scan with a single entry, so the test fails rather than
        // skipping it.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {path + ": unreadable"};
        int lineNo = 0;
        while (!file.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(file.readLine());
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString target = QDir::cleanPath(m.captured(2));
            const QString module = target.section('/', 0, 0);
            // An include is bad when its first segment is the widget or printing module folder, or
            // when its bare name is a widget header; a slash-free name only matches by that bare
            // name.
            bool bad = module == "QtWidgets" || module == "QtPrintSupport"
                || (!target.contains('/') && widgetNames.contains(target));
            if (m.captured(1) == "\"") {
                // A quoted include may be relative to the including file or to src.
                const QString besideFile = QDir(src).relativeFilePath(QDir::cleanPath(QFileInfo(path).dir().filePath(target)));
                bad = bad || outsideTheCore(target)
                    || (QFileInfo::exists(QFileInfo(path).dir().filePath(target)) && outsideTheCore(besideFile));
            }
            if (bad)
                found << QStringLiteral("%1:%2: %3").arg(relative).arg(lineNo).arg(target);
        }
    }
    return found;
}

} // namespace

class TestLayering : public QObject
{
    Q_OBJECT
private slots:
    void theCoreIncludesNoWidgets()
    {
        // This guards against empty include folders, since an empty header set would let every
        // widget include through.
        QVERIFY2(widgetHeaders().contains("QWidget") && widgetHeaders().contains("QPrinter"),
                 KESTA_WIDGET_INCLUDE_DIRS);
        const QStringList found = violations(QStringLiteral(KESTA_SOURCE_DIR "/src"), widgetHeaders());
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void plantedIncludesAreCaught_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("caught");
        QTest::newRow("widget class") << "store/a.cpp" << "#include <QWidget>" << true;
        QTest::newRow("widget module path") << "store/a.h" << "#include <QtWidgets/QLabel>" << true;
        QTest::newRow("printing") << "reports/a.cpp" << "#  include <QPrinter>" << true;
        QTest::newRow("printing lower-case") << "reports/a.cpp" << "#include <qprintpreviewdialog.h>" << true;
        QTest::newRow("widget layer") << "stockin/a.cpp" << "#include \"ui/flexgrid.h\"" << true;
        QTest::newRow("a screen") << "accounts/a.h" << "#include \"accounts/screens/bankscreen.h\"" << true;
        QTest::newRow("a screen beside") << "accounts/a.h" << "#include \"screens/x.h\"" << true;
        QTest::newRow("climbing out") << "admin/a.cpp" << "#include \"../ui/x.h\"" << true;
        QTest::newRow("core header") << "stockin/a.cpp" << "#include \"store/database.h\"" << false;
        QTest::newRow("gui painting") << "reports/a.cpp" << "#include <QPainter>" << false;
        QTest::newRow("a screen may") << "accounts/screens/a.cpp" << "#include <QWidget>" << false;
        QTest::newRow("the widget layer may") << "ui/a.cpp" << "#include <QPrinter>" << false;
    }

    void plantedIncludesAreCaught()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(bool, caught);
        QTemporaryDir src;
        QVERIFY(src.isValid());
        // Empty files ui/x.h and accounts/screens/x.h are planted too, so the beside-file checks
        // in violations find a real file.
        for (const QString &f : {file, QStringLiteral("ui/x.h"), QStringLiteral("accounts/screens/x.h")}) {
            QDir().mkpath(QFileInfo(src.filePath(f)).path());
            QFile out(src.filePath(f));
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (f == file)
                out.write("#pragma once\n\n" + line.toUtf8() + "\n");
        }
        // A row counts as caught when the scan reports at least one violation in the planted tree.
        QCOMPARE(!violations(src.path(), widgetHeaders()).isEmpty(), caught);
    }
};

// The test runs without a QApplication, matching a core that uses no widgets.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
