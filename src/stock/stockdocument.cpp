/*
 * Database side of stock documents. It reads the log views, copies a saved document's lines into a
 * work table on reopen, gathers posting locks, removes and rewrites contractor charges, writes the
 * master row and builds print requests. Kind holds the table names, log kind and charge word for
 * invoices and issues. DocumentSave drives a save: its constructor removes the old charges and
 * lines of an existing document and writes the master row, and finish walks every affected
 * contractor ledger from the earliest date involved and records the edit log, so finish must come
 * last.
 */
#include "stock/stockdocument.h"

#include "accounts/ledgerwalk.h"
#include "store/dialect.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace StockDocument {

namespace {
// The ledger is walked before the contractor's balance is synced from it.
void recalcContractor(int cid, const QString &fromDate, int no)
{
    RecalcContAcc(cid, ContWalkStart{fromDate, no});
    SyncContractorBalance(cid);
}
} // namespace

DocumentLog log(const QString &logView, const QString &numberColumn, int no)
{
    DocumentLog log;
    // The view and column names are joined into the SQL text and only the number is bound.
    // log(loc, no) passes fixed names.
    QSqlQuery q = runQuery("SELECT SID, SName, SAddress, Contact, Dat, CName, CAddress FROM " + logView
                               + " WHERE " + numberColumn + "=?",
                           {no});
    // When there is no row, found stays false and every field keeps its default.
    if (!q.next())
        return log;
    log.found = true;
    log.supplierId = q.value(0).toInt();
    log.supplierName = q.value(1).toString();
    log.supplierAddress = q.value(2).toString();
    log.supplierContact = q.value(3).toString();
    log.date = parseIsoDate(q.value(4));
    log.contractorName = q.value(5).toString();
    log.contractorAddress = q.value(6).toString();
    return log;
}

DocumentLog log(int loc, int no)
{
    // Any loc other than kLoading reads the issue log.
    return loc == kLoading ? log("QInvLog", "InvNo", no) : log("QIssueLog", "IssNo", no);
}

QList<PostedLine> postedLines(const QString &select, int no, int packColumn, int qtyColumn)
{
    QList<PostedLine> lines;
    // The select runs without binds, so it must already hold its filter. Each values list begins
    // with no, followed by every column. For example, with packColumn 4 the same pack also sits in
    // values[5].
    QSqlQuery q = runQuery(select);
    const int columns = q.record().count();
    while (q.next()) {
        PostedLine l;
        l.values << no;
        for (int c = 0; c < columns; ++c)
            l.values << q.value(c);
        l.key = q.value(1).toString();
        l.pack = q.value(packColumn).toString();
        l.qty = q.value(qtyColumn).toDouble();
        lines << l;
    }
    return lines;
}

ReopenedDocument copyLines(const QString &select, int lineColumns, const QString &insert, int no)
{
    ReopenedDocument doc;
    QSqlQuery q = runQuery(select, {no});
    QList<QVariantList> rows;
    while (q.next()) {
        // The six columns after the line columns hold supplier id, name, address, contact,
        // contractor id and date. They are read from the first row only.
        if (!doc.found) {
            doc.found = true;
            doc.supplierId = q.value(lineColumns).toInt();
            doc.supplierName = q.value(lineColumns + 1).toString();
            doc.supplierAddress = q.value(lineColumns + 2).toString();
            doc.supplierContact = q.value(lineColumns + 3).toString();
            doc.contractorId = q.value(lineColumns + 4).toInt();
            doc.date = parseIsoDate(q.value(lineColumns + 5));
        }
        QVariantList row;
        for (int c = 0; c < lineColumns; ++c)
            row << q.value(c);
        rows << row;
    }
    // All rows are collected and the select is finished before any insert runs.
    q.finish();
    for (const QVariantList &row : rows)
        execSql(insert, row);
    // No rows means found is false, nothing is inserted and no balance is looked up.
    if (doc.found)
        doc.supplierBalance = LookupValue("Supplier", "Balance", "SID=?", {doc.supplierId});
    return doc;
}

QList<EditLog::Part> logParts(const QString &master, const QString &lines, const QString &numberColumn, int no)
{
    // Two parts are logged: the whole master row, and the lines ordered by SNO.
    return {{master, "SELECT * FROM " + master + " WHERE " + numberColumn + "=?", {no}},
            {lines, "SELECT * FROM " + lines + " WHERE " + numberColumn + "=? ORDER BY SNO", {no}}};
}

