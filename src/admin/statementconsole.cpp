#include "admin/statementconsole.h"

#include "admin/autobackup.h"
#include "store/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace StatementConsole {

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
    QSqlQuery q(Database::connection());
    q.setForwardOnly(true);
    if (!q.exec(statement)) {
        out.error = q.lastError().text();
        return out;
    }
    out.rowsAffected = q.numRowsAffected();
    if (!q.isSelect())
        return out;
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
    return out;
}

} // namespace StatementConsole
