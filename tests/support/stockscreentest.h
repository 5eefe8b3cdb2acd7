#pragma once

// What the stock-in and stock-issue screen tests share: the fixture, the
// entry screen and viewer they open, and the checks both screens answer to
// alike. Header-only, like screentest.h.

#include "failingtrigger.h"
#include "recordingreports.h"
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "screentest.h"
#include "stock/stocktexts.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// The program's style sheet, which colours the boxes as the screens mark
// them; until the stock rules are part of it, those rules alone.
inline void applyStyleSheet()
{
    QFile file(QStringLiteral(":/ui/kesta.qss"));
    if (!file.exists())
        file.setFileName(QDir::cleanPath(QStringLiteral(KESTA_TEST_DATA "/../../src/ui/stock.qss")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no style sheet at %s", qPrintable(file.fileName()));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

inline void chooseSupplier(QWidget *s, const QString &number)
{
    typeInto(s, "Text1", number);
    pressEnter(s, "Text1");
}

// The viewer's stepping controls.
struct ViewerControls
{
    QLineEdit *number;
    FlexGrid *grid;
    QPushButton *previous;
    QPushButton *next;
};

inline ViewerControls viewerControls(QWidget *v)
{
    return {child<QLineEdit>(v, "Text2"), child<FlexGrid>(v, "MSM"), child<QPushButton>(v, "Command7"),
            child<QPushButton>(v, "Command8")};
}

template <typename Entry, typename Viewer>
class StockScreenTest
{
protected:
    // A fresh database with fixture's rows, nothing shown or printed yet and
    // every right granted.
    void startTest(void (*fixture)())
    {
        applyStyleSheet();
        openTestDatabase();
        fixture();
        m_messenger.clear();
        m_reports.clear();
        resetContext(m_ctx, &m_messenger, &m_reports);
    }

    Entry *openEntry() { return m_screens.show(new Entry(m_ctx)); }
    Viewer *openViewer() { return m_screens.show(new Viewer(m_ctx)); }

    void saveWithYes(QWidget *s)
    {
        m_messenger.answer(true);
        QTest::mouseClick(child<QPushButton>(s, "Command111"), Qt::LeftButton);
    }

    // The entry screen's buttons are enabled but those named in disabled;
    // the ledger button waits for the supplier ledger screen.
    static void verifyButtons(QWidget *s, const QStringList &disabled)
    {
        for (const char *name : {"Command111", "Command333", "WanButton1", "WanButton2", "Command444", "Command555"})
            QCOMPARE(child<QPushButton>(s, name)->isEnabled(), !disabled.contains(name));
        QVERIFY(!child<QPushButton>(s, "Command777")->isEnabled());
    }

    // The rights table of an entry screen of rights section section (kind
    // names its rows): the right taken away and the buttons it disables.
    // Taking away right other of otherSection (the row named untouched)
    // disables nothing.
    static void rightsRows(const char *kind, int section, const QString &viewer, const QString &statement,
                           const char *untouched, int otherSection, Right other)
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("right");
        QTest::addColumn<QStringList>("disabled");
        QTest::addRow("%s save", kind) << section << int(Right::Save) << QStringList{"Command111"};
        QTest::addRow("%s report", kind) << section << int(Right::Report) << QStringList{"Command333", viewer};
        QTest::newRow("supplier report") << 4 << int(Right::Report) << QStringList{statement};
        QTest::newRow(untouched) << otherSection << int(other) << QStringList{};
    }
    // Takes the row's right away and checks the buttons of a new entry screen.
    void checkRightsGate()
    {
        QFETCH(int, section);
        QFETCH(int, right);
        QFETCH(QStringList, disabled);
        m_ctx.session.rights.set(section, Right(right), false);
        Entry *s = openEntry();
        s->setViewerOpener([] {});
        verifyButtons(s, disabled);
    }

    // Saves the entry screen's document, closes the screen and returns the
    // document's number.
    int saveAndClose(Entry *s)
    {
        saveWithYes(s);
        const int no = s->documentNo();
        s->close();
        return no;
    }

    // A saved document is not saved again: the notice, and tables keep
    // one row each.
    void checkSavedOnce(Entry *s, const QStringList &tables)
    {
        saveWithYes(s);
        QCOMPARE(m_messenger.last().text, StockTexts::alreadySaved);
        QCOMPARE(m_messenger.last().title, StockTexts::savedTitle);
        for (const QString &table : tables)
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
    }

    // The statement button refuses an empty supplier box, focusing it, and
    // prints supplier 12's statement once he is chosen.
    void checkStatementButton(Entry *s, const QString &button)
    {
        auto *statement = child<QPushButton>(s, button);
        QTest::mouseClick(statement, Qt::LeftButton);
        QCOMPARE(m_messenger.last().text, StockTexts::enterSupplier);
        QCOMPARE(focusName(), QString("Text1"));
        chooseSupplier(s, "12");
        QTest::mouseClick(statement, Qt::LeftButton);
        QCOMPARE(m_reports.requests().size(), 1);
        QCOMPARE(m_reports.requests().first().layout, QString("rptSuppAcc"));
        QCOMPARE(m_reports.requests().first().captions.value("Label7"), QString("O'Brien Farms"));
        QCOMPARE(m_reports.requests().first().binds, QVariantList{12});
    }

    // A viewer on the latest document whose entry buttons, disabled until
    // then, open one entry screen into entry.
    Viewer *viewerOpeningInto(Entry *&entry)
    {
        Viewer *v = openViewer();
        // The check sits in a lambda so it may return; its failure still fails the test.
        [&] { QVERIFY(!child<QPushButton>(v, "WanButton6")->isEnabled()); }();
        v->setEntryOpener([this, &entry]() -> Entry * {
            if (!entry)
                entry = openEntry();
            return entry;
        });
        return v;
    }

    // What the print button of screen s asked to print, the only request.
    ReportRequest printed(QWidget *s)
    {
        QTest::mouseClick(child<QPushButton>(s, "Command333"), Qt::LeftButton);
        [&] { QCOMPARE(m_reports.requests().size(), 1); }();
        return m_reports.requests().value(0);
    }

    // Pictures of the entry screen s, its printout once saved and the
    // viewer, width wide, named after prefix in folder.
    void keepPictures(Entry *s, const QString &layout, const QString &folder, const QString &prefix, int width)
    {
        QDir().mkpath(folder);
        QVERIFY(settled(s)); // a picker may have just closed
        QVERIFY(s->grab().save(folder + "/" + prefix + "-entry.png"));
        saveWithYes(s);
        QTest::mouseClick(child<QPushButton>(s, "Command333"), Qt::LeftButton);
        savePrintedPage(layout, folder + "/" + prefix + "-page.png");
        Viewer *v = openViewer();
        v->resize(width, 600);
        QVERIFY(v->grab().save(folder + "/" + prefix + "-viewer.png"));
    }

    // Rows for the clear and close questions over unsaved lines.
    static void clearAndCloseRows()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        using namespace StockTexts;
        QTest::newRow("clear, no") << "Command444" << false << clearTitle << clearQuestion;
        QTest::newRow("clear, yes") << "Command444" << true << clearTitle << clearQuestion;
        QTest::newRow("close, no") << "Command555" << false << closeTitle << closeQuestion;
        QTest::newRow("close, yes") << "Command555" << true << closeTitle << closeQuestion;
    }
    // Clicks the row's button, answers its question and checks the question,
    // asked with No as the default.
    void clickAndAnswer(QWidget *s)
    {
        QFETCH(QString, button);
        QFETCH(bool, yes);
        QFETCH(QString, title);
        QFETCH(QString, question);
        m_messenger.answer(yes);
        QTest::mouseClick(child<QPushButton>(s, button), Qt::LeftButton);
        QCOMPARE(m_messenger.last().text, question);
        QCOMPARE(m_messenger.last().title, title);
        QVERIFY(!m_messenger.last().defaultYes);
    }

    // Saves while every contractor entry after the first fails, as a full
    // disk would: the error is shown and none of tables holds a row.
    void saveOnFullDisk(QWidget *s, const QStringList &tables)
    {
        {
            const FailingTrigger fullDisk("BEFORE INSERT ON ContAcc", "(SELECT COUNT(*) FROM ContAcc) >= 1",
                                          "disk full");
            saveWithYes(s);
        }
        QCOMPARE(m_messenger.last().title, QString("Error"));
        QVERIFY(m_messenger.last().text.contains("disk full"));
        for (const QString &table : tables)
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }

    // Draws page 1 of the printout last asked for with layout into file.
    void savePrintedPage(const QString &layoutName, const QString &file)
    {
        QCOMPARE(m_reports.requests().size(), 1);
        QString error;
        ReportLayout layout = ReportLayout::load(layoutName, &error);
        QVERIFY(error.isEmpty());
        PageModel page;
        ReportContext context;
        context.businessName = "کولڈ سٹور";
        context.businessAddress = "ملتان روڈ";
        context.businessContact = "0300";
        QVERIFY(ReportBuilder::build(layout, m_reports.requests().first(), context, &page).isEmpty());
        QVERIFY(ReportPainter::renderPage(page, 0, 96).save(file));
    }

    ScriptedMessenger m_messenger;
    RecordingReports m_reports;
    AppContext m_ctx;
    OpenedScreens m_screens;
};
