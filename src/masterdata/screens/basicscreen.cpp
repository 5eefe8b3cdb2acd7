/*
 * Builds the tabbed window of the five master lists and drives each page's edit boxes and grid
 * through MasterPage. kPageUi gives every page its captions, object names and column widths, and
 * MasterPage gives the SQL, the save and delete rules and the next number; both are reached with
 * the same page index. The constructor builds every page, then loadLists empties the forms and
 * fills every grid. Save, Delete and Report act on the index of the tab shown, while
 * double-clicking a grid row loads that row into its page's boxes. Closing sets a flag so that the
 * next show reloads everything.
 */
#include "masterdata/screens/basicscreen.h"

#include "masterdata/masterdatatexts.h"
#include "masterdata/masterpage.h"
#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/screenkit.h"
#include "ui/uitexts.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

namespace T = MasterDataTexts;

struct FieldUi
{
    const char *caption;
    const char *name;
};

// The look of one tab. buildPage reads only the first MasterPage::fieldCount entries of fields,
// and entries a page leaves out stay null.
struct PageUi
{
    const char *tab;
    const char *grid;
    const char *search; // nullptr: the page has no search box
    std::array<FieldUi, 5> fields;
    // Column widths in twips from column 1; 0 keeps what FillGrid gives.
    std::array<int, 5> widths;
    int lastLeftColumn; // columns 2..this one are left-aligned
};

// Indexed by tab position. The order must match MasterPage::Kind, because buildPage and fillGrid
// pass the same index to MasterPage::at. For example, the packing page's column 2 is set to 3275
// twips and only that column is left-aligned.
const std::array<PageUi, MasterPage::kCount> kPageUi{{
    {T::kPacking, "MSRt", nullptr,
     {{{T::kNumber, "Text3"}, {T::kPacking, "Text4"}, {T::kRent, "Text18"}, {T::kExcessRatio, "Text19"},
       {T::kLoadUnload, "Text20"}}},
     {600, 3275, 1000, 1000, 1000}, 2},
    {T::kContractor, "MSRm", "Text17",
     {{{T::kNumber, "Text9"}, {T::kName, "Text1"}, {T::kAddress, "Text2"}, {T::kPhone, "Text8"}}},
     {1000, 1500, 1500, 1000, 1000}, 4},
    {T::kCompanyTab, "MSBd", "Text16",
     {{{T::kNumber, "Text7"}, {T::kCompanyName, "Text5"}, {T::kAddress, "Text6"}, {T::kContact, "Text10"}}},
     {1000, 1500, 1550, 1000, 0}, 4},
    {T::kSupplier, "MSL", "Text15",
     {{{T::kNumber, "Text12"}, {T::kSupplierName, "Text14"}, {T::kAddress, "Text13"}, {T::kContact, "Text11"}}},
     {1000, 1500, 1550, 1000, 1000}, 4},
    {T::kGodown, "MSGd", nullptr,
     {{{T::kNumber, "Text24"}, {T::kGodownName, "Text25"}}},
     {1000, 3000, 0, 0, 0}, 2},
}};

// Fixed window size in twips, turned into pixels by twipsToPx.
constexpr int kWidthTwips = 13635;
constexpr int kHeightTwips = 9330;
// Longest text accepted by the packing page's figure boxes.
constexpr int kFigureMaxLength = 8;

// Nastaliq ink reaches well beyond the font's nominal box; boxes, rows and
// captions get this much room around it.
constexpr int kInkPadding = 6;

// Captions in the text tables are UTF-8 byte strings.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// buildPages must run before loadLists, because ClearAll writes into the boxes and enables the
// buttons that buildPages creates.
BasicScreen::BasicScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_ctx(ctx)
{
    setObjectName("frmBasic");
    setWindowTitle(text(T::kScreenTitle));
    makeUrduScreen(this);
    setFixedSize(twipsToPx(kWidthTwips), twipsToPx(kHeightTwips));

    buildPages();

    // Centres the fixed-size window on the primary screen's free area. With no primary screen, the
    // window keeps its default position.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());

    loadLists();
}

