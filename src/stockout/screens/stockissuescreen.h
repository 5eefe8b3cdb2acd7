#pragma once

#include "stock/screens/stockentryscreen.h"
#include "stockout/stockissuechecks.h"

struct StockIssueLine;
class QDateEdit;

// frmStockIssue: composes a stock issue lot by lot in the working table,
// charges each line its storage rent, posts the issue, prints it, and takes a
// saved issue back for correction.
class StockIssueScreen : public StockEntryScreen
{
    Q_OBJECT
public:
    enum class PickerMode { Supplier, Lot };

    explicit StockIssueScreen(AppContext &ctx, QWidget *parent = nullptr);

    // What the picker offers now.
    PickerMode pickerMode() const { return m_pickerMode; }
    IssueState issueState() const { return m_state; }
    int currentIssNo() const { return m_currentNo; }
    bool isExistingIssue() const { return m_existing; }

    void ClearAll() override;
    // The issue comes back with its lines, rents included, as stored.
    bool EditStockIssue(int issNo) { return reopen(issNo); }

private:
    void buildEntryRow();
    void buildFooter();

    // What the keys and the focus do in this screen's boxes and picker.
    bool fieldKey(QWidget *field, QKeyEvent *ke) override;
    bool selectsOnFocus(QLineEdit *box) const override;
    void focusLeft(QObject *watched, QFocusEvent *event) override;
    void pickerEnter() override;
    void pickerEscape() override;

    // The issue's lines, its totals and its save.
    bool reopenLines(int no) override;
    void refillLines() override;
    void refreshTotals() override;
    bool showWrittenLine(const QString &key) override;
    void deleteSelectedLine() override;
    void save() override;
    void afterClear() override;

    bool lineKey(QWidget *field, int key);
    void openLotPicker();
    void takePickedLot();
    void computeRent();
    void dateOutLeft();
    void rateEntered();
    void writeLine();

    StockIssueLine entryLine() const;
    void showLine(const StockIssueLine &line);
    int ownIssue() const;

    PickerMode m_pickerMode = PickerMode::Supplier;
    bool m_filling = false;   // boxes being filled by the screen: no rent yet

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
    QLabel *m_issueTotal = nullptr;         // Label8
};
