/*
 * Builds the reports screen: six criteria pages driven by the kPages table and an aging page, each
 * with buttons that lead to the query and report functions. Each page's controls are created from
 * its PageUi row, named from that row and found again later by those names. criteria() reads the
 * controls back into a Criteria, check() can refuse it, and the list or print path then runs the
 * statement or report built from it. At start-up the selection lists are filled, the buttons are
 * enabled by the session's rights, and each period is set to end today. The aging page lists,
 * prints or exports its data through AgingReports.
 */
#include "reports/screens/reportsscreen.h"

#include "reports/agingreports.h"

#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "store/textutil.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/widgets.h"
#include "reports/reportstexts.h"
#include "ui/uitexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ReportQueries;

namespace {

using Field = Criterion Criteria::*;

// Text makes a line box. Marking makes a list that refillMarkings fills for the chosen supplier.
// Every other kind makes a list filled from its own list statement.
enum class ListKind { Text, Godown, Supplier, Packing, Contractor, Marking };

struct CriterionUi
{
    // A member pointer into Criteria, so criteria() can write each row's control into the right
    // criterion of the page.
    Field field;
    const char *check;   // nullptr: the criterion always applies
    const char *caption;
    // Object name of the list or box. criteria(), fillLists and refillMarkings find the control by
    // this name, so each name appears only once in the table.
    const char *control;
    ListKind list;
    // True when the list starts with a blank item, which the supplier-stock page reads as no
    // filter for its godown and marking.
    bool blankFirst;
    bool ticked;         // state of the check box when the screen opens
};

struct PageUi
{
    const char *tab;
    const char *frame;   // frame of the criteria, nullptr on the pages without one
    const char *dateCheck; // nullptr: the page has no period
    const char *from;
    const char *to;
    QList<CriterionUi> criteria;
    const char *grid;
    const char *listButton;
    const char *reportButton;
    // Grid column widths in twips before scaling, starting at column 0. Columns the statement
    // returns beyond these keep the width the grid gives them.
    QList<int> widths;   // twips from column 0
    int lastLeft;        // columns 1..lastLeft are left-aligned
    // The column that gets DateCellDelegate and a minimum width that fits a whole date.
    int dateColumn;
};

// One row for each ReportsPage, in the enum's order. buildPage, criteria() and ClearAll index both
// this table and m_pages by page number, so the rows must keep that order.
const std::array<PageUi, PageCount> kPages{{
    {ReportsTexts::kGodown, nullptr, nullptr, nullptr, nullptr,
     {{&Criteria::godown, nullptr, ReportsTexts::kGodownNameCaption, "Combo1", ListKind::Godown, false, true}},
     "MSG", "Command1", "Command2",
     {0, 800, 1335, 1290, 1275, 915, 1230, 630, 750, 540, 555, 585, 675, 750}, 13, 3},
    {ReportsTexts::kSupplierStockTab, nullptr, nullptr, nullptr, nullptr,
     {{&Criteria::supplier, nullptr, ReportsTexts::kSupplierNameCaption, "Combo2", ListKind::Supplier, false, true},
      {&Criteria::godown, nullptr, ReportsTexts::kGodownNameCaption, "Combo3", ListKind::Godown, true, true},
      {&Criteria::marking, nullptr, ReportsTexts::kMarkingCaption, "Combo12", ListKind::Marking, true, true}},
     "MSSp", "WanButton1", "WanButton2",
     {0, 800, 1335, 1290, 1275, 915, 1230, 630, 750, 540, 555, 585, 675, 750}, 13, 3},
    {ReportsTexts::kStockInTab, "Frame1", "Check1", "DTP1", "DTP2",
     {{&Criteria::supplier, "Check2", ReportsTexts::kSupplierCaption, "Combo4", ListKind::Supplier, false, true},
      {&Criteria::godown, "Check3", ReportsTexts::kGodownCaption, "Combo5", ListKind::Godown, false, true},
      {&Criteria::packing, "Check4", ReportsTexts::kPackingCaption, "Combo6", ListKind::Packing, false, false},
      {&Criteria::vehicle, "Check5", ReportsTexts::kVehicleCaption, "Text1", ListKind::Text, false, false}},
     "MSSn", "WanButton3", "WanButton4",
     {0, 540, 975, 1290, 1275, 915, 600, 915, 750, 735, 555, 585, 675, 750, 780}, 13, 3},
    {ReportsTexts::kStockOutTab, "Frame2", "Check6", "Dtk1", "DTk2",
     {{&Criteria::supplier, "Check9", ReportsTexts::kSupplierCaption, "Combo9", ListKind::Supplier, false, false},
      {&Criteria::godown, "Check8", ReportsTexts::kGodownCaption, "Combo8", ListKind::Godown, false, false},
      {&Criteria::packing, "Check7", ReportsTexts::kPackingCaption, "Combo7", ListKind::Packing, false, false}},
     "MSStO", "WanButton5", "WanButton6",
     {0, 720, 1530, 1290, 1275, 915, 1095, 915, 750, 735, 555, 750, 840}, 11, 3},
    {ReportsTexts::kReceivedTab, "Frame3", "Check11", "DTR1", "DTR2",
     {{&Criteria::supplier, "Check10", ReportsTexts::kSupplierCaption, "Combo10", ListKind::Supplier, false, false}},
     "MSRec", "WanButton7", "WanButton8",
     {0, 720, 2265, 2115, 1275, 3900, 1100}, 5, 4},
    {ReportsTexts::kPaidTab, "Frame4", "Check12", "DTPd1", "DTPd2",
     {{&Criteria::contractor, "Check13", ReportsTexts::kContractorCaption, "Combo11", ListKind::Contractor, false, false}},
     "MSPd", "WanButton9", "WanButton10",
     {0, 720, 2265, 2115, 1275, 3900, 1100}, 5, 4},
}};

// Form background.
const QColor kBackground(0xE1, 0xF3, 0xF7);
// The column widths suit a small grid font; the Nastaliq face of these
// screens needs about a third more.
constexpr int kWidthScaleNum = 4;
// Integer scaling by 4/3: a 900-twip column becomes 1200, and an 800-twip one becomes 3200 / 3 =
// 1066, cut down.
constexpr int kWidthScaleDen = 3;
// Minimum width of every criteria list and box, and of the aging godown list.
constexpr int kListTwips = 3300;
// How many days before today each period starts when the screen opens.
constexpr int kFromDaysBack = 20;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Stored ISO dates shown as dd-MMM-yyyy, read left to right inside the
// right-to-left grid.
class DateCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &) const override
    {
        // A value that parses as an ISO date is shown through showDate; any other value shows its
        // stored text.
        const QDate date = parseIsoDate(value);
        return date.isValid() ? showDate(date) : value.toString();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The alignment is first turned into its visual side under the grid's right-to-left
        // direction. Only then is the direction switched, so the date reads left to right but
        // stays on the side where the grid placed it.
        option->displayAlignment = QStyle::visualAlignment(option->direction, option->displayAlignment);
        option->direction = Qt::LeftToRight;
    }
};

QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *picker = new DateBox(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat("dd-MMM-yyyy");
    // English month names and left-to-right digits inside the Urdu screen.
    picker->setLocale(QLocale::c());
    picker->setLayoutDirection(Qt::LeftToRight);
    picker->setCalendarPopup(true);
    // Each picker is as tall as a row of the screen's font, like the lists beside it.
    picker->setMinimumHeight(ScreenKit::rowHeight(picker));
    return picker;
}

int scaled(int twips)
{
    // Multiplying before dividing keeps the rounding to a single cut at the end.
    return twips * kWidthScaleNum / kWidthScaleDen;
}

// Width of a grid column: scaled, and never too narrow for a whole date.
int columnTwips(const PageUi &ui, int col, const QFontMetrics &metrics)
{
    const int twips = scaled(ui.widths[col]);
    if (col != ui.dateColumn)
        return twips;
    // The date column is at least the pixel width of a sample date plus 16, times 15: a 90-pixel
    // date needs (90 + 16) * 15 = 1590 twips, even when its scaled width is smaller.
    return qMax(twips, (metrics.horizontalAdvance("28-Sep-2024") + 16) * 15);
}

QString listSql(ListKind kind)
{
    // Text and Marking return no statement, so fillLists skips them; the markings are filled per
    // supplier by refillMarkings instead.
    switch (kind) {
    case ListKind::Godown:
        return godownListSql();
    case ListKind::Supplier:
        return supplierListSql();
    case ListKind::Packing:
        return packingListSql();
    case ListKind::Contractor:
        return contractorListSql();
    case ListKind::Text:
    case ListKind::Marking:
        break;
    }
    return {};
}

} // namespace

