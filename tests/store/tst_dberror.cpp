#include "store/dberror.h"

#include <QSqlError>
#include <QTest>

// Which engine failures the clerk reads as "try again" rather than the
// engine's own words.
class TestDbError : public QObject
{
    Q_OBJECT

private slots:
    void failuresAreSortedByWhatTheClerkCanDo_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("sqlite busy") << "5" << true << false;
        QTest::newRow("sqlite busy snapshot") << "517" << true << false;
        QTest::newRow("sqlite locked") << "6" << true << false;
        QTest::newRow("sqlite unique") << "2067" << false << false;
        QTest::newRow("server serialization failure") << "40001" << false << true;
        QTest::newRow("server deadlock") << "40P01" << false << true;
        QTest::newRow("server unique violation") << "23505" << false << true;
        QTest::newRow("server lock not available") << "55P03" << true << false;
        QTest::newRow("server foreign key") << "23503" << false << false;
        QTest::newRow("server syntax") << "42601" << false << false;
    }

    void failuresAreSortedByWhatTheClerkCanDo()
    {
        QFETCH(QString, code);
        QFETCH(bool, busy);
        QFETCH(bool, conflict);
        const DbError e(QSqlError("driver", "database", QSqlError::StatementError, code));
        QCOMPARE(e.busy(), busy);
        QCOMPARE(e.conflict(), conflict);
        QCOMPARE(e.retryable(), busy || conflict);
    }
};

QTEST_MAIN(TestDbError)
#include "tst_dberror.moc"
