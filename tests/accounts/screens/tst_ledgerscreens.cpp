/*
 * Drives the supplier and contractor ledger screens through their widgets against a fresh test
 * database, checking what they show, what they store and what they tell the user. A test seeds
 * ledger rows with addEntry and walk, opens a screen with open, types, presses Enter and clicks by
 * widget name, then reads the ledger tables, the master balances, the scripted messenger's last
 * message and the recorded report requests. Most tests take a Kind column, from bothKinds or their
 * own data function, so one body checks both screens. init reopens the database and resets the
 * context before each test, and cleanup deletes the screens that open handed to m_screens.
 */
#include "accounts/accountstexts.h"
#include "accounts/ledgerwalk.h"
#include "accounts/screens/contaccscreen.h"
#include "accounts/screens/suppaccscreen.h"
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "shell/appcontext.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include "recordingreports.h"
#include "screentest.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Supp selects the SuppAcc ledger with its Supplier master keyed by SID; Cont selects ContAcc with
// Contractor keyed by CID.
enum Kind { Supp, Cont };

bool enabled(QWidget *s, const QString &name)
{
    return child<QPushButton>(s, name)->isEnabled();
}

const char *table(Kind k) { return k == Supp ? "SuppAcc" : "ContAcc"; }
const char *master(Kind k) { return k == Supp ? "Supplier" : "Contractor"; }
const char *keyCol(Kind k) { return k == Supp ? "SID" : "CID"; }
// The supplier screen takes its amount in Text3, the contractor screen its payment in Text8;
// lookUp expects the focus to land in this box.
QString amountBox(Kind k) { return k == Supp ? "Text3" : "Text8"; }

// An entry as a posting (origin 1) or an earlier session (origin 0) left it.
void addEntry(Kind k, int account, const QString &details, double due, double credit, int origin,
              const QString &key, const QString &dat = "2024-01-10")
{
    // Serial numbers run per account, so the tests expect an account's second entry to get SNO 2
    // whatever other accounts hold.
    const int sno = NextNumberWhere(table(k), "SNO", QString(keyCol(k)) + "=?", {account});
    // The two ledgers name their credit and origin columns differently (AmtRec and LOC against
    // AmtPaid and Loc), and contractor rows also carry InvNo, 0 for earlier-session rows and 7
    // otherwise; an empty key is stored as NULL in RNDT.
    if (k == Supp)
        sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, LOC, RNDT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {account, sno, dat, details, due, credit, origin, key.isEmpty() ? QVariant() : key});
    else
        sql("INSERT INTO ContAcc (CID, SNO, Dat, Details, AmtDue, AmtPaid, Loc, InvNo, RNDT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {account, sno, dat, details, due, credit, origin, origin == 0 ? 0 : 7,
             key.isEmpty() ? QVariant() : key});
}

// Called after seeding so that the Balance columns the screens and the checks read are filled in
// for the account.
void walk(Kind k, int account)
{
    if (k == Supp)
        RecalcSuppAcc(account);
    else
        RecalcContAcc(account);
}

// Balances of the account in SNO order.
QStringList balances(Kind k, int account)
{
    QStringList out;
    // Balances come back as strings, so the checks compare against text such as "1000" rather than
    // doubles.
    QSqlQuery q = runQuery(QString("SELECT Balance FROM %1 WHERE %2=? ORDER BY SNO").arg(table(k), keyCol(k)),
                           {account});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

double masterBalance(Kind k, int account)
{
    return scalar(QString("SELECT Balance FROM %1 WHERE %2=?").arg(master(k), keyCol(k)), {account}).toDouble();
}

// Data rows of the ledger grid whose given column holds value.
int gridRowWith(QWidget *s, int col, const QString &value)
{
    // MSM is the ledger grid; row 0 is its heading, so the search starts at row 1, the first match
    // wins and 0 means no data row holds the value.
    auto *grid = child<FlexGrid>(s, "MSM");
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, col) == value)
            return r;
    return 0;
}

// Grid column of the details in each ledger.
int detailsCol(Kind k) { return k == Supp ? 2 : 3; }
} // namespace

// Lets Kind be a QTest data column, through addColumn<Kind> and QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestLedgerScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensClean_data();
    void opensClean();
    void rightsGateButtons_data();
    void rightsGateButtons();
    void supplierPayment();
    void contractorPayment_data();
    void contractorPayment();
    void savedEntryIsNotSavedTwice_data();
    void savedEntryIsNotSavedTwice();
    void saveRefusals_data();
    void saveRefusals();
    void postedEntriesLocked_data();
    void postedEntriesLocked();
    void changeEntry_data();
    void changeEntry();
    void changeAfterSave_data();
    void changeAfterSave();
    void deleteEntry_data();
    void deleteEntry();
    void picker_data();
    void picker();
    void printStatement_data();
    void printStatement();
    void databaseErrorShownAndUndone_data();
    void databaseErrorShownAndUndone();
    void entryChangedAtAnotherComputer_data();
    void entryChangedAtAnotherComputer();

    void screenshots();

