#include "store/database.h"

#include "store/log.h"
#include "store/privatefiles.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "store/dialect.h"
#include "store/statementcache.h"

#include <algorithm>

namespace {

void foldFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *raw = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray folded = Database::foldLookAlikes(QString::fromUtf8(raw)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), folded.size(), SQLITE_TRANSIENT);
}

// The edit log cannot be dropped or altered on this connection, by the
// program or by a statement typed into the console.
int guardEditLog(void *, int action, const char *a, const char *b, const char *, const char *)
{
    const auto is = [](const char *name, const char *what) { return name && qstricmp(name, what) == 0; };
    const auto startsWith = [](const char *name, const char *prefix) {
        return name && qstrnicmp(name, prefix, qstrlen(prefix)) == 0;
    };
    switch (action) {
    case SQLITE_DROP_TABLE:
        return is(a, "EditLog") ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_DROP_TRIGGER:
        return startsWith(a, "EditLog_") ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        return is(b, "EditLog") ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:
        return is(a, "writable_schema") && b ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

// Dictionary order for names: Urdu letters as an Urdu dictionary has them,
// look-alike letters as one, Latin names as the user's locale sorts them.
int urduCompare(void *collator, int lengthA, const void *a, int lengthB, const void *b)
{
    const QString left = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    const int order = static_cast<QCollator *>(collator)->compare(Database::foldLookAlikes(left),
                                                                   Database::foldLookAlikes(right));
    if (order != 0)
        return order;
    // Equal to the collator but not the same text: keep the order total.
    return left.compare(right);
}

void deleteCollator(void *collator)
{
    delete static_cast<QCollator *>(collator);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

bool registerFunctions(QSqlDatabase &db, QString *error)
{
    sqlite3 *sqlite = sqliteHandle(db);
    if (!sqlite) {
        *error = QStringLiteral("The database is not open or gave no SQLite handle.");
        return false;
    }
    const int rc = sqlite3_create_function(sqlite, "kfold", 1,
                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           foldFunction, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    sqlite3_set_authorizer(sqlite, guardEditLog, nullptr);
    auto *collator = new QCollator(QLocale(QLocale::Urdu, QLocale::Pakistan));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(true);
    const int crc = sqlite3_create_collation_v2(sqlite, "URDU", SQLITE_UTF8, collator, urduCompare, deleteCollator);
    if (crc != SQLITE_OK) {
        delete collator;
        *error = QString::fromUtf8(sqlite3_errstr(crc));
        return false;
    }
    return true;
}

// The lines being typed on the entry screens belong to one program run: kept
// per connection, so another connection never sees, empties or posts them.
const char *const kWorkingTables[] = {
    "CREATE TEMP TABLE IF NOT EXISTS TempStockIn (SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT,"
    " VReg TEXT COLLATE NOCASE, Marka TEXT COLLATE NOCASE, CpName TEXT COLLATE NOCASE, Pack TEXT COLLATE NOCASE,"
    " PSize REAL, Qty REAL, PRate REAL, PDays REAL, EDays REAL, GID INTEGER, GName TEXT COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS temp.ix_tempstockin_rndt ON TempStockIn (RNDT)",
    "CREATE TEMP TABLE IF NOT EXISTS TempStockIssue (SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT,"
    " DateOut TEXT, Pack TEXT COLLATE NOCASE, PSize REAL, Marka TEXT COLLATE NOCASE, PDays REAL, EDays REAL,"
    " BQty REAL, TDays REAL, Rate REAL, QtyOut REAL, Total REAL)",
    "CREATE INDEX IF NOT EXISTS temp.ix_tempstockissue_rndt ON TempStockIssue (RNDT)",
};

bool createWorkingTables(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    for (const char *sql : kWorkingTables) {
        if (!q.exec(Dialect::definition(Dialect::engine(db), QString::fromLatin1(sql)))) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// Splits a migration script into statements: each ends with ';' at a line end.
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split('\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")))
            continue;
        current += line + '\n';
        if (trimmed.endsWith(';')) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

struct Migration
{
    int number = 0;
    QStringList files; // run in this order
};

// The migrations the database has not recorded, in order: every one, not
// only those above the highest, since a later number may land first. On
// PostgreSQL a file of the same name under postgresql/ stands in for the
// common one, and one of another name with the same number runs after it.
QList<Migration> pendingMigrations(QSqlDatabase &db)
{
    QSet<int> applied;
    QSqlQuery q(db);
    if (q.exec("SELECT version FROM schema_version"))
        while (q.next())
            applied.insert(q.value(0).toInt());
    const bool server = Dialect::engine(db) == Dialect::Engine::PostgreSQL;
    const QDir dir(":/store/migrations");
    const QDir serverDir(":/store/migrations/postgresql");
    const QStringList serverFiles = server ? serverDir.entryList({"*.sql"}, QDir::Files, QDir::Name) : QStringList();
    QList<Migration> pending;
    for (const QString &f : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        const int n = f.section('_', 0, 0).toInt();
        if (applied.contains(n))
            continue;
        Migration m{n, {serverFiles.contains(f) ? serverDir.filePath(f) : dir.filePath(f)}};
        for (const QString &extra : serverFiles)
            if (extra != f && extra.section('_', 0, 0).toInt() == n)
                m.files << serverDir.filePath(extra);
        pending.append(m);
    }
    return pending;
}

// What the schema needs on a server before any table: case-insensitive text,
// the folding function and the Urdu dictionary order. Kept up to date at
// every open, so a changed fold reaches an existing database.
bool prepareServer(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    const QString fold = Dialect::foldFunctionSql();
    const QString body = fold.section(QLatin1String("$$"), 1, 1);
    // Names sort with numbers by value, as the SQLite collator does. "long"
    // is the type the menu's schema upgrade adds its columns as.
    bool ok = q.exec("CREATE EXTENSION IF NOT EXISTS citext")
        && q.exec("CREATE COLLATION IF NOT EXISTS urdu (provider = icu, locale = 'ur-u-kn-true')")
        && q.exec("DO $$ BEGIN CREATE DOMAIN long AS bigint;"
                  " EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    if (ok) {
        ok = q.exec("SELECT prosrc FROM pg_proc WHERE proname = 'kfold'"
                    " AND pronamespace = current_schema()::regnamespace");
        const bool current = ok && q.next() && q.value(0).toString() == body;
        q.finish();
        if (ok && !current)
            ok = q.exec(fold);
    }
    if (!ok)
        *error = q.lastError().text();
    return ok;
}

// The first failure is what the caller reports; a rollback failing after it is only recorded.
void rollBack(QSqlDatabase &db)
{
    if (!db.rollback())
        qCWarning(lcKesta) << "rollback of the migrations failed:" << db.lastError().text();
}

// Migration n's statements in the connection's own dialect.
bool runMigration(QSqlDatabase &db, const Migration &m, QString *error)
{
    const Dialect::Engine engine = Dialect::engine(db);
    QSqlQuery q(db);
    for (const QString &path : m.files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Migration %1: %2").arg(m.number).arg(file.errorString());
            return false;
        }
        const QString script = QString::fromUtf8(file.readAll());
        for (const QString &stmt : splitStatements(script)) {
            if (!q.exec(Dialect::definition(engine, stmt))) {
                *error = QStringLiteral("Migration %1: %2").arg(m.number).arg(q.lastError().text());
                return false;
            }
        }
    }
    return true;
}

// Several computers may open a new server database at once: the first
// one in migrates, the others wait and then find nothing to do.
const char *const kServerMigrationLock = "SELECT pg_advisory_xact_lock(2026051901)";

bool applyMigrations(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    const bool server = Dialect::engine(db) == Dialect::Engine::PostgreSQL;
    if (server) {
        if (!q.exec(Dialect::beginWrite(Dialect::Engine::PostgreSQL)) || !q.exec(kServerMigrationLock)) {
            *error = q.lastError().text();
            rollBack(db);
            return false;
        }
        if (!prepareServer(db, error)) {
            rollBack(db);
            return false;
        }
    }
    if (!q.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        *error = q.lastError().text();
        if (server)
            rollBack(db);
        return false;
    }
    const QList<Migration> pending = pendingMigrations(db);
    if (pending.isEmpty() && !server)
        return true;

    if (!server && !q.exec(Dialect::beginWrite(Dialect::Engine::SQLite))) {
        *error = q.lastError().text();
        return false;
    }
    for (const Migration &m : pending) {
        const int n = m.number;
        if (!runMigration(db, m, error)) {
            rollBack(db);
            return false;
        }
        if (!q.prepare("INSERT INTO schema_version (version) VALUES (?)")) {
            *error = q.lastError().text();
            rollBack(db);
            return false;
        }
        q.addBindValue(n);
        if (!q.exec()) {
            *error = q.lastError().text();
            rollBack(db);
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        rollBack(db);
        return false;
    }
    return true;
}

std::function<bool(const QString &, QString *)> &upgradeHook()
{
    static std::function<bool(const QString &, QString *)> hook;
    return hook;
}

bool quickCheck(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec("PRAGMA quick_check")) {
        *error = q.lastError().text();
        return false;
    }
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    if (lines == QStringList{"ok"})
        return true;
    *error = lines.join('\n');
    return false;
}

// A database that already holds books and is about to get new migrations is
// handed to the hook first (a copy is taken there).
bool beforeUpgrade(QSqlDatabase &db, const QString &path, QString *error)
{
    if (!upgradeHook() || path == QLatin1String(":memory:"))
        return true;
    QSqlQuery q(db);
    if (!q.exec("SELECT MAX(version) FROM schema_version") || !q.next() || q.value(0).isNull())
        return true; // a new file: nothing to keep
    q.finish();
    if (pendingMigrations(db).isEmpty())
        return true;
    return upgradeHook()(path, error);
}

} // namespace

namespace Database {

void setBeforeUpgrade(std::function<bool(const QString &path, QString *error)> hook)
{
    upgradeHook() = std::move(hook);
}

QString defaultPath()
{
    const QString beside = QCoreApplication::applicationDirPath() + "/DataBase";
    if (QFileInfo(beside).isDir())
        return beside + "/KestaData.db";
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.local/share";
    return base + "/Kesta/DataBase/KestaData.db";
}

bool open(const QString &path, QString *error, bool *damaged, const QString &name)
{
    if (damaged)
        *damaged = false;
    QString dummy;
    if (!error)
        error = &dummy;
    close(name);
    if (path != QLatin1String(":memory:")) {
        const QFileInfo info(path);
        if (!PrivateFiles::makePath(info.absolutePath())) {
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
            return false;
        }
        // The engine gives its -wal and -shm files the mode of the database file.
        PrivateFiles::touch(path);
    }
    const bool shared = name == QLatin1String(kConnectionName);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
        } else if (registerFunctions(db, error)) {
            QSqlQuery q(db);
            // The program works without any of these, only less safely: note it and go on.
            // FULL: a saved document survives a power cut, every commit reaches
            // the disk. The busy wait lets another writer's commit finish
            // rather than failing a save at once. A page cache of 32 MB
            // (SQLite's default is 2 MB) keeps the indexes a save walks in
            // memory on a store of many seasons.
            for (const char *pragma : {"PRAGMA foreign_keys = OFF", "PRAGMA journal_mode = WAL",
                                       "PRAGMA synchronous = FULL", "PRAGMA busy_timeout = 5000",
                                       "PRAGMA cache_size = -32768"}) {
                if (!q.exec(QString::fromLatin1(pragma)))
                    qCWarning(lcKesta) << pragma << "failed:" << q.lastError().text();
            }
            // A file that is not a database fails here, not later in a screen;
            // a damaged one is found before anything is written into it.
            const bool readable = q.exec("SELECT COUNT(*) FROM sqlite_master");
            if (!readable)
                *error = q.lastError().text();
            q.finish(); // an open read would block dropping a table in a migration
            if (!readable) {
                if (damaged)
                    *damaged = true;
            } else if (path != QLatin1String(":memory:") && !quickCheck(db, error)) {
                if (damaged)
                    *damaged = true;
            } else if (!beforeUpgrade(db, path, error)) {
                // no copy, no upgrade
            } else {
                ok = applyMigrations(db, error) && createWorkingTables(db, error);
            }
            if (ok && shared)
                StatementCache::attach(db);
        }
    }
    if (!ok)
        close(name);
    return ok;
}

bool open(const DbTarget &target, QString *error, bool *damaged, const QString &name)
{
    if (!target.isServer())
        return open(target.path, error, damaged, name);
    if (damaged)
        *damaged = false;
    QString dummy;
    if (!error)
        error = &dummy;
    close(name);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setDatabaseName(target.database);
        db.setUserName(target.user);
        // The password comes from libpq's password file, never from here.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=kesta"));
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Notices ("already exists, skipping") are not worth the log.
            if (!q.exec("SET client_min_messages = warning"))
                qCWarning(lcKesta) << "client_min_messages:" << q.lastError().text();
            // The hook gets the server's address and copies it with the
            // server's own tools before new migrations touch its books.
            ok = beforeUpgrade(db, target.url(), error) && applyMigrations(db, error)
                 && createWorkingTables(db, error);
        }
    }
    if (!ok)
        close(name);
    return ok;
}

DbTarget::Engine engine()
{
    return Dialect::engine();
}

void close(const QString &name)
{
    // Cached statements keep the file open unless finalized first.
    if (name == QLatin1String(kConnectionName))
        StatementCache::detach();
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

namespace {

PGconn *serverHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by the struct behind libpq's typedef.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.data());
}

qint64 g_serverChanges = 0;

} // namespace

bool inTransaction()
{
    if (PGconn *pg = serverHandle(connection()))
        return PQtransactionStatus(pg) != PQTRANS_IDLE;
    sqlite3 *h = sqliteHandle(connection());
    return h && !sqlite3_get_autocommit(h);
}

void noteServerChanges(int rows)
{
    if (rows > 0)
        g_serverChanges += rows;
}

void restoreAuthorizer()
{
    if (sqlite3 *sqlite = sqliteHandle(connection()))
        sqlite3_set_authorizer(sqlite, guardEditLog, nullptr);
}

QSqlDatabase connection()
{
    return QSqlDatabase::database(kConnectionName, false);
}

bool isReadOnlyStatement(const QString &sql)
{
    const QVariant handle = connection().driver() ? connection().driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    auto *sqlite = *static_cast<sqlite3 *const *>(handle.data());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(sqlite, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt)
        return false;
    const bool readOnly = sqlite3_stmt_readonly(stmt) != 0;
    sqlite3_finalize(stmt);
    return readOnly;
}

qint64 changeCount()
{
    if (serverHandle(connection()))
        return g_serverChanges;
    sqlite3 *sqlite = sqliteHandle(connection());
    return sqlite ? sqlite3_total_changes64(sqlite) : 0;
}

int schemaVersion()
{
    QSqlQuery q(connection());
    if (q.exec("SELECT MAX(version) FROM schema_version") && q.next())
        return q.value(0).toInt();
    return 0;
}

void RunSchemaUpgrade()
{
    static const char *const statements[] = {
        "Alter Table ContAcc add column InvNo long",
        "Update ContAcc set InvNo=0 where InvNo is null",
        "Alter Table StinM add column CID long",
        "Update StInM set CID=0 where CID is null",
        "Alter Table IssM add column CID long",
        "Update IssM set CID=0 where CID is null",
    };
    for (const char *sql : statements) {
        QSqlQuery q(connection());
        // Errors ignored by design: a column already there fails its statement.
        if (!q.exec(QString::fromLatin1(sql)))
            qCInfo(lcKesta) << "schema upgrade passed over" << sql << ":" << q.lastError().text();
    }
}

QString foldLookAlikes(const QString &text)
{
    // Composed first: ۂ typed as one letter or as ہ + ٔ folds alike.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (const QChar ch : composed) {
        const char16_t c = ch.unicode();
        // Arabic harakat, tanwin, superscript alef and Urdu diacritics
        if ((c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED && c != 0x06E5 && c != 0x06E6))
            continue;
        switch (c) {
        case 0x064A: // Arabic yeh
        case 0x0649: // alef maksura
            out += QChar(0x06CC);
            break;
        case 0x0643: // Arabic kaf
            out += QChar(0x06A9);
            break;
        case 0x0647: // Arabic heh
        case 0x06D5: // ae
            out += QChar(0x06C1);
            break;
        case 0x0629: // teh marbuta
            out += QChar(0x06C3);
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace Database
