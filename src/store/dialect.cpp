/*
 * Chooses and rewrites SQL so that one set of statements serves both SQLite and PostgreSQL.
 * engine() reads a connection's driver name, and the other helpers branch on it, most of them for
 * the default connection. On PostgreSQL, DDL written in SQLite types is rewritten by pattern,
 * inserts gain RETURNING, lower-cased result names get their schema spelling back from a map built
 * once, and row and series lock statements are produced. On SQLite the same calls hand the text
 * back unchanged or return empty.
 */
#include "store/dialect.h"

#include "store/database.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace Dialect {

Engine engine()
{
    return engine(Database::connection());
}

Engine engine(const QSqlDatabase &db)
{
    // Any driver name other than QPSQL counts as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

QString beginWrite(Engine e)
{
    return e == Engine::PostgreSQL ? QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED")
                                   : QStringLiteral("BEGIN IMMEDIATE");
}

QString definition(Engine e, const QString &sqliteDdl)
{
    if (e == Engine::SQLite)
        return sqliteDdl;
    // "TEXT PRIMARY KEY COLLATE NOCASE" as well as "TEXT COLLATE NOCASE".
    static const QRegularExpression caseless(QStringLiteral("\\bTEXT\\b([^,()]*?)\\s+COLLATE\\s+NOCASE\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression real(QStringLiteral("\\bREAL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression integer(QStringLiteral("\\bINTEGER\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A temporary table's index lives with its table without being told.
    static const QRegularExpression tempIndex(QStringLiteral("\\b(INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+)temp\\."),
                                              QRegularExpression::CaseInsensitiveOption);
    // Order matters: the temp. prefix goes first, then caseless text becomes CITEXT before the
    // plain type words are swapped. For example "Name TEXT PRIMARY KEY COLLATE NOCASE, Qty REAL, N
    // INTEGER" becomes "Name CITEXT PRIMARY KEY, Qty DOUBLE PRECISION, N BIGINT". The lazy group
    // stops at a comma or parenthesis, so the match never reaches into the next column.
    QString out = sqliteDdl;
    out.replace(tempIndex, QStringLiteral("\\1"));
    out.replace(caseless, QStringLiteral("CITEXT\\1"));
    out.replace(real, QStringLiteral("DOUBLE PRECISION"));
    out.replace(integer, QStringLiteral("BIGINT"));
    return out;
}

QString definition(const QString &sqliteDdl)
{
    return definition(engine(), sqliteDdl);
}

QString insertReturning(const QString &insert, const QString &keyColumn)
{
    return engine() == Engine::PostgreSQL ? insert + " RETURNING " + keyColumn : insert;
}

qint64 insertedKey(QSqlQuery &q)
{
    // On PostgreSQL the key is the one row RETURNING produced, or 0 when there is none; on SQLite
    // it is the driver's last insert id. Both branches go by the default connection's engine.
    if (engine() == Engine::PostgreSQL)
        return q.next() ? q.value(0).toLongLong() : 0;
    return q.lastInsertId().toLongLong();
}

namespace {

// Lower-case name -> the schema's spelling, read once from the migrations as
// SQLite makes them (it keeps names as written).
const QHash<QString, QString> &schemaSpelling()
{
    // Built on first use and then shared. Tables sort before views and names sort alphabetically,
    // and the first spelling seen for a lower-cased name wins. If the in-memory open fails the map
    // stays empty, and columnNames then keeps every name as the driver gave it. The connection is
    // closed whether or not it opened.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        const QString connection = QStringLiteral("KestaSchemaNames");
        QString error;
        if (Database::open(QStringLiteral(":memory:"), &error, nullptr, connection)) {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            QSqlQuery q(db);
            QStringList objects;
            if (q.exec("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY type, name"))
                while (q.next())
                    objects << q.value(0).toString();
            for (const QString &object : std::as_const(objects)) {
                const QSqlRecord record = db.record(object);
                for (int i = 0; i < record.count(); ++i)
                    if (!out.contains(record.fieldName(i).toLower()))
                        out.insert(record.fieldName(i).toLower(), record.fieldName(i));
            }
        }
        Database::close(connection);
        return out;
    }();
    return names;
}

} // namespace

QStringList columnNames(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList out;
    out.reserve(record.count());
    const bool server = engine() == Engine::PostgreSQL;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        // A name counts as quoted when the statement text holds it in double quotes. Only
        // unquoted, all-lower-case names on a server are mapped: invno comes back as InvNo if the
        // schema spells it so, and a name the map lacks is kept.
        const bool quoted = query.lastQuery().contains('"' + name + '"');
        out << (server && !quoted && name == name.toLower() ? schemaSpelling().value(name, name) : name);
    }
    return out;
}

QString foldFunctionSql()
{
    // Every letter the fold changes lies in the Arabic block: each one that
    // folds to another letter goes into both lists, each one it drops only
    // into the first (translate() deletes what has no partner).
    QString from;
    QString to;
    QString dropped;
    // Each code point in U+0600..U+06FF is tried alone. Mapped letters lead the first list so they
    // pair by position with the second; dropped ones trail it with no partner.
    for (char16_t c = 0x0600; c <= 0x06FF; ++c) {
        const QString one(QChar{c});
        const QString folded = Database::foldLookAlikes(one);
        if (folded == one)
            continue;
        if (folded.isEmpty()) {
            dropped += one;
        } else {
            from += one;
            to += folded;
        }
    }
    // citext, so that LIKE over folded names ignores letter case as it does on SQLite.
    return QStringLiteral("CREATE OR REPLACE FUNCTION kfold(t text) RETURNS citext"
                          " LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE"
                          " AS $$ SELECT translate(normalize(t, NFC), '%1', '%2')::citext $$")
        .arg(from + dropped, to);
}

bool isServer()
{
    return engine() == Engine::PostgreSQL;
}

QString lockRowsSql(const QString &table, const QString &keyColumn, int count)
{
    if (!isServer() || count <= 0)
        return {};
    // One placeholder per key, so count 3 gives IN (?, ?, ?).
    const QStringList marks(count, QStringLiteral("?"));
    return "SELECT " + keyColumn + " FROM " + table + " WHERE " + keyColumn + " IN (" + marks.join(", ")
           + ") ORDER BY " + keyColumn + " FOR UPDATE";
}

QString seriesLockSql()
{
    return isServer() ? QStringLiteral("SELECT pg_advisory_xact_lock(?)") : QString();
}

} // namespace Dialect
