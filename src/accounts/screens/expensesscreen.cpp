/*
 * Records daily expenses against expense heads, searches and prints them, and maintains the list
 * of heads. The screen has three tabs. The entry tab saves, loads and deletes one expense and
 * lists every expense since a chosen start date with its total. The search tab filters by date
 * range and/or head, then shows or prints the result. The heads tab edits heads through
 * ExpensesHeadModel. ClearAll resets the entry form and also reapplies the session's rights. GRD
 * refills the entry list and runs after every save or delete.
 */
#include "accounts/screens/expensesscreen.h"

#include "accounts/accountstexts.h"
#include "accounts/expensesheadmodel.h"
#include "accounts/screens/bankscreen.h"
#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace T = AccountsTexts;

namespace {
// These are column widths for the heads table. They are applied again on every model reset,
// because a reset lays the columns out afresh.
constexpr int kHeadsCodeTwips = 800;
constexpr int kHeadsNameTwips = 9000;

// Gives the first day of the current month. For example, a current date of 17 March 2024 gives 1
// March 2024.
QDate firstOfMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

// Builds a right-aligned total box that starts at "0.00" and is at least 1800 twips wide.
QLabel *totalLabel(const QString &name, QWidget *parent)
{
    QLabel *label = AccountsForm::valueLabel(name, parent);
    label->setText("0.00");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(twipsToPx(1800));
    label->setAutoFillBackground(true);
    ScreenKit::paint(label, "expensesTotal");
    return label;
}

// Returns 0 for any key code it is given. It is installed as the key filter of the search head
// list.
int refuseAll(int)
{
    return 0;
}
} // namespace

ExpensesScreen::ExpensesScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmExpenses");
    setWindowTitle("Expenses Details");
    setWindowState(Qt::WindowMaximized);
    setFont(AccountsForm::screenFont());

    // FrMn stands centred across the window.
    auto *outer = new QHBoxLayout(this);
    // Equal stretches on both sides keep FrMn at its natural width, centred in the maximised
    // window.
    auto *main = new QFrame(this);
    main->setObjectName("FrMn");
    main->setFrameShape(QFrame::NoFrame);
    outer->addStretch();
    outer->addWidget(main, 0);
    outer->addStretch();

    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(4, 0, 4, 4); // every row counts on a 768-pixel screen
    column->addWidget(AccountsForm::banner("Image1", ":/ui/icons/expenses.svg", main));
    auto *title = new QLabel(T::kExpensesTitle, main);
    title->setObjectName("LbSec");
    title->setFont(urduFont(15.75));
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(AccountsForm::rowHeight());
    ScreenKit::paint(title);
    column->addWidget(title);

    m_tabs = new QTabWidget(main);
    m_tabs->setObjectName("SST");
    m_tabs->tabBar()->setFont(urduFont(10));
    // Tabs are indexed in the order they are added. SearchPage and HeadsPage in setCurrentIndex
    // calls depend on this order, so the two must be changed together.
    m_tabs->addTab(buildEntryPage(), T::kExpensesEntryTab);
    m_tabs->addTab(buildSearchPage(), T::kExpensesSearchTab);
    m_tabs->addTab(buildHeadsPage(), T::kExpensesHeadsTab);
    m_tabs->setMinimumWidth(twipsToPx(14500));
    column->addWidget(m_tabs, 1);
    // The head lists are refilled on every tab change, so heads added on the heads tab appear in
    // both lists.
    ScreenKit::on(m_ctx, m_tabs, &QTabWidget::currentChanged, this, [this] { fillHeadLists(); });

    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        // Signals are blocked so the connected dateChanged handler does not fill the list as well.
        // GRD is then called once, explicitly, with the same date.
        m_start->blockSignals(true);
        m_start->setDate(firstOfMonth());
        m_start->blockSignals(false);
        GRD(m_start->date());
        m_date->setDate(QDate::currentDate());
        m_from->setDate(firstOfMonth());
        m_to->setDate(QDate::currentDate());
        fillHeadLists();
        // The heads model exists by this point, because buildHeadsPage ran while the tabs were
        // being built.
        m_headModel->reload();
    });
}

