#include "stockin/stockinposting.h"

#include "stockin/stockdocument.h"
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
StockInMessage critical(const QString &focus, const QString &text, const QString &title)
{
    return {Messenger::Icon::Critical, title, text, focus};
}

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

struct WorkLine
{
    QVariantList lot;  // SNO .. EDays, GID in the order of the lot insert
    QString key;
    QString pack;
    double qty;
};

QList<WorkLine> workLines(int invNo)
{
    QList<WorkLine> lines;
    QSqlQuery q = runQuery("SELECT SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate,"
                           " PDays, EDays, GID FROM TempStockIn ORDER BY SNO");
    while (q.next()) {
        WorkLine l;
        l.key = q.value(1).toString();
        l.pack = q.value(6).toString();
        l.qty = q.value(8).toDouble();
        l.lot = {q.value(0), invNo, q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                 q.value(6), q.value(7), q.value(8), q.value(9), q.value(10), q.value(11),
                 q.value(8), q.value(12)};
        lines << l;
    }
    return lines;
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

StockInMessage checkLines()
{
    if (StockInWorkTable::lineCount() == 0)
        return critical("Text3", "ائيٹم کا اندراج کريں", "ائيٹم");
    return {};
}

StockInMessage checkInvoice(InvoiceState state, const StockInInvoice &inv)
{
    if (state == InvoiceState::Saved)
        return {Messenger::Icon::Information, "Saved", "يہ رکارڈ پہلے سے محفوظ ہو چکي ہے", {}};
    if (inv.supplierText.trimmed().isEmpty())
        return critical("Text1", "سپلائير کا اندراج کريں", "سپلائير");
    if (CountRows("Supplier", "SID=?", {LeadingInt(inv.supplierText)}) == 0)
        return critical("Text1", "يہ سپلائير رکارڈ ميں موجود نہيں ہے", "سپلائير");
    if (inv.contractorId <= 0)
        return critical("Combo4", "ٹھيکدار کا انتخاب کريں", "ٹھيکدار");
    if (inv.existing && cutsBelowIssued(inv.invNo))
        return critical("Text9", "خارج شدہ تعداد سے کم نہيں ہو سکتي", "تعداد");
    return {};
}

int save(const StockInInvoice &inv, StockInMessage *refusal)
{
    TransactionGuard guard;
    PostingLocks locks = StockDocument::saveLocks(StockDocument::kLoading, inv.existing, inv.invNo);
    locks.contractors << inv.contractorId;
    locks.take();
    // No header without lines, and nothing cut below what was issued meanwhile.
    StockInMessage again = checkLines();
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
    for (const WorkLine &l : workLines(invNo)) {
        charges.add(l.pack, l.qty);
        QVariantList lot = l.lot;
        // A lot no issue line draws on (every lot of a new invoice) is
        // written with the figures the lot refresh would give it.
        const bool refresh = drawn.contains(l.key.toUpper());
        if (!refresh)
            lot[13] = qint64(roundHalfEven(l.qty));
        execSql("INSERT INTO Stockin (SNO, InvNo, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize,"
                " Qty, PRate, PDays, EDays, QtyIssue, QtyBal, GID)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                lot);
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