ReportsScreen::ReportsScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_exportFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/Kesta")
    , m_openWorkbook(openWithDesktop)
{
    setObjectName("frmReports");
    setWindowTitle(text(ReportsTexts::kScreenTitle));
    makeUrduScreen(this, 12);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackground);
    setPalette(p);
    setAutoFillBackground(true);
    setWindowState(Qt::WindowMaximized);

    auto *outer = new QHBoxLayout(this);
    auto *main = new QFrame(this);
    main->setObjectName("FrMn");
    main->setFrameShape(QFrame::NoFrame);
    outer->addStretch();
    outer->addWidget(main);
    outer->addStretch();
    auto *column = new QVBoxLayout(main);

    m_tabs = new QTabWidget(main);
    m_tabs->setObjectName("SST");
    // The first six tabs follow kPages, so a tab's index equals its ReportsPage value; the aging
    // tab comes after them at index PageCount.
    for (int i = 0; i < PageCount; ++i)
        m_tabs->addTab(buildPage(i), text(kPages[i].tab));
    m_tabs->addTab(buildAgingPage(), text(ReportsTexts::kAgingTab));
    column->addWidget(m_tabs, 1);

    auto *close = ScreenKit::button("Command555", text(UiTexts::kClose), main);
    auto *bar = new QHBoxLayout;
    bar->addWidget(close);
    bar->addStretch();
    column->addLayout(bar);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *combo1 = findChild<QComboBox *>("Combo1");
    // The marking list depends on the supplier-stock supplier, so every change of Combo2 refills
    // it.
    ScreenKit::on(m_ctx, findChild<QComboBox *>("Combo2"), &QComboBox::currentIndexChanged, this,
                  [this] { refillMarkings(); });

    // The lists are filled before refillMarkings runs, because the markings are read for whatever
    // supplier the filled Combo2 now shows. ClearAll then enables the buttons by rights.
    ScreenKit::run(m_ctx, [this] {
        fillLists();
        ClearAll();
        refillMarkings();
    });
    const QDate today = QDate::currentDate();
    // Every page with a period opens on the 20 days ending today; pages without a period are
    // skipped.
    for (const PageUi &ui : kPages) {
        if (!ui.dateCheck)
            continue;
        findChild<QDateEdit *>(ui.from)->setDate(today.addDays(-kFromDaysBack));
        findChild<QDateEdit *>(ui.to)->setDate(today);
    }
    // Focus starts on the godown list of the first page, where Enter moves on to its list button.
    combo1->setFocus();
}

