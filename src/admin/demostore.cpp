/*
 * Builds a reproducible demo store by posting generated data through the same checks and save
 * routines the screens use. Builder first adds the master lists in one transaction. For each
 * season it then plans every arrival and issue up front, and posts them day by day together with
 * receipts, contractor payments, expenses and bank entries, committing once a week. Every random
 * choice comes from one generator seeded from the options, so equal options give an equal store. A
 * refusal raises DemoStop, which build turns into an error text; a DbError raised during posting
 * is reported the same way.
 */
#include "admin/demostore.h"

#include "accounts/bankbook.h"
#include "accounts/contledger.h"
#include "accounts/expenses.h"
#include "accounts/expensesheadmodel.h"
#include "accounts/suppledger.h"
#include "masterdata/masterpage.h"
#include "stockin/stockinposting.h"
#include "stockin/stockinworktable.h"
#include "stockout/stockissuechecks.h"
#include "stockout/stockissueposting.h"
#include "stockout/stockissueworktable.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A refusal or failure that ends the build with its text.
struct DemoStop
{
    QString text;
};

const QStringList kFirstNames{"محمد", "احمد", "علی", "عمران", "اکرم", "رشید", "شاہد", "طارق",
                              "نعیم", "ظفر", "اسلم", "یوسف", "حنیف", "جاوید", "سلیم", "قاسم"};
const QStringList kLastNames{"خان", "ملک", "چوہدری", "شاہ", "بٹ", "رانا", "گوندل", "وڑائچ",
                             "سیال", "بھٹی", "قریشی", "انصاری"};
const QStringList kTowns{"اوکاڑہ", "ساہیوال", "پاکپتن", "دیپالپور", "قصور", "شرقپور", "چونیاں",
                         "حجرہ", "ملتان", "خانیوال"};
const QStringList kCompanies{"گرین ویلی", "سن رائز", "کسان سیڈ", "پنجاب فارم", "الحمد",
                             "نور سیڈز", "زرعی گھر", "ہریالی", "سنہری", "برکت"};
const QStringList kMarkas{"ع ف", "م ک", "ب ب", "خ", "ن", "س ر", "ج ک", "ط ق", "ا ل", "ر ش"};
const QStringList kHeads{"بجلی", "تنخواہ", "ڈیزل", "مرمت", "چائے پانی", "کرایہ", "ٹیلیفون", "متفرق"};
const QStringList kSizes{"40", "50", "60", "80", "100"};

// A packing as saved to the master list; the index of a packing in kPacks is what PlannedLot::pack
// holds.
struct Pack
{
    QString name;
    QString rate;
    QString extension; // "1": whole periods, "7": weekly extension
};
const QList<Pack> kPacks{{"بوری", "40", "7"}, {"کریٹ", "20", "1"}, {"ڈبہ", "15", "1"}, {"تھیلا", "30", "7"}};

// One lot the store will receive, and what leaves it later.
struct PlannedLot
{
    int day = 0;        // arrival, days into the season
    int supplier = 0;
    int qty = 0;
    QString key;        // given at posting
    QString marka;
    QString company;
    int pack = 0;
    QString size;
    QString days;       // agreed period
    int godown = 0;
};

// One planned stock-in invoice; its lots all share its day and supplier.
struct PlannedInvoice
{
    int day = 0;
    int supplier = 0;
    int contractor = 0;
    QList<int> lots;    // indexes into the season's lots
};

// One planned issue: at most three lines, all from lots of one supplier, with no lot repeated.
struct PlannedIssue
{
    int day = 0;
    int supplier = 0;
    int contractor = 0;
    QList<QPair<int, int>> lines; // lot index, quantity
};

class Builder
{
public:
    Builder(const DemoOptions &o, std::function<void(int)> progress)
        : m_options(o), m_progress(std::move(progress))
    {
        // Splits the 64-bit seed into two 32-bit words so that both halves affect the generated
        // sequence.
        const quint32 seed[2] = {quint32(o.seed), quint32(o.seed >> 32)};
        m_rng = QRandomGenerator(seed, 2);
    }

