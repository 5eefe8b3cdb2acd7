#pragma once

#include "stock/screens/stockform.h"
#include "stock/stockdocument.h"
#include "store/editlog.h"

#include <QWidget>

#include <functional>

struct AppContext;
class DocumentStepper;
class FlexGrid;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class StockEntryScreen;

// How one stock viewer differs from the other.
struct StockViewLook
{
    QString formName;
    QString caption;
    QString frameName;
    QString title;
    int loc;                     // StockDocument::kLoading or kUnloading
    QString numberCaption;
    QString contractorName;      // objectName of the contractor line
    QString editCaption;         // WanButton6
    QString toEntryCaption;      // WanButton1
    bool editFirst;              // order of the two entry buttons
    QString historyKind;         // EditLog::Kind
    QString historyTitle;        // %1: the number
    QString historyTip;
    StockForm::ButtonMaker button;
};

// What the stock-in and stock-issue viewers share: one saved document at a
// time, read-only, stepped through by number, printed, and handed to the
// entry screen for correction.
class StockViewScreen : public QWidget
{
    Q_OBJECT
public:
    // Starts afresh on the highest number, as on opening; a database error
    // is shown, not thrown.
    void showLatest();
    // Opens (or brings to the front) the entry screen and returns it; the
    // entry buttons stay disabled without it.
    void setEntryOpener(std::function<StockEntryScreen *()> open);

protected:
    StockViewScreen(AppContext &ctx, const StockViewLook &look, QWidget *parent);

    // Builds the screen; header gets the kind's extra header widgets, bar
    // its extra bar widgets. Call once from the kind's constructor.
    void build(const QStringList &lineCaptions, const QList<int> &captionTwips, const QList<int> &gridTwips,
               const QList<int> &dateColumns);

    void ClearAll();
    // Shows document no; a number without a document shows an empty one.
    void showDocument(int no);
    int current() const;

    virtual void addToHeader(QGridLayout *grid, QWidget *header) = 0;
    virtual void addToBar(QHBoxLayout *bar) = 0;
    virtual QString viewerGridSql() const = 0;
    virtual int lastNo() const = 0;
    virtual void applyRights();
    virtual void numberEntered() = 0;
    // The kind's part of showing document no (log.found) or none.
    virtual void showRest(const DocumentLog &log, int no) = 0;
    virtual ReportRequest printRequest() const = 0;

    AppContext &m_ctx;
    const StockViewLook m_look;
    bool m_printHeading = true;

    DocumentStepper *m_stepper = nullptr;
    QLineEdit *m_number = nullptr;        // Text2
    QPushButton *m_previous = nullptr;    // Command7
    QPushButton *m_next = nullptr;        // Command8
    QLineEdit *m_supplier = nullptr;      // Text1
    QLabel *m_supplierName = nullptr;     // Label2
    QLabel *m_supplierAddress = nullptr;  // Label3
    QLabel *m_contractor = nullptr;
    QLabel *m_date = nullptr;             // Label5
    FlexGrid *m_lines = nullptr;          // MSM
    QPushButton *m_print = nullptr;       // Command333
    QPushButton *m_toEntry = nullptr;     // WanButton1
    QPushButton *m_edit = nullptr;        // WanButton6
    QPushButton *m_history = nullptr;     // cmdHistory
    QPushButton *m_close = nullptr;       // Command555

private:
    void openEntry(bool reopen);

    QWidget *m_main = nullptr;
    std::function<StockEntryScreen *()> m_openEntry;
};
