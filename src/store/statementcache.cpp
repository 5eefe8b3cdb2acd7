/*
 * Serves SQL on one SQLite connection from compiled statements kept by their text, through a
 * custom QSqlResult instead of the Qt driver's own prepare. run takes an idle statement or
 * compiles one, wraps it in a CachedResult owned by the returned QSqlQuery, then binds and steps
 * it once. Destroying that result resets the statement and files it as idle again. All state sits
 * in g_cache, which attach fills from the driver's raw handle and detach empties by finalizing
 * idle and in-use statements alike.
 */
#include "store/statementcache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <vector>

namespace {

class CachedResult;

// Statements built from code form a small, fixed set; the cap only keeps a
// caller that puts values into the text from growing the cache forever.
constexpr int kMaxIdle = 400;

struct Cache
{
    sqlite3 *db = nullptr;
    QPointer<QSqlDriver> driver;
    // Several compiled copies can be kept for one text, so a run of the same SQL while another is
    // still open gets its own copy.
    QHash<QString, std::vector<sqlite3_stmt *>> idle;
    int idleCount = 0;
    // Results currently holding a statement; detach finalizes these while their holders still have
    // them.
    QSet<CachedResult *> inUse;
    int compiled = 0;
};

Cache g_cache;

QSqlError sqliteError(const QString &what, QSqlError::ErrorType type, int code)
{
    // errmsg16 reports the connection's latest failure, so this must follow the failing call
    // directly.
    const QString text = QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(g_cache.db)));
    return QSqlError(what, text, type, QString::number(code));
}

void dropIdle()
{
    for (auto &list : g_cache.idle)
        for (sqlite3_stmt *stmt : list)
            sqlite3_finalize(stmt);
    g_cache.idle.clear();
    g_cache.idleCount = 0;
}

void giveBack(const QString &sql, sqlite3_stmt *stmt)
{
    // Reset frees the statement's lock. Its old bindings survive, but start() rebinds every
    // parameter before the next step.
    sqlite3_reset(stmt);
    // At the cap every idle statement is finalized, not only the oldest.
    if (g_cache.idleCount >= kMaxIdle)
        dropIdle();
    g_cache.idle[sql].push_back(stmt);
    ++g_cache.idleCount;
}