    void run()
    {
        makeMasters();
        // At least one season is built, even when seasons is zero or negative.
        const int seasons = std::max(1, m_options.seasons);
        for (int s = 0; s < seasons; ++s)
            runSeason(s, seasons);
        report(100);
    }

private:
    // Scales a full-size count, but never below least; e.g. at scale 0.001 there are max(3,
    // lround(2000 * 0.001)) = 3 suppliers.
    int scaled(int full, int least) const
    {
        return std::max(least, int(std::lround(full * m_options.scale)));
    }
    // Returns 0..n-1. It is only called with n > 0: every list it indexes is non-empty and every
    // scaled count is at least 2.
    int pick(int n) { return int(m_rng.bounded(quint32(n))); }
    // Inclusive at both ends, e.g. between(5, 35) can return 5 or 35.
    int between(int lo, int hi) { return lo + pick(hi - lo + 1); }
    bool chance(int percent) { return pick(100) < percent; }
    // Favours the low numbers: a few large traders bring much of the stock.
    int skewed(int n)
    {
        // Squaring a uniform value skews it low: u < 0.5 happens half the time and gives an index
        // below n/4, so a quarter of the suppliers bring half of the invoices.
        const double u = m_rng.generateDouble();
        return std::min(n - 1, int(u * u * n));
    }
    void report(int pct)
    {
        // Passes a percentage on only when it differs from the last one sent, so the callback gets
        // no repeats while one day's figure stays the same.
        if (m_progress && pct != m_lastPct) {
            m_lastPct = pct;
            m_progress(pct);
        }
    }

    static void require(bool ok, const QString &text)
    {
        if (!ok)
            throw DemoStop{text};
    }

    void saveMaster(MasterPage::Kind kind, QStringList fields)
    {
        const MasterPage page(kind);
        // The page's next free number goes in front of the given fields, as the first field.
        fields.prepend(QString::number(page.nextNumber()));
        const MasterPage::SaveResult r = page.save(fields);
        require(r.saved, r.message);
    }