QPushButton *ExpensesScreen::closeButton(const QString &name, QWidget *parent)
{
    QPushButton *close = AccountsForm::button(name, "Close", parent);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return close;
}

QWidget *ExpensesScreen::buildEntryPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *frame = new QGroupBox(page);
    frame->setObjectName("Frame1");
    auto *form = new QGridLayout(frame);
    m_number = AccountsForm::lineBox("Text1", frame);
    // The serial number can't be typed into. It comes from Expenses::nextNumber in ClearAll, or
    // from the row loaded by loadExpense. ClickFocus keeps Tab from landing on it.
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::ClickFocus);
    m_number->setAlignment(Qt::AlignCenter);
    m_date = AccountsForm::datePicker("DTP", frame);
    m_head = new QComboBox(frame);
    m_head->setObjectName("Combo3");
    m_head->setMinimumHeight(AccountsForm::rowHeight());
    m_details = AccountsForm::urduTextBox("Text4", frame);
    m_amount = AccountsForm::lineBox("Text5", frame);
    m_amount->setAlignment(Qt::AlignCenter);
    // The amount box takes the DigitsOnly filter, and its callback moves focus on to the next
    // field.
    KeyFilter::install(m_amount, DigitsOnly, [this] { focusNextFrom(m_amount); });
    const QList<std::pair<QString, QWidget *>> fields = {
        {"SNO.", m_number}, {"Date:", m_date}, {"Exp. Head:", m_head}, {"Details:", m_details}, {"Amount:", m_amount}};
    // Each caption goes in column 0 and its field spans columns 1 to 3, on rows 0 to 4. The
    // buttons then fill rows 5 and 6, and row 7 stretches to hold everything at the top.
    for (int i = 0; i < fields.size(); ++i) {
        form->addWidget(AccountsForm::caption(fields[i].first, frame), i, 0);
        form->addWidget(fields[i].second, i, 1, 1, 3);
    }
    m_save = AccountsForm::button("Command1", "Save", frame);
    m_clear = AccountsForm::button("Command2", "Clear", frame);
    m_edit = AccountsForm::button("Command5", "Edit", frame);
    m_edit->setToolTip("Update the selected record");
    m_delete = AccountsForm::button("Command3", "Delete", frame);
    QPushButton *report = AccountsForm::button("Command8", "Report", frame);
    form->addWidget(m_save, 5, 1);
    form->addWidget(m_clear, 5, 2);
    form->addWidget(m_edit, 5, 3);
    form->addWidget(m_delete, 6, 1);
    form->addWidget(report, 6, 2);
    form->addWidget(closeButton("Command4", frame), 6, 3);
    form->setRowStretch(7, 1);
    frame->setFixedWidth(twipsToPx(5000));
    row->addWidget(frame);

    auto *listColumn = new QVBoxLayout;
    auto *startRow = new QHBoxLayout;
    QLabel *startCaption = AccountsForm::caption("From Date:", page);
    startCaption->setObjectName("Label6");
    m_start = AccountsForm::datePicker("DTS", page);
    startRow->addWidget(startCaption);
    startRow->addWidget(m_start);
    startRow->addStretch();
    listColumn->addLayout(startRow);
    m_list = new FlexGrid(page);
    m_list->setObjectName("AsGrd");
    AccountsForm::setupGrid(m_list);
    listColumn->addWidget(m_list, 1);
    auto *totalRow = new QHBoxLayout;
    auto *hint = new QLabel(T::kDoubleClickHint, page);
    hint->setObjectName("Label5");
    AccountsForm::fitUrdu(hint, hint->text());
    hint->setMinimumWidth(hint->fontMetrics().horizontalAdvance(hint->text()) + 16);
    totalRow->addWidget(hint);
    totalRow->addStretch();
    m_total = totalLabel("Label3", page);
    totalRow->addWidget(m_total);
    listColumn->addLayout(totalRow);
    row->addLayout(listColumn, 1);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    // Edit and double-click both go through loadExpense, which does nothing unless the session may
    // edit.
    connect(m_edit, &QPushButton::clicked, this, [this] { loadExpense(m_list->currentRow()); });
    ScreenKit::on(m_ctx, m_delete, &QPushButton::clicked, this, [this] { remove(); });
    // This Report button only switches to the search tab. Printing happens from the search tab's
    // own Report button.
    connect(report, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(SearchPage); });
    ScreenKit::on(m_ctx, m_start, &QDateEdit::dateChanged, this, [this](const QDate &d) { GRD(d); });
    connect(m_list, &FlexGrid::rowDoubleClicked, this, [this](int r) { loadExpense(r); });
    return page;
}

