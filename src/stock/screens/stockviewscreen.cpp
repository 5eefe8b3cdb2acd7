/*
 * Base class of the two stock viewers. The constructor makes only the main frame; the kind's
 * constructor then calls build, which lays out the header, the caption row, the lines grid and the
 * button bar, wires the buttons and shows the latest document. Pure virtual hooks let each kind
 * add widgets and supply its grid query, last number, print request and its own part of showing a
 * document. DocumentStepper moves between numbers and calls showDocument, which always clears
 * first through ClearAll; ClearAll also refreshes m_ctx.lastDocumentNo and the rights. The entry
 * buttons work only once setEntryOpener has given a factory.
 */
#include "stock/screens/stockviewscreen.h"

#include "admin/screens/editloghistory.h"
#include "shell/appcontext.h"
#include "stock/screens/stockentryscreen.h"
#include "stock/stocktexts.h"
#include "store/textutil.h"
#include "ui/documentstepper.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StockViewScreen::StockViewScreen(AppContext &ctx, const StockViewLook &look, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_look(look)
{
    // build is not called here because it calls pure virtual hooks, and in a base constructor
    // these would not reach the kind's overrides.
    m_main = StockForm::mainFrame(this, look.formName, look.caption, look.frameName, look.title);
}

void StockViewScreen::build(const QStringList &lineCaptions, const QList<int> &captionTwips,
                            const QList<int> &gridTwips, const QList<int> &dateColumns)
{
    // The cast relies on mainFrame giving the frame a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_main->layout());
    const auto button = m_look.button;

    auto *header = new QFrame(m_main);
    header->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(header);
    auto caption = [header](const QString &text) { return ScreenKit::caption(text, header); };
    m_number = ScreenKit::lineBox("Text2", header);
    m_number->setMaximumWidth(twipsToPx(1500));
    // Each arrow points away from the number, towards its side.
    m_previous = button("Command7", QString(QChar(0x25B6)), header);
    m_previous->setToolTip(StockTexts::previousTip);
    m_next = button("Command8", QString(QChar(0x25C0)), header);
    m_next->setToolTip(StockTexts::nextTip);
    m_supplier = ScreenKit::lineBox("Text1", header);
    // The viewer only shows the supplier; it is never edited here.
    m_supplier->setReadOnly(true);
    m_supplier->setMaximumWidth(twipsToPx(1500));
    m_supplierName = ScreenKit::valueLabel("Label2", header);
    m_supplierAddress = ScreenKit::valueLabel("Label3", header);
    m_contractor = ScreenKit::valueLabel(m_look.contractorName, header);
    m_date = ScreenKit::valueLabel("Label5", header);

    // Right to left, so "previous" stands on the right of the number.
    auto *stepper = new QHBoxLayout;
    stepper->addWidget(m_previous);
    stepper->addWidget(m_number);
    stepper->addWidget(m_next);
    grid->addWidget(caption(m_look.numberCaption), 0, 0);
    grid->addLayout(stepper, 0, 1);
    grid->addWidget(caption(StockTexts::supplierNumber), 0, 2);
    grid->addWidget(m_supplier, 0, 3);
    grid->addWidget(caption(StockTexts::name), 0, 4);
    grid->addWidget(m_supplierName, 0, 5, 1, 2);
    grid->addWidget(caption(StockTexts::date), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(caption(StockTexts::details), 1, 2);
    grid->addWidget(m_supplierAddress, 1, 3, 1, 4);
    // The kind gets the grid after the shared cells of rows 0 and 1 are filled, so it can place
    // its widgets in the cells left free.
    addToHeader(grid, header);
    grid->setColumnStretch(5, 1);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(header);

    auto *captions = new QGridLayout;
    // Caption cells sit with no gap, so their widths add up exactly as the twips give them.
    captions->setHorizontalSpacing(0);
    const QList<ScreenKit::Column> heads = StockForm::columns(lineCaptions, captionTwips);
    ScreenKit::addCaptions(captions, heads, m_main);
    // The extra column after the last caption takes the spare width, keeping each caption at its
    // own width.
    captions->setColumnStretch(heads.size(), 1);
    column->addLayout(captions);

    m_lines = new FlexGrid(m_main);
    m_lines->setObjectName("MSM");
    ScreenKit::setupLinesGrid(m_lines, gridTwips, dateColumns);
    // Stretch factor 1 gives the lines grid the spare height of the column.
    column->addWidget(m_lines, 1);

    // editFirst only swaps these two. For example, true gives the order print, edit, to-entry,
    // history, close, which is also the tab order.
    const StockForm::BarButton edit{"WanButton6", m_look.editCaption, &m_edit};
    const StockForm::BarButton toEntry{"WanButton1", m_look.toEntryCaption, &m_toEntry};
    QHBoxLayout *bar = StockForm::buttonBar(button, m_main,
                                            {{"Command333", StockTexts::report, &m_print},
                                             m_look.editFirst ? edit : toEntry,
                                             m_look.editFirst ? toEntry : edit,
                                             {"cmdHistory", StockTexts::history, &m_history},
                                             {"Command555", StockTexts::close, &m_close}});
    // m_edit and m_history are set by buttonBar through their pointers, so they can be used only
    // after that call.
    m_edit->setToolTip(StockTexts::editTip);
    m_history->setToolTip(m_look.historyTip);
    addToBar(bar);
    column->addLayout(bar);

    // Number entry runs numberEntered inside ScreenKit::run, the same way showLatest runs its
    // work.
    KeyFilter::install(m_number, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { numberEntered(); }); });
    // The stepper calls showDocument for every number it moves to, whether it comes from the
    // arrows or from a go call.
    m_stepper = new DocumentStepper(m_ctx, m_number, m_previous, m_next, [this](int no) { showDocument(no); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] {
        // A grid of one row or fewer prints nothing.
        if (m_lines->rows() > 1)
            ScreenKit::print(m_ctx, printRequest());
    });
    connect(m_toEntry, &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(m_history, &QPushButton::clicked, this, [this] {
        // The current number serves as the history key and also fills %1 of the title. For
        // example, document 57 gives the key "57".
        showEditLogHistory(m_ctx, m_look.historyKind, QString::number(current()),
                           m_look.historyTitle.arg(current()), this);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    // Both entry buttons start disabled. applyRights, reached through showLatest and ClearAll,
    // enables them only once an opener is set.
    m_toEntry->setEnabled(false);
    m_edit->setEnabled(false);

    // This must come after m_stepper is created, because showLatest goes through it.
    showLatest();
}

void StockViewScreen::showLatest()
{
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        // The target number is the one ClearAll has just refreshed from lastNo, so a document
        // saved after the viewer opened is still reached.
        m_stepper->go(m_ctx.lastDocumentNo);
    });
}

