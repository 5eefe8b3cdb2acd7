#include "store/database.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTextStream>

#include <sqlite3.h>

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

bool registerFunctions(QSqlDatabase &db, QString *error)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The database driver gave no SQLite handle.");
        return false;
    }
    auto *sqlite = *static_cast<sqlite3 *const *>(handle.data());
    if (!sqlite) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    const int rc = sqlite3_create_function(sqlite, "kfold", 1,
                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           foldFunction, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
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

bool applyMigrations(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        *error = q.lastError().text();
        return false;
    }
    int current = 0;
    if (q.exec("SELECT MAX(version) FROM schema_version") && q.next())
        current = q.value(0).toInt();

    const QDir dir(":/store/migrations");
    const QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    QList<QPair<int, QString>> pending;
    for (const QString &f : files) {
        const int n = f.section('_', 0, 0).toInt();
        if (n > current)
            pending.append({n, dir.filePath(f)});
    }
    if (pending.isEmpty())
        return true;

    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    for (const auto &[n, path] : pending) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QString script = QString::fromUtf8(file.readAll());
        for (const QString &stmt : splitStatements(script)) {
            if (!q.exec(stmt)) {
                *error = QStringLiteral("Migration %1: %2").arg(n).arg(q.lastError().text());
                db.rollback();
                return false;
            }
        }
        q.prepare("INSERT INTO schema_version (version) VALUES (?)");
        q.addBindValue(n);
        if (!q.exec()) {
            *error = q.lastError().text();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

namespace Database {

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

bool open(const QString &path, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    close();
    if (path != QLatin1String(":memory:")) {
        const QFileInfo info(path);
        if (!QDir().mkpath(info.absolutePath())) {
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
            return false;
        }
    }
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = db.lastError().text();
        } else if (registerFunctions(db, error)) {
            QSqlQuery q(db);
            q.exec("PRAGMA foreign_keys = OFF");
            q.exec("PRAGMA journal_mode = WAL");
            q.exec("PRAGMA synchronous = NORMAL");
            // A file that is not a database fails here, not later in a screen.
            if (!q.exec("SELECT COUNT(*) FROM sqlite_master"))
                *error = q.lastError().text();
            else
                ok = applyMigrations(db, error);
        }
    }
    if (!ok)
        close();
    return ok;
}

void close()
{
    if (!QSqlDatabase::contains(kConnectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
}

QSqlDatabase connection()
{
    return QSqlDatabase::database(kConnectionName, false);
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
        q.exec(QString::fromLatin1(sql)); // errors ignored by design: a present column fails
    }
}

QString foldLookAlikes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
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
