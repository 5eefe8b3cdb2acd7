#include "store/transaction.h"

#include "store/database.h"
#include "store/dberror.h"
#include "store/dialect.h"
#include "store/log.h"
#include "store/queries.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Guards nest strictly, so a savepoint named after its depth is unique among
// those open, and the few names there are keep their statements compiled.
int g_depth = 0;

void run(const QString &sql)
{
    execSql(sql);
}
} // namespace

TransactionGuard::TransactionGuard()
{
    // The outermost level takes the write lock before it reads anything, so
    // a busy database waits here instead of failing halfway through a save.
    if (!Database::inTransaction()) {
        run(Dialect::beginWrite(Database::engine()));
    } else {
        m_name = QStringLiteral("kesta_sp%1").arg(g_depth + 1);
        run("SAVEPOINT " + m_name);
    }
    ++g_depth;
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    --g_depth;
    // A destructor cannot throw: a rollback that fails is recorded and passed over.
    QSqlQuery q(Database::connection());
    if (m_name.isEmpty()) {
        // A server only warns about a rollback with nothing to roll back.
        if (!Database::inTransaction()) {
            qCWarning(lcKesta) << "rollback failed: the transaction had already ended";
            return;
        }
        if (!q.exec(QStringLiteral("ROLLBACK")))
            qCWarning(lcKesta) << "rollback failed:" << q.lastError().text();
        return;
    }
    if (!q.exec("ROLLBACK TO " + m_name))
        qCWarning(lcKesta) << "rollback to" << m_name << "failed:" << q.lastError().text();
    if (!q.exec("RELEASE " + m_name))
        qCWarning(lcKesta) << "release of" << m_name << "failed:" << q.lastError().text();
}

void TransactionGuard::commit()
{
    if (m_done)
        return;
    run(m_name.isEmpty() ? QStringLiteral("COMMIT") : "RELEASE " + m_name);
    m_done = true;
    --g_depth;
}
