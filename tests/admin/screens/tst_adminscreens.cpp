/*
 * Drives the administrator screens through their widgets as a user would, by typing, pressing
 * Enter and clicking children found by object name. It then checks widget state, database rows and
 * the messages the ScriptedMessenger recorded. QtTest runs init before every slot and cleanup
 * after it, so each slot starts with the test database, a rebuilt settings folder and a reset
 * AppContext. Every screen is built over the shared m_ctx and writes results back into it, such as
 * the admin password hash and the business name. Yes/No prompts return whatever was last passed to
 * m_messenger.answer(), so the No and Yes paths run without a dialog.
 */
#include "admin/screens/adminscreen.h"
#include "admin/screens/changepasswordscreen.h"
#include "admin/screens/dataclearscreen.h"
#include "admin/screens/datasettingscreen.h"
#include "admin/screens/infoscreen.h"
#include "admin/databasecopy.h"
#include "admin/statementconsole.h"
#include "admin/useradmin.h"
#include "shell/appcontext.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include "screentest.h"
#include "scriptedmessenger.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Reads whether the named check box under screen is ticked, so that rights and flag checks fit in
// one assertion.
bool ticked(QWidget *screen, const QString &name)
{
    return child<QCheckBox>(screen, name)->isChecked();
}
} // namespace

// One slot or group of slots per screen: user administration and its gate, change password,
// business info, data setting with its statement console, and data clear.
class TestAdminScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void adminGate_data();
    void adminGate();
    void adminSavesPicksAndDeletesUsers();
    void seeCharactersUnmasks();
    void rightsTabShowsFirstUserAndSaves();
    void adminPasswordChangedOnItsTab();

    void changePasswordFieldsAndChange();

    void infoLoadsAndStoresFlagsAtOnce();
    void infoSave();

    void dataSettingWithoutFolder();
    void dataSettingChooseFolderAndCopy();
    void console();

    void dataClearGate();
    void dataClearLinkedBoxesAndRun();
    void dataClearNeedsSaveRight();

    void screenshots();

private:
    template <typename T>
    T *open();

    // Holds the settings folder for the whole test object, so init must wipe and remake it for
    // each slot.
    QTemporaryDir m_dir;
    // Screens keep using this context after construction and write into it, so it must outlive
    // m_screen.
    AppContext m_ctx;
    ScriptedMessenger m_messenger;
    // Declared last so it is destroyed before the context and messenger that the open screen uses.
    std::unique_ptr<QWidget> m_screen;
};

void TestAdminScreens::init()
{
    openTestDatabase();
    const QString folder = m_dir.path() + "/sys/";
    // m_dir is shared by every slot, so removing the folder first keeps one slot's settings out of
    // the next.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    SettingsFiles::StartValues start;
    QString error;
    // prepare writes the starting settings and hands back the admin password hash that every
    // password gate compares against.
    QVERIFY2(SettingsFiles::prepare(folder, &start, &error), qPrintable(error));
    m_messenger.clear();
    // Resetting the whole context clears anything a previous slot set, such as the session uid and
    // login or a changed password hash.
    m_ctx = AppContext{};
    m_ctx.systemFolderPath = folder;
    m_ctx.adminPasswordHash = start.adminPasswordHash;
    m_ctx.messenger = &m_messenger;
    m_ctx.session.loggedIn = true;
    // Save on section 1 is what enables the data clear run button, as dataClearNeedsSaveRight
    // shows.
    m_ctx.session.rights.set(1, Right::Save, true);
}

void TestAdminScreens::cleanup()
{
    // Deletes the screen while the context and messenger it points at are still alive.
    m_screen.reset();
}

template <typename T>
T *TestAdminScreens::open()
{
    // Resetting m_screen deletes any screen opened earlier in the same slot, so a pointer returned
    // by an earlier open() is invalid after the next call.
    auto *screen = new T(m_ctx);
    m_screen.reset(screen);
    screen->resize(1000, 700);
    screen->show();
    screen->activateWindow();
    // Key clicks only reach an active window; a timeout only warns, and the failure then shows in
    // the checks on the typed fields.
    if (!QTest::qWaitForWindowActive(screen))
        qWarning("window not active");
    return screen;
}