PostingLocks saveLocks(int loc, bool existing, int no)
{
    const bool issue = loc == kUnloading;
    PostingLocks locks;
    // A file's write transaction holds everything already: nothing to read.
    if (!Dialect::isServer())
        return locks;
    // An existing document collects the lot keys and contractors it already posted. A new document
    // instead locks its numbering series.
    if (existing) {
        PostingLocks document;
        document.documentTable = issue ? "IssM" : "StinM";
        document.document = no;
        document.take();
        QSqlQuery q = runQuery(issue ? "SELECT RNDT FROM StockIssue WHERE IssNo=?" : "SELECT RNDT FROM Stockin WHERE InvNo=?",
                               {no});
        while (q.next())
            locks.lots << q.value(0).toString();
        q = runQuery("SELECT DISTINCT CID FROM ContAcc WHERE InvNo=? AND Loc=?", {no, loc});
        while (q.next())
            locks.contractors << q.value(0).toInt();
    } else {
        locks.series = {issue ? PostingLocks::Series::StockIssue : PostingLocks::Series::StockInInvoice};
    }
    // In both cases the lots in the kind's work table are locked as well.
    QSqlQuery work = runQuery(issue ? "SELECT RNDT FROM TempStockIssue" : "SELECT RNDT FROM TempStockIn");
    while (work.next())
        locks.lots << work.value(0).toString();
    return locks;
}

QSet<int> removeContractorCharges(int no, int loc, QString *walkFrom)
{
    QSet<int> contractors;
    // Each contractor's earliest old date can lower walkFrom. ISO date text compares in date
    // order, so std::min picks the earlier date.
    QSqlQuery q = runQuery("SELECT CID, MIN(Dat) FROM ContAcc WHERE InvNo=? AND Loc=? GROUP BY CID", {no, loc});
    while (q.next()) {
        contractors << q.value(0).toInt();
        const QString old = q.value(1).toString();
        if (!old.isEmpty())
            *walkFrom = std::min(*walkFrom, old);
    }
    // The select is finished before its rows are deleted.
    q.finish();
    execSql("DELETE FROM ContAcc WHERE InvNo=? AND Loc=?", {no, loc});
    return contractors;
}

void writeMaster(const QString &master, const QString &numberColumn, int no, int sid, int cid)
{
    // A new master row is dated today, whatever date the document carries. An existing row keeps
    // its date and only changes supplier and contractor.
    if (CountRows(master, numberColumn + "=?", {no}) == 0)
        execSql("INSERT INTO " + master + " (" + numberColumn + ", Dat, SID, CID) VALUES (?, ?, ?, ?)",
                {no, isoDate(QDate::currentDate()), sid, cid});
    else
        execSql("UPDATE " + master + " SET SID=?, CID=? WHERE " + numberColumn + "=?", {sid, cid, no});
}

ContractorCharges::ContractorCharges(int cid, const QString &dat, const QString &details, int no, int loc)
    : m_cid(cid), m_dat(dat), m_details(details), m_no(no), m_loc(loc)
{
}

ReportRequest printRequest(int loc, int no, const PrintedHeader &header, bool withHeading)
{
    // Layout and lines of the invoice, then of the issue.
    static const char *const forms[2][2] = {
        {"rptInvVR", "SELECT SNO, VReg, Marka, CpName, Pack, PSize, PRate, PDays, Qty FROM Stockin"
                     " WHERE InvNo=? ORDER BY SNO"},
        {"rptInvIssue", "SELECT SNO, DateIn, DateOut, Pack, Marka, PSize, TDays, Rate, QtyOut, Total"
                        " FROM StockIssue WHERE IssNo=? ORDER BY SNO"}};
    // Any loc other than kLoading gets the issue form.
    const auto &form = forms[loc == kLoading ? 0 : 1];
    ReportRequest r;
    r.layout = QString::fromLatin1(form[0]);
    r.sql = QString::fromLatin1(form[1]);
    r.binds = {no};
    r.withHeading = withHeading;
    // The captions are keyed by the report's label names.
    r.captions = {{"Label7", header.supplierLine},
                  {"Label25", header.address},
                  {"Label14", QString::number(no)},
                  {"Label15", header.dateText}};
    return r;
}

ReportRequest storedPrintRequest(int loc, int no, bool withHeading)
{
    const DocumentLog log = StockDocument::log(loc, no);
    // A missing document gives a default request with an empty layout, which printStored then
    // skips.
    if (!log.found)
        return {};
    return printRequest(loc, no,
                        {log.supplierName + "\\" + QString::number(log.supplierId),
                         addressWithContact(log.supplierAddress, log.supplierContact), showDate(log.date)},
                        withHeading);
}

