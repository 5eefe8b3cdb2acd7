#pragma once

#include "stock/screens/stockheader.h"
#include "stock/stockdocument.h"

#include <QDate>
#include <QWidget>

#include <functional>

struct AppContext;
struct ReopenedDocument;
class FlexGrid;
class QFocusEvent;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// How one stock entry screen differs from the other around its lines.
struct StockEntryLook
{
    QString formName;
    QString caption;
    QString frameName;
    QString title;
    int form;                    // rights form
    int loc;                     // StockDocument::kLoading or kUnloading
    StockHeaderLook header;
    QString viewerName;
    QString viewerCaption;
    bool printBeforeClear;       // order of the buttons
    int (*nextLineNo)();         // of the working table
};

// What the stock-in and stock-issue screens share: the header, the lines grid
// with its picker, the buttons, the document's state, reopening a saved
// document and the steps every document takes (clear, close, print, the
// contractor's balance). The kind's screen adds its entry row and its rules.
class StockEntryScreen : public QWidget
{
    Q_OBJECT
public:
    // Empties the working table and the boxes and starts the next document.
    virtual void ClearAll() = 0;
    // Reopens saved document no into the working table. Asks first when
    // unsaved lines would be lost; false when the user keeps them.
    bool reopen(int no);

    // How the viewer button opens the viewer afresh, and the ledger button the
    // supplier ledger; a button without its opener stays disabled.
    void setViewerOpener(std::function<void()> open);
    void setLedgerOpener(std::function<void()> open);

    bool isLineEdit() const { return m_lineEdit; }
    // The number the document has or will have.
    int documentNo() const { return m_currentNo; }
    // Asks the screen's Close question when typed lines are unsaved; true
    // when the screen may go.
    Q_INVOKABLE bool mayClose();

protected:
    StockEntryScreen(AppContext &ctx, const StockEntryLook &look, QWidget *parent);

    // The frame the screen is built in; its layout is a QVBoxLayout.
    QWidget *mainFrame() const { return m_main; }
    void addHeader();
    // A row of fields under their captions, each as wide as its twips.
    void addEntryRow(const QList<ScreenKit::Column> &captions, const QList<QWidget *> &fields,
                     const QList<int> &twips);
    void addLines(const QList<int> &twips, const QList<int> &dateColumns);
    // The button bar; the kind may add to its end.
    QHBoxLayout *addButtons();

    // The part of ClearAll both kinds share: line 1, today's date, no
    // balance, a clean new document numbered nextNo.
    void startDocument(int nextNo);
    void setKey(const QString &key);
    // Marks the entry row as showing a written line (on) or a new one.
    void setLineEdit(bool on);
    // Shows doc in the header and takes its date.
    void showReopened(const ReopenedDocument &doc, int no);
    void refreshContractor();
    // What the save reads from the header.
    void fillDocument(DocumentToSave *doc) const;
    // Shows refusal when a rule refused; true when it passed.
    bool passes(const Refusal &refusal);
    // The line of grid row row back in the entry row for change.
    void loadLine(int row);
    // After the posting: shows refusal when it saved nothing (no 0), else
    // takes number no as the saved document's. True when saved.
    bool savedAs(int no, const Refusal &refusal);
    // After a line was written or deleted: the next line number in the row.
    void showNextLineNo();
    bool unsaved() const { return m_state == DocumentState::Unsaved; }

    // Copies document no into the working table and shows it; false when
    // there is none.
    virtual bool reopenLines(int no) = 0;
    virtual void refillLines() = 0;
    virtual void refreshTotals() = 0;
    // Shows the written line of lot key in the entry row, the focus where
    // a change starts; false when there is no such line.
    virtual bool showWrittenLine(const QString &key) = 0;
    virtual void deleteSelectedLine() = 0;
    virtual void save() = 0;
    virtual void afterClear() {}
    virtual bool selectsOnFocus(QLineEdit *) const { return true; }
    virtual void focusLeft(QObject *watched, QFocusEvent *event);
    virtual void pickerEnter();
    virtual void pickerEscape();
    // A key in an entry field; true when the screen took it.
    virtual bool fieldKey(QWidget *field, QKeyEvent *ke) = 0;

    // The supplier look-up of the supplier box; true when the picker offers
    // several. A read-only supplier box (lines written) looks nothing up.
    bool lookUpSupplier();
    void takePickedSupplier();

    bool eventFilter(QObject *watched, QEvent *event) override;

    AppContext &m_ctx;
    const StockEntryLook m_look;
    DocumentState m_state = DocumentState::Clean;
    bool m_lineEdit = false;
    bool m_existing = false;
    int m_nextLineNo = 1;
    int m_currentNo = 0;
    QDate m_date;                        // shown in Label5
    QString m_key;                       // shown in Label7
    bool m_printHeading = true;

    StockHeader *m_header = nullptr;
    FlexGrid *m_picker = nullptr;        // MSS
    QLineEdit *m_lineNo = nullptr;       // Text2
    QWidget *m_firstLineBox = nullptr;   // where a reopened document and a picked supplier go
    QList<QLineEdit *> m_lineBoxes;      // coloured while a written line is shown
    FlexGrid *m_lines = nullptr;         // MSM
    QPushButton *m_save = nullptr;       // Command111
    QPushButton *m_clear = nullptr;      // Command444
    QPushButton *m_print = nullptr;      // Command333
    QPushButton *m_viewer = nullptr;
    QPushButton *m_close = nullptr;      // Command555

private:
    void applyRights();
    void printDocument();
    void printStatement();
    void clearClicked();
    void closeClicked();

    QWidget *m_main = nullptr;
    std::function<void()> m_openViewer;
    std::function<void()> m_openLedger;
};