private:
    QWidget *open(Kind k);
    void lookUp(QWidget *s, Kind k, const QString &account);
    // A posted charge of 1000, a hand-typed receipt or payment of 200 and a
    // posted charge of 500, with the screen on the hand-typed entry.
    QWidget *openOnHandEntry(Kind k);

    // Records every message a screen shows and supplies the yes or no that answer() scripted for
    // its next question.
    ScriptedMessenger m_messenger;
    // Records each report request a screen makes and can be told through failWith to fail the next
    // ones.
    RecordingReports m_reports;
    AppContext m_ctx;
    // Owns the screens shown through open so that cleanup can delete them after each test.
    OpenedScreens m_screens;
};

namespace {
// A single kind column with a supplier and a contractor row, for tests that need no other data.
void bothKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("supplier") << Supp;
    QTest::newRow("contractor") << Cont;
}
} // namespace

void TestLedgerScreens::init()
{
    openTestDatabase();
    // Accounts 1 and 2 of each kind share a first word, so a search for it finds two matches (the
    // picker test relies on this); account 3 is only used for fresh saves and starts with no
    // entries.
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES"
        " (1, 'اکرم علی', 'ملتان روڈ', '0300-1234567', 0), (2, 'اکرم خان', 'لاہور', '0321', 0),"
        " (3, 'بشیر', 'ساہیوال', '00', 0)");
    sql("INSERT INTO Contractor (CID, CName, CAddress, Contact, Balance) VALUES"
        " (1, 'نذیر احمد', 'منڈی', '0333', 0), (2, 'نذیر حسین', 'منڈی', '0344', 0),"
        " (3, 'رشید', '..', '00', 0)");
    m_messenger.clear();
    m_reports.clear();
    // The screens get this context, so their messages and report requests land in the lists just
    // cleared.
    resetContext(m_ctx, &m_messenger, &m_reports);
}

void TestLedgerScreens::cleanup()
{
    m_screens.deleteAll();
}

QWidget *TestLedgerScreens::open(Kind k)
{
    // Both screens share the test's context, so a change made to m_ctx.session.rights is seen by
    // the screen opened afterwards.
    QWidget *s = k == Supp ? static_cast<QWidget *>(new SuppAccScreen(m_ctx))
                           : static_cast<QWidget *>(new ContAccScreen(m_ctx));
    // Shown as a normal window, not maximised.
    s->setWindowState(Qt::WindowNoState);
    return m_screens.show(s);
}

void TestLedgerScreens::lookUp(QWidget *s, Kind k, const QString &account)
{
    // Enter on Text1 with a known number loads the account and moves the focus to the amount box;
    // the compare fails the test when the account did not load.
    typeInto(s, "Text1", account);
    pressEnter(s, "Text1");
    QCOMPARE(focusName(), amountBox(k));
}

QWidget *TestLedgerScreens::openOnHandEntry(Kind k)
{
    // Supplier posted entries carry keys, contractor posted ones none. Ascending dates give SNO 1,
    // 2 and 3, and after walk the balances are 1000, 1000 - 200 = 800 and 800 + 500 = 1300, the
    // figures the change and delete tests start from.
    addEntry(k, 1, "charge", 1000, 0, 1, k == Supp ? "RENTKEY1" : QString(), "2024-01-01");
    addEntry(k, 1, "hand", 0, 200, 0, "HANDKEY1", "2024-01-02");
    addEntry(k, 1, "later", 500, 0, 1, k == Supp ? "RENTKEY2" : QString(), "2024-01-03");
    walk(k, 1);
    QWidget *s = open(k);
    typeInto(s, "Text1", "1");
    pressEnter(s, "Text1");
    // The grid shows the newest entry first, so the row is found by its details text rather than
    // by position.
    const int row = gridRowWith(s, detailsCol(k), "hand");
    if (row == 0) {
        // qFail records the failure; each caller returns at once when it gets nullptr.
        QTest::qFail("the hand-typed entry is not in the grid", __FILE__, __LINE__);
        return nullptr;
    }
    child<FlexGrid>(s, "MSM")->setCurrentRow(row);
    return s;
}

