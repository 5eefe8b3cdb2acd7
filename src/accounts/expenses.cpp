/*
 * Keeps daily expenses in the Expenses table, keyed by SNO. save and remove each run in one
 * transaction and record the before-rows and a summary in the edit log. The list, total and report
 * functions share one column list and one search condition, so a list and its total always cover
 * the same rows.
 */
#include "accounts/expenses.h"

#include "accounts/accountstexts.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

namespace T = AccountsTexts;

namespace Expenses {

namespace {
const QString kTitle = QStringLiteral("Expenses");

QString listColumns()
{
    return "SELECT SNO, " + showDateSql("Dat") + " AS Dated, EHead AS HD, HName AS Name, Details, Amount";
}

// The WHERE clause of a search and its values.
AccountsQuery searchCondition(const Search &search)
{
    // Starting from "1=1" lets each ticked criterion append " AND …" without tracking whether it
    // comes first; with nothing ticked every expense matches. Binds are appended in the same order
    // as their placeholders.
    AccountsQuery c{" WHERE 1=1", {}};
    if (search.byDate) {
        c.sql += " AND Dat>=? AND Dat<=?";
        c.binds << isoDate(search.from) << isoDate(search.to);
    }
    if (search.byHead) {
        c.sql += " AND EHead=?";
        c.binds << headCode(search.headItem);
    }
    return c;
}
} // namespace

int headCode(const QString &headItem)
{
    // The code is read up to four digits, as every two-column list is, so a
    // four-digit head keeps its whole code.
    return ListItemKey(headItem);
}

QString headName(const QString &headItem)
{
    // Drops the four code characters and trims the rest: "12     Fuel" gives "Fuel", and "1234
    // Fuel" also gives "Fuel".
    return headItem.mid(4).trimmed();
}

int nextNumber()
{
    return NextNumber("Expenses", "SNO");
}

Refusal check(const Entry &entry)
{
    // An empty head item means the head list had nothing to pick; the focus "DGEx" tells the
    // screen to open the heads page.
    if (entry.headItem.trimmed().isEmpty())
        return Refusal::critical(kTitle, "Enter expense head Please", "DGEx");
    if (entry.details.trimmed().isEmpty())
        return Refusal::critical(kTitle, "Enter Details Please", "Text4");
    if (entry.amount.trimmed().isEmpty())
        return Refusal::critical(kTitle, "Enter Amount Please", "Text5");
    return {};
}

void save(const Entry &entry)
{
    const int sno = LeadingInt(entry.number);
    TransactionGuard guard;
    // The change captures the SNO's stored rows before any write, which is nothing for a new
    // expense.
    EditLog::Change change(EditLog::Kind::Expense, QString::number(sno), {EditLog::rowsOf("Expenses", "SNO", sno)});
    // A new number first gets a bare row, so one UPDATE then fills new and existing expenses
    // alike.
    if (!exists(sno))
        execSql("INSERT INTO Expenses (SNO) VALUES (?)", {sno});
    execSql("UPDATE Expenses SET Dat=?, EHead=?, HName=?, Details=?, Amount=? WHERE SNO=?",
            {isoDate(entry.date), headCode(entry.headItem), headName(entry.headItem), entry.details,
             LeadingNumber(entry.amount), sno});
    change.record(QString(T::kExpenseLog).arg(sno).arg(entry.details));
    // Commit comes last, so a DbError from any earlier statement rolls back the insert, the update
    // and the log entry together.
    guard.commit();
}

bool exists(int sno)
{
    return CountRows("Expenses", "SNO=?", {sno}) > 0;
}

void remove(int sno)
{
    TransactionGuard guard;
    EditLog::Change change(EditLog::Kind::Expense, QString::number(sno), {EditLog::rowsOf("Expenses", "SNO", sno)});
    // The details are read before the row is deleted so the log summary can still name the
    // expense.
    const QString details = LookupValue("Expenses", "Details", "SNO=?", {sno}).toString();
    execSql("DELETE FROM Expenses WHERE SNO=?", {sno});
    change.record(QString(T::kExpenseLog).arg(sno).arg(details));
    guard.commit();
}

AccountsQuery listSince(const QDate &start)
{
    return {listColumns() + " FROM Expenses WHERE Dat>=? ORDER BY SNO", {isoDate(start)}};
}

QString totalSince(const QDate &start)
{
    return SumColumnText("SELECT Amount FROM Expenses WHERE Dat>=?", {isoDate(start)});
}

AccountsQuery searchList(const Search &search)
{
    const AccountsQuery c = searchCondition(search);
    return {listColumns() + " FROM Expenses" + c.sql + " ORDER BY SNO", c.binds};
}

QString searchTotal(const Search &search)
{
    const AccountsQuery c = searchCondition(search);
    return SumColumnText("SELECT Amount FROM Expenses" + c.sql, c.binds);
}

ReportRequest report(const Search &search, bool withHeading)
{
    const AccountsQuery list = searchList(search);
    ReportRequest request;
    request.layout = "rptExp";
    request.sql = list.sql;
    request.binds = list.binds;
    request.withHeading = withHeading;
    // Shows either the ticked date range as dd/MM/yyyy or "All"; the head caption below shows the
    // head item as typed, or "All".
    request.captions["Label1"] =
        "Date  : "
        + (search.byDate ? "From : " + search.from.toString("dd/MM/yyyy") + "   To : " + search.to.toString("dd/MM/yyyy")
                         : QString("All"));
    request.captions["Label2"] = "Exp. Head  : " + (search.byHead ? search.headItem : QString("All"));
    return request;
}

QString headListSql()
{
    return "SELECT DISTINCT EHead, HName FROM ExpHead ORDER BY EHead";
}

} // namespace Expenses
