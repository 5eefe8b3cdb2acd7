#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class DocumentStepper;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class StockInScreen;

// frmStockInVw: shows one saved stock-in invoice at a time, read-only, steps
// through them by number and hands one to the entry screen for correction.
class StockInViewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StockInViewScreen(AppContext &ctx, QWidget *parent = nullptr);

    void ClearAll();
    // Shows invoice invNo; a number without an invoice shows an empty one.
    void showInvoice(int invNo);
    // Starts afresh on the highest invoice number, as on opening; a database
    // error is shown, not thrown.
    void showLatest();

    // Opens (or brings to the front) the entry screen and returns it; the
    // entry buttons stay disabled without it.
    void setEntryOpener(std::function<StockInScreen *()> open);
    // Opens the supplier ledger; the ledger button stays disabled without it.
    void setLedgerOpener(std::function<void()> open);

    int currentInvNo() const;

private:
    void applyRights();
    void numberEntered();
    void printInvoice();
    void printStatement();
    void openEntry(bool reopenInvoice);

    AppContext &m_ctx;
    bool m_printHeading = true;
    std::function<StockInScreen *()> m_openEntry;
    std::function<void()> m_openLedger;

    DocumentStepper *m_stepper = nullptr;
    QLineEdit *m_number = nullptr;        // Text2
    QPushButton *m_previous = nullptr;    // Command7
    QPushButton *m_next = nullptr;        // Command8
    QLineEdit *m_supplier = nullptr;      // Text1
    QLabel *m_supplierName = nullptr;     // Label2
    QLabel *m_supplierAddress = nullptr;  // Label3
    QLabel *m_contractor = nullptr;       // Label1(9)
    QLabel *m_date = nullptr;             // Label5
    QPushButton *m_ledger = nullptr;      // Command777
    QPushButton *m_statement = nullptr;   // WanButton2
    FlexGrid *m_lines = nullptr;          // MSM
    QPushButton *m_print = nullptr;       // Command333
    QPushButton *m_close = nullptr;       // Command555
    QPushButton *m_toEntry = nullptr;     // WanButton1
    QPushButton *m_edit = nullptr;        // WanButton6
    QPushButton *m_history = nullptr;     // cmdHistory
};