double ownCharges(int no, int loc, int cid)
{
    // Sums what is still owed on this document's entries for one contractor.
    return SumColumn("SELECT AmtDue - AmtPaid FROM ContAcc WHERE InvNo=? AND Loc=? AND CID=?", {no, loc, cid});
}

void ContractorCharges::add(const QString &pack, double qty)
{
    // Rates are cached per pack name, so each pack is read from Packing only once per
    // ContractorCharges.
    auto rate = m_rates.constFind(pack);
    if (rate == m_rates.constEnd())
        rate = m_rates.insert(pack, LookupValue("Packing", "LU", "PName=?", {pack}).toDouble());
    const double lu = *rate;
    // Each line is the ledger's last entry when written, so serials follow on.
    if (m_serial == 0)
        m_serial = NextNumberWhere("ContAcc", "SNO", "CID=?", {m_cid});
    // The amount due is qty times rate, for example 10 at 2.5 gives 25. AmtPaid and Balance are
    // written as 0 here.
    execSql("INSERT INTO ContAcc (CID, Dat, SNO, Details, Pack, Rate, Qty, AmtDue, AmtPaid,"
            " Balance, Loc, InvNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)",
            {m_cid, m_dat, m_serial++, m_details, pack, lu, qty, qty * lu, m_loc, m_no});
}

// former is taken by value, so removing cid leaves the caller's set unchanged, and the current
// contractor is walked once, first.
void recalcContractors(int cid, QSet<int> former, const QString &walkFrom, int no)
{
    // Old and new entries of the document all carry its number, so nothing
    // before (walkFrom, no) in walk order changes.
    former.remove(cid);
    recalcContractor(cid, walkFrom, no);
    for (int f : std::as_const(former))
        recalcContractor(f, walkFrom, no);
}

const Kind &invoiceKind()
{
    // Built once on first use and shared by every caller.
    static const Kind kind{kLoading, EditLog::Kind::StockIn, "StinM", "Stockin", "InvNo", "Load"};
    return kind;
}

const Kind &issueKind()
{
    static const Kind kind{kUnloading, EditLog::Kind::StockIssue, "IssM", "StockIssue", "IssNo", "Unload"};
    return kind;
}

namespace {
QList<EditLog::Part> logged(const Kind &kind, int no, const QList<EditLog::Part> &extra)
{
    return logParts(kind.master, kind.lines, kind.numberColumn, no) + extra;
}

QString chargeDetails(const Kind &kind, const QString &name, int no)
{
    // For example, this gives "Load for NAME Inv No:57" for an invoice, or "Unload ..." for an
    // issue.
    return kind.chargeWord + " for " + name + " Inv No:" + QString::number(no);
}
} // namespace

// m_change receives the master and line queries plus extraLogged in the initializer list, so
// before the body deletes anything.
DocumentSave::DocumentSave(const Kind &kind, const DocumentToSave &doc, int no, const QList<EditLog::Part> &extraLogged)
    : m_kind(kind)
    , m_existing(doc.existing)
    , m_no(no)
    , m_sid(LeadingInt(doc.supplierText))
    , m_cid(doc.contractorId)
    , m_walkFrom(isoDate(doc.date))
    , m_change(kind.logKind, QString::number(no), logged(kind, no, extraLogged))
    , m_name(LookupValue("Supplier", "SName", "SID=?", {m_sid}).toString())
    , m_charges(m_cid, isoDate(doc.date), chargeDetails(kind, m_name, no), no, kind.loc)
{
    if (m_existing) {
        // The old entries may sit under another contractor or date; both
        // ledgers are walked from the earliest of them.
        m_formerContractors = removeContractorCharges(no, kind.loc, &m_walkFrom);
        execSql("DELETE FROM " + kind.lines + " WHERE " + kind.numberColumn + "=?", {no});
    }
    // The master row is written after the old lines are deleted, for new and existing documents
    // alike.
    writeMaster(kind.master, kind.numberColumn, no, m_sid, m_cid);
}

void DocumentSave::finish(const QString &summary)
{
    // Both the new contractor and every former one are walked before the change is recorded, as
    // Resave for an existing document and Save otherwise.
    recalcContractors(m_cid, m_formerContractors, m_walkFrom, m_no);
    m_change.record(m_existing ? EditLog::Action::Resave : EditLog::Action::Save, summary);
}

// Returns true and copies the refusal into out, when out is given, only for a failed check, so a
// caller can stop at the first failure.
bool refused(const Refusal &refusal, Refusal *out)
{
    if (refusal.passed())
        return false;
    if (out)
        *out = refusal;
    return true;
}

} // namespace StockDocument
