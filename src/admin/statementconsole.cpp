/*
 * Decides what one typed statement would do, then runs it. examine sorts the text into Blank,
 * Invalid, Refused, Read or Write. On SQLite it prepares the text with an authorizer that notes
 * forbidden actions; on a server it looks at the first word and a few keywords. run calls examine.
 * Only for a Write does it take an automatic copy and a transaction. It then executes through the
 * shared connection and collects at most maxRows result rows. For a change it writes an edit-log
 * entry before committing. The authorizer is installed only while examine prepares, and
 * Database::restoreAuthorizer puts the program's own back afterwards.
 */
#include "admin/statementconsole.h"

#include "admin/autobackup.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/dialect.h"
#include "store/editlog.h"
#include "store/transaction.h"

#include <QSqlDriver>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>

#include <sqlite3.h>

#include <optional>

namespace StatementConsole {

namespace {

// Reasons a statement is refused; None means nothing was noted. Vacuum and Several are set outside
// the authorizer, by startsWithVacuum and by the second prepare in examine.
enum Refusal { None, Transaction, Attach, Pragma, Extension, Vacuum, Several };

// Pragmas that take an argument only to say what to report on.
const char *const kReportingPragmas[] = {"table_info", "table_xinfo", "index_list", "index_info",
                                         "index_xinfo", "foreign_key_list", "foreign_key_check",
                                         "integrity_check", "quick_check"};

// SQLite calls this while a statement is prepared, and user points at examine's local Refusal. It
// always answers SQLITE_OK, so preparing goes on and the read-only flag and any error still come
// out. The refusal is acted on afterwards, and a later action overwrites an earlier note.
int authorize(void *user, int action, const char *a3, const char *a4, const char *, const char *)
{
    auto *refusal = static_cast<Refusal *>(user);
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        *refusal = Transaction;
        break;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        *refusal = Attach;
        break;
    case SQLITE_PRAGMA:
        if (a4) {
            bool reporting = false;
            for (const char *name : kReportingPragmas)
                reporting |= a3 && sqlite3_stricmp(a3, name) == 0;
            if (!reporting)
                *refusal = Pragma;
        }
        break;
    // For a function call, a4 holds the function's name, compared without regard to case.
    case SQLITE_FUNCTION:
        if (a4 && sqlite3_stricmp(a4, "load_extension") == 0)
            *refusal = Extension;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

// None gives an empty string; callers ask only for the text of an actual refusal.
QString refusalText(Refusal r)
{
    switch (r) {
    case Transaction:
        return QStringLiteral("BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT and RELEASE cannot be run here: "
                              "each statement runs in a transaction of its own.");
    case Attach:
        return QStringLiteral("ATTACH and DETACH cannot be run here: the console works on this database only.");
    case Pragma:
        return QStringLiteral("A PRAGMA that sets a value cannot be run here; reading a setting is allowed.");
    case Extension:
        return QStringLiteral("Loading extensions is not allowed.");
    case Vacuum:
        return QStringLiteral("VACUUM cannot be run here. Use Copy Database to make a copy.");
    case Several:
        return QStringLiteral("Type one statement at a time.");
    case None:
        break;
    }
    return {};
}

// Turns an engine message into one sentence: "database is locked" becomes "The statement could not
// run: database is locked.", and text already ending in a full stop gets no second one.
QString sentence(const QString &engineText)
{
    QString text = engineText.trimmed();
    if (!text.isEmpty() && !text.endsWith('.'))
        text += '.';
    return QStringLiteral("The statement could not run: ") + text;
}

// VACUUM reaches no authorizer; it is known by its first word.
bool startsWithVacuum(const QByteArray &sql)
{
    int i = 0;
    for (;;) {
        while (i < sql.size() && QChar::isSpace(uchar(sql[i])))
            ++i;
        if (sql.mid(i, 2) == "--") {
            const int end = sql.indexOf('\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(i, 2) == "/*") {
            const int end = sql.indexOf("*/", i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    // The word must be followed by the end of the text or a character that is neither a letter nor
    // a digit, so "vacuum;" matches but "VACUUMS" does not.
    const QByteArray word = sql.mid(i, 6).toUpper();
    return word == "VACUUM" && (i + 6 >= sql.size() || !QChar::isLetterOrNumber(uchar(sql[i + 6])));
}

// The native handle of the open Qt connection, or null when the driver's handle is not a sqlite3*.
sqlite3 *handle()
{
    const QVariant h = Database::connection().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

// A server has no authorizer to ask: the statement's first word tells what
// it does. A statement the server cannot read comes back when it runs.
Examined examineOnServer(const QString &sql)
{
    static const QRegularExpression firstWord(QStringLiteral("^\\s*(\\w+)"));
    static const QRegularExpression writesData(QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Only the leading word decides the transaction and VACUUM refusals; it is compared in upper
    // case.
    const QString first = firstWord.match(sql).captured(1).toUpper();
    for (const char *word : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE"})
        if (first == QLatin1String(word))
            return {Kind::Refused, refusalText(Transaction)};
    if (first == QLatin1String("VACUUM"))
        return {Kind::Refused, refusalText(Vacuum)};
    // A semicolon followed by anything but blanks counts as a second statement: "SELECT 1;"
    // passes, "SELECT 1; SELECT 2" is refused.
    const qsizetype semicolon = sql.indexOf(';');
    if (semicolon >= 0 && !sql.mid(semicolon + 1).trimmed().isEmpty())
        return {Kind::Refused, refusalText(Several)};
    // A statement is Read only when its first word is a reading one and no INSERT, UPDATE, DELETE
    // or MERGE word appears anywhere. So a WITH that wraps a DELETE counts as a Write and is asked
    // about and copied first.
    bool reads = false;
    for (const char *word : {"SELECT", "WITH", "SHOW", "EXPLAIN", "VALUES", "TABLE"})
        reads = reads || first == QLatin1String(word);
    return {reads && !writesData.match(sql).hasMatch() ? Kind::Read : Kind::Write, {}};
}

} // namespace

Examined examine(const QString &text)
{
    Examined out;
    // Text that is empty after trimming returns out, whose kind is Blank.
    const QByteArray sql = text.trimmed().toUtf8();
    if (sql.isEmpty())
        return out;
    // The server is judged on the text alone; the authorizer below exists only on SQLite.
    if (Database::engine() == DbTarget::Engine::PostgreSQL)
        return examineOnServer(text.trimmed());
    sqlite3 *db = handle();
    if (!db)
        return {Kind::Invalid, sentence(QStringLiteral("the database is not open"))};

    Refusal refusal = None;
    // The authorizer writes into the local refusal only while the prepares below run, and it is
    // replaced before examine acts on the result.
    sqlite3_set_authorizer(db, authorize, &refusal);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, &tail);
    // The read-only flag and the error text are taken before finalizing, which releases the
    // statement.
    bool readOnly = stmt && sqlite3_stmt_readonly(stmt);
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    // SQLITE_OK with no statement means the text held only comments, so there is nothing to run.
    const bool blank = rc == SQLITE_OK && !stmt;
    if (rc == SQLITE_OK && stmt && tail && *tail) {
        // Anything but blanks and comments after the first statement.
        sqlite3_stmt *next = nullptr;
        // A length of -1 reads the tail to its end. An error or a statement there both count as a
        // second statement, while a tail of only comments yields no statement and passes.
        const int nextRc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
        if (nextRc != SQLITE_OK || next)
            refusal = Several;
        sqlite3_finalize(next);
    }
    Database::restoreAuthorizer();

    // The order of precedence is: an authorizer or Several refusal, then VACUUM, then a prepare
    // error, then blank. So text that is both refused and unpreparable reports the refusal.
    if (refusal == None && startsWithVacuum(sql))
        refusal = Vacuum;
    if (refusal != None)
        return {Kind::Refused, refusalText(refusal)};
    if (rc != SQLITE_OK)
        return {Kind::Invalid, sentence(error)};
    if (blank)
        return out;
    return {readOnly ? Kind::Read : Kind::Write, {}};
}

Outcome run(const QString &text, int maxRows)
{
    Outcome out;
    const Examined examined = examine(text);
    // Blank text returns with ran false; every other kind sets ran, even when nothing executes.
    if (examined.kind == Kind::Blank)
        return out;
    out.ran = true;
    if (examined.kind == Kind::Invalid || examined.kind == Kind::Refused) {
        out.error = examined.message;
        return out;
    }

    const bool writes = examined.kind == Kind::Write;
    // The copy is made before the transaction starts, so a failed copy leaves the database
    // untouched and the statement unrun.
    if (writes) {
        QString copyError;
        if (!AutoBackup::beforeChange(AutoBackup::Reason::Console, &copyError)) {
            out.error = QStringLiteral("No copy of the database could be made, so the statement was not run: ")
                        + copyError;
            return out;
        }
    }

    try {
        // Only a change takes the write lock; a question leaves other writers alone.
        std::optional<TransactionGuard> guard;
        if (writes)
            guard.emplace();
        // Counted around the statement: a table change leaves the engine's
        // last count from whatever ran before it.
        const qint64 changesBefore = Database::changeCount();
        QSqlQuery q(Database::connection());
        q.setForwardOnly(true);
        // Busy errors get the program's own wording; other failures give the engine's text as a
        // sentence.
        if (!q.exec(text.trimmed())) {
            const QSqlError e = q.lastError();
            out.error = DbError::isBusy(e) ? DbError::busyText(false) : sentence(e.databaseText());
            return out;
        }
        const bool counted = writes && Database::engine() == DbTarget::Engine::SQLite; // a server counts per statement
        out.rowsAffected = counted ? int(Database::changeCount() - changesBefore) : q.numRowsAffected();
        if (q.isSelect()) {
            out.hasRows = true;
            out.headings = Dialect::columnNames(q);
            while (q.next()) {
                // The limit is checked when a further row arrives. With maxRows 2 and three rows,
                // the third fetch succeeds and sets truncated; with exactly two rows, the loop
                // ends without it.
                if (out.rows.size() == maxRows) {
                    out.truncated = true;
                    break;
                }
                QStringList row;
                for (int c = 0; c < int(out.headings.size()); ++c)
                    row << q.value(c).toString();
                out.rows << row;
            }
        }
        // Releases the result set before the edit log and the commit use the same connection.
        q.finish();
        if (guard) {
            // A change is kept only with its record.
            const QJsonObject done{{"Statement", text.trimmed()}, {"RowsAffected", out.rowsAffected}};
            // The JSON detail holds the full statement and its count, while the summary shows at
            // most its first 200 characters.
            EditLog::record(EditLog::Action::ConsoleWrite, EditLog::Kind::Database, {},
                            QStringLiteral("کنسول: %1").arg(text.trimmed().left(200)), {},
                            QString::fromUtf8(QJsonDocument(QJsonArray{done}).toJson(QJsonDocument::Compact)));
            guard->commit();
        }
    } catch (const DbError &e) {
        // A DbError from the statement, the log or the commit lands here; for a throw before
        // commit, the commit line is never reached.
        out.error = e.busy() ? DbError::busyText(false) : e.conflict() ? DbError::conflictText(false) : sentence(e.text());
    }
    return out;
}

} // namespace StatementConsole