void TestLedgerScreens::opensClean_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("form");
    // Text2 of a newly opened screen must equal this column, and Text6 must equal it again after a
    // clear.
    QTest::addColumn<QString>("zero");         // what a cleared amount box holds
    QTest::addColumn<QString>("description");  // Text6 of a newly opened screen
    // The supplier screen clears its boxes to empty text, the contractor screen to "0", and the
    // contractor screen opens with the usual-details text in Text6.
    QTest::newRow("supplier") << Supp << "frmSuppAcc" << "" << "";
    QTest::newRow("contractor") << Cont << "frmContAcc" << "0" << QString(AccountsTexts::kContractorUsualDetails);
}

void TestLedgerScreens::opensClean()
{
    QFETCH(Kind, kind);
    QFETCH(QString, form);
    QFETCH(QString, zero);
    QFETCH(QString, description);
    QWidget *s = open(kind);
    QCOMPARE(s->objectName(), form);
    QCOMPARE(s->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(text(s, "Text1"), QString());
    QCOMPARE(text(s, "Text2"), zero);
    QCOMPARE(text(s, "Text6"), description);
    QCOMPARE(text(s, amountBox(kind)), kind == Supp ? QString() : QString("0"));
    // Label4 holds the key a saved entry will get: 20 characters starting with an upper-case
    // letter.
    const QString key = text(s, "Label4");
    QCOMPARE(key.size(), 20);
    QVERIFY(key.at(0).isUpper());
    // Only the heading row is in the ledger grid, and the MSS picker grid stays hidden until a
    // search has several matches.
    QCOMPARE(child<FlexGrid>(s, "MSM")->rows(), 1);
    QVERIFY(!child<FlexGrid>(s, "MSS")->isVisible());

    // A clear makes a new key; on the contractor screen the description
    // becomes 0 like every other box.
    typeInto(s, "Text6", "x");
    // Command2 is the clear button.
    click(s, "Command2");
    QVERIFY(text(s, "Label4") != key);
    QCOMPARE(text(s, "Text6"), zero);
    QCOMPARE(focusName(), QString("Text1"));
}

void TestLedgerScreens::rightsGateButtons_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("button");
    // Each right is paired with the button it governs: Save with Command1, Delete with Command5,
    // Report with Command3 and Edit with Command6.
    for (Kind k : {Supp, Cont}) {
        const char *n = k == Supp ? "supplier" : "contractor";
        QTest::addRow("%s save", n) << k << int(Right::Save) << "Command1";
        QTest::addRow("%s delete", n) << k << int(Right::Delete) << "Command5";
        QTest::addRow("%s report", n) << k << int(Right::Report) << "Command3";
        QTest::addRow("%s edit", n) << k << int(Right::Edit) << "Command6";
    }
}

void TestLedgerScreens::rightsGateButtons()
{
    QFETCH(Kind, kind);
    QFETCH(int, right);
    QFETCH(QString, button);
    // The supplier screen reads its rights from section 4, the contractor screen from section 5.
    const int section = kind == Supp ? 4 : 5;
    // The other ledger's section does not matter.
    m_ctx.session.rights.set(kind == Supp ? 5 : 4, Right(right), false);
    QWidget *s = open(kind);
    QVERIFY(enabled(s, button));
    // Withdrawn after the screen opened, the right is expected to take effect on the next clear,
    // so Command2 is clicked before checking.
    m_ctx.session.rights.set(section, Right(right), false);
    click(s, "Command2");
    QVERIFY(!enabled(s, button));
    // Clear (Command2) and Command4 stay enabled whichever right is withdrawn.
    for (const char *always : {"Command2", "Command4"})
        QVERIFY(enabled(s, always));
}

