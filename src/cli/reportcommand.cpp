/*
 * Defines the "report" command, which writes one of the program's report layouts to a PDF.
 * makers() maps each layout name to a Maker that turns the command's options, wrapped in Filters,
 * into a ReportRequest or returns a refusal text. run() then loads the layout, streams it into a
 * page model with the business texts and paints that to the output file. The layout lists in the
 * description and in the usage error both come from makers(), so an entry added there is offered
 * everywhere.
 */
#include "cli/clicommand.h"

#include "accounts/bankstatement.h"
#include "accounts/contledger.h"
#include "accounts/expenses.h"
#include "accounts/suppledger.h"
#include "admin/businessinfo.h"
#include "cli/writeaccess.h"
#include "masterdata/masterpage.h"
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "reports/reportqueries.h"
#include "shell/settingsfiles.h"
#include "stock/stockdocument.h"
#include "stockin/stockinreports.h"
#include "stockout/stockissuereports.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QFileInfo>

namespace {

// The command's filters as the screens' boxes and lists would hold them.
struct Filters
{
    // Filters holds a reference to the parser, so it must not outlive the run call that owns that
    // parser.
    const QCommandLineParser &p;

    QDate date(const char *name, const QDate &fallback) const
    {
        // A date given in another form than YYYY-MM-DD yields an invalid QDate, not the fallback,
        // and is passed on as it is.
        return p.isSet(name) ? QDate::fromString(p.value(name), Qt::ISODate) : fallback;
    }
    // "code     name" list item of a master row, or empty when not given.
    QString item(const char *option, const QString &table, const QString &key, const QString &name) const
    {
        // The code is looked up by its number: --supplier 12 gives the list text of code "12" with
        // the SName of the row whose SID is 12.
        if (!p.isSet(option))
            return {};
        const QString code = p.value(option);
        return ListItemText(code, LookupValue(table, name, key + "=?", {code.toInt()}).toString());
    }
    // An absent or non-numeric option gives 0.
    int number(const char *option) const { return p.value(option).toInt(); }
};

using Maker = std::function<QString(const Filters &, ReportRequest *)>;

QString reportsPage(ReportQueries::ReportsPage page, const Filters &f, ReportRequest *r)
{
    ReportQueries::Criteria c;
    c.page = page;
    // The date filter is on only when --from or --to is given; the missing end then defaults to
    // 1900-01-01 or to today.
    c.dates = {f.p.isSet("from") || f.p.isSet("to"), f.date("from", QDate(1900, 1, 1)), f.date("to", QDate::currentDate())};
    const QString supplier = f.item("supplier", "Supplier", "SID", "SName");
    const QString godown = f.item("godown", "Godown", "GID", "GName");
    const QString contractor = f.item("contractor", "Contractor", "CID", "CName");
    // Each filter is an (on, value) pair that is on only when its option was given.
    c.supplier = {!supplier.isEmpty(), supplier};
    c.godown = {!godown.isEmpty(), godown};
    c.contractor = {!contractor.isEmpty(), contractor};
    c.packing = {f.p.isSet("packing"), f.p.value("packing")};
    c.vehicle = {f.p.isSet("vehicle"), f.p.value("vehicle")};
    c.marking = {f.p.isSet("marking"), f.p.value("marking")};
    // A failed check's text and its focus come back as the refusal, which run() prints with exit
    // 2.
    const ReportQueries::Refusal refusal = ReportQueries::check(c);
    if (!refusal.passed())
        return refusal.text + " (" + refusal.focus + ")";
    *r = ReportQueries::report(c);
    return {};
}

QString ledger(const LedgerBook &book, const char *option, const Filters &f, ReportRequest *r)
{
    // An id of 0 is taken as no such account; a missing option also reads as number 0.
    const LedgerParty party = book.party(f.number(option));
    if (party.id == 0)
        return QStringLiteral("name the account with --%1").arg(option);
    *r = book.statement(party.id, party.name, party.addressLine(), true);
    return {};
}

QString document(bool invoice, const Filters &f, ReportRequest *r)
{
    const int no = f.number("number");
    // Invoices and issues are looked up in different logs, keyed by InvNo and IssNo.
    const DocumentLog log = invoice ? StockDocument::log("QInvLog", "InvNo", no)
                                    : StockDocument::log("QIssueLog", "IssNo", no);
    if (!log.found)
        return QStringLiteral("no document with --number %1").arg(no);
    // The two layouts join number and name in opposite orders around a backslash: supplier 7 with
    // name "Name" gives "7\Name" on an invoice and "Name\7" on an issue.
    const QString sid = QString::number(log.supplierId);
    *r = invoice ? StockInReports::invoice(no, sid + "\\" + log.supplierName, log.supplierAddress, showDate(log.date), true)
                 : StockIssueReports::issue(no, log.supplierName + "\\" + sid, log.supplierAddress, showDate(log.date), true);
    return {};
}

QMap<QString, Maker> makers()
{
    using RQ = ReportQueries::ReportsPage;
    // master() and page() build Makers that each close over one page kind, which keeps each table
    // entry below to a single line.
    auto master = [](MasterPage::Kind k) {
        return [k](const Filters &, ReportRequest *r) {
            *r = MasterPage(k).reportRequest(true);
            return QString();
        };
    };
    auto page = [](RQ pg) { return [pg](const Filters &f, ReportRequest *r) { return reportsPage(pg, f, r); }; };
    // QMap keeps the names sorted, and that is the order in which the description and the usage
    // error list them.
    return {
        {"rptPack", master(MasterPage::Packing)},
        {"rptContractor", master(MasterPage::Contractor)},
        {"rptCompany", master(MasterPage::Company)},
        {"rptSupplier", master(MasterPage::Supplier)},
        {"rptGodown", master(MasterPage::Godown)},
        {"rptRGDown", page(RQ::GodownPage)},
        {"rptRSupplier", page(RQ::SupplierStockPage)},
        {"rptRStockin", page(RQ::StockInPage)},
        {"rptRStockOut", page(RQ::StockOutPage)},
        {"rptRAmtRec", page(RQ::ReceivedPage)},
        {"rptRAmtPaid", page(RQ::PaidPage)},
        {"rptSuppAcc", [](const Filters &f, ReportRequest *r) { return ledger(SuppLedger(), "supplier", f, r); }},
        {"rptContAcc", [](const Filters &f, ReportRequest *r) { return ledger(ContLedger(), "contractor", f, r); }},
        {"rptInvVR", [](const Filters &f, ReportRequest *r) { return document(true, f, r); }},
        {"rptInvIssue", [](const Filters &f, ReportRequest *r) { return document(false, f, r); }},
        {"rptExp",
         [](const Filters &f, ReportRequest *r) {
             Expenses::Search s;
             // Expenses are filtered by date only when --from or --to is given, the same way as in
             // reportsPage.
             s.byDate = f.p.isSet("from") || f.p.isSet("to");
             s.from = f.date("from", QDate(1900, 1, 1));
             s.to = f.date("to", QDate::currentDate());
             *r = Expenses::report(s, true);
             return QString();
         }},
        {"rptBank",
         [](const Filters &, ReportRequest *r) {
             *r = BankBook::accountReport(true);
             return QString();
         }},
        {"rptBankStat",
         [](const Filters &f, ReportRequest *r) {
             // BankStatement::reportRequest fills the request itself and returns its own refusal
             // text, which becomes this maker's result.
             BankStatement::Criteria c;
             c.bankItem = f.item("bank", "Bank", "BID", "Name");
             c.from = f.date("from", QDate(1900, 1, 1));
             c.to = f.date("to", QDate::currentDate());
             return BankStatement::reportRequest(c, r);
         }},
    };
}

} // namespace

