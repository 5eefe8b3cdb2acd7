#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class DocumentStepper;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class StockIssueScreen;

// frmStockIssueVw: shows one saved stock issue at a time, read-only, steps
// through them by number and hands one to the entry screen for correction.
class StockIssueViewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StockIssueViewScreen(AppContext &ctx, QWidget *parent = nullptr);

    void ClearAll();
    // Shows issue issNo; a number without an issue shows an empty one.
    void showIssue(int issNo);
    // Starts afresh on the highest issue number.
    void showLatest();

    // Opens (or brings to the front) the entry screen and returns it; the
    // entry buttons stay disabled without it.
    void setEntryOpener(std::function<StockIssueScreen *()> open);

    int currentIssNo() const;

private:
    void numberEntered();
    void printIssue();
    void openEntry(bool reopenIssue);

    AppContext &m_ctx;
    bool m_printHeading = true;
    std::function<StockIssueScreen *()> m_openEntry;

    DocumentStepper *m_stepper = nullptr;
    QLineEdit *m_number = nullptr;        // Text2
    QPushButton *m_previous = nullptr;    // Command7
    QPushButton *m_next = nullptr;        // Command8
    QLineEdit *m_supplier = nullptr;      // Text1
    QLabel *m_supplierName = nullptr;     // Label2
    QLabel *m_supplierAddress = nullptr;  // Label3
    QLabel *m_contractor = nullptr;       // Label1(5)
    QLabel *m_date = nullptr;             // Label5
    FlexGrid *m_lines = nullptr;          // MSM
    QLabel *m_total = nullptr;            // Label8
    QPushButton *m_print = nullptr;       // Command333
    QPushButton *m_edit = nullptr;        // WanButton6
    QPushButton *m_toEntry = nullptr;     // WanButton1
    QPushButton *m_history = nullptr;     // cmdHistory
    QPushButton *m_close = nullptr;       // Command555
};