int StockViewScreen::current() const
{
    return m_stepper->current();
}

void StockViewScreen::setEntryOpener(std::function<StockEntryScreen *()> open)
{
    m_openEntry = std::move(open);
    applyRights();
}

void StockViewScreen::applyRights()
{
    // Kinds may override this to narrow the rights further.
    m_toEntry->setEnabled(bool(m_openEntry));
    m_edit->setEnabled(bool(m_openEntry));
}

void StockViewScreen::ClearAll()
{
    m_supplier->clear();
    // The grid is refilled from the kind's query bound to 0, not to a document number.
    FillGrid(viewerGridSql(), m_lines, {0});
    m_printHeading = AppContext::headingFlag(m_look.loc == StockDocument::kLoading ? 2 : 3);
    // Refreshed on every clear, so the shared last number follows saves made elsewhere.
    m_ctx.lastDocumentNo = lastNo();
    applyRights();
}

void StockViewScreen::showDocument(int no)
{
    ClearAll();
    const DocumentLog log = StockDocument::log(m_look.loc, no);
    if (!log.found) {
        // No document: nothing of the one shown before may linger.
        for (QLabel *label : {m_supplierName, m_supplierAddress, m_date})
            label->clear();
        // The kind's part still runs with log.found false, so it can clear what it shows.
        showRest(log, no);
        return;
    }
    m_supplier->setText(QString::number(log.supplierId));
    m_supplierName->setText(log.supplierName);
    m_supplierAddress->setText(log.supplierAddress + "  (" + isolateLeftToRight(log.supplierContact) + " )");
    m_date->setText(showDate(log.date));
    // The lines come from the same kind query as in ClearAll, now bound to the document number.
    FillGrid(viewerGridSql(), m_lines, {no});
    showRest(log, no);
}

void StockViewScreen::openEntry(bool reopen)
{
    if (!m_openEntry)
        return;
    // The factory may return null, for example when the entry screen cannot be opened; then
    // nothing happens.
    StockEntryScreen *entry = m_openEntry();
    if (!entry)
        return;
    // Only the edit button loads the shown document into the entry screen; the other button just
    // brings the screen forward.
    if (reopen)
        entry->reopen(current());
    entry->raise();
    entry->activateWindow();
}
