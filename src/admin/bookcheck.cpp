/*
 * Compares every stored running figure with what the entries give: supplier and contractor ledgers
 * walked whole, bank balances, and each lot's issued and balance quantities against QtyNet. run
 * gathers the corrected values along with a readable BookDifference list. repair writes those
 * corrections in one transaction and logs each difference's stored and correct text. repair uses
 * only what run gathered, so the books must not change between the two calls.
 */
#include "admin/bookcheck.h"

#include "stockout/lotqty.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

QString shown(const QVariant &v)
{
    // A NULL shows as "(empty)", so a missing value is told apart from zero.
    return v.isNull() ? QStringLiteral("(empty)") : valueText(v);
}

void listLedger(const QString &name, const LedgerWalkResult &walk, QList<BookDifference> *out)
{
    for (const LedgerEntryFix &e : walk.entries) {
        const QString where = name + " " + QString::number(e.account);
        const QString entry = e.key + " " + e.dat.left(10);
        // Exact comparison with no tolerance; a NULL stored value always counts as a difference.
        if (e.storedSno.isNull() || e.storedSno.toInt() != e.sno)
            out->append({where, entry + " SNO", shown(e.storedSno), QString::number(e.sno)});
        if (e.storedBalance.isNull() || e.storedBalance.toDouble() != e.balance)
            out->append({where, entry + " Balance", shown(e.storedBalance), numberText(e.balance)});
    }
    for (const LedgerMasterFix &m : walk.masters)
        out->append({name + " " + QString::number(m.account), "Balance", shown(m.stored), numberText(m.balance)});
}

} // namespace

BookCheck BookCheck::run(const std::function<void(int)> &progress)
{
    // Lets the steps report progress without checking for an empty callback; the steps report 0,
    // 35, 65, 75 and 100.
    auto report = [&](int pct) {
        if (progress)
            progress(pct);
    };
    BookCheck c;
    report(0);
    c.m_suppliers = WalkWholeLedger(LedgerWalkKind::Supplier);
    listLedger(QStringLiteral("Supplier"), c.m_suppliers, &c.m_differences);
    report(35);
    c.m_contractors = WalkWholeLedger(LedgerWalkKind::Contractor);
    listLedger(QStringLiteral("Contractor"), c.m_contractors, &c.m_differences);
    report(65);
    c.m_bank = BankBook::WrongBankBalances();
    for (const BankBook::BalanceFix &b : c.m_bank)
        c.m_differences.append({"Bank " + QString::number(b.bankId), "Entry " + QString::number(b.nbr) + " Bal",
                                shown(b.stored), numberText(b.balance)});
    report(75);
    // A lot's quantities follow from what was received and what its issue
    // lines drew, as the postings work them out.
    QSqlQuery q = runQuery("SELECT s.RNDT, s.QtyIssue, s.QtyBal, n.Qty, n.QtyO FROM Stockin s"
                           " JOIN QtyNet n ON n.RNDT = s.RNDT ORDER BY s.RNDT");
    while (q.next()) {
        const double received = q.value(3).toDouble();
        const double issued = q.value(4).toDouble();
        // Both correct figures are rounded with roundHalfEven before the exact comparison below.
        const double correctIssued = roundHalfEven(issued);
        const double correctBalance = roundHalfEven(received - issued);
        const QString lot = "Lot " + q.value(0).toString();
        bool wrong = false;
        if (q.value(1).isNull() || q.value(1).toDouble() != correctIssued) {
            c.m_differences.append({lot, "QtyIssue", shown(q.value(1)), numberText(correctIssued)});
            wrong = true;
        }
        if (q.value(2).isNull() || q.value(2).toDouble() != correctBalance) {
            c.m_differences.append({lot, "QtyBal", shown(q.value(2)), numberText(correctBalance)});
            wrong = true;
        }
        // A lot with either column wrong is listed once for repair.
        if (wrong)
            c.m_lots.append({q.value(0).toString()});
    }
    report(100);
    return c;
}

void BookCheck::repair() const
{
    TransactionGuard guard;
    ApplyLedgerWalk(LedgerWalkKind::Supplier, m_suppliers);
    ApplyLedgerWalk(LedgerWalkKind::Contractor, m_contractors);
    // The bank balances are rebuilt whole, and only when run found a bank difference.
    if (!m_bank.isEmpty())
        BankBook::RebuildBankBalances();
    for (const LotFix &l : m_lots)
        UpdateLotQty(l.key);
    // The two arrays run in parallel, one entry per difference, holding the stored and the correct
    // text.
    QJsonArray before;
    QJsonArray after;
    for (const BookDifference &d : m_differences) {
        before.append(QJsonObject{{"Account", d.account}, {"Entry", d.entry}, {"Value", d.stored}});
        after.append(QJsonObject{{"Account", d.account}, {"Entry", d.entry}, {"Value", d.correct}});
    }
    const auto json = [](const QJsonArray &a) { return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)); };
    // Recorded inside the transaction, so the log entry and the corrections commit together.
    EditLog::record(EditLog::Action::Repair, EditLog::Kind::Database, {},
                    QStringLiteral("کھاتوں کی مرمت: %1 اندراج درست کیے").arg(m_differences.size()), json(before),
                    json(after));
    guard.commit();
}