// Each row gives the text typed, whether OK (Command1) is clicked instead of pressing Enter, and
// whether the tabs SST should appear; the lowercase row shows the comparison is case-sensitive.
void TestAdminScreens::adminGate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("opens");

    QTest::newRow("right, Enter") << "Qorvo" << false << true;
    QTest::newRow("right, OK") << "Qorvo" << true << true;
    QTest::newRow("letter case counts") << "qorvo" << false << false;
    QTest::newRow("empty") << "" << true << false;
}

void TestAdminScreens::adminGate()
{
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    QFETCH(bool, opens);
    auto *s = open<AdminScreen>();
    QVERIFY(!child<QTabWidget>(s, "SST")->isVisible());
    typeInto(s, "Text1", typed);
    if (byButton)
        click(s, "Command1");
    else
        pressEnter(s, "Text1");
    QCOMPARE(child<QTabWidget>(s, "SST")->isVisible(), opens);
    // A refusal leaves exactly one critical Login message and puts the focus back in the password
    // box for another try.
    if (!opens) {
        QCOMPARE(m_messenger.entries().size(), 1);
        QCOMPARE(m_messenger.last().text, QString("Password Invalid. Can not login"));
        QCOMPARE(m_messenger.last().title, QString("Login"));
        QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
        QCOMPARE(focusName(), QString("Text1"));
    } else {
        QVERIFY(m_messenger.isEmpty());
    }
}

void TestAdminScreens::adminSavesPicksAndDeletesUsers()
{
    // With user 1 already present, the next free number offered in Text2 after login is 2.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (1, 'Admin', ?)", {Passwords::hash("x")});
    auto *s = open<AdminScreen>();
    typeInto(s, "Text1", "Qorvo");
    pressEnter(s, "Text1");
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("2"));

    // Enter walks name -> password.
    typeInto(s, "Text3", "clerk");
    // Enter in the name box moves the focus to the password box Text6 instead of saving.
    pressEnter(s, "Text3");
    QCOMPARE(focusName(), QString("Text6"));
    typeText(child<QLineEdit>(s, "Text6"), "pw1");
    click(s, "Command3");
    QVERIFY(m_messenger.isEmpty());
    auto *grid = child<FlexGrid>(s, "GRD");
    // Three rows means the header, user 1 and the new user 2, with the login of user 2 at row 2,
    // column 2.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->cols(), 3); // serial, number, login: never a password
    QCOMPARE(grid->textMatrix(2, 2), QString("clerk"));
    // PW holds a hash, so it is checked with Passwords::verify rather than compared as text.
    QVERIFY(Passwords::verify(scalar("SELECT PW FROM USR WHERE UID=2").toString(), "pw1"));
    // A new user gets seven UsrRight rows, all with every right off.
    QCOMPARE(CountRows("UsrRight", "UID=2 AND SV=0 AND Dlt=0 AND Rpt=0 AND Edt=0"), 7);

    // A blank name is refused with the focus in the name.
    click(s, "Command4");
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("3"));
    click(s, "Command3");
    QCOMPARE(m_messenger.last().text, QString("Enter User Name Please"));
    QCOMPARE(focusName(), QString("Text3"));
    // The refused save wrote nothing, so there are still two users.
    QCOMPARE(CountRows("USR", "1=1"), 2);

    // Double-click loads the row; the password box stays empty and saving keeps it.
    emit grid->rowDoubleClicked(2);
    QCOMPARE(child<QLineEdit>(s, "Text2")->text(), QString("2"));
    QCOMPARE(child<QLineEdit>(s, "Text3")->text(), QString("clerk"));
    // The stored hash is never loaded back, and saving with the box empty keeps the old password,
    // as the verify below shows.
    QCOMPARE(child<QLineEdit>(s, "Text6")->text(), QString());
    typeInto(s, "Text3", "cashier");
    click(s, "Command3");
    QCOMPARE(scalar("SELECT Login FROM USR WHERE UID=2").toString(), QString("cashier"));
    QVERIFY(Passwords::verify(scalar("SELECT PW FROM USR WHERE UID=2").toString(), "pw1"));

    // No keeps the user; Yes deletes him with his rights.
    m_messenger.clear();
    // answer(false) makes the next question return No, and the delete prompt must default to No.
    m_messenger.answer(false);
    click(s, "Command5");
    QCOMPARE(m_messenger.last().text, QString("Are you sure to delete this user?"));
    QVERIFY(!m_messenger.last().defaultYes);
    QCOMPARE(CountRows("USR", "UID=2"), 1);
    m_messenger.answer(true);
    click(s, "Command5");
    QCOMPARE(CountRows("USR", "UID=2"), 0);
    QCOMPARE(CountRows("UsrRight", "UID=2"), 0);
    // Only the header and user 1 remain.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(child<QLineEdit>(s, "Text3")->text(), QString("cashier")); // fields stay
}

