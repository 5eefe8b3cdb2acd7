/*
 * Turns the criteria of a reports page into SQL and report requests. body gathers a page's source,
 * filters with their bound values, and ordering. listStatement selects from that body with heading
 * aliases for the on-screen list. report selects plain columns in the layout's detail order and
 * adds label captions. check refuses a ticked criterion whose text is blank, and pageAllowed
 * decides from session rights whether a page may report. The remaining functions give the SQL that
 * fills the pick lists.
 */
#include "reports/reportqueries.h"

#include "shell/session.h"
#include "store/textutil.h"

namespace ReportQueries {

namespace {

// Columns of the stock lists, after the first two (who or where).
const QString kLotColumns =
    " DateIn AS \"تاريخ داخلہ\", VReg AS \"گاڑي\", Marka AS \"مارکہ\", CpName AS \"کمپني\","
    " Pack AS \"پيکنگ\", PSize AS \"سائيز\", PRate AS \"ريٹ\", PDays AS \"مدت\", Qty AS \"تعداد\","
    " QtyIssue AS \"خارجہ\", QtyBal AS \"بقايا\"";
// Holds the same columns in the same order as kLotColumns but without headings, so a page's list
// and its report line up column for column.
const QString kLotReportColumns =
    " DateIn, VReg, Marka, CpName, Pack, PSize, PRate, PDays, Qty, QtyIssue, QtyBal";

// Arrival order; lots of one day keep their invoice and line order.
const QString kLotOrder = " ORDER BY DateIn, InvNo, SNO";
// Issues sort by date out, then by issue number and line within a day.
const QString kIssueOrder = " ORDER BY DateOut, IssNo, SNO";

// These two words are the captions shown when a criterion does not apply; which one a label gets
// differs by page and label.
const QString kAll = "سب";
const QString kEverything = "تمام";

// The FROM, WHERE and ORDER BY a page's list and report share.
struct Body
{
    // The table or query that follows FROM.
    QString from;
    // conditions and binds stay in step: add pushes a "?" condition together with its value, while
    // a condition without a placeholder, such as "QtyBal > 0", goes straight into conditions.
    QStringList conditions;
    QVariantList binds;
    QString order;

