/*
 * Builds one bank account's statement between two dates. QryDes turns the criteria into a BStat
 * query filtered by account, date range and, optionally, entry type. reportRequest wraps that
 * query in the rptBankStat report, with captions for the account, the period, the type and an
 * opening balance read separately from BStat.
 */
#include "accounts/bankstatement.h"

#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>

namespace BankStatement {

namespace {

QString typeCaption(Type type)
{
    switch (type) {
    case Type::Deposits:
        return "Deposite";
    case Type::Withdrawals:
        return "Withdrawal";
    case Type::All:
        break;
    }
    return "All Type Transactions";
}
} // namespace

AccountsQuery QryDes(const Criteria &criteria)
{
    QString sql = "SELECT Nbr, " + showDateSql("Dat")
                  + " AS \"Dated\", Detail AS \"Det\", Deposite, Withdrawal AS \"withdrawal\", Bal AS Balance"
                    " FROM BStat WHERE BID=? AND Dat>=? AND Dat<=?";
    // Type::All adds no filter, so entries with a deposit, a withdrawal or neither are all listed.
    if (criteria.type == Type::Deposits)
        sql += " AND Deposite>0";
    else if (criteria.type == Type::Withdrawals)
        sql += " AND Withdrawal>0";
    sql += " ORDER BY Nbr";
    // Binds follow the placeholders: account key, from, to. Both ends use >= and <=, so entries on
    // the from and to days are included.
    return {sql, {ListItemKey(criteria.bankItem), isoDate(criteria.from), isoDate(criteria.to)}};
}

QString openingBalanceCaption(int bankId, const QDate &from)
{
    // Picks the highest entry number among entries dated before from, not the latest date: if
    // entry 7 is dated earlier than entry 5, entry 7's balance is used.
    QSqlQuery q = runQuery("SELECT Bal FROM BStat WHERE BID=? AND Dat<? ORDER BY Nbr DESC LIMIT 1",
                           {bankId, isoDate(from)});
    if (!q.next())
        return "Opening Balance :  0";
    return "Opening Balance : " + numberText(q.value(0).toDouble());
}

QString reportRequest(const Criteria &criteria, ReportRequest *request)
{
    // This check comes before *request is reset, so a refused call leaves the caller's request as
    // it was.
    if (criteria.bankItem.trimmed().isEmpty())
        return "No bank account to print: add a bank first.";
    const AccountsQuery list = QryDes(criteria);

    *request = ReportRequest();
    request->layout = "rptBankStat";
    request->sql = list.sql;
    request->binds = list.binds;
    request->withHeading = false;
    request->captions["Label11"] = "Bank : " + criteria.bankItem;
    request->captions["Label15"] = "From : " + criteria.from.toString("dd/MM/yyyy") + "   To :"
                                   + criteria.to.toString("dd/MM/yyyy") + ",   Type : " + typeCaption(criteria.type);
    request->captions["Label6"] = openingBalanceCaption(ListItemKey(criteria.bankItem), criteria.from);
    return {};
}

} // namespace BankStatement