QWidget *ExpensesScreen::buildSearchPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *frame = new QGroupBox("Criteria", page);
    frame->setObjectName("Frame2");
    auto *form = new QGridLayout(frame);
    m_byDate = new QCheckBox(T::kByDate, frame);
    m_byDate->setObjectName("Check1");
    m_fromCaption = AccountsForm::caption(T::kFrom, frame);
    m_toCaption = AccountsForm::caption(T::kTo, frame);
    m_from = AccountsForm::datePicker("DT1", frame);
    m_to = AccountsForm::datePicker("DT2", frame);
    m_byHead = new QCheckBox(T::kByHead, frame);
    m_byHead->setObjectName("Check2");
    m_searchHead = new QComboBox(frame);
    m_searchHead->setObjectName("Combo1");
    m_searchHead->setMinimumHeight(AccountsForm::rowHeight());
    KeyFilter::install(m_searchHead, refuseAll, [this] { focusNextFrom(m_searchHead); });
    for (QCheckBox *box : {m_byDate, m_byHead})
        AccountsForm::fitUrdu(box, box->text());
    form->addWidget(m_byDate, 0, 0, 1, 2);
    form->addWidget(m_fromCaption, 1, 0);
    form->addWidget(m_from, 1, 1);
    form->addWidget(m_toCaption, 2, 0);
    form->addWidget(m_to, 2, 1);
    form->addWidget(m_byHead, 3, 0, 1, 2);
    form->addWidget(m_searchHead, 4, 0, 1, 2);
    m_show = AccountsForm::button("Command6", "Show List", frame);
    m_report = AccountsForm::button("Command7", "Report", frame);
    form->addWidget(m_show, 5, 0, 1, 2);
    form->addWidget(m_report, 6, 0, 1, 2);
    form->addWidget(closeButton("WanButton1", frame), 7, 0, 1, 2);
    form->setRowStretch(8, 1);
    frame->setFixedWidth(twipsToPx(3800));
    row->addWidget(frame);

    auto *listColumn = new QVBoxLayout;
    m_found = new FlexGrid(page);
    m_found->setObjectName("MSS");
    AccountsForm::setupGrid(m_found);
    listColumn->addWidget(m_found, 1);
    auto *totalRow = new QHBoxLayout;
    totalRow->addStretch();
    m_foundTotal = totalLabel("Label4", page);
    totalRow->addWidget(m_foundTotal);
    listColumn->addLayout(totalRow);
    row->addLayout(listColumn, 1);

    // The date range boxes and their captions are enabled only while "by date" is ticked. The head
    // list is enabled only while "by head" is ticked. Both start disabled to match the unticked
    // boxes.
    const auto dateBoxes = [this](bool on) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_from, m_to, m_fromCaption, m_toCaption})
            w->setEnabled(on);
    };
    dateBoxes(false);
    m_searchHead->setEnabled(false);
    connect(m_byDate, &QCheckBox::toggled, this, dateBoxes);
    connect(m_byHead, &QCheckBox::toggled, m_searchHead, &QWidget::setEnabled);
    ScreenKit::on(m_ctx, m_show, &QPushButton::clicked, this, [this] { showList(); });
    ScreenKit::on(m_ctx, m_report, &QPushButton::clicked, this, [this] { print(); });
    return page;
}