CliCommand reportCommand()
{
    CliCommand c;
    c.name = "report";
    c.synopsis = "report LAYOUT -o FILE.pdf [--from DATE] [--to DATE] [filters] [--db FILE]";
    // keys() of a QMap are sorted, so the description lists the layouts alphabetically.
    QStringList names = makers().keys();
    c.description = "Prints a report to PDF through the same statements and layouts as the program's screens. "
                    "Dates are YYYY-MM-DD. Layouts: " + names.join(", ") + ". Reads only.";
    c.options = [](QCommandLineParser &p) {
        p.addPositionalArgument("LAYOUT", "The report layout, e.g. rptSupplier.");
        p.addOption({{"o", "output"}, "The PDF file to write.", "FILE"});
        p.addOption({"from", "First date.", "DATE"});
        p.addOption({"to", "Last date.", "DATE"});
        p.addOption({"supplier", "Supplier number.", "N"});
        p.addOption({"contractor", "Contractor number.", "N"});
        p.addOption({"godown", "Godown number.", "N"});
        p.addOption({"bank", "Bank account number.", "N"});
        p.addOption({"packing", "Packing name.", "NAME"});
        p.addOption({"vehicle", "Vehicle number.", "TEXT"});
        p.addOption({"marking", "Marking.", "TEXT"});
        p.addOption({"number", "Invoice or issue number (rptInvVR, rptInvIssue).", "N"});
    };
    c.run = [](const QCommandLineParser &p, CliContext &ctx) {
        const QMap<QString, Maker> all = makers();
        const QString layout = p.positionalArguments().value(0);
        // Exactly one known layout name and -o are required; anything else returns 2 before the
        // database is opened.
        if (p.positionalArguments().size() != 1 || !all.contains(layout) || !p.isSet("output")) {
            *ctx.err << "report: name one layout (" << all.keys().join(", ") << ") and -o FILE.pdf\n";
            return CliExit::kUsage;
        }
        ReadAccess access(ctx);
        if (!access.granted())
            return CliExit::kFailed;
        try {
            ReportRequest request;
            // A non-empty return is a refusal about the options, so it exits with 2 rather than 3.
            const QString refusal = all.value(layout)(Filters{p}, &request);
            if (!refusal.isEmpty()) {
                *ctx.err << "report: " << refusal << "\n";
                return CliExit::kUsage;
            }
            // The business name, address and contact go into the context that the builder lays the
            // report out with.
            const BusinessInfo::Texts texts = BusinessInfo::load();
            ReportContext context;
            context.systemFolderPath = SettingsFiles::systemFolder();
            context.businessName = texts.name;
            context.businessAddress = texts.address;
            context.businessContact = texts.contact;
            QString error;
            ReportLayout loaded = ReportLayout::load(request.layout, &error);
            PageModel model;
            // Each step runs only while error is still empty, so the first failure among loading,
            // building and painting is the one reported.
            if (error.isEmpty())
                error = ReportBuilder::stream(loaded, request, context, &model); // pages laid out as written
            // The printed path is made absolute, so the caller learns where the PDF went whatever
            // the working directory was.
            const QString out = QFileInfo(p.value("output")).absoluteFilePath();
            if (error.isEmpty())
                ReportPainter::writePdf(model, out, &error);
            if (!error.isEmpty()) {
                *ctx.err << "report: " << error << "\n";
                return CliExit::kFailed;
            }
            *ctx.out << out << "\n";
            return CliExit::kOk;
        } catch (const DbError &e) {
            *ctx.err << "report: " << e.text() << "\n";
            return CliExit::kFailed;
        }
    };
    return c;
}
