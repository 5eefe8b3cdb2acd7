#include "stockin/stockinposting.h"

#include "stock/stockchecks.h"
#include "stock/stocktexts.h"
#include "stockin/stockdocument.h"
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
    // No header without lines, and nothing cut below what was issued meanwhile.
    Refusal again = checkLines();
    if (again.passed())
        again = checkInvoice(InvoiceState::Unsaved, inv);
    if (!again.passed()) {
        if (refusal)
            *refusal = again;
        return 0;
    }
    const int sid = LeadingInt(inv.supplierText);
    const int cid = inv.contractorId;
    const QString dat = isoDate(inv.date);
    QString walkFrom = dat;
    QSet<int> formerContractors;

    const int invNo = inv.existing ? inv.invNo : StockInLookup::nextInvoiceNo();
    EditLog::Change change(EditLog::Kind::StockIn, QString::number(invNo),
                           StockDocument::logParts("StinM", "Stockin", "InvNo", invNo));
    if (inv.existing) {
        // The old entries may sit under another contractor or date; both
        // ledgers are walked from the earliest of them.
        formerContractors = StockDocument::removeContractorCharges(invNo, StockDocument::kLoading, &walkFrom);
        execSql("DELETE FROM Stockin WHERE InvNo=?", {invNo});
    }

    StockDocument::writeMaster("StinM", "InvNo", invNo, sid, cid);

    // The name comes from the supplier's row, whatever the screen last showed.
    const QString name = LookupValue("Supplier", "SName", "SID=?", {sid}).toString();
    const QString details = "Load for " + name + " Inv No:" + QString::number(invNo);
    StockDocument::ContractorCharges charges(cid, dat, details, invNo, StockDocument::kLoading);
    const QSet<QString> drawn = drawnLots();
    const QList<StockDocument::PostedLine> lines = StockDocument::postedLines(
        "SELECT SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate, PDays, EDays, GID"
        " FROM TempStockIn ORDER BY SNO",
        invNo, 6, 8);
    for (const StockDocument::PostedLine &l : lines) {
        charges.add(l.pack, l.qty);
        // A lot no issue line draws on (every lot of a new invoice) is
        // written with the figures the lot refresh would give it.
        const bool refresh = drawn.contains(l.key.toUpper());
        execSql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize,"
                " Qty, PRate, PDays, EDays, GID, QtyIssue, QtyBal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                l.values + QVariantList{refresh ? l.values.at(9) : QVariant(qint64(roundHalfEven(l.qty)))});
        if (refresh)
            UpdateLotQty(l.key);
    }

    StockDocument::recalcContractors(cid, formerContractors, walkFrom, invNo);
    change.record(inv.existing ? EditLog::Action::Resave : EditLog::Action::Save,
                  QStringLiteral("سٹاک اِن بل %1، سپلائر %2").arg(invNo).arg(LookupValue("Supplier", "SName", "SID=?", {sid}).toString()));
    guard.commit();
    return invNo;
}

} // namespace StockInPosting