QWidget *ExpensesScreen::buildHeadsPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    m_headModel = new ExpensesHeadModel(this);
    m_heads = new QTableView(page);
    m_heads->setObjectName("DGEx");
    m_heads->setModel(m_headModel);
    m_heads->setLayoutDirection(Qt::RightToLeft);
    m_heads->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_heads->setSelectionMode(QAbstractItemView::SingleSelection);
    m_heads->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_heads->verticalHeader()->setDefaultSectionSize(AccountsForm::rowHeight());
    m_heads->horizontalHeader()->setStretchLastSection(true);
    // The filter lets the Delete key on the table remove the selected head (see eventFilter).
    m_heads->installEventFilter(this);
    column->addWidget(m_heads, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(closeButton("WanButton2", page));
    column->addLayout(closeRow);
    // A reset lays the columns out afresh.
    connect(m_headModel, &QAbstractItemModel::modelReset, this, [this] {
        m_heads->setColumnWidth(0, twipsToPx(kHeadsCodeTwips));
        m_heads->setColumnWidth(1, twipsToPx(kHeadsNameTwips));
    });
    // The model's refusals are shown to the user as critical messages, each with the title and
    // text the model gives.
    connect(m_headModel, &ExpensesHeadModel::refused, this,
            [this](const QString &title, const QString &text) { m_ctx.messenger->critical(title, text); });
    return page;
}

void ExpensesScreen::setPage(int page)
{
    m_tabs->setCurrentIndex(page);
}

void ExpensesScreen::ClearAll()
{
    // The number is cleared and then refilled with the next free number. This puts the form in the
    // state for a new record.
    for (QLineEdit *box : {m_number, m_amount})
        box->clear();
    m_details->clear();
    m_number->setText(QString::number(Expenses::nextNumber()));
    // The print heading flag is read again on every clear and is used later by print().
    m_printHeading = AppContext::headingFlag(6);

    const SessionRights &rights = m_ctx.session.rights;
    // All rights here are checked under section 7. Show List and the search Report share the
    // Report right. Deleting a head uses the same Delete right as deleting an expense.
    m_save->setEnabled(rights.allows(7, Right::Save));
    m_delete->setEnabled(rights.allows(7, Right::Delete));
    m_show->setEnabled(rights.allows(7, Right::Report));
    m_report->setEnabled(rights.allows(7, Right::Report));
    m_canEdit = rights.allows(7, Right::Edit);
    m_edit->setEnabled(m_canEdit);
    m_canDeleteHead = rights.allows(7, Right::Delete);
    m_headModel->setRights(rights.allows(7, Right::Save), m_canEdit);
}

void ExpensesScreen::fillHeadLists()
{
    // Both the entry head list and the search head list are filled from the same head query.
    FillList(Expenses::headListSql(), m_head, true, false);
    FillList(Expenses::headListSql(), m_searchHead, true, false);
}

