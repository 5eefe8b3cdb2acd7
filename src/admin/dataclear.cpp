/*
 * Empties the table groups chosen by tick boxes. clicked keeps related ticks in step, statements
 * turns the ticks into a list of DELETE statements with no duplicates, and run executes them in
 * one transaction. Before deleting, run asks for an automatic backup, then repairs the figures the
 * deletions make stale and writes an edit-log entry with row counts taken before and after.
 */
#include "admin/dataclear.h"

#include "admin/autobackup.h"
#include "stockout/lotqty.h"
#include "store/dberror.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace DataClear {

namespace {
// Builds a compact JSON array holding one object that maps each table to its row count, e.g.
// [{"Supplier":12,"SuppAcc":40}]; run stores it as the before and after state of the log entry.
QString rowCounts(const QStringList &tables)
{
    QJsonObject counts;
    for (const QString &table : tables)
        counts.insert(table, CountRows(table, "1=1"));
    return QString::fromUtf8(QJsonDocument(QJsonArray{counts}).toJson(QJsonDocument::Compact));
}
} // namespace

void clicked(Box box, Ticks &ticks)
{
    // Example: ticking Suppliers while Godowns is unticked also ticks SupplierLedger and Stock.
    // Unticking it clears SupplierLedger, and clears Stock only if Godowns is still unticked,
    // because Godowns also carries Stock.
    const bool on = ticks[box];
    switch (box) {
    case Suppliers:
        ticks[SupplierLedger] = on;
        if (!ticks[Godowns])
            ticks[Stock] = on;
        break;
    case Godowns:
        if (!ticks[Suppliers])
            ticks[Stock] = on;
        break;
    case Contractors:
        ticks[ContractorLedger] = on;
        break;
    default:
        break;
    }
}

QStringList statements(const Ticks &ticks)
{
    QStringList out;
    // Skips statements already in the list, so a table reached from two boxes is emptied only
    // once; Godowns and Stock both add the issue tables.
    const auto add = [&out](std::initializer_list<const char *> list) {
        for (const char *s : list)
            if (!out.contains(QLatin1String(s)))
                out << QLatin1String(s);
    };
    if (ticks[Suppliers])
        add({"DELETE FROM Supplier"});
    if (ticks[Godowns])
        add({"DELETE FROM Godown", "DELETE FROM IssM", "DELETE FROM StockIssue"});
    if (ticks[SupplierLedger])
        add({"DELETE FROM SuppAcc"});
    if (ticks[Stock])
        add({"DELETE FROM StinM", "DELETE FROM Stockin", "DELETE FROM IssM", "DELETE FROM StockIssue"});
    if (ticks[Contractors])
        add({"DELETE FROM Contractor"});
    if (ticks[ContractorLedger])
        add({"DELETE FROM ContAcc"});
    if (ticks[Expenses])
        add({"DELETE FROM ExpHead", "DELETE FROM Expenses"});
    if (ticks[Bank])
        add({"DELETE FROM Bank", "DELETE FROM BStat"});
    if (ticks[CompaniesPackings])
        add({"DELETE FROM Company", "DELETE FROM Packing"});
    return out;
}

void run(const Ticks &ticks)
{
    QString error;
    // The backup is taken before the transaction opens, so a failed backup throws before any row
    // is touched.
    if (!AutoBackup::beforeChange(AutoBackup::Reason::Clearing, &error))
        throw DbError(error);
    TransactionGuard guard;
    const QStringList list = statements(ticks);
    // How many rows each emptied table held and holds after: the rows
    // themselves stay in the copies, the record says how much went.
    QStringList tables;
    // Takes the third space-separated word of each statement as the table name, e.g. "DELETE FROM
    // Supplier" gives "Supplier". This only works while every statement has the form "DELETE FROM
    // <table>".
    for (const QString &statement : list)
        tables << statement.section(' ', 2, 2);
    const QString before = rowCounts(tables);
    for (const QString &statement : list)
        execSql(statement);
    // Issued quantities are kept on the lots; with the issues gone they are stale.
    if (ticks[Godowns] && !ticks[Stock])
        RebuildLotQuantities();
    // An empty ledger has a balance of 0.
    if (ticks[SupplierLedger] && !ticks[Suppliers])
        execSql("UPDATE Supplier SET Balance=0");
    if (ticks[ContractorLedger] && !ticks[Contractors])
        execSql("UPDATE Contractor SET Balance=0");
    EditLog::record(EditLog::Action::DataClear, EditLog::Kind::Database, {},
                    QStringLiteral("خالی کیے گئے: %1").arg(tables.join(QStringLiteral("، "))),
                    before, rowCounts(tables));
    // The commit comes after the log entry is written, so the deletions and their record are
    // committed together.
    guard.commit();
}

} // namespace DataClear
