/*
 * Tests ScreenKit, which runs a screen action, reports its failures through the AppContext's
 * messenger, and gives widgets their looks from the style sheet. A busy or changed-elsewhere
 * database error shows as one warning in plain words in the screen's language, without the
 * driver's text. Any other DbError shows its own message. ScriptedMessenger records every message
 * so the test can read back its icon and text.
 */
#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "store/dberror.h"
#include "ui/screenkit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestScreenKit : public QObject
{
    Q_OBJECT

private slots:
    void busyDatabaseReadsPlainInTheScreensLanguage_data()
    {
        QTest::addColumn<bool>("urduScreen");
        QTest::addColumn<bool>("changedElsewhere"); // otherwise busy
        QTest::newRow("busy, urdu screen") << true << false;
        QTest::newRow("busy, english screen") << false << false;
        QTest::newRow("changed elsewhere, urdu screen") << true << true;
        QTest::newRow("changed elsewhere, english screen") << false << true;
    }

    void busyDatabaseReadsPlainInTheScreensLanguage()
    {
        QFETCH(bool, urduScreen);
        QFETCH(bool, changedElsewhere);
        ScriptedMessenger messenger;
        AppContext ctx;
        ctx.messenger = &messenger;
        QWidget screen;
        screen.setObjectName("frmStockIssue");
        // The screen's layout direction is what makes it Urdu or English here.
        screen.setLayoutDirection(urduScreen ? Qt::RightToLeft : Qt::LeftToRight);
        auto *box = new QLineEdit(&screen);
        // The focused box runs left to right even on an Urdu screen, so the language of the
        // message cannot come from the focused widget's direction alone.
        box->setLayoutDirection(Qt::LeftToRight); // a number box inside an Urdu screen
        (new QVBoxLayout(&screen))->addWidget(box);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        box->setFocus();

        ScreenKit::run(ctx, [&] {
            if (changedElsewhere)
                throw DbError::changedElsewhere();
            // This error, made with true as its second argument, is expected to read as the busy
            // message, and its driver text must not appear.
            throw DbError(QStringLiteral("database is locked"), true);
        });
        QCOMPARE(messenger.entries().size(), 1);
        QCOMPARE(messenger.last().icon, Messenger::Icon::Warning);
        QCOMPARE(messenger.last().text,
                 changedElsewhere ? DbError::conflictText(urduScreen) : DbError::busyText(urduScreen));
        QVERIFY(!messenger.last().text.contains("locked"));

        // Any other failure still shows what the database said.
        ScreenKit::run(ctx, [] { throw DbError(QStringLiteral("no such table: Nowhere")); });
        QCOMPARE(messenger.last().text, QString("no such table: Nowhere"));
    }

    // Looks come from the program's style sheet: by role, by screen and
    // name, and never for a widget that wears none of them.
    void paintTakesTheLookFromTheStyleSheet()
    {
        // One label is painted by role name, one by a name that has a rule on this screen, and one
        // by a name with no rule; only the first two should take colours from the sheet.
        QWidget screen;
        screen.setObjectName("frmChangePW");
        auto *banner = new QLabel(&screen);
        ScreenKit::paint(banner, "bankBanner");
        auto *title = new QLabel(&screen);
        title->setObjectName("Label1");
        ScreenKit::paint(title);
        auto *other = new QLabel(&screen);
        other->setObjectName("Label2");
        ScreenKit::paint(other);
        const QColor plain = QLabel().palette().color(QPalette::WindowText);
        // ensurePolished applies the style sheet now, before the palettes are read.
        for (QLabel *label : {banner, title, other})
            label->ensurePolished();
        QCOMPARE(banner->palette().color(QPalette::WindowText), QColor("#0b3d6e"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor("#c1121f"));
        // The unmatched label must keep the text colour of a fresh QLabel.
        QCOMPARE(other->palette().color(QPalette::WindowText), plain);
    }
};

QTEST_MAIN(TestScreenKit)
#include "tst_screenkit.moc"
