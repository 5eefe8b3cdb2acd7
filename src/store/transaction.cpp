#include "store/transaction.h"

#include "store/database.h"
#include "store/dberror.h"
#include "store/log.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
int g_serial = 0;

void run(const QString &sql)
{
    QSqlQuery q(Database::connection());
    if (!q.exec(sql))
        throw DbError(q.lastError().text());
}
} // namespace

TransactionGuard::TransactionGuard()
    : m_name(QStringLiteral("kesta_sp%1").arg(++g_serial))
{
    run("SAVEPOINT " + m_name);
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    // A destructor cannot throw: a rollback that fails is recorded and passed over.
    QSqlQuery q(Database::connection());
    if (!q.exec("ROLLBACK TO " + m_name))
        qCWarning(lcKesta) << "rollback to" << m_name << "failed:" << q.lastError().text();
    if (!q.exec("RELEASE " + m_name))
        qCWarning(lcKesta) << "release of" << m_name << "failed:" << q.lastError().text();
}

void TransactionGuard::commit()
{
    if (m_done)
        return;
    run("RELEASE " + m_name);
    m_done = true;
}
