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

    // Empties the working table and the boxes and starts the next invoice.
    void ClearAll() override;
    // Reopens saved invoice invNo with its line numbers and lot keys. Asks
    // first when unsaved lines would be lost; false when the user keeps them.
    bool EditStockIn(int invNo) { return reopen(invNo); }

    InvoiceState invoiceState() const { return m_state; }
    int currentInvNo() const { return m_currentNo; }
    bool isExistingInvoice() const { return m_existing; }

private:
    void buildEntryRow();
    void loadLists();

    bool reopenLines(int no) override;
    void refillLines() override;
    void refreshTotals() override;
    void loadLine(int row) override;
    void deleteSelectedLine() override;
    void save() override;
    bool fieldKey(QWidget *field, QKeyEvent *ke) override;

    void enterPressed(QWidget *field);
    void stepBack(QWidget *field);
    void applyPackingDefaults(bool overwrite);
    void addOrChangeLine();
    StockInLine entryLine() const;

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