QWidget *ReportsScreen::buildPage(int index)
{
    const PageUi &ui = kPages[index];
    // The page's buttons and grid are stored in m_pages so ClearAll can enable them and showList
    // can fill the grid.
    PageWidgets &page = m_pages[index];
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    auto *top = new QHBoxLayout;
    column->addLayout(top);

    auto *holder = new QFrame(widget);
    // Pages without a frame name still get an unnamed frame, with no border, to hold their
    // controls.
    if (ui.frame) {
        holder->setObjectName(ui.frame);
        holder->setFrameShape(QFrame::StyledPanel);
    }
    auto *grid = new QGridLayout(holder);
    auto caption = [holder](const QString &s) {
        auto *label = new QLabel(s, holder);
        label->setMinimumHeight(ScreenKit::rowHeight(label));
        return label;
    };
    // A check box enables or disables the controls it governs.
    auto governs = [](QCheckBox *check, const QList<QWidget *> &controls, bool ticked) {
        for (QWidget *w : controls) {
            QObject::connect(check, &QCheckBox::toggled, w, &QWidget::setEnabled);
            w->setEnabled(ticked);
        }
        // The new check box starts unticked, so setChecked(false) emits no toggled signal. The
        // direct setEnabled above sets the first state either way.
        check->setChecked(ticked);
    };

    int row = 0;
    if (ui.dateCheck) {
        auto *check = new QCheckBox(text(ReportsTexts::kByDate), holder);
        check->setObjectName(ui.dateCheck);
        QDateEdit *from = datePicker(ui.from, holder);
        QDateEdit *to = datePicker(ui.to, holder);
        grid->addWidget(check, row, 0);
        grid->addWidget(caption(text(ReportsTexts::kFrom)), row, 1);
        grid->addWidget(from, row, 2);
        grid->addWidget(caption(text(ReportsTexts::kTo)), row, 3);
        grid->addWidget(to, row, 4);
        // The period box always starts ticked, so the dates apply until the user unticks it.
        governs(check, {from, to}, true);
        ++row;
    }
    for (const CriterionUi &c : ui.criteria) {
        QWidget *control = nullptr;
        if (c.list == ListKind::Text) {
            control = ScreenKit::lineBox(c.control, holder);
        } else {
            auto *list = new QComboBox(holder);
            list->setObjectName(c.control);
            list->setMinimumHeight(ScreenKit::rowHeight(list));
            // Each list goes through this screen's eventFilter, which stops typing into it.
            list->installEventFilter(this);
            control = list;
        }
        control->setMinimumWidth(twipsToPx(kListTwips));
        if (c.check) {
            auto *check = new QCheckBox(text(c.caption), holder);
            check->setObjectName(c.check);
            check->setMinimumHeight(ScreenKit::rowHeight(check));
            grid->addWidget(check, row, 0);
            governs(check, {control}, c.ticked);
        } else {
            grid->addWidget(caption(text(c.caption)), row, 0);
        }
        // On pages with a period the control spans the four date columns so it lines up with the
        // date row; elsewhere it takes one column.
        grid->addWidget(control, row, 1, 1, ui.dateCheck ? 4 : 1);
        ++row;
    }
    top->addWidget(holder);

    auto *buttons = new QVBoxLayout;
    page.list = ScreenKit::button(ui.listButton, text(ReportsTexts::kShowList), widget);
    page.report = ScreenKit::button(ui.reportButton, text(UiTexts::kReport), widget);
    buttons->addWidget(page.list);
    buttons->addWidget(page.report);
    buttons->addStretch();
    top->addLayout(buttons);
    top->addStretch();

    page.grid = new FlexGrid(widget);
    page.grid->setObjectName(ui.grid);
    const int rowHeight = ScreenKit::rowHeight(page.grid);
    page.grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    page.grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Headings are Urdu: room for the Nastaliq ink above and below.
    page.grid->horizontalHeader()->setMinimumHeight(rowHeight + rowHeight / 3);
    // The tall Urdu font would otherwise widen the narrow columns.
    page.grid->horizontalHeader()->setMinimumSectionSize(0);
    // Only the page's date column shows stored dates as dates; the other columns show their text
    // as it is.
    page.grid->setItemDelegateForColumn(ui.dateColumn, new DateCellDelegate(page.grid));
    // The grid's minimum width is the sum of its scaled column widths in pixels, plus 24 pixels.
    int width = 0;
    for (int col = 0; col < ui.widths.size(); ++col)
        width += twipsToPx(columnTwips(ui, col, page.grid->fontMetrics()));
    page.grid->setMinimumWidth(width + 24);
    page.grid->setMinimumHeight(rowHeight * 8);
    column->addWidget(page.grid, 1);

    // Each lambda keeps its own page index, so one showList and one printReport serve all six
    // pages.
    ScreenKit::on(m_ctx, page.list, &QPushButton::clicked, this, [this, index] { showList(index); });
    ScreenKit::on(m_ctx, page.report, &QPushButton::clicked, this, [this, index] { printReport(index); });
    return widget;
}