void BasicScreen::buildPages()
{
    auto *outer = new QHBoxLayout(this);

    // Right to left: the first item stands at the right edge.
    auto *buttons = new QVBoxLayout;
    const auto makeButton = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(text(caption), this);
        b->setObjectName(name);
        // One font line plus the ink padding, so Nastaliq captions are not clipped.
        b->setMinimumHeight(QFontMetrics(b->font()).height() + kInkPadding);
        pressOnEnter(b);
        buttons->addWidget(b);
        return b;
    };
    m_save = makeButton("WB1", UiTexts::kSave);
    m_clear = makeButton("WB2", UiTexts::kClear);
    m_delete = makeButton("WB3", UiTexts::kDelete);
    m_report = makeButton("WB5", UiTexts::kReport);
    m_close = makeButton("WB4", UiTexts::kClose);
    buttons->addStretch();
    outer->addLayout(buttons);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SST");
    for (int i = 0; i < MasterPage::kCount; ++i)
        m_tabs->addTab(buildPage(i), text(kPageUi[i].tab));
    outer->addWidget(m_tabs, 1);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    ScreenKit::on(m_ctx, m_delete, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(m_report, &QPushButton::clicked, this, [this] { print(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

QWidget *BasicScreen::buildPage(int index)
{
    const PageUi &ui = kPageUi[index];
    // Used here only for the number of edit boxes the page gets.
    const MasterPage master = MasterPage::at(index);
    PageWidgets &page = m_pages[index];

    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    // One height shared by the edit boxes, the search box, the grid rows and the grid header.
    const int boxHeight = QFontMetrics(font()).height() + kInkPadding;

    auto *frame = new QFrame(widget);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(frame);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (int f = 0; f < master.fieldCount(); ++f) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(ui.fields[f].name);
        box->setMinimumHeight(boxHeight);
        // Only the packing page's fields from index 2 on (rent, excess ratio, load/unload) are
        // figure boxes that accept decimals.
        const bool figure = index == PackingPage && f >= 2;
        if (f == 0) {
            // Numbers come from numbering or from a picked row, never from typing.
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::ClickFocus);
            box->setAlignment(Qt::AlignCenter);
        } else if (figure) {
            box->setMaxLength(kFigureMaxLength);
            box->setAlignment(Qt::AlignCenter);
            // The callback hands the focus on to the next box.
            KeyFilter::install(box, DecimalOnly, [box] { focusNextFrom(box); });
        } else {
            box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            EnterKey::install(box, [box] { focusNextFrom(box); });
        }
        auto *caption = new QLabel(text(ui.fields[f].caption), frame);
        caption->setContentsMargins(kInkPadding, 0, kInkPadding, 0);
        form->addRow(caption, box);
        page.fields.append(box);
    }

    auto *gridColumn = new QVBoxLayout;
    // Only pages with a search name get a box. Every change of its text re-runs the grid query
    // with that text.
    if (ui.search) {
        page.search = new QLineEdit(widget);
        page.search->setObjectName(ui.search);
        page.search->setMinimumHeight(boxHeight);
        page.search->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        connect(page.search, &QLineEdit::textChanged, this,
                [this, index](const QString &typed) { fillGrid(index, typed); });
        gridColumn->addWidget(page.search);
    }
    page.grid = new FlexGrid(widget);
    page.grid->setObjectName(ui.grid);
    page.grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    page.grid->verticalHeader()->setDefaultSectionSize(boxHeight);
    page.grid->horizontalHeader()->setMinimumHeight(boxHeight);
    // The tall Urdu font would otherwise widen every narrow column.
    page.grid->horizontalHeader()->setMinimumSectionSize(twipsToPx(300));
    // Row numbers are checked in loadRow, which also ignores the header row.
    connect(page.grid, &FlexGrid::rowDoubleClicked, this, [this, index](int r) { loadRow(index, r); });
    gridColumn->addWidget(page.grid);

    // The form takes a third of the width and the grid column two thirds.
    row->addWidget(frame, 1);
    row->addLayout(gridColumn, 2);
    return widget;
}

void BasicScreen::setPage(int index)
{
    // Out-of-range indexes are ignored. Otherwise the name box (field 1) takes the focus.
    if (index < 0 || index >= MasterPage::kCount)
        return;
    m_tabs->setCurrentIndex(index);
    m_pages[index].fields.value(1)->setFocus(Qt::OtherFocusReason);
}

int BasicScreen::page() const
{
    return m_tabs->currentIndex();
}

void BasicScreen::loadLists()
{
    // Grids are filled explicitly because ClearAll refills a grid only when its search box held
    // text; pages without a search box, and empty search boxes, would stay unfilled.
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        for (int i = 0; i < MasterPage::kCount; ++i)
            fillGrid(i);
    });
}

void BasicScreen::ClearAll()
{
    // Emptying a search box refills its grid through its change handler.
    for (PageWidgets &page : m_pages) {
        for (QLineEdit *box : page.fields)
            box->clear();
        if (page.search)
            page.search->clear();
    }
    // Each page's number box shows the next free key, for example 8 when the largest key is 7, and
    // 1 on an empty table.
    for (int i = 0; i < MasterPage::kCount; ++i)
        m_pages[i].fields.first()->setText(QString::number(MasterPage::at(i).nextNumber()));

    m_printHeading = AppContext::headingFlag(1);

    const SessionRights &rights = m_ctx.session.rights;
    m_save->setEnabled(rights.allows(1, Right::Save));
    m_delete->setEnabled(rights.allows(1, Right::Delete));
    m_report->setEnabled(rights.allows(1, Right::Report));
    // Read by loadRow. Without the Edit right, double-clicking a row loads nothing.
    m_canEdit = rights.allows(1, Right::Edit);
}

