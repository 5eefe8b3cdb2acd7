/*
 * Gives each test a fresh database: an in-memory SQLite one, or a PostgreSQL database on the
 * server named by KESTA_TEST_PG. On the server, the first call creates a database for this process
 * through a short-lived admin connection, and a post routine drops it when the application ends.
 * Each openTestDatabase call then drops and recreates the public schema before reopening. The
 * query helpers pass through to the store's own runQuery and execSql, and refuseWrites builds a
 * trigger in each engine's own syntax.
 */
#include "testdb.h"

#include "store/database.h"
#include "store/queries.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const char *const kAdminConnection = "KestaTestAdmin";

// The address in KESTA_TEST_PG, or an empty target when the tests run on SQLite.
const DbTarget &serverAddress()
{
    // The variable is parsed once per process; a malformed address ends the run, while an unset
    // variable means SQLite.
    static const DbTarget target = [] {
        const QString url = qEnvironmentVariable("KESTA_TEST_PG");
        if (url.isEmpty())
            return DbTarget{};
        QString error;
        const DbTarget t = DbTarget::fromUrl(url, &error);
        if (!error.isEmpty())
            qFatal("KESTA_TEST_PG: %s", qPrintable(error));
        return t;
    }();
    return target;
}

// The connection lives in an inner block so the QSqlDatabase handle is gone before removeDatabase;
// any failure ends the run.
void runAdmin(const DbTarget &on, const QString &statement)
{
    bool ok = false;
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", kAdminConnection);
        db.setHostName(on.host);
        db.setPort(on.port);
        db.setDatabaseName(on.database);
        db.setUserName(on.user);
        if (db.open()) {
            QSqlQuery q(db);
            // Raising the message level keeps the server's notices, such as those of DROP ... IF
            // EXISTS, out of the test output.
            ok = q.exec("SET client_min_messages = warning") && q.exec(statement);
            error = q.lastError().text();
        } else {
            error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kAdminConnection);
    if (!ok)
        qFatal("test server: %s: %s", qPrintable(statement), qPrintable(error));
}

// Each test program gets a database of its own on the server, so programs
// run side by side; it goes when the program ends.
const DbTarget &programDatabase()
{
    static const DbTarget target = [] {
        DbTarget t = serverAddress();
        // The name includes the process id, for example pid 4242 gives kesta_t4242, so programs
        // running side by side never share a database.
        t.database = QStringLiteral("kesta_t%1").arg(QCoreApplication::applicationPid());
        // A database left behind under the same name is dropped first; FORCE ends any sessions
        // still using it.
        runAdmin(serverAddress(), "DROP DATABASE IF EXISTS " + t.database + " WITH (FORCE)");
        runAdmin(serverAddress(), "CREATE DATABASE " + t.database + " TEMPLATE template0 ENCODING 'UTF8'");
        // The app's own connection is closed before the database is dropped at exit.
        qAddPostRoutine([] {
            Database::close();
            runAdmin(serverAddress(), "DROP DATABASE IF EXISTS " + programDatabase().database + " WITH (FORCE)");
        });
        return t;
    }();
    return target;
}

} // namespace

bool testOnServer()
{
    return serverAddress().isServer();
}

void openTestDatabase()
{
    QString error;
    if (testOnServer()) {
        // The app's connection is closed before its schema is dropped beneath it.
        Database::close();
        // Dropping public with CASCADE removes every table; the first call to programDatabase also
        // creates the database.
        runAdmin(programDatabase(), "DROP SCHEMA IF EXISTS public CASCADE; CREATE SCHEMA public");
        if (!Database::open(programDatabase(), &error))
            qFatal("cannot open the test database: %s", qPrintable(error));
        return;
    }
    // Each open of ":memory:" gives a new, empty SQLite database.
    if (!Database::open(":memory:", &error))
        qFatal("cannot open the test database: %s", qPrintable(error));
}

void sql(const QString &statement, const QVariantList &binds)
{
    execSql(statement, binds);
}

QVariant scalar(const QString &statement, const QVariantList &binds)
{
    QSqlQuery q = runQuery(statement, binds);
    // With no row, the result is an invalid QVariant.
    return q.next() ? q.value(0) : QVariant();
}

QStringList column(const QString &statement, const QVariantList &binds, int col)
{
    QSqlQuery q = runQuery(statement, binds);
    QStringList values;
    while (q.next())
        values << q.value(col).toString();
    return values;
}


void refuseWrites(const QString &name, const QString &event, const QString &table, const QString &message,
                  const QString &condition)
{
    if (!testOnServer()) {
        // For example, name failing_write, event INSERT, table ContAcc, condition "x" and message
        // "disk full" give CREATE TEMP TRIGGER failing_write BEFORE INSERT ON ContAcc WHEN x BEGIN
        // SELECT RAISE(ABORT, 'disk full'); END.
        sql(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3%4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                .arg(name, event, table, condition.isEmpty() ? QString() : " WHEN " + condition, message));
        return;
    }
    // The condition goes into the function: a trigger's WHEN takes no subquery here.
    sql(QStringLiteral("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                       " IF %2 THEN RAISE EXCEPTION '%3'; END IF;"
                       " IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
            .arg(name, condition.isEmpty() ? QStringLiteral("TRUE") : condition, message));
    // The row trigger calls name_fn, which raises when the condition holds; otherwise it returns
    // OLD for a DELETE and NEW for the rest, so the write goes on unchanged.
    sql(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1_fn()")
            .arg(name, event, table));
}

void allowWrites(const QString &name, const QString &table)
{
    // PostgreSQL needs the table in DROP TRIGGER and SQLite does not; the function stays behind,
    // and CREATE OR REPLACE reuses it next time.
    sql(testOnServer() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table) : "DROP TRIGGER " + name);
}

QStringList wholeNumbers(QStringList texts)
{
    // A digit, then ".0" not followed by another digit: "10.0" becomes "10", "10.05" stays as it
    // is, and "2.0|" becomes "2|".
    static const QRegularExpression pointZero(QStringLiteral("(\\d)\\.0(?!\\d)"));
    for (QString &t : texts)
        t.replace(pointZero, QStringLiteral("\\1"));
    return texts;
}
