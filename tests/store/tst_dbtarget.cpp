#include "store/dbtarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDbTarget : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("display");
        QTest::newRow("full") << "postgresql://clerk@store-pc:5433/kesta" << true << "clerk@store-pc:5433/kesta";
        QTest::newRow("default port") << "postgresql://clerk@store-pc/kesta" << true << "clerk@store-pc:5432/kesta";
        QTest::newRow("socket folder") << "postgresql:///kesta?host=/tmp/pg&port=6000" << true << "/tmp/pg:6000/kesta";
        QTest::newRow("short scheme") << "postgres://u@h/db" << true << "u@h:5432/db";
        QTest::newRow("no database") << "postgresql://clerk@store-pc/" << false << "";
        QTest::newRow("password in address") << "postgresql://clerk:secret@store-pc/kesta" << false << "";
        QTest::newRow("other scheme") << "mysql://clerk@store-pc/kesta" << false << "";
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, ok);
        QFETCH(QString, display);
        QString error;
        const DbTarget t = DbTarget::fromUrl(url, &error);
        QCOMPARE(error.isEmpty(), ok);
        if (ok) {
            QVERIFY(t.isServer());
            QCOMPARE(t.display(), display);
            // The address handed on (to the copy before an upgrade) names the same server.
            QString again;
            QCOMPARE(DbTarget::fromUrl(t.url(), &again).display(), display);
            QVERIFY2(again.isEmpty(), qPrintable(again));
        } else {
            QVERIFY(!error.contains("secret"));
        }
    }

    void settingsFile_data()
    {
        QTest::addColumn<QString>("text"); // empty: no file
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("display");
        QTest::newRow("no file") << "" << true << false << "/books/KestaData.db";
        QTest::newRow("sqlite") << "engine=sqlite\n" << true << false << "/books/KestaData.db";
        QTest::newRow("server") << "# office\r\nengine=postgresql\r\nhost=10.0.0.5\r\nport=5433\r\ndatabase=kesta\r\nuser=gate\r\n"
                                << true << true << "gate@10.0.0.5:5433/kesta";
        QTest::newRow("password refused") << "engine=postgresql\ndatabase=kesta\npassword=x\n" << false << false << "";
        QTest::newRow("unknown key") << "engine=postgresql\ndatabase=kesta\nsslmode=require\n" << false << false << "";
        QTest::newRow("no database") << "engine=postgresql\nhost=h\n" << false << false << "";
        QTest::newRow("bad engine") << "engine=oracle\n" << false << false << "";
    }
    void settingsFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, server);
        QFETCH(QString, display);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        if (!text.isEmpty()) {
            QVERIFY(QDir().mkpath(folder + "KVD"));
            QFile f(folder + "KVD/database.sys");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        QString error;
        const DbTarget t = DbTarget::fromSettings(folder, "/books/KestaData.db", &error);
        QCOMPARE(error.isEmpty(), ok);
        if (ok) {
            QCOMPARE(t.isServer(), server);
            QCOMPARE(t.display(), display);
        }
    }
};

QTEST_GUILESS_MAIN(TestDbTarget)
#include "tst_dbtarget.moc"
