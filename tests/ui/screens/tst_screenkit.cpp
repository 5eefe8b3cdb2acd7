#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "store/dberror.h"
#include "ui/screenkit.h"

#include <QApplication>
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
        screen.setLayoutDirection(urduScreen ? Qt::RightToLeft : Qt::LeftToRight);
        auto *box = new QLineEdit(&screen);
        box->setLayoutDirection(Qt::LeftToRight); // a number box inside an Urdu screen
        (new QVBoxLayout(&screen))->addWidget(box);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        box->setFocus();

        ScreenKit::run(ctx, [&] {
            if (changedElsewhere)
                throw DbError::changedElsewhere();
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
};

QTEST_MAIN(TestScreenKit)
#include "tst_screenkit.moc"