void TestAdminScreens::seeCharactersUnmasks()
{
    auto *s = open<AdminScreen>();
    auto *box = child<QLineEdit>(s, "Text6");
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    // setChecked runs the box's handler without a click, and the echo mode follows in both
    // directions.
    child<QCheckBox>(s, "Check16")->setChecked(true);
    QCOMPARE(box->echoMode(), QLineEdit::Normal);
    child<QCheckBox>(s, "Check16")->setChecked(false);
    QCOMPARE(box->echoMode(), QLineEdit::Password);
}

void TestAdminScreens::rightsTabShowsFirstUserAndSaves()
{
    // Saving with an empty number adds users 1 and 2, as Label7 shows below.
    UserAdmin::save("", "first", "a");
    UserAdmin::save("", "second", "b");
    // User 1 gets Save and Report on section 2 and user 2 gets Edit on section 7, so the boxes
    // differ per user. Boxes are named Sch, RcH, DCh and EcH plus the section number for SV, Rpt,
    // Dlt and Edt.
    sql("UPDATE UsrRight SET SV=1, Rpt=1 WHERE UID=1 AND Sect=2");
    sql("UPDATE UsrRight SET Edt=1 WHERE UID=2 AND Sect=7");
    auto *s = open<AdminScreen>();
    typeInto(s, "Text1", "Qorvo");
    pressEnter(s, "Text1");
    // Tab 2 is the rights tab.
    child<QTabWidget>(s, "SST")->setCurrentIndex(2);

    auto *users = child<QComboBox>(s, "Combo1");
    QCOMPARE(users->count(), 2);
    // Combo items pair number and login in the ListItemText format, and the first user is picked
    // on entry.
    QCOMPARE(users->currentText(), ListItemText("1", "first"));
    QCOMPARE(child<QLabel>(s, "Label7")->text(), QString("1"));
    QVERIFY(ticked(s, "Sch2"));
    QVERIFY(ticked(s, "RcH2"));
    QVERIFY(!ticked(s, "DCh2"));
    QVERIFY(!ticked(s, "EcH7"));

    // Typing does not pick another user.
    users->setFocus();
    // Typing the first letter of the second login must not switch users.
    QTest::keyClick(users, 's');
    QCOMPARE(users->currentIndex(), 0);

    // Picking user 2 reloads every box from that user's rows and shows the number 2 in Label7.
    users->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(s, "Label7")->text(), QString("2"));
    QVERIFY(!ticked(s, "Sch2"));
    QVERIFY(ticked(s, "EcH7"));

    child<QCheckBox>(s, "DCh4")->setChecked(true);
    // Command8 saves only the user currently shown.
    click(s, "Command8");
    QCOMPARE(m_messenger.last().text, QString("Record saved"));
    QCOMPARE(m_messenger.last().title, QString("Save"));
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(scalar("SELECT Dlt FROM UsrRight WHERE UID=2 AND Sect=4").toInt(), 1);
    QCOMPARE(scalar("SELECT Edt FROM UsrRight WHERE UID=2 AND Sect=7").toInt(), 1);
    // User 1 still has its single row with Save or Report set.
    QCOMPARE(CountRows("UsrRight", "UID=1 AND (SV=1 OR Rpt=1)"), 1); // the first user is untouched
}

