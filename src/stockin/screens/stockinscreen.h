#pragma once

#include "stock/screens/stockentryscreen.h"
#include "stockin/stockinchecks.h"

struct StockInLine;
class QComboBox;
class QDateEdit;

// frmStockIn: writes a stock-in invoice line by line into the working table,
// posts it, prints it, and takes a saved invoice back for correction.
class StockInScreen : public StockEntryScreen
{
    Q_OBJECT
public:
    explicit StockInScreen(AppContext &ctx, QWidget *parent = nullptr);

    void ClearAll() override;
    // The invoice comes back with its line numbers and lot keys.
    bool EditStockIn(int invNo) { return reopen(invNo); }
    int currentInvNo() const { return m_currentNo; }
    InvoiceState invoiceState() const { return m_state; }
    bool isExistingInvoice() const { return m_existing; }

private:
    void buildEntryRow();
    void loadLists();

    // What Enter and the arrows do in the entry row.
    bool fieldKey(QWidget *field, QKeyEvent *ke) override;
    void enterPressed(QWidget *field);
    void stepBack(QWidget *field);
    void applyPackingDefaults(bool overwrite);

    // The entry row's line written, loaded back or deleted, and the invoice
    // reopened, shown and saved.
    StockInLine entryLine() const;
    void addOrChangeLine();
    bool showWrittenLine(const QString &key) override;
    void deleteSelectedLine() override;
    bool reopenLines(int no) override;
    void refillLines() override;
    void refreshTotals() override;
    void save() override;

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
};
