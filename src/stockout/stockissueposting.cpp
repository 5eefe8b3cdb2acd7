/*
 * Checks and posts a stock issue from the working table TempStockIssue into the stored tables.
 * save takes the posting locks and reruns checkIssue against the lots as they now stand. It then
 * writes each line to StockIssue, recomputes its lot's quantity, restores lots a reopened issue no
 * longer draws on, and writes the SuppAcc rent entry through postRent, all before one commit.
 */
#include "stockout/stockissueposting.h"

#include "accounts/ledgerwalk.h"
#include "stock/stockchecks.h"
#include "stock/stocktexts.h"
#include "stock/stockdocument.h"
#include "stockout/stockissuetexts.h"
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
// Collects the first column of every row as text; no rows gives an empty list.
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
    // The rent entry is found by the issue's document key; with no match the old supplier and line
    // number stay 0 and a new entry is inserted.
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
    // Balances are recalculated from the touched line on, starting no lower than 1; a supplier the
    // entry left is walked again from its old place.
    RecalcSuppAcc(sid, std::max(sno, 1));
    if (found && oldSid != sid)
        RecalcSuppAcc(oldSid, std::max(oldSno, 1));
}
} // namespace

Refusal checkIssue(IssueState state, const StockIssueDocument &issue)
{
    if (state == IssueState::Saved)
        return StockChecks::alreadySaved();
    // The first shown refusal wins, so supplier faults come before line and contractor ones.
    for (const Refusal &r : {StockChecks::supplier(issue.supplierText),
                             StockChecks::lines(StockIssueWorkTable::lineCount()),
                             StockChecks::contractor(issue.contractorId)})
        if (r.shown())
            return r;
    // The lots may have changed since they were picked: a lot removed with
    // its invoice, or drawn on by another issue.
    if (CountRows("TempStockIssue t", "NOT EXISTS (SELECT 1 FROM Stockin s WHERE s.RNDT = t.RNDT)") > 0)
        return StockIssueChecks::wrongLot();
    if (CountRows("TempStockIssue t", "NOT EXISTS (SELECT 1 FROM Stockin s INNER JOIN StinM m ON m.InvNo = s.InvNo"
                                      " WHERE s.RNDT = t.RNDT AND m.SID = ?)",
                  {LeadingInt(issue.supplierText)})
        > 0)
        return StockIssueChecks::otherSuppliersLot();
    // A reopened issue's stored lines are left out of what other issues drew, since the working
    // table holds them again; a new issue binds 0.
    const int own = issue.existing ? issue.issNo : 0;
    // For example, a lot of 100 with 30 drawn by other issues allows at most 70 on a line; a lot
    // with no row counts as 0.
    if (CountRows("TempStockIssue t",
                  "t.QtyOut > COALESCE((SELECT s.Qty FROM Stockin s WHERE s.RNDT = t.RNDT), 0)"
                  " - COALESCE((SELECT SUM(i.QtyOut) FROM StockIssue i WHERE i.RNDT = t.RNDT"
                  " AND i.IssNo <> ?), 0)",
                  {own})
        > 0)
        return Refusal::information(StockTexts::quantityTitle, StockIssueTexts::aboveBalance, "MSM");
    return {};
}

int save(const StockIssueDocument &issue, Refusal *refusal)
{
    TransactionGuard guard;
    PostingLocks locks = StockDocument::saveLocks(StockDocument::kUnloading, issue.existing, issue.issNo);
    locks.contractors << issue.contractorId;
    // The rent entry may move from one supplier's ledger to another's.
    for (const QString &former : column("SELECT SID FROM SuppAcc WHERE RNDT=?", {issue.documentKey}))
        locks.suppliers << former.toInt();
    // The supplier now named is locked beside any former one, so both ledgers may be rewritten.
    locks.suppliers << LeadingInt(issue.supplierText);
    locks.take();
    // The lots and ledgers are held from here: what passes now still holds at
    // commit.
    if (StockDocument::refused(checkIssue(IssueState::Unsaved, issue), refusal))
        return 0;

    // A new issue takes its number only after the locks are held; a reopened one keeps its own.
    const int issNo = issue.existing ? issue.issNo : StockIssueLookup::nextIssueNo();
    // Read before any line of this save is written, so the lots dropped from the issue can be
    // found afterwards.
    const QStringList formerLots =
        issue.existing ? column("SELECT DISTINCT RNDT FROM StockIssue WHERE IssNo=?", {issNo}) : QStringList();
    StockDocument::DocumentSave posting(StockDocument::issueKind(), issue, issNo,
                                        {{"SuppAcc", "SELECT * FROM SuppAcc WHERE RNDT=?", {issue.documentKey}}});
    QSet<QString> lots;
    // 4 and 12 match Pack and QtyOut, counting from 0 in this column list.
    const QList<StockDocument::PostedLine> lines = StockDocument::postedLines(
        "SELECT SNO, RNDT, DateIn, Marka, Pack, PSize, BQty, Rate, DateOut, PDays, EDays, TDays, QtyOut,"
        " Total FROM TempStockIssue ORDER BY SNO",
        issNo, 4, 12);
    for (const StockDocument::PostedLine &l : lines) {
        // The select above lists its columns in this INSERT's order after IssNo; both lists must
        // change together.
        execSql("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, Marka, Pack, PSize, BQty, Rate,"
                " DateOut, PDays, EDays, TDays, QtyOut, Total)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                l.values);
        posting.addCharge(l.pack, l.qty);
        UpdateLotQty(l.key);
        // Keys compare in upper case because RNDT in the working table is NOCASE.
        lots << l.key.toUpper();
    }
    // Lots dropped from a reopened issue get back what it drew from them.
    for (const QString &key : formerLots)
        if (!lots.contains(key.toUpper()))
            UpdateLotQty(key);

    postRent(issue, issNo, posting.sid(), StockIssueWorkTable::rentTotal());
    posting.finish(StockIssueTexts::logSummary.arg(issNo).arg(posting.supplierName()));
    guard.commit();
    return issNo;
}

} // namespace StockIssuePosting
