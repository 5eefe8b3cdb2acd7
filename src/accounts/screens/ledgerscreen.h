#pragma once

#include "accounts/ledgerbook.h"

#include <QList>
#include <QWidget>

struct AppContext;
class FlexGrid;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What one account ledger screen says and shows.
struct LedgerScreenText
{
    QString formName;
    QString caption;
    QString banner;
    QString accountCaption;  // caption of Text1
    QString changeCaption;   // Command6
    QString deleteQuestion;  // Command5
    QList<int> gridTwips;    // MSM, column 0 on; the last three columns hold origin, key, account
    QList<Qt::Alignment> gridAlignment;
    int dateColumn;
};

// The screen both account ledgers share: an account looked up by number or
// name, its ledger grid, and one hand-typed entry written, changed or deleted
// at a time. The kind-specific screen adds its amount boxes and their checks.
class LedgerScreen : public QWidget
{
    Q_OBJECT
public:
    // Empties the boxes, makes a new entry key, shows an empty ledger and
    // applies the rights.
    void ClearAll();

    const LedgerBook &book() const { return m_book; }

    // Shows the ledger of the account with that number, as if it was typed
    // and found; an unknown number changes nothing.
    Q_INVOKABLE void showParty(int id);
    QString entryKey() const;

protected:
    LedgerScreen(AppContext &ctx, LedgerBook::Kind kind, const LedgerScreenText &text,
                 QWidget *parent);

    // One amount box of the kind, with its caption and keystroke filter.
    struct AmountRow
    {
        QString caption;
        QLineEdit *box;
        int (*filter)(int);
    };
    // Builds the screen with the kind's amount rows between the balance
    // before and the description, then clears it. Call once from the
    // constructor of the kind's screen.
    void build(const QList<AmountRow> &amountRows);

    // The box the focus goes to after a lookup.
    virtual QLineEdit *firstAmountBox() const = 0;
    // Empties (or zeroes) every text box.
    virtual void clearBoxes() = 0;
    virtual double closingBalance() const = 0;
    virtual Refusal checkEntry() const = 0;
    // Amounts of the entry as typed.
    virtual void fillAmounts(LedgerInput &in) const = 0;
    virtual void showAmounts(const LedgerEntry &e) = 0;

    // Locked or typed box for amounts: numbers read left to right.
    QLineEdit *amountBox(const QString &name);
    void recomputeClosing();

    AppContext &m_ctx;
    QLineEdit *m_account = nullptr;  // Text1
    QLabel *m_name = nullptr;        // Label2
    QLabel *m_address = nullptr;     // Label3
    QLineEdit *m_before = nullptr;   // Text2
    QLineEdit *m_details = nullptr;  // Text6
    QLineEdit *m_after = nullptr;    // Text5
    QPushButton *m_save = nullptr;   // Command1

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtons(QWidget *parent);

    void lookUp();
    void takePicked();
    // Shows the account: its balance synchronised, its ledger, the balances
    // around the entry on screen.
    void showAccount(int id);
    // Header and ledger of the account with that number.
    void takeAccount(const LedgerParty &p);
    void refillLedger();
    void fitHeadings();
    void applyRights();
    void selectionMoved();
    // The selected ledger row, 0 when none.
    int selectedRow() const;
    bool selectedIsPosted() const;

    void save();
    void change();
    void remove();
    void print();

    LedgerBook m_book;
    // The entry under m_key as stored when the screen took it up.
    LedgerEntry m_loaded;
    LedgerScreenText m_text;
    bool m_printHeading = true;
    bool m_clearing = false;
    // The account whose ledger the grid shows; none is -999, an empty ledger.
    int m_shownAccount = -999;

    QFrame *m_main = nullptr;        // FrMn
    QGridLayout *m_panel = nullptr;
    QLabel *m_key = nullptr;         // Label4
    FlexGrid *m_grid = nullptr;      // MSM
    FlexGrid *m_picker = nullptr;    // MSS
    QPushButton *m_clear = nullptr;  // Command2
    QPushButton *m_report = nullptr; // Command3
    QPushButton *m_close = nullptr;  // Command4
    QPushButton *m_delete = nullptr; // Command5
    QPushButton *m_change = nullptr; // Command6
};