void TestAdminScreens::adminPasswordChangedOnItsTab()
{
    auto *s = open<AdminScreen>();
    typeInto(s, "Text1", "Qorvo");
    pressEnter(s, "Text1");
    // Tab 1 changes the administrator password: old, new and repeat boxes.
    child<QTabWidget>(s, "SST")->setCurrentIndex(1);
    typeInto(s, "Text7", "Qorvo");
    typeInto(s, "Text8", "Fresh");
    typeInto(s, "Text9", "Fresh");
    click(s, "Command6");
    QCOMPARE(m_messenger.last().text, QString("Login Changed"));
    // The new hash goes into the shared context, so every later gate in this slot expects the new
    // password.
    QVERIFY(Passwords::verify(m_ctx.adminPasswordHash, "Fresh"));

    // Command7 clears the boxes and focuses the old password box.
    click(s, "Command7");
    QCOMPARE(child<QLineEdit>(s, "Text7")->text(), QString());
    QCOMPARE(focusName(), QString("Text7"));
    typeInto(s, "Text7", "Qorvo");
    // The old password no longer matches because the hash changed above.
    click(s, "Command6");
    QCOMPARE(m_messenger.last().text, QString("Previous Admin Password is incorrect. Plz Try Again."));
    QCOMPARE(focusName(), QString("Text7"));
}

void TestAdminScreens::changePasswordFieldsAndChange()
{
    // User 4, with password "old", is made the logged-in session user the screen works on.
    sql("INSERT INTO USR (UID, Login, PW) VALUES (4, 'clerk', ?)", {Passwords::hash("old")});
    m_ctx.session.uid = 4;
    m_ctx.session.login = "clerk";
    auto *s = open<ChangePasswordScreen>();
    QCOMPARE(child<QLabel>(s, "Label6")->text(), QString("clerk"));
    // The dialog offers neither a minimize nor a maximize button.
    QVERIFY(!(s->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(s->windowFlags() & Qt::WindowMaximizeButtonHint));

    // Enter steps from the old password box to the new, the repeat and then the button, without
    // checking the old password yet.
    typeInto(s, "Text3", "wrong");
    pressEnter(s, "Text3");
    QCOMPARE(focusName(), QString("Text1"));
    typeText(child<QLineEdit>(s, "Text1"), "new");
    pressEnter(s, "Text1");
    QCOMPARE(focusName(), QString("Text2"));
    typeText(child<QLineEdit>(s, "Text2"), "new");
    pressEnter(s, "Text2");
    QCOMPARE(focusName(), QString("Command1"));
    QVERIFY(m_messenger.isEmpty()); // Enter only moves to the button

    click(s, "Command1");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    // Only the critical icon and a question mark are fixed for the refusal text.
    QVERIFY(m_messenger.last().text.contains('?'));
    QCOMPARE(focusName(), QString("Text3"));
    // QTRY_COMPARE polls, so the wrong text may be selected after click() returns.
    QTRY_COMPARE(child<QLineEdit>(s, "Text3")->selectedText(), QString("wrong"));

    typeInto(s, "Text3", "old");
    click(s, "Command1");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QVERIFY(Passwords::verify(scalar("SELECT PW FROM USR WHERE UID=4").toString(), "new"));
    QVERIFY(s->isVisible()); // the window stays open
}

void TestAdminScreens::infoLoadsAndStoresFlagsAtOnce()
{
    // Info rows 3, 4 and 5 get a NULL value, a flag stored as -1 and a flag stored as 0.
    sql("UPDATE Info SET Vallu=NULL WHERE Nbr=3");
    sql("UPDATE Info SET Vallu2='-1' WHERE Nbr=4");
    sql("UPDATE Info SET Vallu2='0' WHERE Nbr=5");
    auto *s = open<InfoScreen>();
    QCOMPARE(child<QLineEdit>(s, "Text3")->text(), QString("..."));
    QVERIFY(ticked(s, "Check4"));
    QVERIFY(!ticked(s, "Check5"));
    // Loading the screen rewrites the -1 flag as 1 in the database.
    QCOMPARE(scalar("SELECT Vallu2 FROM Info WHERE Nbr=4").toString(), QString("1"));

    // A flag box is stored at once, without Save, and AppContext::headingFlag reads the stored
    // value.
    click(s, "Check2");
    QCOMPARE(scalar("SELECT Vallu2 FROM Info WHERE Nbr=2").toString(), QString("0"));
    QVERIFY(!AppContext::headingFlag(2));
    click(s, "Check5");
    QVERIFY(AppContext::headingFlag(5));
}

void TestAdminScreens::infoSave()
{
    auto *s = open<InfoScreen>();
    // Command444 clears the fields, and Command111 refuses to save an empty Text1 and puts the
    // focus back there.
    click(s, "Command444");
    QCOMPARE(child<QLineEdit>(s, "Text1")->text(), QString());
    click(s, "Command111");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Critical);
    QCOMPARE(focusName(), QString("Text1"));

    typeInto(s, "Text1", "Polar");
    typeInto(s, "Text2", "Bypass");
    typeInto(s, "Text3", "0300");
    // Text1 and Text3 go into the context as business name and contact, and Text2 goes into Info
    // row 2.
    click(s, "Command111");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    QCOMPARE(m_ctx.businessName, QString("Polar"));
    QCOMPARE(m_ctx.businessContact, QString("0300"));
    QCOMPARE(scalar("SELECT Vallu FROM Info WHERE Nbr=2").toString(), QString("Bypass"));
}