void ExpensesScreen::GRD(const QDate &start)
{
    const AccountsQuery list = Expenses::listSince(start);
    FillGrid(list.sql, m_list, list.binds);
    // Column 0 has width 0, so it is hidden.
    AccountsForm::setColWidths(m_list, {0, 800, 1500, 800, 1500, 3000, 1500});
    // Column 5 holds the details text. AlignAbsolute keeps it right-aligned whatever the layout
    // direction.
    m_list->setColAlignment(5, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_total->setText(Expenses::totalSince(start));
}

void ExpensesScreen::save()
{
    const Expenses::Entry entry{m_number->text(), m_date->date(), m_head->currentText(), m_details->toPlainText(),
                                m_amount->text()};
    const Refusal refusal = Expenses::check(entry);
    if (!refusal.passed()) {
        ScreenKit::refuse(m_ctx, refusal, this);
        // A refusal aimed at DGEx, the heads table, brings the heads tab forward so the user can
        // fix the head there.
        if (refusal.focus == "DGEx")
            m_tabs->setCurrentIndex(HeadsPage);
        return;
    }
    Expenses::save(entry);
    // A fresh form with the next number, so the next Save cannot overwrite this record.
    ClearAll();
    // The list is refilled from the current start date, so the new record shows up if it falls in
    // that range.
    GRD(m_start->date());
    m_clear->setFocus();
}

void ExpensesScreen::remove()
{
    const int sno = LeadingInt(m_number->text());
    // A number with no stored record, such as the fresh next number, is ignored without any
    // message.
    if (!Expenses::exists(sno))
        return;
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Expenses", "Are you sure to delete this record?", false))
        return;
    Expenses::remove(sno);
    ClearAll();
    GRD(m_start->date());
}

void ExpensesScreen::loadExpense(int row)
{
    // Row 0 is never loaded, and neither is a row outside the grid or a row loaded without Edit
    // rights.
    if (!m_canEdit || row < 1 || row >= m_list->rows())
        return;
    m_number->setText(m_list->textMatrix(row, 1));
    // The date is parsed with the C locale, so English month abbreviations such as "05-Mar-2024"
    // parse whatever the system locale is.
    m_date->setDate(QLocale::c().toDate(m_list->textMatrix(row, 2), "dd-MMM-yyyy"));
    // The expense keeps the head name it was saved with, even after the head
    // was renamed.
    const QString code = m_list->textMatrix(row, 3);
    const QString name = m_list->textMatrix(row, 4);
    // The head is chosen by matching its list text built from the row's code and name. If nothing
    // matches, a new item is appended and selected.
    int index = m_head->findText(ListItemText(code, name));
    if (index < 0) {
        m_head->addItem(code + "    " + name);
        index = m_head->count() - 1;
    }
    m_head->setCurrentIndex(index);
    m_details->setPlainText(m_list->textMatrix(row, 5));
    m_amount->setText(m_list->textMatrix(row, 6));
}

Expenses::Search ExpensesScreen::search() const
{
    Expenses::Search s;
    s.byDate = m_byDate->isChecked();
    s.from = m_from->date();
    s.to = m_to->date();
    s.byHead = m_byHead->isChecked();
    s.headItem = m_searchHead->currentText();
    return s;
}

void ExpensesScreen::showList()
{
    const Expenses::Search s = search();
    const AccountsQuery list = Expenses::searchList(s);
    FillGrid(list.sql, m_found, list.binds);
    // These column widths are narrower than on the entry list, to fit beside the wider criteria
    // frame.
    AccountsForm::setColWidths(m_found, {0, 600, 1500, 600, 2000, 2000, 1200});
    m_found->setColAlignment(5, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_foundTotal->setText(Expenses::searchTotal(s));
}

void ExpensesScreen::print()
{
    const Expenses::Search s = search();
    // The total shown is refreshed from the current criteria, but the found grid is not refilled
    // before the report is printed.
    m_foundTotal->setText(Expenses::searchTotal(s));
    ScreenKit::print(m_ctx, Expenses::report(s, m_printHeading));
}

void ExpensesScreen::deleteHead()
{
    const int row = m_heads->currentIndex().row();
    // No head is deleted without Delete rights, without a selected row, or when the selected row
    // is the model's new row.
    if (!m_canDeleteHead || row < 0 || m_headModel->isNewRow(row))
        return;
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Delete", "Do you want to delete?", false))
        return;
    // The check for attached expenses runs after the user confirms. A head that is still in use by
    // expenses is refused and kept.
    if (m_headModel->expensesOf(row) > 0) {
        m_ctx.messenger->critical("Delete", "Some records are attached to this Head in Expenses. Cannot delete it.");
        return;
    }
    m_headModel->removeHead(row);
}

bool ExpensesScreen::eventFilter(QObject *watched, QEvent *event)
{
    // While a cell is edited its editor takes the keys, so Delete here means the row.
    if (watched == m_heads && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        ScreenKit::run(m_ctx, [this] { deleteHead(); });
        // Returning true consumes the Delete key so the table does not handle it too. Every other
        // event goes on to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