void TestLedgerScreens::supplierPayment()
{
    addEntry(Supp, 1, "کرایہ", 2500, 0, 1, "RENTKEY1");
    walk(Supp, 1);
    // The lookup must replace this 0 with the 2500 the ledger holds.
    sql("UPDATE Supplier SET Balance=0 WHERE SID=1"); // a stale master balance
    QWidget *s = open(Supp);
    lookUp(s, Supp, "1");
    QCOMPARE(text(s, "Label2"), QString("اکرم علی"));
    // The address is shown with the contact number in parentheses.
    QCOMPARE(text(s, "Label3"), QString("ملتان روڈ(0300-1234567)"));
    QCOMPARE(text(s, "Text2"), QString("2500"));
    QCOMPARE(masterBalance(Supp, 1), 2500.0); // synchronised by the lookup

    // Left blank, the payment box reads 0.
    pressEnter(s, "Text3");
    QCOMPARE(focusName(), QString("Text4"));
    QCOMPARE(text(s, "Text3"), QString("0"));
    // Non-digits are dropped as typed, so "1x0.00" becomes "1000", and Text5 shows the balance
    // after it: 2500 + 1000 = 3500.
    typeInto(s, "Text3", "1x0.00"); // the box takes digits only
    QCOMPARE(text(s, "Text3"), QString("1000"));
    QCOMPARE(text(s, "Text5"), QString("3500"));
    pressEnter(s, "Text3");
    QCOMPARE(focusName(), QString("Text4"));
    pressEnter(s, "Text4");
    QCOMPARE(focusName(), QString("Text6"));
    typeInto(s, "Text6", "نقد ادائيگي");
    pressEnter(s, "Text6");
    QCOMPARE(focusName(), QString("Command1"));
    click(s, "Command1");

    QCOMPARE(m_messenger.last().title, QString(AccountsTexts::kSavedTitle));
    QCOMPARE(m_messenger.last().text, QString(AccountsTexts::kSavedText));
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    // The saved row is found by the key shown in Label4: due 1000, received 0, balance 3500,
    // origin 0 for a hand-typed entry, SNO 2 after the posted charge.
    QSqlQuery q = runQuery("SELECT AmtDue, AmtRec, Balance, LOC, Details, SNO FROM SuppAcc WHERE RNDT=?",
                           {text(s, "Label4")});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 1000.0);
    QCOMPARE(q.value(1).toDouble(), 0.0);
    QCOMPARE(q.value(2).toDouble(), 3500.0);
    QCOMPARE(q.value(3).toInt(), 0);
    QCOMPARE(q.value(4).toString(), QString("نقد ادائيگي"));
    QCOMPARE(q.value(5).toInt(), 2);
    QCOMPARE(masterBalance(Supp, 1), 3500.0);
    // Newest entry first in the grid.
    auto *grid = child<FlexGrid>(s, "MSM");
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 6), QString("3500"));
    QCOMPARE(grid->textMatrix(2, 2), QString("کرایہ"));
    QCOMPARE(grid->textMatrix(2, 3), QString("10-Jan-2024"));
    // Save stays disabled after a save until the screen is cleared.
    QVERIFY(!enabled(s, "Command1"));
}

void TestLedgerScreens::contractorPayment_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    // From a balance of 1000, a payment of 250.5 shows 749.5, while the stored balance is 750, the
    // even neighbour of 749.5; a negative payment of 100 raises the balance to 1100.
    QTest::newRow("decimal payment rounds half to even") << "250.5" << "749.5" << 750.0;
    QTest::newRow("negative payment raises the balance") << "-100" << "1100" << 1100.0;
}

void TestLedgerScreens::contractorPayment()
{
    QFETCH(QString, paid);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    addEntry(Cont, 1, "لوڈنگ", 1000, 0, 1, {}, "2024-01-10");
    walk(Cont, 1);
    QWidget *s = open(Cont);
    lookUp(s, Cont, "1");
    QCOMPARE(text(s, "Text2"), QString("1000"));
    // The letters typed after the amount are dropped, while the minus sign and decimal point are
    // kept.
    typeInto(s, "Text8", paid + "ab");
    QCOMPARE(text(s, "Text8"), paid);
    QCOMPARE(text(s, "Text5"), shown);
    pressEnter(s, "Text8");
    // On the contractor screen Enter in the payment box goes straight to Text6.
    QCOMPARE(focusName(), QString("Text6"));
    pressEnter(s, "Text6");
    QCOMPARE(focusName(), QString("Command1"));
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString(AccountsTexts::kSavedText));
    QCOMPARE(balances(Cont, 1), (QStringList{"1000", QString::number(stored)}));
    QCOMPARE(masterBalance(Cont, 1), stored);
    // Text6 is left as the screen filled it, so the new entry, SNO 2, stores the usual-details
    // text.
    QCOMPARE(scalar("SELECT Details FROM ContAcc WHERE SNO=2").toString(), QString(AccountsTexts::kContractorUsualDetails));
}

void TestLedgerScreens::savedEntryIsNotSavedTwice_data()
{
    bothKinds();
}

