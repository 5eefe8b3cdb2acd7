#include "admin/statementconsole.h"

#include "admin/autobackup.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace StatementConsole {

namespace {
void readRows(QSqlQuery &q, int maxRows, Outcome &out)
{
    out.hasRows = true;
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        out.headings << record.fieldName(c);
    while (q.next()) {
        if (out.rows.size() == maxRows) {
            out.truncated = true;
            break;
        }
        QStringList row;
        for (int c = 0; c < record.count(); ++c)
            row << q.value(c).toString();
        out.rows << row;
    }
}
} // namespace

Outcome run(const QString &text, int maxRows)
{
    Outcome out;
    const QString statement = text.trimmed();
    if (statement.isEmpty())
        return out;
    out.ran = true;
    // A statement that may write is run only after a copy of the books.
    if (!Database::isReadOnlyStatement(statement) && !AutoBackup::beforeChange(AutoBackup::Reason::Console, &out.error))
        return out;
    try {
        // A statement that changes anything is recorded with it, or not kept.
        TransactionGuard guard;
        QSqlQuery q(Database::connection());
        q.setForwardOnly(true);
        if (!q.exec(statement)) {
            out.error = q.lastError().text();
            return out;
        }
        out.rowsAffected = q.numRowsAffected();
        if (!q.isSelect()) {
            q.finish();
            const QJsonObject done{{"Statement", statement}, {"RowsAffected", out.rowsAffected}};
            EditLog::record(EditLog::Action::ConsoleWrite, EditLog::Kind::Database, {},
                            QStringLiteral("کنسول: %1").arg(statement.left(200)), {},
                            QString::fromUtf8(QJsonDocument(QJsonArray{done}).toJson(QJsonDocument::Compact)));
            guard.commit();
            return out;
        }
        readRows(q, maxRows, out);
        guard.commit();
    } catch (const DbError &e) {
        out.error = e.text();
    }
    return out;
}

} // namespace StatementConsole