    void makeMasters()
    {
        TransactionGuard guard;
        // The bases are the highest numbers in use before the build. supplierId, contractorId and
        // the godown ids in postInvoice add 1 plus the plan index to them, which relies on the
        // saves below taking consecutive numbers.
        m_supplierBase = MasterPage(MasterPage::Supplier).nextNumber() - 1;
        m_contractorBase = MasterPage(MasterPage::Contractor).nextNumber() - 1;
        m_godownBase = MasterPage(MasterPage::Godown).nextNumber() - 1;

        // Packings and companies are added only when no row with that name exists, so a second
        // build reuses them. Godowns, contractors and suppliers are always added as new rows.
        for (const Pack &p : kPacks) {
            if (CountRows("Packing", "PName=?", {p.name}) == 0)
                saveMaster(MasterPage::Packing, {p.name, p.rate, p.extension, p.name == "کریٹ" ? "2" : "5"});
        }
        for (const QString &c : kCompanies) {
            if (CountRows("Company", "CmpName=?", {c}) == 0)
                saveMaster(MasterPage::Company, {c, kTowns.at(pick(kTowns.size())), "0300"});
        }
        m_godowns = 8;
        for (int g = 1; g <= m_godowns; ++g)
            saveMaster(MasterPage::Godown, {"چیمبر " + QString::number(g)});
        m_contractors = scaled(12, 2);
        for (int c = 1; c <= m_contractors; ++c) {
            const QString name = kFirstNames.at(pick(kFirstNames.size())) + " لیبر " + QString::number(c);
            saveMaster(MasterPage::Contractor, {name, "منڈی", phone()});
            m_contractorNames << name;
        }
        m_suppliers = scaled(2000, 3);
        for (int s = 1; s <= m_suppliers; ++s) {
            const QString name = kFirstNames.at(pick(kFirstNames.size())) + " " + kLastNames.at(pick(kLastNames.size()))
                                 + " " + QString::number(s);
            saveMaster(MasterPage::Supplier, {name, kTowns.at(pick(kTowns.size())), phone()});
            m_supplierNames << name;
        }

        ExpensesHeadModel heads;
        heads.setRights(true, true);
        heads.reload();
        for (const QString &h : kHeads) {
            if (CountRows("ExpHead", "HName=?", {h}) > 0)
                continue;
            // Each new head is written into the model's last row and the model is reloaded before
            // the next head. Heads whose name already exists are skipped.
            const int row = heads.rowCount() - 1;
            const int code = NextNumber("ExpHead", "EHead");
            require(heads.setData(heads.index(row, 0), code), "expense head " + h);
            require(heads.setData(heads.index(row, 1), h), "expense head " + h);
            heads.reload();
        }
        // Collects every head, including ones that existed before the build, as the choices for
        // daily expenses.
        QSqlQuery q = runQuery("SELECT EHead, HName FROM ExpHead ORDER BY EHead");
        while (q.next())
            m_headItems << ListItemText(q.value(0).toString(), q.value(1).toString());

        const QStringList banks{"حبیب بینک", "مسلم کمرشل بینک", "نیشنل بینک"};
        for (const QString &b : banks) {
            // Bank account numbers have the form NNNNNN-NN, six random digits, a dash and two
            // more.
            const BankBook::Account a{QString::number(BankBook::nextAccountId()), b,
                                      QString::number(between(100000, 999999)) + "-" + QString::number(between(10, 99)),
                                      "کولڈ سٹور", phone()};
            require(BankBook::checkAccount(a).passed(), "bank account " + b);
            BankBook::saveAccount(a);
            m_banks << a.code.toInt();
        }
        guard.commit();
    }

    QString phone() { return "03" + QString::number(between(100000000, 499999999)); }

    int supplierId(int index) const { return m_supplierBase + 1 + index; }
    int contractorId(int index) const { return m_contractorBase + 1 + index; }
    // Seasons run from the first of March; the last one built is 2025's.
    QDate seasonStart(int season, int seasons) const { return QDate(2025 - seasons + 1 + season, 3, 1); }

    void runSeason(int season, int seasons)
    {
        const QDate start = seasonStart(season, seasons);
        // Either 365 or 366 days; it is 366 when the year from the start date contains 29
        // February.
        const int length = start.daysTo(start.addYears(1));
        QList<PlannedLot> lots;
        QList<PlannedInvoice> invoices;
        planArrivals(&lots, &invoices);
        const QList<PlannedIssue> issues = planIssues(lots, length);

        // Day by day, as the clerk would: arrivals, issues, money.
        QMap<int, QList<int>> invoicesByDay, issuesByDay;
        for (int i = 0; i < invoices.size(); ++i)
            invoicesByDay[invoices.at(i).day] << i;
        for (int i = 0; i < issues.size(); ++i)
            issuesByDay[issues.at(i).day] << i;
        QMap<int, QList<QPair<int, double>>> receiptsByDay; // supplier, amount

        // A transaction opens at the start of each seven-day block and commits on every seventh
        // day (day % 7 == 6) and on the season's last day. A refusal therefore loses only the
        // current week, while earlier weeks stay committed.
        std::unique_ptr<TransactionGuard> week;
        for (int day = 0; day < length; ++day) {
            if (!week)
                week = std::make_unique<TransactionGuard>();
            const QDate date = start.addDays(day);
            for (int i : invoicesByDay.value(day))
                postInvoice(invoices.at(i), &lots, date, start);
            for (int i : issuesByDay.value(day)) {
                const double rent = postIssue(issues.at(i), lots, date);
                // In 60% of issues that carry rent, a receipt is scheduled 0 to 30 days later.
                // take() posts it on that day; a receipt scheduled past the season's last day is
                // never taken.
                if (rent > 0 && chance(60))
                    receiptsByDay[day + between(0, 30)] << qMakePair(issues.at(i).supplier, rent);
            }
            for (const auto &r : receiptsByDay.take(day))
                postReceipt(r.first, r.second, date);
            if (day % 7 == 6)
                payContractors(date);
            postExpenses(date);
            if (day % 3 == 0)
                postBank(date);
            if (day % 7 == 6 || day == length - 1) {
                week->commit();
                week.reset();
            }
            // Overall progress across seasons, e.g. season 1 of 2 at day 182 of 365 reports
            // int((100 + 49.86) / 2) = 74.
            report(int((season * 100.0 + day * 100.0 / length) / seasons));
        }
    }

