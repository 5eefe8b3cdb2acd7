#pragma once

#include "stockin/stockinchecks.h"
#include "ui/supplierpicker.h"

#include <QDate>
#include <QWidget>

#include <functional>

struct AppContext;
struct StockInLine;
class FlexGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// frmStockIn: writes a stock-in invoice line by line into the working table,
// posts it, prints it, and takes a saved invoice back for correction.
class StockInScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StockInScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Empties the working table and the boxes and starts the next invoice.
    void ClearAll();
    // Reopens saved invoice invNo with its line numbers and lot keys. Asks
    // first when unsaved lines would be lost; false when the user keeps them.
    bool EditStockIn(int invNo);

    // How the viewer button opens the viewer afresh, and the ledger button the
    // supplier ledger; a button without its opener stays disabled.
    void setViewerOpener(std::function<void()> open);
    void setLedgerOpener(std::function<void()> open);

    InvoiceState invoiceState() const { return m_state; }
    int currentInvNo() const { return m_currentInvNo; }
    bool isExistingInvoice() const { return m_existing; }
    bool isLineEdit() const { return m_lineEdit; }
    // Asks the screen's Close question when typed lines are unsaved; true
    // when the screen may go.
    Q_INVOKABLE bool mayClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *parent);
    void buildEntryRow(QWidget *parent);
    void buildButtons(QWidget *parent);
    void loadLists();
    void applyRights();

    void enterPressed(QWidget *field);
    void stepBack(QWidget *field);
    void lookUpSupplier();
    void takePickedSupplier();
    SupplierPicker::SupplierBoxes supplierBoxes() const;
    void applyPackingDefaults(bool overwrite);
    void addOrChangeLine();
    void loadLine(int row);
    void deleteSelectedLine();
    void setLineEdit(bool on);
    void refillLines();
    void refreshContractor();
    void refreshTotals();

    void save();
    void printInvoice();
    void printStatement();
    void clearClicked();
    void closeClicked();

    StockInLine entryLine() const;
    void setLineKey(const QString &key);

    AppContext &m_ctx;
    InvoiceState m_state = InvoiceState::Clean;
    bool m_lineEdit = false;
    bool m_existing = false;
    int m_nextLineNo = 1;
    int m_currentInvNo = 0;
    QDate m_invoiceDate;                 // shown in Label5
    QString m_lineKey;                   // lot key of the entry row, shown in Label7
    bool m_printHeading = true;
    std::function<void()> m_openViewer;
    std::function<void()> m_openLedger;

    QFrame *m_main = nullptr;
    QLineEdit *m_supplier = nullptr;     // Text1
    QLabel *m_supplierName = nullptr;    // Label2
    QLabel *m_supplierAddress = nullptr; // Label3
    QComboBox *m_contractor = nullptr;   // Combo4
    QLabel *m_invNo = nullptr;           // Label4
    QLabel *m_invDate = nullptr;         // Label5
    QLabel *m_supplierBalance = nullptr; // Label6
    QLabel *m_lotKey = nullptr;          // Label7
    QLabel *m_grandTotal = nullptr;      // Label8
    QLabel *m_loading = nullptr;         // Label9
    QLabel *m_contractorBalance = nullptr; // Label10
    QPushButton *m_ledger = nullptr;     // Command777
    QPushButton *m_statement = nullptr;  // WanButton2
    FlexGrid *m_picker = nullptr;        // MSS

    QLineEdit *m_lineNo = nullptr;       // Text2
    QDateEdit *m_dateIn = nullptr;       // DTP
    QLineEdit *m_vehicle = nullptr;      // Text3
    QComboBox *m_company = nullptr;      // Combo1
    QLineEdit *m_marka = nullptr;        // Text4
    QComboBox *m_pack = nullptr;         // Combo2
    QLineEdit *m_size = nullptr;         // Text6
    QLineEdit *m_rate = nullptr;         // Text5
    QLineEdit *m_days = nullptr;         // Text7
    QLineEdit *m_extension = nullptr;    // Text8
    QComboBox *m_godown = nullptr;       // Combo3
    QLineEdit *m_qty = nullptr;          // Text9
    FlexGrid *m_lines = nullptr;         // MSM

    QPushButton *m_save = nullptr;       // Command111
    QPushButton *m_clear = nullptr;      // Command444
    QPushButton *m_print = nullptr;      // Command333
    QPushButton *m_viewer = nullptr;     // WanButton1
    QPushButton *m_close = nullptr;      // Command555
};