void TestAdminScreens::dataSettingWithoutFolder()
{
    QStringList starts;
    auto *s = open<DataSettingScreen>();
    // The chooser records its start folder and returns an empty string, as a cancelled dialog
    // would.
    s->setFolderChooser([&starts](QWidget *, const QString &start) {
        starts << start;
        return QString(); // cancelled
    });
    QCOMPARE(child<QLabel>(s, "Label2")->text(), QString(" "));
    QVERIFY(!child<QPushButton>(s, "cmdBackup")->isEnabled());
    click(s, "Command8");
    // With no stored folder the dialog starts at defaultStartFolder, and cancelling stores nothing
    // and leaves Copy disabled.
    QCOMPARE(starts, QStringList{DataSettingScreen::defaultStartFolder()});
    QCOMPARE(DatabaseCopy::storedFolder(), QString());
    QVERIFY(!child<QPushButton>(s, "cmdBackup")->isEnabled());
}

void TestAdminScreens::dataSettingChooseFolderAndCopy()
{
    const QString copies = m_dir.path() + "/copies";
    QDir(copies).removeRecursively();
    // An old copy in the stored folder goes when the window opens; a recent one stays.
    QDir().mkpath(copies);
    DatabaseCopy::storeFolder(copies);
    const QDate today = QDate::currentDate();
    // Copies dated 6, 7 and 61 days back; opening the screen deletes only the 7-day-old file and
    // leaves the others.
    for (int age : {6, 7, 61}) {
        QFile f(DatabaseCopy::copyPath(copies, today.addDays(-age)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto *s = open<DataSettingScreen>();
    QVERIFY(QFile::exists(DatabaseCopy::copyPath(copies, today.addDays(-6))));
    QVERIFY(!QFile::exists(DatabaseCopy::copyPath(copies, today.addDays(-7))));
    QVERIFY(QFile::exists(DatabaseCopy::copyPath(copies, today.addDays(-61))));

    const QString chosen = m_dir.path() + "/chosen";
    // This chooser expects to start in the stored folder with a trailing slash and returns a
    // folder that does not exist yet.
    s->setFolderChooser([&](QWidget *, const QString &start) {
        if (start != copies + "/")
            qWarning("dialog started in %s", qPrintable(start));
        return chosen;
    });
    click(s, "Command8");
    QCOMPARE(child<QLabel>(s, "Label2")->text(), chosen + "/");
    QCOMPARE(DatabaseCopy::storedFolder(), chosen + "/");
    QVERIFY(child<QPushButton>(s, "cmdBackup")->isEnabled());

    // No leaves the chosen folder uncreated; Yes creates it and writes today's copy there.
    m_messenger.answer(false);
    click(s, "cmdBackup");
    QCOMPARE(m_messenger.last().text, QString("Do you want to Copy database?"));
    QVERIFY(!QDir(chosen).exists());

    m_messenger.answer(true);
    click(s, "cmdBackup");
    QCOMPARE(m_messenger.last().text, QString("Data copy completed successfully."));
    QVERIFY(QFile::exists(DatabaseCopy::copyPath(chosen, today)));
}

void TestAdminScreens::console()
{
    // Two godowns give the statements something to list and delete.
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'North'), (2, 'South')");
    auto *s = open<DataSettingScreen>();
    auto *text = child<QPlainTextEdit>(s, "Text2");
    child<QTabWidget>(s, "SST")->setCurrentIndex(2);

    // Nothing of the console until the administrator password is typed.
    QVERIFY(!text->isVisible());
    // Running while the console is locked does nothing and shows no message.
    text->setPlainText("DELETE FROM Godown");
    click(s, "Command4");
    QVERIFY(m_messenger.isEmpty());
    typeInto(s, "Text3", "qorvo");
    pressEnter(s, "Text3");
    QCOMPARE(m_messenger.last().text, QString("Password Invalid. Can not login"));
    QVERIFY(!text->isVisible());
    typeInto(s, "Text3", "Qorvo");
    pressEnter(s, "Text3");
    QVERIFY(text->isVisible());
    QCOMPARE(CountRows("Godown", "1=1"), 2);
    m_messenger.clear();

    // A blank statement is ignored without a message.
    text->setPlainText("   ");
    click(s, "Command4");
    QVERIFY(m_messenger.isEmpty());

    // A misspelt statement reports the database error text with no icon and changes nothing.
    text->setPlainText("DELET FROM Godown");
    click(s, "Command4");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::None);
    QVERIFY(m_messenger.last().text.contains("syntax error"));
    QCOMPARE(CountRows("Godown", "1=1"), 2);

    // Transaction control is refused outright rather than asked about.
    text->setPlainText("BEGIN");
    click(s, "Command4");
    QVERIFY(m_messenger.last().text.contains("cannot be run here"));
    QVERIFY(!m_messenger.last().question);

    text->setPlainText("SELECT GName FROM Godown ORDER BY GID");
    click(s, "Command4");
    QCOMPARE(m_messenger.last().text, QString("Updated"));
    QCOMPARE(m_messenger.last().title, QString("Data Set"));
    auto *grid = child<FlexGrid>(s, "GRD");
    // The header plus two result rows, with the results starting at column 1.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(0, 1), QString("GName"));
    QCOMPARE(grid->textMatrix(2, 1), QString("South"));

    // A change asks first, No being the default.
    text->setPlainText("DELETE FROM Godown WHERE GID=2");
    click(s, "Command4");
    QCOMPARE(m_messenger.last().text, StatementConsole::kAskWriteText);
    QVERIFY(m_messenger.last().question);
    QVERIFY(!m_messenger.last().defaultYes);
    QCOMPARE(CountRows("Godown", "1=1"), 2);

    // Yes runs the delete, and Label3 reports how many rows it changed.
    m_messenger.answer(true);
    click(s, "Command4");
    QCOMPARE(m_messenger.last().text, QString("Updated"));
    QCOMPARE(CountRows("Godown", "1=1"), 1);
    QCOMPARE(child<QLabel>(s, "Label3")->text(), QString("1 rows changed."));
}

void TestAdminScreens::dataClearGate()
{
    auto *s = open<DataClearScreen>();
    auto *frame = child<QFrame>(s, "Frame1");
    // The trailing space is not trimmed, so the password is wrong.
    typeInto(s, "Text3", "Qorvo ");
    pressEnter(s, "Text3");
    QVERIFY(!frame->isVisible());
    QCOMPARE(m_messenger.last().text, QString("Password Invalid. Can not login"));
    QCOMPARE(focusName(), QString("Text3"));
    typeInto(s, "Text3", "Qorvo");
    pressEnter(s, "Text3");
    QVERIFY(frame->isVisible());
}

void TestAdminScreens::dataClearLinkedBoxesAndRun()
{
    sql("INSERT INTO Supplier (SID, SName) VALUES (1, 'S')");
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'G')");
    auto *s = open<DataClearScreen>();
    typeInto(s, "Text3", "Qorvo");
    pressEnter(s, "Text3");

    // Ticking suppliers (Check1) also ticks its linked Check6 and the stock box Check2.
    click(s, "Check1");
    QVERIFY(ticked(s, "Check6"));
    QVERIFY(ticked(s, "Check2"));
    click(s, "Check3"); // with suppliers ticked, the stock box keeps its state
    QVERIFY(ticked(s, "Check2"));
    // Unticking suppliers clears Check6 too.
    click(s, "Check1");
    QVERIFY(!ticked(s, "Check6"));
    QVERIFY(ticked(s, "Check2")); // godowns ticked: stock stays
    // Check4 ticks its linked Check7.
    click(s, "Check4");
    QVERIFY(ticked(s, "Check7"));

    // No stops before anything is emptied.
    m_messenger.answer(false);
    // The confirmation defaults to No, and No leaves every table as it was.
    click(s, "Command1");
    QVERIFY(!m_messenger.last().defaultYes);
    QCOMPARE(CountRows("Godown", "1=1"), 1);

    m_messenger.answer(true);
    click(s, "Command1");
    QCOMPARE(m_messenger.last().icon, Messenger::Icon::Information);
    // Only ticked tables are emptied: godowns are, suppliers are not.
    QCOMPARE(CountRows("Godown", "1=1"), 0);
    QCOMPARE(CountRows("Supplier", "1=1"), 1); // unticked again before the run
    QVERIFY(ticked(s, "Check3")); // ticks survive a run
}