    void planArrivals(QList<PlannedLot> *lots, QList<PlannedInvoice> *invoices)
    {
        // Planning stops at exactly lotCount lots, because the last invoice's line count is cut to
        // the lots still missing.
        const int lotCount = scaled(10000, 4);
        while (lots->size() < lotCount) {
            PlannedInvoice inv;
            inv.day = std::min(skewed(150), 149); // most stock arrives early
            inv.supplier = skewed(m_suppliers);
            inv.contractor = pick(m_contractors);
            const int lines = std::min(between(1, 4), lotCount - int(lots->size()));
            const QString company = kCompanies.at(pick(kCompanies.size()));
            for (int l = 0; l < lines; ++l) {
                PlannedLot lot;
                lot.day = inv.day;
                lot.supplier = inv.supplier;
                lot.qty = between(5, 35);
                lot.marka = kMarkas.at(pick(kMarkas.size()));
                lot.company = company;
                lot.pack = pick(kPacks.size());
                lot.size = kSizes.at(pick(kSizes.size()));
                lot.days = chance(70) ? "30" : "60";
                lot.godown = pick(m_godowns);
                inv.lots << int(lots->size());
                lots->append(lot);
            }
            invoices->append(inv);
        }
        // The stable sort orders invoices by day and keeps creation order within a day; the lot
        // indexes stored in each invoice are unaffected.
        std::stable_sort(invoices->begin(), invoices->end(),
                         [](const PlannedInvoice &a, const PlannedInvoice &b) { return a.day < b.day; });
    }