QWidget *ReportsScreen::buildAgingPage()
{
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    auto *top = new QHBoxLayout;
    column->addLayout(top);

    auto *frame = new QFrame(widget);
    frame->setObjectName("Frame5");
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    // Each report on its own line: its name, then list, print and workbook.
    const struct
    {
        const char *caption;
        const char *names[3];
        Aging which;
    } rows[] = {{ReportsTexts::kDuesAging, {"WanButton11", "WanButton12", "WanButton13"}, Aging::Dues},
                {ReportsTexts::kLotAging, {"WanButton14", "WanButton15", "WanButton16"}, Aging::Lots}};
    int row = 0;
    for (const auto &r : rows) {
        grid->addWidget(ScreenKit::caption(text(r.caption), frame), row, 0);
        // Each report's three buttons are kept so ClearAll can enable them by rights; the list,
        // print and workbook buttons are at positions 0, 1 and 2.
        QList<QPushButton *> &buttons = r.which == Aging::Dues ? m_duesButtons : m_lotButtons;
        buttons << ScreenKit::button(r.names[0], text(ReportsTexts::kShowList), frame)
                << ScreenKit::button(r.names[1], text(UiTexts::kReport), frame)
                << ScreenKit::button(r.names[2], text(ReportsTexts::kSpreadsheet), frame);
        // The buttons fill columns 2 to 4 and column 1 stays empty on these rows; the godown list
        // below spans columns 1 to 4.
        for (int i = 0; i < 3; ++i)
            grid->addWidget(buttons[i], row, 2 + i);
        // which is copied out of the local rows array because the lambdas run after this function
        // has returned.
        const Aging which = r.which;
        ScreenKit::on(m_ctx, buttons[0], &QPushButton::clicked, this, [this, which] { showAging(which); });
        ScreenKit::on(m_ctx, buttons[1], &QPushButton::clicked, this, [this, which] { printAging(which); });
        ScreenKit::on(m_ctx, buttons[2], &QPushButton::clicked, this, [this, which] { exportAging(which); });
        ++row;
    }
    m_agingGodown = new QComboBox(frame);
    m_agingGodown->setObjectName("Combo13");
    m_agingGodown->setMinimumHeight(ScreenKit::rowHeight(m_agingGodown));
    m_agingGodown->setMinimumWidth(twipsToPx(kListTwips));
    // The aging godown list takes the same filter that stops typing into lists.
    m_agingGodown->installEventFilter(this);
    grid->addWidget(ScreenKit::caption(text(ReportsTexts::kGodownCaption), frame), row, 0);
    grid->addWidget(m_agingGodown, row, 1, 1, 4);
    top->addWidget(frame);
    top->addStretch();

    m_agingProgress = new QProgressBar(widget);
    m_agingProgress->setObjectName("PB1");
    // The bar stays hidden until FlexExcel uses it while it exports.
    m_agingProgress->hide();
    column->addWidget(m_agingProgress);

    m_agingGrid = new FlexGrid(widget);
    m_agingGrid->setObjectName("MSAge");
    const int rowHeight = ScreenKit::rowHeight(m_agingGrid);
    m_agingGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_agingGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_agingGrid->horizontalHeader()->setMinimumHeight(rowHeight + rowHeight / 3);
    m_agingGrid->setMinimumHeight(rowHeight * 8);
    column->addWidget(m_agingGrid, 1);
    return widget;
}