void TestAdminScreens::dataClearNeedsSaveRight()
{
    // Delete alone is not enough; without Save on section 1 the run button is disabled.
    m_ctx.session.rights.set(1, Right::Save, false);
    m_ctx.session.rights.set(1, Right::Delete, true);
    auto *s = open<DataClearScreen>();
    QVERIFY(!child<QPushButton>(s, "Command1")->isEnabled());
}

void TestAdminScreens::screenshots()
{
    // Pictures are taken only when this environment variable names a folder; otherwise the slot is
    // skipped.
    const QString folder = qEnvironmentVariable("KESTA_SHOTS");
    if (folder.isEmpty())
        QSKIP("set KESTA_SHOTS to a folder to keep pictures of the screens");
    QDir().mkpath(folder);
    UserAdmin::save("", "Admin", "a");
    UserAdmin::save("", QString::fromUtf8("کلرک"), "b");
    // User 1 gets all four rights on rights[0] and two on rights[3], so the rights tab shows
    // ticked and unticked boxes.
    UserAdmin::Rights rights{};
    rights[0] = {true, true, true, true};
    rights[3] = {true, false, true, false};
    UserAdmin::saveRights(1, rights);

    // Each later open() deletes this screen, so it is grabbed before the next one opens.
    auto *admin = open<AdminScreen>();
    admin->resize(1100, 680);
    typeInto(admin, "Text1", "Qorvo");
    pressEnter(admin, "Text1");
    QVERIFY(settled(admin));
    QVERIFY(admin->grab().save(folder + "/admin-users.png"));
    child<QTabWidget>(admin, "SST")->setCurrentIndex(2);
    QVERIFY(settled(admin));
    QVERIFY(admin->grab().save(folder + "/admin-rights.png"));

    // Info rows 1 to 3 are filled so every field of the info screen shows text.
    sql("UPDATE Info SET Vallu=? WHERE Nbr=1", {QString::fromUtf8("پولر کولڈ سٹور")});
    sql("UPDATE Info SET Vallu=? WHERE Nbr=2", {QString::fromUtf8("ملتان روڈ، لاہور")});
    sql("UPDATE Info SET Vallu='0300-1234567' WHERE Nbr=3");
    auto *info = open<InfoScreen>();
    info->resize(1100, 600);
    QVERIFY(settled(info));
    QVERIFY(info->grab().save(folder + "/info.png"));

    auto *clear = open<DataClearScreen>();
    typeInto(clear, "Text3", "Qorvo");
    pressEnter(clear, "Text3");
    QVERIFY(settled(clear));
    QVERIFY(clear->grab().save(folder + "/dataclear.png"));

    // The change-password screen shows the session login in its label.
    m_ctx.session.login = "Admin";
    auto *pw = open<ChangePasswordScreen>();
    pw->adjustSize();
    QVERIFY(pw->grab().save(folder + "/changepw.png"));

    auto *setting = open<DataSettingScreen>();
    QVERIFY(setting->grab().save(folder + "/datasetting.png"));
}

QTEST_MAIN(TestAdminScreens)
#include "tst_adminscreens.moc"