    // Each lot leaves in one to three parts over the season; a few keep some
    // stock at its end. Parts of one supplier on one day share an issue.
    QList<PlannedIssue> planIssues(const QList<PlannedLot> &lots, int length)
    {
        struct Part
        {
            int day, supplier, lot, qty;
        };
        QList<Part> parts;
        for (int i = 0; i < lots.size(); ++i) {
            const PlannedLot &lot = lots.at(i);
            // In 10% of lots, a random 1..qty bags stay in store. E.g. qty 20 keeping 5 leaves 15
            // to issue; keeping all 20 leaves nothing, so the lot gets no parts.
            int left = chance(10) ? lot.qty - between(1, lot.qty) : lot.qty;
            int from = lot.day + between(20, 60);
            const int count = between(1, 3);
            // The first part leaves 20 to 60 days after arrival and each later part 7 to 60 days
            // after the one before. The last planned part takes what is left, but any part that
            // would fall at or after the season end is dropped, so that stock stays.
            for (int p = 0; p < count && left > 0 && from < length; ++p) {
                const int qty = p == count - 1 ? left : between(1, left);
                parts.append({from, lot.supplier, i, qty});
                left -= qty;
                from += between(7, 60);
            }
        }
        // Sorting by day and then supplier puts the parts that could share an issue next to each
        // other, so only the last issue needs checking.
        std::stable_sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) {
            return a.day != b.day ? a.day < b.day : a.supplier < b.supplier;
        });

        QList<PlannedIssue> issues;
        for (const Part &p : parts) {
            PlannedIssue *open = issues.isEmpty() ? nullptr : &issues.last();
            const bool joins = open && open->day == p.day && open->supplier == p.supplier && open->lines.size() < 3
                               && std::none_of(open->lines.cbegin(), open->lines.cend(),
                                               [&](const QPair<int, int> &l) { return l.first == p.lot; });
            if (!joins) {
                issues.append({p.day, p.supplier, pick(m_contractors), {}});
                open = &issues.last();
            }
            open->lines.append({p.lot, p.qty});
        }
        return issues;
    }

    void postInvoice(const PlannedInvoice &inv, QList<PlannedLot> *lots, const QDate &date, const QDate &start)
    {
        // The work table is emptied first, so the invoice holds only this plan's lines.
        StockInWorkTable::clear();
        for (int index : inv.lots) {
            PlannedLot &lot = (*lots)[index];
            // The lot key is created here and stored back into the plan, because postIssue later
            // finds the lot by this key.
            lot.key = NewLotKey(20, "TempStockIn", "Stockin", &m_rng);
            const Pack &pack = kPacks.at(lot.pack);
            StockInLine l;
            l.sno = StockInWorkTable::nextLineNo();
            l.key = lot.key;
            // Equals date, because an invoice's lots share its day.
            l.dateIn = start.addDays(lot.day);
            l.vreg = "LES-" + QString::number(between(1000, 9999));
            l.company = lot.company;
            l.marka = lot.marka;
            l.pack = pack.name;
            l.size = lot.size;
            l.rate = pack.rate;
            l.days = lot.days;
            l.extension = pack.extension;
            l.godownId = m_godownBase + 1 + lot.godown;
            l.godownName = "چیمبر " + QString::number(lot.godown + 1);
            l.qty = QString::number(lot.qty);
            StockInWorkTable::writeLine(l);
        }
        StockInInvoice invoice;
        invoice.supplierText = QString::number(supplierId(inv.supplier));
        invoice.date = date;
        invoice.contractorId = contractorId(inv.contractor);
        require(StockInPosting::checkLines().text.isEmpty(), StockInPosting::checkLines().text);
        const Refusal refusal = StockInPosting::checkInvoice(InvoiceState::Unsaved, invoice);
        require(refusal.text.isEmpty(), refusal.text);
        StockInPosting::save(invoice);
    }

    // Posts the issue; returns its rent.
    double postIssue(const PlannedIssue &issue, const QList<PlannedLot> &lots, const QDate &date)
    {
        StockIssueWorkTable::clear();
        for (const auto &line : issue.lines) {
            const PickedLot lot = StockIssueWorkTable::pickLot(lots.at(line.first).key, 0);
            require(lot.found, "lot " + lots.at(line.first).key);
            // Issues no more than the lot's current balance, read as the leading number of its
            // balance text.
            const QString qty = QString::number(std::min(line.second, int(LeadingNumber(lot.balance))));
            StockIssueWorkTable::writeLine(
                StockIssueChecks::lineFromLot(lot, StockIssueWorkTable::nextLineNo(), date, qty));
        }
        StockIssueDocument doc;
        doc.supplierText = QString::number(supplierId(issue.supplier));
        doc.date = date;
        doc.contractorId = contractorId(issue.contractor);
        doc.documentKey = NewLotKey(20, "SuppAcc", "StockIssue", &m_rng);
        const Refusal refusal = StockIssuePosting::checkIssue(IssueState::Unsaved, doc);
        require(refusal.text.isEmpty(), refusal.text);
        // The rent is read from the work table before saving, while the lines are still in it.
        const double rent = StockIssueWorkTable::rentTotal();
        StockIssuePosting::save(doc);
        return rent;
    }

    void postLedgerEntry(const LedgerBook &ledger, int account, double credit, const QString &details,
                         const QDate &date)
    {
        // The check receives the amount with no decimals; the saved entry keeps the full credit.
        const QString amount = QString::number(credit, 'f', 0);
        const LedgerMessage refusal = ledger.kind() == LedgerBook::Kind::Supplier
                                          ? SuppLedger::checkEntry("0", amount, details)
                                          : ContLedger::checkEntry(amount, details);
        require(refusal.passed(), refusal.text);
        LedgerInput in;
        in.account = account;
        in.key = ledger.newKey(&m_rng);
        in.details = details;
        in.credit = credit;
        in.date = date;
        require(ledger.save(in), "ledger entry " + in.key);
    }

    // A supplier pays part of an issue's rent some days after it.
    void postReceipt(int supplier, double rent, const QDate &date)
    {
        // Pays 50 to 100% of the rent, rounded down to hundreds, with 100 as the least amount.
        // E.g. rent 1234 at 80% is 987.2, floor(9.872) × 100 = 900.
        const double amount = std::max(100.0, std::floor(rent * between(50, 100) / 100.0 / 100.0) * 100.0);
        postLedgerEntry(SuppLedger(), supplierId(supplier), amount, "وصولی نقد", date);
    }

    // Each contractor is paid what he is owed, in hundreds, once a week.
    void payContractors(const QDate &date)
    {
        const ContLedger ledger;
        for (int c = 0; c < m_contractors; ++c) {
            // Rounds the balance owed down to hundreds, e.g. 2,350 is paid as 2,300. Balances
            // under 100 are left for a later week.
            const double amount = std::floor(ledger.party(contractorId(c)).balance / 100.0) * 100.0;
            if (amount >= 100)
                postLedgerEntry(ledger, contractorId(c), amount, "ادائیگی ہفتہ وار", date);
        }
    }

    void postExpenses(const QDate &date)
    {
        // At scale 1 this is pick(4), so 0 to 3 expenses a day, each of 200 to 5,000 in hundreds.
        const int count = pick(std::max(2, scaled(4, 2)));
        for (int i = 0; i < count; ++i) {
            Expenses::Entry e;
            e.number = QString::number(Expenses::nextNumber());
            e.date = date;
            e.headItem = m_headItems.at(pick(m_headItems.size()));
            e.details = "روزانہ خرچ";
            e.amount = QString::number(between(2, 50) * 100);
            const BankRefusal refusal = Expenses::check(e);
            require(refusal.passed(), refusal.text);
            Expenses::save(e);
        }
    }

    void postBank(const QDate &date)
    {
        BankBook::Entry e;
        e.kind = chance(55) ? BankBook::Kind::Deposit : BankBook::Kind::Withdrawal;
        e.number = QString::number(BankBook::nextEntryNo());
        e.detail = e.kind == BankBook::Kind::Deposit ? "کیش جمع" : "چیک نکلوایا";
        // 10,000 to 300,000 in whole thousands; 55% of the entries are deposits.
        e.amount = QString::number(between(10, 300) * 1000);
        e.date = date;
        e.bankId = m_banks.at(pick(m_banks.size()));
        const BankRefusal refusal = BankBook::checkEntry(e);
        require(refusal.passed(), refusal.text);
        BankBook::saveEntry(e);
    }

    DemoOptions m_options;
    std::function<void(int)> m_progress;
    QRandomGenerator m_rng;
    int m_lastPct = -1;
    int m_supplierBase = 0;
    int m_contractorBase = 0;
    int m_godownBase = 0;
    int m_suppliers = 0;
    int m_contractors = 0;
    int m_godowns = 0;
    QStringList m_supplierNames;
    QStringList m_contractorNames;
    QStringList m_headItems;
    QList<int> m_banks;
};

} // namespace

bool DemoStore::build(QSqlDatabase &db, const DemoOptions &options, QString *error,
                      std::function<void(int pct)> progress)
{
    // A closed database is refused before any generator or transaction is set up.
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    try {
        Builder(options, std::move(progress)).run();
        return true;
    } catch (const DemoStop &stop) {
        if (error)
            *error = stop.text;
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
    }
    return false;
}
