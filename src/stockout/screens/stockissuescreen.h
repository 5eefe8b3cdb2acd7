#pragma once

#include "stockout/stockissuechecks.h"
#include "ui/supplierpicker.h"

#include <QDate>
#include <QWidget>

#include <functional>

struct AppContext;
struct StockIssueLine;
class FlexGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// frmStockIssue: composes a stock issue lot by lot in the working table,
// charges each line its storage rent, posts the issue, prints it, and takes a
// saved issue back for correction.
class StockIssueScreen : public QWidget
{
    Q_OBJECT
public:
    enum class PickerMode { Supplier, Lot };

    explicit StockIssueScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Empties the working table and the boxes and starts the next issue.
    void ClearAll();
    // Reopens saved issue issNo with its lines as stored. Asks first when
    // unsaved lines would be lost; false when the user keeps them.
    bool EditStockIssue(int issNo);

    // How the viewer button opens the viewer afresh, and the ledger button the
    // supplier ledger; a button without its opener stays disabled.
    void setViewerOpener(std::function<void()> open);
    void setLedgerOpener(std::function<void()> open);

    IssueState issueState() const { return m_state; }
    int currentIssNo() const { return m_currentIssNo; }
    bool isExistingIssue() const { return m_existing; }
    bool isLineEdit() const { return m_lineEdit; }
    // Asks the screen's Close question when typed lines are unsaved; true
    // when the screen may go.
    Q_INVOKABLE bool mayClose();
    PickerMode pickerMode() const { return m_pickerMode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *parent);
    void buildEntryRow(QWidget *parent);
    void buildFooter(QWidget *parent);
    void applyRights();

    bool lineKey(QWidget *field, int key);
    void lookUpSupplier();
    void takePickedSupplier();
    SupplierPicker::SupplierBoxes supplierBoxes() const;
    void openLotPicker();
    void takePickedLot();
    void pickerEnter();
    void pickerEscape();
    void computeRent();
    void dateOutLeft();
    void rateEntered();
    void writeLine();
    void loadLine(int row);
    void deleteSelectedLine();
    void setLineEdit(bool on);
    void refillLines();
    void refreshContractor();
    void refreshUnloading();

    void save();
    void printIssue();
    void printStatement();
    void clearClicked();
    void closeClicked();

    StockIssueLine entryLine() const;
    void setDocumentKey(const QString &key);
    void showLine(const StockIssueLine &line);
    int ownIssue() const;

    AppContext &m_ctx;
    IssueState m_state = IssueState::Clean;
    PickerMode m_pickerMode = PickerMode::Supplier;
    bool m_lineEdit = false;
    bool m_existing = false;
    bool m_filling = false;   // boxes being filled by the screen: no rent yet
    int m_nextLineNo = 1;
    int m_currentIssNo = 0;
    QDate m_issueDate;                   // shown in Label5
    QString m_documentKeyValue;          // rent entry key, shown in Label7
    bool m_printHeading = true;
    std::function<void()> m_openViewer;
    std::function<void()> m_openLedger;

    QLineEdit *m_supplier = nullptr;        // Text1
    QLabel *m_supplierName = nullptr;       // Label2
    QLabel *m_supplierAddress = nullptr;    // Label3
    QComboBox *m_contractor = nullptr;      // Combo4
    QLabel *m_issNo = nullptr;              // Label4
    QLabel *m_issDate = nullptr;            // Label5
    QLabel *m_balanceCaption = nullptr;     // Label1(5)
    QLabel *m_supplierBalance = nullptr;    // Label6
    QLabel *m_documentKey = nullptr;        // Label7
    QLabel *m_issueTotal = nullptr;         // Label8
    QLabel *m_unloading = nullptr;          // Label9
    QLabel *m_contractorBalance = nullptr;  // Label10
    QLabel *m_contractorTotal = nullptr;    // Label11
    QPushButton *m_ledger = nullptr;        // Command777
    QPushButton *m_statement = nullptr;     // WanButton1
    FlexGrid *m_picker = nullptr;           // MSS

    QLineEdit *m_lineNo = nullptr;          // Text2
    QLineEdit *m_lot = nullptr;             // Text3
    QDateEdit *m_dateIn = nullptr;          // DTP
    QLineEdit *m_pack = nullptr;            // Text4
    QLineEdit *m_size = nullptr;            // Text5
    QLineEdit *m_marka = nullptr;           // Text6
    QLineEdit *m_days = nullptr;            // Text7
    QLineEdit *m_extension = nullptr;       // Text9
    QLineEdit *m_lotBalance = nullptr;      // Text10
    QDateEdit *m_dateOut = nullptr;         // DTC
    QLineEdit *m_totalDays = nullptr;       // Text11
    QLineEdit *m_rate = nullptr;            // Text8
    QLineEdit *m_qty = nullptr;             // Text12
    QLineEdit *m_lineTotal = nullptr;       // Text13
    FlexGrid *m_lines = nullptr;            // MSM

    QPushButton *m_save = nullptr;          // Command111
    QPushButton *m_print = nullptr;         // Command333
    QPushButton *m_clear = nullptr;         // Command444
    QPushButton *m_viewer = nullptr;        // WanButton2
    QPushButton *m_close = nullptr;         // Command555
};