    void add(const QString &condition, const QVariant &value)
    {
        conditions << condition;
        binds << value;
    }
    // Dates are ISO text, so a day's range is [from, day after to); a value
    // stored with a time of day still falls inside its day.
    void addDates(const QString &column, const DateRange &dates)
    {
        if (!dates.on)
            return;
        add(column + " >= ?", isoDate(dates.from));
        add(column + " < ?", isoDate(dates.to.addDays(1)));
    }
    // For the godown page this gives "SELECT cols FROM QStInDetail WHERE GID = ? AND QtyBal > 0
    // ORDER BY DateIn, InvNo, SNO" with one bind, the godown's key. Each order string starts with
    // its own space.
    Statement select(const QString &columns) const
    {
        QString sql = "SELECT " + columns + " FROM " + from;
        if (!conditions.isEmpty())
            sql += " WHERE " + conditions.join(" AND ");
        return {sql + order, binds};
    }
};

// The key that ListItemKey takes from the criterion's text.
int code(const Criterion &c)
{
    return ListItemKey(c.text);
}

QString value(const Criterion &c)
{
    return c.text.trimmed();
}

// Text made only of spaces counts as blank.
bool filled(const Criterion &c)
{
    return !value(c).isEmpty();
}

Body body(const Criteria &c)
{
    Body b;
    switch (c.page) {
    // A godown page always filters on its godown and lists only lots that still have a balance.
    case GodownPage:
        b.from = "QStInDetail";
        b.add("GID = ?", code(c.godown));
        b.conditions << "QtyBal > 0";
        b.order = kLotOrder;
        break;
    case SupplierStockPage:
        // The supplier is required; a blank godown or marking means all.
        b.from = "QStInDetail";
        b.add("SID = ?", code(c.supplier));
        // This page tests whether the text is blank rather than whether the box is ticked.
        if (filled(c.godown))
            b.add("GID = ?", code(c.godown));
        if (filled(c.marking))
            b.add("Marka = ?", value(c.marking));
        b.conditions << "QtyBal > 0";
        b.order = kLotOrder;
        break;
    case StockInPage:
        b.from = "QStInDetail";
        b.addDates("DateIn", c.dates);
        b.order = kLotOrder;
        break;
    case StockOutPage:
        b.from = "QStOutDetail";
        b.addDates("DateOut", c.dates);
        b.order = kIssueOrder;
        break;
    case ReceivedPage:
        b.from = "QSuppRec";
        b.addDates("Dat", c.dates);
        b.order = " ORDER BY Dat";
        break;
    case PaidPage:
        b.from = "QContPaid";
        b.addDates("Dat", c.dates);
        b.order = " ORDER BY Dat";
        break;
    case PageCount:
        break;
    }
    // These filters are appended after the page's own conditions, so the binds follow the same
    // order as the placeholders.
    if (c.page >= StockInPage) {
        // Only ticked boxes filter; criteria a page lacks are never ticked.
        if (c.supplier.on)
            b.add("SID = ?", code(c.supplier));
        if (c.godown.on)
            b.add("GID = ?", code(c.godown));
        if (c.packing.on)
            b.add("Pack = ?", value(c.packing));
        if (c.vehicle.on)
            b.add("VReg = ?", value(c.vehicle));
        if (c.contractor.on)
            b.add("CID = ?", code(c.contractor));
    }
    return b;
}

// The criterion's text when it applies, otherwise the word for "all".
QString shown(const Criterion &c, const QString &otherwise)
{
    return c.on ? value(c) : otherwise;
}

// Uses the formatted period when the dates are ticked, otherwise the given word.
QString period(const DateRange &dates, const QString &otherwise)
{
    return dates.on ? periodText(dates.from, dates.to) : otherwise;
}

// Refuses only a ticked criterion left blank; an unticked blank passes. focus names the control
// that should take the input focus.
Refusal missing(const Criterion &c, const char *focus, const QString &title, const QString &text)
{
    if (c.on && !filled(c))
        return {title, text, QString::fromLatin1(focus)};
    return {};
}

Refusal supplierMissing(const Criterion &c, const char *focus)
{
    return missing(c, focus, "سپلائير", "سپلائير موجود نہيں");
}

Refusal godownMissing(const Criterion &c, const char *focus)
{
    return missing(c, focus, "گودام", "گودام موجود نہيں");
}

Refusal packingMissing(const Criterion &c, const char *focus)
{
    return missing(c, focus, "پيکنگ", "پيکنگ موجود نہيں");
}

// The initializer list builds every refusal before the loop runs, which then returns the first one
// that fails, in list order.
Refusal first(std::initializer_list<Refusal> checks)
{
    for (const Refusal &r : checks)
        if (!r.passed())
            return r;
    return {};
}

} // namespace

Refusal check(const Criteria &c)
{
    switch (c.page) {
    case SupplierStockPage:
        // The supplier is passed in as ticked, so a blank supplier is refused even when its box is
        // not ticked.
        return supplierMissing({true, c.supplier.text}, "Combo2");
    case StockInPage:
        return first({supplierMissing(c.supplier, "Combo4"), godownMissing(c.godown, "Combo5"),
                      packingMissing(c.packing, "Combo6"),
                      missing(c.vehicle, "Text1", "گاڑي کا نمبر", "گاڑي کا نمبر ڈاليں")});
    case StockOutPage:
        return first({supplierMissing(c.supplier, "Combo9"), godownMissing(c.godown, "Combo8"),
                      packingMissing(c.packing, "Combo7")});
    case ReceivedPage:
        return supplierMissing(c.supplier, "Combo10");
    case PaidPage:
        return missing(c.contractor, "Combo11", "ٹھيکدار", "ٹھيکدار موجود نہيں");
    // These pages have no criterion to refuse.
    case GodownPage:
    case PageCount:
        break;
    }
    return {};
}

// The key column comes first, then the name, then the headed columns. PageCount gives an empty
// Statement.
Statement listStatement(const Criteria &c)
{
    const Body b = body(c);
    switch (c.page) {
    case GodownPage:
        return b.select("SID, SName AS \"سپلائير\"," + kLotColumns);
    case SupplierStockPage:
        return b.select("GID, GName AS \"گودام\"," + kLotColumns);
    case StockInPage:
        return b.select("SID, SName AS \"سپلائير\", DateIn AS \"تاريخ داخلہ\", GName AS \"گودام\","
                        " VReg AS \"گاڑي\", Marka AS \"مارکہ\", CpName AS \"کمپني\", Pack AS \"پيکنگ\","
                        " PSize AS \"سائيز\", PRate AS \"ريٹ\", PDays AS \"مدت\", Qty AS \"تعداد\","
                        " QtyIssue AS \"خارجہ\", QtyBal AS \"بقايا\"");
    case StockOutPage:
        return b.select("SID, SName AS \"سپلائير\", DateOut AS \"تاريخ داخلہ\", GName AS \"گودام\","
                        " Marka AS \"مارکہ\", CpName AS \"کمپني\", Pack AS \"پيکنگ\", PSize AS \"سائيز\","
                        " Rate AS \"ريٹ\", TDays AS \"مدت\", QtyOut AS \"تعداد\", Total AS \"رقم\"");
    case ReceivedPage:
        return b.select("SID, SName AS \"سپلائير\", SAddress AS \"پتہ\", Dat AS \"تاريخ\","
                        " Details AS \"تفصيل\", AmtRec AS \"رقم\"");
    case PaidPage:
        return b.select("CID, CName AS \"ٹھيکدار\", CAddress AS \"پتہ\", Dat AS \"تاريخ\","
                        " Details AS \"تفصيل\", AmtPaid AS \"رقم\"");
    case PageCount:
        break;
    }
    return {};
}

ReportRequest report(const Criteria &c)
{
    // The layouts bind detail boxes by position; a total needs its column
    // under the name the layout's function sums (Total, AmtRec).
    const Body b = body(c);
    const QString today = showDate(c.today);
    ReportRequest r;
    r.withHeading = true;
    Statement st;
    switch (c.page) {
    case GodownPage:
        r.layout = "rptRGDown";
        st = b.select("SID, SName," + kLotReportColumns);
        // Label7 shows the godown's trimmed text directly, since this page always filters on a
        // godown.
        r.captions = {{"Label7", c.godown.text.trimmed()}, {"Label14", today}};
        break;
    case SupplierStockPage:
        r.layout = "rptRSupplier";
        st = b.select("GID, GName," + kLotReportColumns);
        // Blank godown or marking text shows the "all" word, just as body then leaves those
        // filters out.
        r.captions = {{"Label7", value(c.supplier)},
                      {"Label17", filled(c.godown) ? value(c.godown) : kAll + " "},
                      {"Label19", filled(c.marking) ? value(c.marking) : kAll},
                      {"Label14", today}};
        break;
    case StockInPage:
        // The layout's godown box is its last detail box.
        r.layout = "rptRStockin";
        // GName goes last to feed the layout's last detail box.
        st = b.select("SID, SName," + kLotReportColumns + ", GName");
        r.captions = {{"Label7", shown(c.supplier, kAll)},
                      {"Label18", shown(c.godown, kAll)},
                      {"Label14", period(c.dates, kEverything)},
                      {"Label23", shown(c.packing, kAll)},
                      {"Label28", shown(c.vehicle, kEverything)},
                      {"Label21", today}};
        break;
    case StockOutPage:
        r.layout = "rptRStockOut";
        st = b.select("SID, SName, DateOut, GName, Marka, CpName, Pack, PSize, Rate, TDays, QtyOut, Total");
        r.captions = {{"Label7", shown(c.supplier, kAll)},
                      {"Label18", shown(c.godown, kAll)},
                      {"Label14", period(c.dates, kEverything)},
                      {"Label23", shown(c.packing, kAll)},
                      {"Label21", today}};
        break;
    case ReceivedPage:
        r.layout = "rptRAmtRec";
        st = b.select("SID, SName, SAddress, Dat, Details, AmtRec");
        r.captions = {{"Label7", shown(c.supplier, kAll)},
                      {"Label14", period(c.dates, kAll)},
                      {"Label21", today}};
        break;
    case PaidPage:
        r.layout = "rptRAmtPaid";
        st = b.select("CID, CName, CAddress, Dat, Details, AmtPaid");
        r.captions = {{"Label7", shown(c.contractor, kEverything)},
                      {"Label14", period(c.dates, QString())},
                      {"Label21", today}};
        break;
    case PageCount:
        break;
    }
    // For PageCount the layout, sql and binds stay empty.
    r.sql = st.sql;
    r.binds = st.binds;
    return r;
}

bool pageAllowed(const SessionRights &rights, ReportsPage page)
{
    auto report = [&rights](int section) { return rights.allows(section, Right::Report); };
    switch (page) {
    case GodownPage:
        return report(1);
    case SupplierStockPage:
        // The supplier stock page needs report rights on both sections 2 and 3.
        return report(2) && report(3);
    case StockInPage:
        return report(2);
    case StockOutPage:
        return report(3);
    case ReceivedPage:
        return report(4);
    case PaidPage:
        return report(5);
    case PageCount:
        break;
    }
    return false;
}

QString godownListSql()
{
    // Godowns are listed by key, while the other pick lists are sorted by name.
    return "SELECT GID, GName FROM Godown ORDER BY GID";
}

QString supplierListSql()
{
    return "SELECT SID, SName FROM Supplier ORDER BY SName COLLATE URDU";
}

QString packingListSql()
{
    return "SELECT PName FROM Packing ORDER BY PName COLLATE URDU";
}

QString contractorListSql()
{
    return "SELECT CID, CName FROM Contractor ORDER BY CName COLLATE URDU";
}

// Takes one bind, the supplier key. GROUP BY lists each marking once, and only markings with stock
// left, matching the balance filter of the supplier stock page.
QString markingListSql()
{
    return "SELECT Marka FROM QStInDetail WHERE QtyBal > 0 AND SID = ? GROUP BY Marka ORDER BY Marka COLLATE URDU";
}

// Gives "From : " and the first date, two spaces, then "To : " and the second date, each date
// formatted by showDate.
QString periodText(const QDate &from, const QDate &to)
{
    return "From : " + showDate(from) + "  To : " + showDate(to);
}

} // namespace ReportQueries
