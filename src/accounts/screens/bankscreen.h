#pragma once

#include "accounts/bankbook.h"
#include "accounts/bankstatement.h"
#include "ui/xlsxexport.h"

#include <QWidget>

#include <functional>

struct AppContext;
class FlexGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

// Pieces the bank and expenses screens share. Their captions are mostly
// English with Urdu between: Latin text takes a Latin face and Urdu falls
// back to Nastaliq, while every box and row keeps room for Nastaliq ink.
namespace AccountsForm {
QFont screenFont();
int rowHeight();
// Urdu texts get the Nastaliq face itself, so their widgets size for it.
QLabel *caption(const QString &text, QWidget *parent);
QLabel *valueLabel(const QString &name, QWidget *parent);
QLineEdit *lineBox(const QString &name, QWidget *parent);
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
void fitUrdu(QWidget *w, const QString &text);
// A date picker showing dd-MMM-yyyy, read left to right.
QDateEdit *datePicker(const QString &name, QWidget *parent);
// Several lines of Urdu, right-aligned.
QPlainTextEdit *urduTextBox(const QString &name, QWidget *parent);
// The text grid look: rows tall enough for Nastaliq.
void setupGrid(FlexGrid *grid);
void setColWidths(FlexGrid *grid, const QList<int> &twips);
// A picture strip across the top of a screen with its title below.
QWidget *banner(const QString &name, const QString &icon, QWidget *parent);
} // namespace AccountsForm

// frmBank: the bank accounts, the deposits and withdrawals of each with its
// running balance, and an account's statement with its spreadsheet export.
class BankScreen : public QWidget
{
    Q_OBJECT
public:
    enum Page { AccountsPage = 0, DepositPage, WithdrawalPage, StatementPage };

    explicit BankScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Empties the boxes, shows the next account and entry numbers, puts
    // today in the entry dates and re-reads the heading flag.
    void ClearAll();
    void setPage(int page);

    // Where exported workbooks go and how they are shown; by default the
    // temporary folder and the desktop's spreadsheet program.
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    void setWorkbookOpener(WorkbookOpener open) { m_openWorkbook = std::move(open); }
    QString lastExport() const { return m_lastExport; }

    int selectedBankId() const { return m_selectedBankId; }

private:
    struct EntryPage
    {
        BankBook::Kind kind;
        QComboBox *bank = nullptr;
        QLineEdit *number = nullptr;
        QDateEdit *date = nullptr;
        QPlainTextEdit *detail = nullptr;
        QLineEdit *amount = nullptr;
        FlexGrid *grid = nullptr;
        QLabel *banner = nullptr;
        QLabel *balance = nullptr;
        BankBook::StoredEntry loaded; // the entry under number when shown
    };

    QWidget *buildAccountsPage();
    QWidget *buildEntryPage(EntryPage &page, const QStringList &names, const QStringList &captions);
    QWidget *buildStatementPage();
    void applyRights();

    void pageChanged(int page);
    void ShowBankList();
    void BankLdg(int bankId);
    void chooseBank(EntryPage &page);
    void saveAccount();
    void deleteAccount();
    void loadAccount(int row);
    void printAccounts();
    void saveEntry(EntryPage &page);
    void deleteEntry(EntryPage &page);
    void loadEntry(EntryPage &page, int row);
    void showStatement();
    void printStatement();
    void exportStatement();
    BankStatement::Criteria criteria() const;

    AppContext &m_ctx;
    int m_selectedBankId = 0;
    bool m_printHeading = false;
    bool m_canEdit = false;
    QString m_exportFolder;
    WorkbookOpener m_openWorkbook;
    QString m_lastExport;

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_code = nullptr;    // Text1
    QLineEdit *m_name = nullptr;    // Text2
    QLineEdit *m_accNo = nullptr;   // Text3
    QLineEdit *m_title = nullptr;   // Text11
    QLineEdit *m_contact = nullptr; // Text4
    FlexGrid *m_accounts = nullptr; // GRDS
    EntryPage m_deposit{BankBook::Kind::Deposit};
    EntryPage m_withdrawal{BankBook::Kind::Withdrawal};

    QComboBox *m_statementBank = nullptr; // Combo3
    QDateEdit *m_from = nullptr;          // DT1
    QDateEdit *m_to = nullptr;            // DT2
    QRadioButton *m_all = nullptr;        // Option1
    QRadioButton *m_deposits = nullptr;   // Option2
    QRadioButton *m_withdrawals = nullptr; // Option3
    QProgressBar *m_progress = nullptr;   // PG
    FlexGrid *m_statement = nullptr;      // MSR
};