void BasicScreen::fillGrid(int index, const QString &search)
{
    const PageUi &ui = kPageUi[index];
    FlexGrid *grid = m_pages[index].grid;
    // Built without a search text when called from loadLists, save or removeSelected.
    const MasterPage::Statement st = MasterPage::at(index).gridStatement(search);
    FillGrid(st.sql, grid, st.binds);
    // Grid column c takes widths[c - 1], so column 1 uses the first entry. Columns past the fifth,
    // and entries of 0, keep FillGrid's width. For example, on the godown page, column 1 becomes
    // 1000 twips, column 2 becomes 3000, and the rest are left as filled.
    for (int c = 1; c < grid->cols(); ++c) {
        if (c - 1 < int(ui.widths.size()) && ui.widths[c - 1] > 0)
            grid->setColWidth(c, ui.widths[c - 1]);
    }
    grid->setColAlignment(1, Qt::AlignCenter);
    for (int c = 2; c <= ui.lastLeftColumn; ++c)
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
}

void BasicScreen::loadRow(int index, int row)
{
    FlexGrid *grid = m_pages[index].grid;
    // Row 0 is the header row. Row numbers past the last row, and sessions without the Edit right,
    // leave the boxes untouched.
    if (!m_canEdit || row < 1 || row >= grid->rows())
        return;
    const QList<QLineEdit *> &fields = m_pages[index].fields;
    // Grid columns 1..n land in boxes 0..n-1: the number, the name, then the rest.
    for (int f = 0; f < fields.size(); ++f)
        fields[f]->setText(grid->textMatrix(row, f + 1));
}

void BasicScreen::save()
{
    const int index = page();
    const MasterPage master = MasterPage::at(index);
    const QList<QLineEdit *> &boxes = m_pages[index].fields;
    QStringList typed;
    for (QLineEdit *box : boxes)
        typed << box->text();

    // The result's fields carry the filled-in number and defaults. Only boxes whose text differs
    // are rewritten, and a missing result field empties its box.
    const MasterPage::SaveResult result = master.save(typed);
    for (int f = 0; f < boxes.size(); ++f) {
        if (boxes[f]->text() != result.fields.value(f))
            boxes[f]->setText(result.fields.value(f));
    }
    if (!result.saved) {
        ScreenKit::refuse(m_ctx, result.refusal, this);
        // The name box takes the focus, as the SaveResult contract says.
        boxes[1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A fresh form with the next number, so the next Save cannot overwrite this record.
    ClearAll();
    // ClearAll has just emptied the search box, so the page's grid is refilled with no search
    // text.
    fillGrid(index);
}

void BasicScreen::removeSelected()
{
    const int index = page();
    const MasterPage master = MasterPage::at(index);
    FlexGrid *grid = m_pages[index].grid;
    const int row = grid->currentRow();
    // Nothing happens without a selected data row. Row 0 is the header.
    if (row < 1 || row >= grid->rows())
        return;
    QStringList cells;
    // Cells of columns 1..n, in the order MasterPage::inUse expects.
    for (int c = 1; c < grid->cols(); ++c)
        cells << grid->textMatrix(row, c);
    if (master.inUse(cells))
        return; // used records stay, without a word
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, "Delete", "Do you want to delete this record?", false))
        return;
    // The key is read from the leading number of the first cell, for example 12 from "12".
    const qint64 removed = LeadingInt(cells.value(0));
    master.remove(removed);
    // Boxes still holding the deleted record would bring it back on Save.
    const QList<QLineEdit *> &fields = m_pages[index].fields;
    // Compares keys read as numbers, not as texts.
    if (LeadingInt(fields.first()->text()) == removed) {
        for (QLineEdit *box : fields)
            box->clear();
        fields.first()->setText(QString::number(master.nextNumber()));
    }
    fillGrid(index);
}

void BasicScreen::print()
{
    // The request is built from the shown page before the window closes, and closing sets the
    // reload flag for the next show.
    const ReportRequest request = MasterPage::at(page()).reportRequest(m_printHeading);
    close();
    ScreenKit::print(m_ctx, request);
}

void BasicScreen::showEvent(QShowEvent *event)
{
    // A closed screen opens again as if newly loaded.
    if (m_reloadOnShow) {
        m_reloadOnShow = false;
        loadLists();
    }
    QWidget::showEvent(event);
}

void BasicScreen::closeEvent(QCloseEvent *event)
{
    // Read by showEvent, which then reloads the lists once.
    m_reloadOnShow = true;
    QWidget::closeEvent(event);
}