void TestLedgerScreens::savedEntryIsNotSavedTwice()
{
    QFETCH(Kind, kind);
    QWidget *s = open(kind);
    // Account 3 has no entries, so only rows saved by this test are counted.
    lookUp(s, kind, "3");
    typeInto(s, amountBox(kind), "500");
    typeInto(s, "Text6", "پہلی");
    click(s, "Command1");
    QVERIFY(!enabled(s, "Command1"));
    // Looking the account up again and typing another amount leaves the
    // first entry as it is: saving needs a clear first.
    lookUp(s, kind, "3");
    typeInto(s, amountBox(kind), "700");
    click(s, "Command1");
    // Still one row for account 3, and the whole table's due plus credit is 500, so the 700 was
    // not stored.
    QCOMPARE(CountRows(table(kind), QString(keyCol(kind)) + "=3"), 1);
    QCOMPARE(scalar(QString("SELECT AmtDue + %1 FROM %2").arg(kind == Supp ? "AmtRec" : "AmtPaid", table(kind))).toDouble(),
             500.0);
    // The clear enables Save again, and the next save adds a second row.
    click(s, "Command2");
    QVERIFY(enabled(s, "Command1"));
    lookUp(s, kind, "3");
    typeInto(s, amountBox(kind), "700");
    typeInto(s, "Text6", "دوسری");
    click(s, "Command1");
    QCOMPARE(CountRows(table(kind), QString(keyCol(kind)) + "=3"), 2);
}

void TestLedgerScreens::saveRefusals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Each row spoils one field: a blank account, account 99 that does not exist, an amount of 0,
    // or a blank or space-only description; the expected title, message and the box that gets the
    // focus follow.
    QTest::newRow("supplier blank") << Supp << "" << "5" << "x" << QString(AccountsTexts::kSupplier) << QString(AccountsTexts::kSupplierBlank) << "Text1";
    QTest::newRow("supplier missing") << Supp << "99" << "5" << "x" << QString(AccountsTexts::kSupplier)
                                      << QString(AccountsTexts::kSupplierMissing) << "Text1";
    QTest::newRow("supplier no amount") << Supp << "1" << "0" << "x" << QString(AccountsTexts::kAmount) << QString(AccountsTexts::kPaidOrReceivedBlank) << "Text3";
    QTest::newRow("supplier no description") << Supp << "1" << "5" << " " << QString(AccountsTexts::kDescription) << QString(AccountsTexts::kDescriptionBlank) << "Text6";
    QTest::newRow("contractor blank") << Cont << "" << "5" << "x" << QString(AccountsTexts::kContractor) << QString(AccountsTexts::kContractorBlank) << "Text1";
    QTest::newRow("contractor missing") << Cont << "99" << "5" << "x" << QString(AccountsTexts::kContractor)
                                        << QString(AccountsTexts::kContractorMissing) << "Text1";
    QTest::newRow("contractor no payment") << Cont << "1" << "0" << "x" << QString(AccountsTexts::kPayment) << QString(AccountsTexts::kPaymentBlank) << "Text8";
    QTest::newRow("contractor no description") << Cont << "1" << "5" << "" << QString(AccountsTexts::kDescription) << QString(AccountsTexts::kDescriptionBlank) << "Text6";
}

void TestLedgerScreens::saveRefusals()
{
    QFETCH(Kind, kind);
    QFETCH(QString, account);
    QFETCH(QString, amount);
    QFETCH(QString, details);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QWidget *s = open(kind);
    // The boxes are set directly rather than typed, so no lookup runs and Save has to check the
    // fields itself.
    child<QLineEdit>(s, "Text1")->setText(account);
    child<QLineEdit>(s, amountBox(kind))->setText(amount);
    child<QLineEdit>(s, "Text6")->setText(details);
    click(s, "Command1");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(m_messenger.last().title, title);
    QCOMPARE(m_messenger.last().text, message);
    QCOMPARE(focusName(), focus);
    // A refused save stores nothing and leaves Save enabled.
    QCOMPARE(CountRows(table(kind), "1=1"), 0);
    QVERIFY(enabled(s, "Command1"));
}

void TestLedgerScreens::postedEntriesLocked_data()
{
    bothKinds();
}

void TestLedgerScreens::postedEntriesLocked()
{
    QFETCH(Kind, kind);
    addEntry(kind, 1, "posted", 900, 0, 1, kind == Supp ? "RENTKEY1" : QString());
    addEntry(kind, 1, "hand", 0, 100, 0, "HANDKEY1");
    walk(kind, 1);
    QWidget *s = open(kind);
    lookUp(s, kind, "1");
    auto *grid = child<FlexGrid>(s, "MSM");
    // On an entry with origin 1 the delete and edit buttons are disabled; on the hand-typed entry
    // they are enabled.
    grid->setCurrentRow(gridRowWith(s, detailsCol(kind), "posted"));
    QVERIFY(!enabled(s, "Command5"));
    QVERIFY(!enabled(s, "Command6"));
    grid->setCurrentRow(gridRowWith(s, detailsCol(kind), "hand"));
    QVERIFY(enabled(s, "Command5"));
    QVERIFY(enabled(s, "Command6"));
}

