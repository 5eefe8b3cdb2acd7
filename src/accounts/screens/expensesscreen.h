#pragma once

#include "accounts/expenses.h"

#include <QWidget>

#include <functional>

struct AppContext;
class ExpensesHeadModel;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// frmExpenses: the daily expenses under their heads (entry with the month's
// list, search with report) and the list of heads, edited in place.
class ExpensesScreen : public QWidget
{
    Q_OBJECT
public:
    enum Page { EntryPage = 0, SearchPage, HeadsPage };

    explicit ExpensesScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Empties the boxes, shows the next expense number, re-reads the heading
    // flag and re-applies the session's rights.
    void ClearAll();
    void setPage(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEntryPage();
    QWidget *buildSearchPage();
    QWidget *buildHeadsPage();
    QPushButton *closeButton(const QString &name, QWidget *parent);

    void fillHeadLists();
    void GRD(const QDate &start);
    void save();
    void remove();
    void loadExpense(int row);
    Expenses::Search search() const;
    void showList();
    void print();
    void deleteHead();

    AppContext &m_ctx;
    bool m_printHeading = false;
    bool m_canEdit = false;
    bool m_canDeleteHead = false;

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_number = nullptr;      // Text1
    QDateEdit *m_date = nullptr;        // DTP
    QComboBox *m_head = nullptr;        // Combo3
    QPlainTextEdit *m_details = nullptr; // Text4
    QLineEdit *m_amount = nullptr;      // Text5
    QPushButton *m_save = nullptr;      // Command1
    QPushButton *m_edit = nullptr;      // Command5
    QPushButton *m_delete = nullptr;    // Command3
    QPushButton *m_clear = nullptr;     // Command2
    QDateEdit *m_start = nullptr;       // DTS
    FlexGrid *m_list = nullptr;         // AsGrd
    QLabel *m_total = nullptr;          // Label3

    QCheckBox *m_byDate = nullptr;      // Check1
    QDateEdit *m_from = nullptr;        // DT1
    QDateEdit *m_to = nullptr;          // DT2
    QLabel *m_fromCaption = nullptr;
    QLabel *m_toCaption = nullptr;
    QCheckBox *m_byHead = nullptr;      // Check2
    QComboBox *m_searchHead = nullptr;  // Combo1
    QPushButton *m_show = nullptr;      // Command6
    QPushButton *m_report = nullptr;    // Command7
    FlexGrid *m_found = nullptr;        // MSS
    QLabel *m_foundTotal = nullptr;     // Label4

    QTableView *m_heads = nullptr;      // DGEx
    ExpensesHeadModel *m_headModel = nullptr;
};