void ReportsScreen::showAging(Aging which)
{
    const QDate today = QDate::currentDate();
    // An empty heading for column 0, which is then set to zero width and so never shows.
    QStringList headings{QString()};
    ReportData data;
    if (which == Aging::Dues) {
        headings << AgingReports::duesHeadings();
        data = AgingReports::duesData(AgingReports::duesAging(today));
    } else {
        headings << AgingReports::lotHeadings();
        // The lot list is limited to the godown whose code is read from the item text of the aging
        // godown list.
        data = AgingReports::lotData(AgingReports::lotAging(today, ListItemKey(m_agingGodown->currentText())));
    }
    m_agingGrid->setTable(headings, AgingReports::cells(data));
    m_agingGrid->setColWidth(0, 0);
    // Names get room, dates their whole width, figures read left to right.
    const int nameColumn = which == Aging::Dues ? 2 : 3;
    const int dateColumn = which == Aging::Dues ? -1 : 2;
    const int dateTwips = (m_agingGrid->fontMetrics().horizontalAdvance("28-Sep-2024") + 16) * 15;
    for (int col = 1; col < headings.size(); ++col) {
        // The name column gets 3000 twips, the date column the larger of 1500 and a whole date,
        // and every other column 1500.
        m_agingGrid->setColWidth(col, col == nameColumn ? 3000 : col == dateColumn ? qMax(1500, dateTwips) : 1500);
        if (col != nameColumn)
            m_agingGrid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ReportsScreen::printAging(Aging which)
{
    const QDate today = QDate::currentDate();
    if (which == Aging::Dues) {
        ScreenKit::print(m_ctx, AgingReports::duesReport(AgingReports::duesAging(today), today));
        return;
    }
    // The trimmed item text is both the filter and the heading; a blank list prints kAll in the
    // heading.
    const QString godown = m_agingGodown->currentText().trimmed();
    const QVector<AgingReports::LotRow> rows = AgingReports::lotAging(today, ListItemKey(godown));
    ScreenKit::print(m_ctx, AgingReports::lotReport(rows, today, godown.isEmpty() ? text(ReportsTexts::kAll) : godown));
}

void ReportsScreen::exportAging(Aging which)
{
    // The grid is filled again first so the workbook holds the current rows.
    showAging(which);
    // The result of the export is kept in m_lastExport.
    m_lastExport = FlexExcel(*m_agingGrid, m_agingProgress, *m_ctx.messenger, m_exportFolder, m_openWorkbook);
}

void ReportsScreen::fillLists()
{
    for (const PageUi &ui : kPages) {
        for (const CriterionUi &c : ui.criteria) {
            const QString sql = listSql(c.list);
            if (sql.isEmpty())
                continue;
            // The packing list is read as one column; the others as a code and a name.
            const bool twoColumns = c.list != ListKind::Packing;
            FillList(sql, findChild<QComboBox *>(c.control), twoColumns, c.blankFirst);
        }
    }
    // The aging godown list starts with a blank item.
    FillList(godownListSql(), m_agingGodown, true, true);
}

void ReportsScreen::refillMarkings()
{
    // The supplier code read from Combo2's item text is bound as the only parameter of
    // markingListSql; the marking list starts with a blank item.
    const int sid = ListItemKey(findChild<QComboBox *>("Combo2")->currentText());
    FillList(markingListSql(), findChild<QComboBox *>("Combo12"), false, true, {sid});
}

void ReportsScreen::setPage(int index)
{
    // Any tab index is accepted, the aging tab included; out-of-range values are ignored.
    if (index < 0 || index >= m_tabs->count())
        return;
    m_tabs->setCurrentIndex(index);
}

int ReportsScreen::page() const
{
    return m_tabs->currentIndex();
}

void ReportsScreen::ClearAll()
{
    // The vehicle number is the form's one text box.
    findChild<QLineEdit *>("Text1")->clear();
    for (int i = 0; i < PageCount; ++i) {
        // ReportsPage(i) matches m_pages[i] because both follow the order of kPages.
        const bool allowed = pageAllowed(m_ctx.session.rights, ReportsPage(i));
        m_pages[i].list->setEnabled(allowed);
        m_pages[i].report->setEnabled(allowed);
    }
    for (QPushButton *b : std::as_const(m_duesButtons))
        b->setEnabled(AgingReports::duesAllowed(m_ctx.session.rights));
    for (QPushButton *b : std::as_const(m_lotButtons))
        b->setEnabled(AgingReports::lotsAllowed(m_ctx.session.rights));
}

Criteria ReportsScreen::criteria(int index) const
{
    const PageUi &ui = kPages[index];
    Criteria c;
    c.page = ReportsPage(index);
    if (ui.dateCheck) {
        c.dates.on = findChild<QCheckBox *>(ui.dateCheck)->isChecked();
        c.dates.from = findChild<QDateEdit *>(ui.from)->date();
        c.dates.to = findChild<QDateEdit *>(ui.to)->date();
    }
    for (const CriterionUi &cu : ui.criteria) {
        Criterion &cr = c.*cu.field;
        // A criterion with no check box is always on.
        cr.on = !cu.check || findChild<QCheckBox *>(cu.check)->isChecked();
        // Every control is either a list or a line box, so a failed list lookup means the text
        // comes from the line box.
        if (auto *list = findChild<QComboBox *>(cu.control))
            cr.text = list->currentText();
        else
            cr.text = findChild<QLineEdit *>(cu.control)->text();
    }
    return c;
}

bool ReportsScreen::passes(const Criteria &criteria)
{
    // The first empty criterion the user asked for is shown as a refusal, and the action goes no
    // further.
    const Refusal refusal = check(criteria);
    if (refusal.passed())
        return true;
    ScreenKit::refuse(m_ctx, refusal, this);
    return false;
}

void ReportsScreen::showList(int index)
{
    const Criteria c = criteria(index);
    if (!passes(c))
        return;
    const Statement st = listStatement(c);
    FlexGrid *grid = m_pages[index].grid;
    // The widths are set after the fill and only for columns the statement returned; column 0
    // keeps its width of 0 from the table.
    FillGrid(st.sql, grid, st.binds);
    const PageUi &ui = kPages[index];
    for (int col = 0; col < ui.widths.size() && col < grid->cols(); ++col)
        grid->setColWidth(col, columnTwips(ui, col, grid->fontMetrics()));
    // Columns 1 to lastLeft read left to right; column 0 and the columns after lastLeft keep the
    // grid's alignment.
    for (int col = 1; col <= ui.lastLeft; ++col)
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportsScreen::printReport(int index)
{
    const Criteria c = criteria(index);
    // The report is built from the same criteria as the list, so it prints the same rows.
    if (passes(c))
        ScreenKit::print(m_ctx, report(c));
}

bool ReportsScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QComboBox *>(watched);
    if (list && event->type() == QEvent::KeyPress) {
        // The lists are chosen from, never typed into.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the godown list moves focus to that page's list button instead of opening the
        // list.
        if (list->objectName() == QLatin1String("Combo1")
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_pages[GodownPage].list->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // A printable key is dropped so typing cannot jump the selection; keys with no text, such
        // as the arrows, still reach the list.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

