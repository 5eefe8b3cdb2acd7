#include "stockout/stockissueposting.h"

#include "accounts/ledgerwalk.h"
#include "stockin/stockdocument.h"
#include "stockout/lotqty.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissueworktable.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace StockIssuePosting {

namespace {
StockIssueMessage critical(const QString &focus, const QString &text, const QString &title)
{
    return {Messenger::Icon::Critical, title, text, focus};
}

struct WorkLine
{
    QVariantList row;  // SNO .. Total in the order of the issue-line insert
    QString key;
    QString pack;
    double qty = 0;
};

QList<WorkLine> workLines(int issNo)
{
    QList<WorkLine> lines;
    QSqlQuery q = runQuery("SELECT SNO, RNDT, DateIn, Marka, Pack, PSize, BQty, Rate, DateOut, PDays,"
                           " EDays, TDays, QtyOut, Total FROM TempStockIssue ORDER BY SNO");
    while (q.next()) {
        WorkLine l;
        l.key = q.value(1).toString();
        l.pack = q.value(4).toString();
        l.qty = q.value(12).toDouble();
        l.row << issNo;
        for (int c = 0; c < 14; ++c)
            l.row << q.value(c);
        lines << l;
    }
    return lines;
}

QStringList column(const QString &sql, const QVariantList &binds)
{
    QStringList values;
    QSqlQuery q = runQuery(sql, binds);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Writes or updates the issue's rent entry and walks the supplier ledgers it
// touched.
void postRent(const StockIssueDocument &issue, int issNo, int sid, double total)
{
    QSqlQuery q = runQuery("SELECT SID, SNO FROM SuppAcc WHERE RNDT=?", {issue.documentKey});
    const bool found = q.next();
    const int oldSid = found ? q.value(0).toInt() : 0;
    const int oldSno = found ? q.value(1).toInt() : 0;
    q.finish();

    const QString details = "Stock Rent for RefNo : " + QString::number(issNo);
    int sno = oldSno;
    if (!found) {
        sno = NextNumberWhere("SuppAcc", "SNO", "SID=?", {sid});
        execSql("INSERT INTO SuppAcc (RNDT, SNO, Dat, SID, RefNo, LOC, Details, AmtDue, AmtRec, Balance)"
                " VALUES (?, ?, ?, ?, ?, 1, ?, ?, 0, 0)",
                {issue.documentKey, sno, isoDate(QDate::currentDate()), sid, issNo, details, total});
    } else {
        // An entry that moves to another supplier joins the end of his ledger.
        if (oldSid != sid)
            sno = NextNumberWhere("SuppAcc", "SNO", "SID=?", {sid});
        execSql("UPDATE SuppAcc SET SID=?, SNO=?, RefNo=?, LOC=1, Details=?, AmtDue=?, AmtRec=0,"
                " Balance=0 WHERE RNDT=?",
                {sid, sno, issNo, details, total, issue.documentKey});
    }
    RecalcSuppAcc(sid, std::max(sno, 1));
    if (found && oldSid != sid)
        RecalcSuppAcc(oldSid, std::max(oldSno, 1));
}
} // namespace

StockIssueMessage checkIssue(IssueState state, const StockIssueDocument &issue)
{
    if (state == IssueState::Saved)
        return {Messenger::Icon::Information, "Saved", "يہ رکارڈ پہلے سے محفوظ ہو چکي ہے", {}};
    if (issue.supplierText.trimmed().isEmpty())
        return critical("Text1", "سپلائير کا اندراج کريں", "سپلائير");
    if (CountRows("Supplier", "SID=?", {LeadingInt(issue.supplierText)}) == 0)
        return critical("Text1", "يہ سپلائير رکارڈ ميں موجود نہيں ہے", "سپلائير");
    if (StockIssueWorkTable::lineCount() == 0)
        return critical("Text3", "ائيٹم کا اندراج کريں", "ائيٹم");
    if (issue.contractorId <= 0)
        return critical("Combo4", "ٹھيکدار کا انتخاب کريں", "ٹھيکدار");
    // The lots may have changed since they were picked: a lot removed with
    // its invoice, or drawn on by another issue.
    if (CountRows("TempStockIssue t", "NOT EXISTS (SELECT 1 FROM Stockin s WHERE s.RNDT = t.RNDT)") > 0)
        return critical("Text3", "سٹاک کا صحيح اندراج کريں", "سٹاک");
    if (CountRows("TempStockIssue t", "NOT EXISTS (SELECT 1 FROM Stockin s INNER JOIN StinM m ON m.InvNo = s.InvNo"
                                      " WHERE s.RNDT = t.RNDT AND m.SID = ?)",
                  {LeadingInt(issue.supplierText)})
        > 0)
        return StockIssueChecks::otherSuppliersLot();
    const int own = issue.existing ? issue.issNo : 0;
    if (CountRows("TempStockIssue t",
                  "t.QtyOut > COALESCE((SELECT s.Qty FROM Stockin s WHERE s.RNDT = t.RNDT), 0)"
                  " - COALESCE((SELECT SUM(i.QtyOut) FROM StockIssue i WHERE i.RNDT = t.RNDT"
                  " AND i.IssNo <> ?), 0)",
                  {own})
        > 0)
        return {Messenger::Icon::Information, "تعداد", "يہ تعداد بقايا تعداد سے زيادہ نہيں ہو سکتي", "MSM"};
    return {};
}

int save(const StockIssueDocument &issue, StockIssueMessage *refusal)
{
    TransactionGuard guard;
    const int sid = LeadingInt(issue.supplierText);
    const int cid = issue.contractorId;
    PostingLocks locks = StockDocument::saveLocks(StockDocument::kUnloading, issue.existing, issue.issNo);
    locks.contractors << cid;
    // The rent entry may move from one supplier's ledger to another's.
    for (const QString &former : column("SELECT SID FROM SuppAcc WHERE RNDT=?", {issue.documentKey}))
        locks.suppliers << former.toInt();
    locks.suppliers << sid;
    locks.take();
    // The lots and ledgers are held from here: what passes now still holds at
    // commit.
    if (const StockIssueMessage again = checkIssue(IssueState::Unsaved, issue); !again.passed()) {
        if (refusal)
            *refusal = again;
        return 0;
    }
    const QString dat = isoDate(issue.date);
    QString walkFrom = dat;
    QSet<int> formerContractors;
    QStringList formerLots;

    const int issNo = issue.existing ? issue.issNo : StockIssueLookup::nextIssueNo();
    QList<EditLog::Part> logged = StockDocument::logParts("IssM", "StockIssue", "IssNo", issNo);
    logged.append({"SuppAcc", "SELECT * FROM SuppAcc WHERE RNDT=?", {issue.documentKey}});
    EditLog::Change change(EditLog::Kind::StockIssue, QString::number(issNo), logged);
    if (issue.existing) {
        // The old entries may sit under another contractor or date; both
        // ledgers are walked from the earliest of them.
        formerContractors = StockDocument::removeContractorCharges(issNo, StockDocument::kUnloading, &walkFrom);
        formerLots = column("SELECT DISTINCT RNDT FROM StockIssue WHERE IssNo=?", {issNo});
        execSql("DELETE FROM StockIssue WHERE IssNo=?", {issNo});
    }

    StockDocument::writeMaster("IssM", "IssNo", issNo, sid, cid);

    // The name comes from the supplier's row, whatever the screen last showed.
    const QString name = LookupValue("Supplier", "SName", "SID=?", {sid}).toString();
    const QString details = "Unload for " + name + " Inv No:" + QString::number(issNo);
    QSet<QString> lots;
    StockDocument::ContractorCharges charges(cid, dat, details, issNo, StockDocument::kUnloading);
    for (const WorkLine &l : workLines(issNo)) {
        execSql("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, Marka, Pack, PSize, BQty, Rate,"
                " DateOut, PDays, EDays, TDays, QtyOut, Total)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                l.row);
        charges.add(l.pack, l.qty);
        UpdateLotQty(l.key);
        lots << l.key.toUpper();
    }
    // Lots dropped from a reopened issue get back what it drew from them.
    for (const QString &key : std::as_const(formerLots))
        if (!lots.contains(key.toUpper()))
            UpdateLotQty(key);

    StockDocument::recalcContractors(cid, formerContractors, walkFrom, issNo);

    postRent(issue, issNo, sid, StockIssueWorkTable::rentTotal());
    change.record(issue.existing ? EditLog::Action::Resave : EditLog::Action::Save,
                  QStringLiteral("سٹاک اِجرا %1، سپلائر %2").arg(issNo).arg(name));
    guard.commit();
    return issNo;
}

} // namespace StockIssuePosting
