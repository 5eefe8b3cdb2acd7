#pragma once

#include "reports/reportpresenter.h"
#include "shell/refusal.h"
#include "store/editlog.h"
#include "store/postinglocks.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

// Where the document on an entry screen stands: nothing typed, lines typed
// and not saved, saved as shown.
enum class DocumentState { Clean, Unsaved, Saved };

// A document on an entry screen as its save reads it.
struct DocumentToSave
{
    bool existing = false;   // reopened for correction
    QString supplierText;    // the supplier box, a number in the end
    QDate date;              // date shown; the contractor entries carry it
    int contractorId = 0;    // 0: none chosen
};

// A saved invoice or issue header as the viewer shows it.
struct DocumentLog
{
    bool found = false;
    int supplierId = 0;
    QString supplierName;
    QString supplierAddress;
    QString supplierContact;
    QDate date;
    QString contractorName;
    QString contractorAddress;
};

// A saved invoice or issue header after its lines went back into the working
// table for correction.
struct ReopenedDocument
{
    bool found = false;
    int supplierId = 0;
    QString supplierName;
    QString supplierAddress;
    QString supplierContact;
    QVariant supplierBalance;
    int contractorId = 0;
    QDate date;
};

// What stock-in invoices and stock issues share: each is numbered in its
// master table (StinM.InvNo, IssM.IssNo) with its supplier and contractor, and
// the contractor's ledger (ContAcc) holds one loading or unloading charge per
// line, marked with the document's origin (Loc 1 or 2) and number (InvNo).
namespace StockDocument {

// The printed header of a document: supplier "name\\number", address, date.
struct PrintedHeader
{
    QString supplierLine;
    QString address;
    QString dateText;
};


// Origin (ContAcc.Loc) of the charges: loading at stock-in, unloading at issue.
constexpr int kLoading = 1;
constexpr int kUnloading = 2;

// The printout of document no of origin loc (an invoice for kLoading, an
// issue for kUnloading): its stored lines under header.
ReportRequest printRequest(int loc, int no, const PrintedHeader &header, bool withHeading);
// The same with the header as stored; an empty request (no layout) when the
// document is not found.
ReportRequest storedPrintRequest(int loc, int no, bool withHeading);

// The header of document no from its log view (QInvLog, QIssueLog).
DocumentLog log(const QString &logView, const QString &numberColumn, int no);
// The same for the invoice (kLoading) or issue (kUnloading) numbered no.
DocumentLog log(int loc, int no);

// A working line on its way into the saved lines: the document number, then
// the selected columns in order; key, packing and quantity for the steps
// that follow each line.
struct PostedLine
{
    QVariantList values;
    QString key;
    QString pack;
    double qty = 0;
};
// The working lines select gives (RNDT in column 1), each led by no; pack and
// qty are the columns of the packing and the quantity.
QList<PostedLine> postedLines(const QString &select, int no, int packColumn, int qtyColumn);

// Copies the saved lines of document no into a working table, values as
// stored. select binds the number and gives lineColumns line values, which
// insert takes in that order, then SID, SName, SAddress, Contact, CID, Dat.
// Runs in the caller's transaction, on an emptied working table.
ReopenedDocument copyLines(const QString &select, int lineColumns, const QString &insert, int no);

// The rows the edit log keeps of document no: its master row and its lines.
QList<EditLog::Part> logParts(const QString &master, const QString &lines, const QString &numberColumn, int no);

// The locks a save of document no of origin loc takes: with existing, the
// document itself (taken at once, before anything it holds is read), then
// its stored lots and contractors; otherwise its number series. The lots of
// the working table are added either way; the caller adds the contractor and
// suppliers it writes to and takes the rest.
PostingLocks saveLocks(int loc, bool existing, int no);

// Deletes the contractor charges of a saved document about to be written
// again. Returns the contractors they stood under and moves walkFrom back to
// the earliest of their dates.
QSet<int> removeContractorCharges(int no, int loc, QString *walkFrom);
// Adds the master row of document no, or points the existing one at the
// supplier and contractor.
void writeMaster(const QString &master, const QString &numberColumn, int no, int sid, int cid);
// The charges of saved document no under contractor cid: a reopened document
// counts them once, with its working lines, not again in the balance.
double ownCharges(int no, int loc, int cid);
// The lines' charges of one document in contractor cid's ledger, each at its
// packing's rate. Rates and the next serial are read once per document, not
// once per line.
class ContractorCharges
{
public:
    ContractorCharges(int cid, const QString &dat, const QString &details, int no, int loc);
    void add(const QString &pack, double qty);

private:
    int m_cid;
    QString m_dat;
    QString m_details;
    int m_no;
    int m_loc;
    int m_serial = 0;
    QHash<QString, double> m_rates;
};
// Walks the ledgers of contractor cid and of the former contractors from the
// document's first entry on walkFrom (document number no) and copies the
// results into their master rows.
void recalcContractors(int cid, QSet<int> former, const QString &walkFrom, int no);

// Where a kind of document is kept.
struct Kind
{
    int loc;                 // kLoading or kUnloading
    QString logKind;         // EditLog::Kind
    QString master;          // StinM, IssM
    QString lines;           // Stockin, StockIssue
    QString numberColumn;    // InvNo, IssNo
    QString chargeWord;      // the contractor entries' "Load" or "Unload"
};
const Kind &invoiceKind();
const Kind &issueKind();

// The steps every save of a document takes, inside the caller's
// transaction. Construction records the rows as they were for the edit log
// (with extraLogged), takes a reopened document's contractor charges and lines
// out and writes the master row; then addCharge for each line, and finish.
class DocumentSave
{
public:
    DocumentSave(const Kind &kind, const DocumentToSave &doc, int no, const QList<EditLog::Part> &extraLogged = {});

    int sid() const { return m_sid; }
    // The supplier's name from his row, whatever the screen last showed.
    const QString &supplierName() const { return m_name; }
    void addCharge(const QString &pack, double qty) { m_charges.add(pack, qty); }
    // Walks the contractor ledgers and records the change with summary.
    void finish(const QString &summary);

private:
    const Kind &m_kind;
    const bool m_existing;
    const int m_no;
    const int m_sid;
    const int m_cid;
    QString m_walkFrom;
    QSet<int> m_formerContractors;
    EditLog::Change m_change;
    QString m_name;
    ContractorCharges m_charges;
};
// Passes refusal on through out when it is one; true then.
bool refused(const Refusal &refusal, Refusal *out);

} // namespace StockDocument