void TestLedgerScreens::changeEntry_data()
{
    bothKinds();
}

void TestLedgerScreens::changeEntry()
{
    QFETCH(Kind, kind);
    QWidget *s = openOnHandEntry(kind);
    if (!s)
        return;

    // No keeps the screen as it was.
    m_messenger.answer(false);
    click(s, "Command6");
    QCOMPARE(m_messenger.last().title, QString(AccountsTexts::kChangeTitle));
    QCOMPARE(m_messenger.last().text, QString(AccountsTexts::kChangeQuestion));
    // The question is asked with No as its default.
    QVERIFY(!m_messenger.last().defaultYes);
    QVERIFY(text(s, "Label4") != "HANDKEY1");

    m_messenger.answer(true);
    click(s, "Command6");
    QCOMPARE(text(s, "Label4"), QString("HANDKEY1"));
    const QString credit = kind == Supp ? "Text4" : "Text8";
    // The credit amount is in Text4 on the supplier screen and Text8 on the contractor screen;
    // both show the 200 of the hand entry.
    QCOMPARE(text(s, credit), QString("200"));
    QCOMPARE(text(s, "Text6"), QString("hand"));
    // Text5 shows the balance after the entry: 1000 - 200 = 800.
    QCOMPARE(text(s, "Text2"), QString("1000")); // the balance before this entry
    QCOMPARE(text(s, "Text5"), QString("800"));
    QCOMPARE(focusName(), amountBox(kind));
    // A box selects its whole text when the focus comes in.
    QTRY_COMPARE(child<QLineEdit>(s, amountBox(kind))->selectedText(), text(s, amountBox(kind)));

    // Changing 200 to 300 reworks the following balances to 1000, 700 and 1000 - 300 + 500 = 1200;
    // the key still matches one row, so the entry is changed in place, not added.
    typeInto(s, credit, "300");
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString(AccountsTexts::kSavedText));
    QCOMPARE(balances(kind, 1), (QStringList{"1000", "700", "1200"}));
    QCOMPARE(masterBalance(kind, 1), 1200.0);
    QCOMPARE(CountRows(table(kind), "RNDT='HANDKEY1'"), 1);
}

void TestLedgerScreens::changeAfterSave_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("saveAgain");
    // After a save the supplier screen saves again only after a clear; the
    // contractor screen also after loading a payment for change.
    QTest::newRow("supplier") << Supp << false;
    QTest::newRow("contractor") << Cont << true;
}

void TestLedgerScreens::changeAfterSave()
{
    QFETCH(Kind, kind);
    QFETCH(bool, saveAgain);
    QWidget *s = openOnHandEntry(kind);
    if (!s)
        return;
    typeInto(s, amountBox(kind), "50");
    typeInto(s, "Text6", "new");
    click(s, "Command1");
    QCOMPARE(m_messenger.last().text, QString(AccountsTexts::kSavedText));
    QVERIFY(!enabled(s, "Command1"));

    auto *grid = child<FlexGrid>(s, "MSM");
    // The save adds a row to the grid, so the hand entry's row is found again.
    grid->setCurrentRow(gridRowWith(s, detailsCol(kind), "hand"));
    m_messenger.answer(true);
    click(s, "Command6");
    QCOMPARE(text(s, "Label4"), QString("HANDKEY1"));
    QCOMPARE(enabled(s, "Command1"), saveAgain);
}

void TestLedgerScreens::deleteEntry_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("question");
    QTest::newRow("supplier") << Supp << QString(AccountsTexts::kSupplierDeleteQuestion);
    QTest::newRow("contractor") << Cont << QString(AccountsTexts::kContractorDeleteQuestion);
}

void TestLedgerScreens::deleteEntry()
{
    QFETCH(Kind, kind);
    QFETCH(QString, question);
    QWidget *s = openOnHandEntry(kind);
    if (!s)
        return;

    m_messenger.answer(false);
    click(s, "Command5");
    // The delete question has the plain title "Delete" and defaults to No; answered No, all three
    // rows stay.
    QCOMPARE(m_messenger.last().title, QString("Delete"));
    QCOMPARE(m_messenger.last().text, question);
    QVERIFY(!m_messenger.last().defaultYes);
    QCOMPARE(CountRows(table(kind), "1=1"), 3);

    m_messenger.answer(true);
    click(s, "Command5");
    // With the 200 credit gone the later charge gives 1000 + 500 = 1500, the grid keeps its
    // heading and two entries, and Text2 shows the new balance.
    QCOMPARE(balances(kind, 1), (QStringList{"1000", "1500"}));
    QCOMPARE(masterBalance(kind, 1), 1500.0);
    QCOMPARE(child<FlexGrid>(s, "MSM")->rows(), 3);
    QCOMPARE(text(s, "Text2"), QString("1500"));
}

