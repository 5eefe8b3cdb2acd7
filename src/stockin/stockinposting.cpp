#include "stockin/stockinposting.h"

#include "stock/stockchecks.h"
#include "stock/stocktexts.h"
#include "stock/stockdocument.h"
#include "stockin/stockintexts.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinworktable.h"
#include "stockout/lotqty.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace StockInPosting {

namespace {
// Lots of the stored invoice that the working lines would leave with less than
// has already been issued from them (a removed lot counts as 0).
bool cutsBelowIssued(int invNo)
{
    return CountRows("Stockin s",
                     "s.InvNo=? AND (SELECT COALESCE(SUM(i.QtyOut), 0) FROM StockIssue i"
                     " WHERE i.RNDT = s.RNDT) > COALESCE((SELECT t.Qty FROM TempStockIn t"
                     " WHERE t.RNDT = s.RNDT), 0)",
                     {invNo})
           > 0;
}

// Working lines whose lot already has issue lines, keys upper-cased.
QSet<QString> drawnLots()
{
    QSet<QString> keys;
    QSqlQuery q = runQuery("SELECT t.RNDT FROM TempStockIn t"
                           " WHERE EXISTS (SELECT 1 FROM StockIssue i WHERE i.RNDT = t.RNDT)");
    while (q.next())
        keys << q.value(0).toString().toUpper();
    return keys;
}

} // namespace

Refusal checkLines()
{
    return StockChecks::lines(StockInWorkTable::lineCount());
}

Refusal checkInvoice(InvoiceState state, const StockInInvoice &inv)
{
    if (state == InvoiceState::Saved)
        return StockChecks::alreadySaved();
    if (const Refusal r = StockChecks::supplier(inv.supplierText); r.shown())
        return r;
    if (const Refusal r = StockChecks::contractor(inv.contractorId); r.shown())
        return r;
    if (inv.existing && cutsBelowIssued(inv.invNo))
        return Refusal::critical(StockTexts::quantityTitle, StockInTexts::belowIssued, "Text9");
    return {};
}

int save(const StockInInvoice &inv, Refusal *refusal)
{
    TransactionGuard guard;
    PostingLocks locks = StockDocument::saveLocks(StockDocument::kLoading, inv.existing, inv.invNo);
    locks.contractors << inv.contractorId;
    locks.take();
    // No header without lines, and nothing cut below what was issued meanwhile.
    if (StockDocument::refused(checkLines(), refusal)
        || StockDocument::refused(checkInvoice(InvoiceState::Unsaved, inv), refusal))
        return 0;

    const int invNo = inv.existing ? inv.invNo : StockInLookup::nextInvoiceNo();
    StockDocument::DocumentSave posting(StockDocument::invoiceKind(), inv, invNo);
    const QSet<QString> drawn = drawnLots();
    const QList<StockDocument::PostedLine> lines = StockDocument::postedLines(
        "SELECT SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate, PDays, EDays, GID"
        " FROM TempStockIn ORDER BY SNO",
        invNo, 6, 8);
    for (const StockDocument::PostedLine &l : lines) {
        posting.addCharge(l.pack, l.qty);
        // A lot no issue line draws on (every lot of a new invoice) is
        // written with the figures the lot refresh would give it.
        const bool refresh = drawn.contains(l.key.toUpper());
        execSql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize,"
                " Qty, PRate, PDays, EDays, GID, QtyIssue, QtyBal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                l.values + QVariantList{refresh ? l.values.at(9) : QVariant(qint64(roundHalfEven(l.qty)))});
        if (refresh)
            UpdateLotQty(l.key);
    }
    posting.finish(StockInTexts::logSummary.arg(invNo).arg(posting.supplierName()));
    guard.commit();
    return invNo;
}

} // namespace StockInPosting