sqlite3_stmt *take(const QString &sql, QSqlError *error)
{
    auto it = g_cache.idle.find(sql);
    if (it != g_cache.idle.end() && !it->empty()) {
        sqlite3_stmt *stmt = it->back();
        it->pop_back();
        --g_cache.idleCount;
        return stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    const void *tail = nullptr;
    // The byte length includes the terminating null of the QString's UTF-16 data.
    const int rc = sqlite3_prepare16_v2(g_cache.db, sql.constData(), int((sql.size() + 1) * sizeof(QChar)),
                                        &stmt, &tail);
    if (rc != SQLITE_OK) {
        *error = sqliteError(QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"),
                             QSqlError::StatementError, rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (tail && !QString(reinterpret_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        *error = QSqlError(QCoreApplication::translate("QSQLiteResult",
                                                       "Unable to execute multiple statements at a time"),
                           QString(), QSqlError::StatementError, QString::number(SQLITE_MISUSE));
        sqlite3_finalize(stmt);
        return nullptr;
    }
    ++g_cache.compiled;
    return stmt;
}

int bindText(sqlite3_stmt *stmt, int i, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, because callers pass temporaries such as
    // toString() results.
    return sqlite3_bind_text16(stmt, i, text.constData(), int(text.size() * sizeof(QChar)),
                               SQLITE_TRANSIENT);
}

// Binds the way Qt's SQLite driver does, so a value stores the same whichever
// path wrote it.
int bindSqlite(sqlite3_stmt *stmt, int i, const QVariant &value)
{
    // This is checked before the type, so a null int binds NULL rather than 0.
    if (value.isNull())
        return sqlite3_bind_null(stmt, i);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, i, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, i, value.toDouble());
    // UInt takes 64 bits because above INT_MAX a 32-bit int would turn negative.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, i, value.toLongLong());
    case QMetaType::QDateTime:
        return bindText(stmt, i, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(stmt, i, value.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        return bindText(stmt, i, value.toString());
    }
}

// One run of a cached statement, read forward only. The statement goes back
// to the cache when the last QSqlQuery copy lets go of it.
class CachedResult : public QSqlResult
{
public:
    // A null stmt from a failed compile still yields a result to carry the error; such a result is
    // kept out of inUse.
    CachedResult(const QSqlDriver *driver, QString sql, sqlite3_stmt *stmt)
        : QSqlResult(driver), m_sql(std::move(sql)), m_stmt(stmt)
    {
        setForwardOnly(true);
        setQuery(m_sql);
        if (m_stmt)
            g_cache.inUse.insert(this);
    }

    ~CachedResult() override
    {
        if (!m_stmt)
            return;
        g_cache.inUse.remove(this);
        giveBack(m_sql, m_stmt);
    }

    // The cache is closing: the statement is finalized under us.
    void orphan()
    {
        // This is reached only through detach, which clears inUse itself. The later destructor
        // then sees the null statement and returns without giving anything back.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_pending = false;
        setActive(false);
    }

    // QSqlQuery has no error setter; the result carries it.
    void fail(const QSqlError &error) { setLastError(error); }

    // The binds must match the statement's placeholders exactly: "A=? AND B=?" with one value
    // fails without running. The first step happens here, so a write is already done on return,
    // and a SELECT's first row waits behind m_pending.
    bool start(const QVariantList &binds)
    {
        const int count = sqlite3_bind_parameter_count(m_stmt);
        if (count != binds.size()) {
            setLastError(QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"),
                                   QString(), QSqlError::StatementError));
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const int rc = bindSqlite(m_stmt, i + 1, binds.at(i));
            if (rc != SQLITE_OK) {
                setLastError(sqliteError(QCoreApplication::translate("QSQLiteResult", "Unable to bind parameters"),
                                         QSqlError::StatementError, rc));
                return false;
            }
        }
        m_pending = step();
        if (lastError().isValid())
            return false;
        // Any result column makes it a select, so writes report isSelect false.
        setSelect(sqlite3_column_count(m_stmt) > 0);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }

protected:
    QVariant data(int i) override
    {
        if (!m_stmt || i < 0 || i >= sqlite3_column_count(m_stmt))
            return {};
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
                              sqlite3_column_bytes(m_stmt, i));
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_stmt, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, i);
        case SQLITE_NULL:
            // NULL reads as a null QString-typed variant, so isNull() on the value is true.
            return QVariant(QMetaType::fromType<QString>());
        default:
            return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_stmt, i)),
                           sqlite3_column_bytes16(m_stmt, i) / int(sizeof(QChar)));
        }
    }

    bool isNull(int i) override
    {
        return !m_stmt || sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
    }

    bool reset(const QString &) override { return false; } // a cached run is never re-aimed

    // Only the next row can be reached; the statement cannot rewind or skip ahead.
    bool fetch(int i) override
    {
        if (i == at() + 1)
            return fetchNext();
        return false;
    }

    // This only exposes, once, the row that start() already stepped onto; nothing is stepped here.
    bool fetchFirst() override
    {
        if (at() != QSql::BeforeFirstRow || !m_pending)
            return false;
        m_pending = false;
        setAt(0);
        return true;
    }

    bool fetchNext() override
    {
        if (at() == QSql::BeforeFirstRow)
            return fetchFirst();
        // A negative at() here means after-last. Stepping the reset statement again would rerun it
        // from the start.
        if (!m_stmt || at() < 0 || !step())
            return false;
        setAt(at() + 1);
        return true;
    }

    bool fetchLast() override { return false; }
    int size() override { return -1; }
    // sqlite3_changes counts the connection's latest write, which may belong to a later statement
    // than this one.
    int numRowsAffected() override { return sqlite3_changes(g_cache.db); }

    QVariant lastInsertId() const override
    {
        if (isActive()) {
            const qint64 id = sqlite3_last_insert_rowid(g_cache.db);
            if (id)
                return id;
        }
        return {};
    }

    QSqlRecord record() const override
    {
        QSqlRecord rec;
        if (!m_stmt || !isActive() || !isSelect())
            return rec;
        const int n = sqlite3_column_count(m_stmt);
        for (int i = 0; i < n; ++i) {
            // Double quotes are stripped from the reported names, and each field carries only a
            // name.
            const QString name = QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(m_stmt, i)))
                                     .remove(u'"');
            rec.append(QSqlField(name));
        }
        return rec;
    }

    // Resetting releases locks early, but the statement stays with this result until the result is
    // destroyed.
    void detachFromResultSet() override
    {
        if (m_stmt)
            sqlite3_reset(m_stmt);
        m_pending = false;
    }

    QVariant handle() const override { return QVariant::fromValue(static_cast<void *>(m_stmt)); }

private:
    // True on a row; at the end or on an error the statement is reset so it
    // holds no lock while the caller keeps the query.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        const int reset = sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE)
            setLastError(sqliteError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                                     QSqlError::ConnectionError, reset != SQLITE_OK ? reset : rc));
        setAt(QSql::AfterLastRow);
        return false;
    }

    QString m_sql;
    sqlite3_stmt *m_stmt;
    bool m_pending = false;
};

} // namespace

namespace StatementCache {

// Only a driver whose handle type name is "sqlite3*" is taken. For any other driver the cache
// stays detached, and runQuery uses a plain QSqlQuery.
void attach(const QSqlDatabase &db)
{
    detach();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    // The variant stores the sqlite3 pointer itself, so data() points at that pointer.
    g_cache.db = *static_cast<sqlite3 *const *>(handle.data());
    g_cache.driver = db.driver();
    g_cache.compiled = 0;
}

void detach()
{
    const QSet<CachedResult *> running = g_cache.inUse;
    for (CachedResult *r : running)
        r->orphan();
    g_cache.inUse.clear();
    dropIdle();
    // The raw handle is forgotten, not closed; the connection still belongs to the driver.
    g_cache.db = nullptr;
    g_cache.driver = nullptr;
}

bool attached()
{
    // This turns false once the driver object is deleted or its connection closes, even without
    // detach.
    return g_cache.db && g_cache.driver && g_cache.driver->isOpen();
}

QSqlQuery run(const QString &sql, const QVariantList &binds)
{
    QSqlError error;
    sqlite3_stmt *stmt = take(sql, &error);
    // A result is made even when the compile failed, so the caller always gets a query to read
    // lastError() from.
    auto *result = new CachedResult(g_cache.driver, sql, stmt);
    QSqlQuery query(result); // owns result; giving it back happens there
    if (!stmt) {
        result->fail(error);
        return query;
    }
    // start's return value is ignored: a failure stays in lastError() and leaves the query
    // inactive.
    result->start(binds);
    return query;
}

int compiledCount()
{
    return g_cache.compiled;
}

} // namespace StatementCache