void TestLedgerScreens::picker_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("search");  // several matches, look-alike letters folded
    QTest::addColumn<QString>("name");    // the first by name
    QTest::addColumn<QString>("address");
    // The contractor search types the Arabic yeh while the stored names hold the look-alike
    // letter, so the match depends on folding them.
    QTest::newRow("supplier") << Supp << QString::fromUtf8("اکرم") << "اکرم خان" << "لاہور(0321)";
    QTest::newRow("contractor Arabic yeh") << Cont << QString::fromUtf8("نذ\u064aر") << "نذیر احمد" << "منڈی(0333)";
}

void TestLedgerScreens::picker()
{
    QFETCH(Kind, kind);
    QFETCH(QString, search);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QWidget *s = open(kind);
    auto *picker = child<FlexGrid>(s, "MSS");

    typeInto(s, "Text1", search);
    pressEnter(s, "Text1");
    QVERIFY(picker->isVisible());
    // Three rows are the heading and the two matching accounts, and the focus moves into the
    // picker.
    QCOMPARE(picker->rows(), 3);
    QCOMPARE(focusName(), QString("MSS"));
    // Escape hides the picker, returns the focus to Text1 and loads nothing.
    QTest::keyClick(picker, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QCOMPARE(focusName(), QString("Text1"));
    QCOMPARE(text(s, "Label2"), QString());

    pressEnter(s, "Text1");
    QVERIFY(picker->isVisible());
    // Return picks the current row, the first by name, loads that account and moves the focus to
    // the amount box; its balance is 0 as it has no entries.
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(focusName(), amountBox(kind));
    QCOMPARE(text(s, "Label2"), name);
    QCOMPARE(text(s, "Label3"), address);
    QCOMPARE(text(s, "Text2"), QString("0"));

    // A search that finds nothing changes nothing.
    typeInto(s, "Text1", "qq");
    pressEnter(s, "Text1");
    QVERIFY(!picker->isVisible());
    QCOMPARE(text(s, "Label2"), name);
}

void TestLedgerScreens::printStatement_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("layout");
    QTest::newRow("supplier") << Supp << "rptSuppAcc";
    QTest::newRow("contractor") << Cont << "rptContAcc";
}

void TestLedgerScreens::printStatement()
{
    QFETCH(Kind, kind);
    QFETCH(QString, layout);
    addEntry(kind, 2, "charge", 640, 0, 1, kind == Supp ? "RENTKEY1" : QString());
    walk(kind, 2);
    sql("UPDATE Info SET Vallu2='0' WHERE Nbr=?", {kind == Supp ? 4 : 5});
    QWidget *s = open(kind);

    // With Text1 blank the report is refused with the blank-account message and no request is
    // recorded.
    click(s, "Command3");
    QCOMPARE(m_messenger.last().text,
             QString(kind == Supp ? AccountsTexts::kSupplierBlank : AccountsTexts::kContractorBlank));
    QVERIFY(m_reports.requests().isEmpty());

    // Account 1 on screen, then number 2 typed without Enter and an amount
    // not saved: the statement is account 2's, closed by its stored balance.
    lookUp(s, kind, "1");
    child<QLineEdit>(s, "Text1")->setText("2");
    typeInto(s, amountBox(kind), "99");
    click(s, "Command3");
    // The request names the layout, binds account 2 and carries the captions: Label7 the account
    // name, Label2 its stored balance of 640 (not moved by the unsaved 99) and Label14 today's
    // date.
    QCOMPARE(m_reports.requests().size(), 1);
    const ReportRequest r = m_reports.requests().first();
    QCOMPARE(r.layout, layout);
    QCOMPARE(r.binds, QVariantList{2});
    QVERIFY(!r.withHeading);
    QCOMPARE(r.captions.value("Label7"), QString(kind == Supp ? "اکرم خان" : "نذیر حسین"));
    QCOMPARE(r.captions.value("Label2"), QString("640"));
    QCOMPARE(r.captions.value("Label14"), showDate(QDate::currentDate()));

    // The request fills the real layout.
    QString error;
    // Loading the layout file and building pages from the recorded request shows the request's
    // captions and the bound account's rows reach the fields of the layout.
    ReportLayout l = ReportLayout::load(layout, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    PageModel pages;
    QVERIFY(ReportBuilder::build(l, r, ReportContext(), &pages).isEmpty());
    QCOMPARE(pages.texts("Text7"), QStringList{"charge"});
    QCOMPARE(pages.texts("Label2"), QStringList{"640"});

    // A failing preview is shown as an error.
    m_reports.failWith("no printer");
    click(s, "Command3");
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QCOMPARE(m_messenger.last().text, QString("no printer"));
}

void TestLedgerScreens::databaseErrorShownAndUndone_data()
{
    bothKinds();
}

void TestLedgerScreens::databaseErrorShownAndUndone()
{
    QFETCH(Kind, kind);
    QWidget *s = open(kind);
    lookUp(s, kind, "1");
    typeInto(s, amountBox(kind), "50");
    typeInto(s, "Text6", "x");
    // The trigger aborts any update of the master table, so the save fails after the ledger row
    // would have been written; the screen must show the error and no ledger row may remain.
    sql(QString("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(master(kind)));
    click(s, "Command1");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(m_messenger.last().title, QString("Error"));
    QVERIFY(m_messenger.last().text.contains("refused"));
    QCOMPARE(CountRows(table(kind), "1=1"), 0);
}

void TestLedgerScreens::entryChangedAtAnotherComputer_data()
{
    bothKinds();
}

void TestLedgerScreens::entryChangedAtAnotherComputer()
{
    QFETCH(Kind, kind);
    QWidget *s = openOnHandEntry(kind);
    if (!s)
        return;
    m_messenger.answer(true);
    click(s, "Command6");
    QCOMPARE(text(s, "Label4"), QString("HANDKEY1"));
    // Meanwhile another computer changes the same payment.
    const QString creditColumn = kind == Supp ? "AmtRec" : "AmtPaid";
    // Made after the entry was loaded, this change is unknown to the screen; balances are not
    // reworked, so they stay 1000, 800 and 1300.
    sql(QString("UPDATE %1 SET %2=250 WHERE RNDT='HANDKEY1'").arg(table(kind), creditColumn));
    const QStringList before = balances(kind, 1);

    typeInto(s, kind == Supp ? "Text4" : "Text8", "300");
    click(s, "Command1");
    // The save is refused with a warning, leaving the balances and the other computer's 250 as
    // they were.
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Warning);
    QCOMPARE(m_messenger.last().text, DbError::conflictText(true));
    QCOMPARE(balances(kind, 1), before);
    QCOMPARE(scalar(QString("SELECT %1 FROM %2 WHERE RNDT='HANDKEY1'").arg(creditColumn, table(kind))).toDouble(), 250.0);
}

void TestLedgerScreens::screenshots()
{
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    // Skipped unless KESTA_SHOTS names a folder, which is created when missing.
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep pictures of the screens");
    QDir().mkpath(folder);

    addEntry(Supp, 1, "سٹاک ايشو نمبر 12 کا کرايہ", 2500, 0, 1, "RENTKEY1", "2024-03-05");
    addEntry(Supp, 1, "نقد وصولي", 0, 4000, 0, "HANDKEY1", "2024-03-09");
    addEntry(Supp, 1, "بنک کے ذريعے ادائيگي", 750, 0, 0, "HANDKEY2", "2024-04-01");
    walk(Supp, 1);
    QWidget *s = open(Supp);
    // A fixed size keeps pictures taken on different runs the same size.
    s->resize(1280, 640);
    lookUp(s, Supp, "1");
    typeInto(s, "Text3", "300");
    typeInto(s, "Text6", "مزدوري");
    // Waits until the screen has finished updating, so the picture shows the typed amounts.
    QVERIFY(settled(s));
    QVERIFY(s->grab().save(folder + "/ledger-supplier.png"));

    addEntry(Cont, 1, "انوائيس 4 لوڈنگ", 1200.5, 0, 1, {}, "2024-03-05");
    addEntry(Cont, 1, "رقم کي ادئيگي", 0, 2000, 0, "HANDKEY3", "2024-03-06");
    addEntry(Cont, 1, "ايشو 9 ان لوڈنگ", 310, 0, 2, {}, "2024-03-07");
    // The rows with a non-zero origin get a pack, a rate of 2.5 and a quantity of AmtDue / 2.5, so
    // quantity times rate gives the due amount.
    sql("UPDATE ContAcc SET Pack='بوری', Rate=2.5, Qty=AmtDue/2.5 WHERE Loc<>0");
    walk(Cont, 1);
    QWidget *c = open(Cont);
    c->resize(1280, 640);
    lookUp(c, Cont, "1");
    typeInto(c, "Text8", "-150.5");
    QVERIFY(settled(c));
    QVERIFY(c->grab().save(folder + "/ledger-contractor.png"));
}

QTEST_MAIN(TestLedgerScreens)
#include "tst_ledgerscreens.moc"
