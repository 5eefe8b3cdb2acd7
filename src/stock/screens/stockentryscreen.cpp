/*
 * Builds and runs what the stock-in and stock-issue screens share. A subclass constructs the
 * frame, calls addHeader, addEntryRow, addLines and addButtons (each appends to the frame's
 * vertical layout), and then calls startDocument from its ClearAll. m_state moves between Clean,
 * Unsaved and Saved, and clear, reopen, close and print all check unsaved() first. Keys and focus
 * changes from the header boxes, entry fields, picker and lines grid pass through eventFilter to
 * the virtual hooks the kind overrides. Buttons follow the session's rights for m_look.form.
 */
#include "stock/screens/stockentryscreen.h"

#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stock/stockdocument.h"
#include "stockin/stockinlookup.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The cast is unchecked and relies on the frame's layout being a QVBoxLayout, as mainFrame
// promises.
QVBoxLayout *column(QWidget *frame)
{
    return static_cast<QVBoxLayout *>(frame->layout());
}
} // namespace

StockEntryScreen::StockEntryScreen(AppContext &ctx, const StockEntryLook &look, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_look(look)
{
    // Only the frame is built here. m_header, m_save and the other widgets stay null until the
    // subclass calls the add methods.
    m_main = StockForm::mainFrame(this, look.formName, look.caption, look.frameName, look.title);
}

void StockEntryScreen::addHeader()
{
    m_header = new StockHeader(m_look.header, m_main);
    column(m_main)->addWidget(m_header);
    m_picker = SupplierPicker::create(m_main, this);

    // Both header boxes are filtered, so their keys reach fieldKey and their focus changes reach
    // focusLeft.
    m_header->supplier->installEventFilter(this);
    m_header->contractor->installEventFilter(this);
    ScreenKit::on(m_ctx, m_header->contractor, &QComboBox::currentIndexChanged, this, [this] { refreshContractor(); });
    // The ledger opener may be unset. applyRights then disables the button, and the check also
    // skips the call.
    connect(m_header->ledger, &QPushButton::clicked, this, [this] {
        if (m_openLedger)
            m_openLedger();
    });
    ScreenKit::on(m_ctx, m_header->statement, &QPushButton::clicked, this, [this] { printStatement(); });
}

void StockEntryScreen::addEntryRow(const QList<ScreenKit::Column> &captions, const QList<QWidget *> &fields,
                                   const QList<int> &twips)
{
    auto *row = new QWidget(m_main);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    // The captions over the entry row head the grid's columns too.
    ScreenKit::addCaptions(grid, captions, row);
    for (int c = 0; c < fields.size(); ++c) {
        fields[c]->setParent(row);
        // Each field takes the width at the same index of twips, so twips needs at least as many
        // entries as fields. Fields sit in grid row 1, under the captions.
        fields[c]->setFixedWidth(twipsToPx(twips[c]));
        fields[c]->setMinimumHeight(ScreenKit::rowHeight(fields[c]));
        fields[c]->installEventFilter(this);
        grid->addWidget(fields[c], 1, c);
    }
    // The stretch column after the last field keeps the fields packed together instead of spread
    // across the row.
    grid->setColumnStretch(fields.size(), 1);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column(m_main)->addWidget(row);
}

void StockEntryScreen::addLines(const QList<int> &twips, const QList<int> &dateColumns)
{
    m_lines = new FlexGrid(m_main);
    m_lines->setObjectName("MSM");
    ScreenKit::setupLinesGrid(m_lines, twips, dateColumns);
    // Filtered so that Delete on the grid deletes the selected line.
    m_lines->installEventFilter(this);
    column(m_main)->addWidget(m_lines, 1);
    ScreenKit::on(m_ctx, m_lines, &FlexGrid::rowDoubleClicked, this, [this](int row) { loadLine(row); });
}

QHBoxLayout *StockEntryScreen::addButtons()
{
    const StockForm::BarButton print{"Command333", StockTexts::report, &m_print};
    const StockForm::BarButton clear{"Command444", StockTexts::clear, &m_clear};
    // printBeforeClear only swaps the print and clear buttons. Save always comes first, and the
    // viewer and close come last.
    QHBoxLayout *bar = StockForm::buttonBar(m_look.header.button, m_main,
                                            {{"Command111", StockTexts::save, &m_save},
                                             m_look.printBeforeClear ? print : clear,
                                             m_look.printBeforeClear ? clear : print,
                                             {m_look.viewerName, m_look.viewerCaption, &m_viewer},
                                             {"Command555", StockTexts::close, &m_close}});
    column(m_main)->addLayout(bar);

    ScreenKit::on(m_ctx, m_save, &QPushButton::clicked, this, [this] { save(); });
    ScreenKit::on(m_ctx, m_clear, &QPushButton::clicked, this, [this] { clearClicked(); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printDocument(); });
    connect(m_viewer, &QPushButton::clicked, this, [this] {
        if (m_openViewer)
            m_openViewer();
    });
    connect(m_close, &QPushButton::clicked, this, [this] { closeClicked(); });
    return bar;
}

void StockEntryScreen::setViewerOpener(std::function<void()> open)
{
    m_openViewer = std::move(open);
    // The viewer button's state depends on whether an opener is set, so rights are reapplied. This
    // needs addHeader and addButtons to have run, or the buttons are null.
    applyRights();
}

void StockEntryScreen::setLedgerOpener(std::function<void()> open)
{
    m_openLedger = std::move(open);
    applyRights();
}

void StockEntryScreen::applyRights()
{
    const SessionRights &rights = m_ctx.session.rights;
    m_save->setEnabled(rights.allows(m_look.form, Right::Save));
    m_print->setEnabled(rights.allows(m_look.form, Right::Report));
    // The viewer needs both the form's Report right and an opener. The statement button checks
    // section 4 whatever the form.
    m_viewer->setEnabled(rights.allows(m_look.form, Right::Report) && m_openViewer);
    m_header->statement->setEnabled(rights.allows(4, Right::Report));
    m_header->ledger->setEnabled(bool(m_openLedger));
}

void StockEntryScreen::startDocument(int nextNo)
{
    m_nextLineNo = 1;
    m_lineNo->setText("1");
    m_date = QDate::currentDate();
    m_header->date->setText(showDate(m_date));
    m_header->supplierBalance->setText("0");
    m_existing = false;
    setLineEdit(false);
    m_state = DocumentState::Clean;
    // The print-heading flag is read afresh for each new document.
    m_printHeading = AppContext::headingFlag(m_look.form);
    m_currentNo = nextNo;
    m_header->number->setText(QString::number(m_currentNo));
    applyRights();
}

bool StockEntryScreen::reopen(int no)
{
    // The user is asked before unsaved lines are thrown away. If they keep them, nothing changes
    // and false is returned.
    if (!StockForm::mayClear(m_ctx, unsaved()))
        return false;
    // ClearAll starts a fresh document first. If reopenLines finds no document, the screen stays
    // cleared and reopen still returns true.
    ScreenKit::run(m_ctx, [&] {
        ClearAll();
        if (!reopenLines(no))
            return;
        refillLines();
        showNextLineNo();
        // Set before refreshContractor, which subtracts the document's own charges only for an
        // existing document.
        m_existing = true;
        m_currentNo = no;
        m_firstLineBox->setFocus();
        refreshContractor();
    });
    return true;
}

void StockEntryScreen::showReopened(const ReopenedDocument &doc, int no)
{
    StockForm::showReopened(doc, m_header->supplierBoxes(), m_header->contractor, m_header->number, no,
                            m_header->date);
    m_date = doc.date;
}

void StockEntryScreen::setKey(const QString &key)
{
    m_key = key;
    m_header->key->setText(key);
}

void StockEntryScreen::setLineEdit(bool on)
{
    m_lineEdit = on;
    // The colours are the style sheet's; it sees the change once polished again.
    for (QLineEdit *box : std::as_const(m_lineBoxes)) {
        box->setProperty("lineEdit", on);
        // A box with its own style sheet is unpolished and polished so the changed lineEdit
        // property takes effect. Other boxes are repainted through ScreenKit::paint.
        if (box->styleSheet().isEmpty()) {
            ScreenKit::paint(box);
            continue;
        }
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
}

bool StockEntryScreen::lookUpSupplier()
{
    // Once an issue has lines, or is reopened, its supplier stays.
    if (m_header->supplier->isReadOnly())
        return false;
    return SupplierPicker::lookUp(m_picker, m_header->supplierBoxes(), m_firstLineBox);
}

void StockEntryScreen::takePickedSupplier()
{
    // The same read-only guard as lookUpSupplier, so a pick cannot replace a supplier already
    // fixed by lines.
    if (!m_header->supplier->isReadOnly())
        SupplierPicker::takePicked(m_picker, m_header->supplierBoxes(), m_firstLineBox);
}

void StockEntryScreen::pickerEnter()
{
    takePickedSupplier();
}

void StockEntryScreen::pickerEscape()
{
    m_header->supplier->setFocus();
    SupplierPicker::hide(m_picker);
}

void StockEntryScreen::focusLeft(QObject *watched, QFocusEvent *)
{
    // Only the picker reacts to losing focus: it hides.
    if (watched == m_picker)
        SupplierPicker::hide(m_picker);
}

void StockEntryScreen::refreshContractor()
{
    const int cid = ListKey(m_header->contractor);
    // For example, a stored balance of 500 with own charges of 120 on a reopened document shows
    // 380.
    double balance = StockInLookup::contractorBalance(cid).toDouble();
    if (m_existing) // its working lines count its own charges
        balance -= StockDocument::ownCharges(m_currentNo, m_look.loc, cid);
    // Read back for the total: a round balance must not come out as "1e+05".
    m_header->contractorBalance->setText(numberText(balance));
    refreshTotals();
}

void StockEntryScreen::fillDocument(DocumentToSave *doc) const
{
    doc->existing = m_existing;
    doc->supplierText = m_header->supplier->text();
    doc->date = m_date;
    doc->contractorId = ListKey(m_header->contractor);
}

bool StockEntryScreen::passes(const Refusal &refusal)
{
    if (refusal.shown())
        ScreenKit::refuse(m_ctx, refusal, this);
    return refusal.passed();
}

void StockEntryScreen::loadLine(int row)
{
    // Row 0 is the caption row. A row with a blank column 1 holds no line and is ignored. Column 2
    // holds the key passed to showWrittenLine.
    if (row < 1 || row >= m_lines->rows() || m_lines->textMatrix(row, 1).trimmed().isEmpty())
        return;
    if (showWrittenLine(m_lines->textMatrix(row, 2)))
        setLineEdit(true);
}

bool StockEntryScreen::savedAs(int no, const Refusal &refusal)
{
    // Number 0 means nothing was saved. The refusal is shown, and the state and number stay as
    // they were.
    if (no == 0) {
        passes(refusal);
        return false;
    }
    m_currentNo = no;
    m_header->number->setText(QString::number(no));
    m_state = DocumentState::Saved;
    return true;
}

void StockEntryScreen::showNextLineNo()
{
    m_nextLineNo = m_look.nextLineNo();
    m_lineNo->setText(QString::number(m_nextLineNo));
}

bool StockEntryScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Selection is deferred to the event loop so that the click giving the focus does not undo
        // it. The hasFocus check skips boxes that lost the focus meanwhile.
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && selectsOnFocus(box))
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        // Focus events are never consumed, so the widgets still handle them themselves.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        focusLeft(watched, static_cast<QFocusEvent *>(event));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    auto *ke = static_cast<QKeyEvent *>(event);
    // On the grid only Delete is taken. Other keys keep their usual grid handling.
    if (watched == m_lines) {
        if (ke->key() == Qt::Key_Delete) {
            ScreenKit::run(m_ctx, [this] { deleteSelectedLine(); });
            return true;
        }
        return false;
    }
    if (watched == m_picker) {
        // Enter takes the highlighted supplier. Escape puts the focus back in the supplier box and
        // hides the picker.
        if (ScreenKit::isEnter(ke)) {
            ScreenKit::run(m_ctx, [this] { pickerEnter(); });
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            pickerEscape();
            return true;
        }
        return false;
    }
    // Any other watched object is an entry field or a header box, and fieldKey decides whether to
    // consume the key.
    return fieldKey(qobject_cast<QWidget *>(watched), ke);
}

void StockEntryScreen::printDocument()
{
    // Printing reads the stored document, so unsaved lines must be saved first. A grid holding
    // only its caption row has nothing to print.
    if (unsaved()) {
        m_ctx.messenger->critical(StockTexts::printTitle, StockTexts::saveBeforePrint);
        return;
    }
    if (m_lines->rows() <= 1)
        return;
    StockForm::printStored(m_ctx, StockDocument::storedPrintRequest(m_look.loc, m_currentNo, m_printHeading));
}

void StockEntryScreen::printStatement()
{
    // The statement is printed for the supplier shown in the header, using this form's
    // print-heading flag.
    StockForm::printStatement(m_ctx, this, m_header->supplier->text(), m_header->supplierName->text(),
                              m_header->supplierAddress->text(), m_printHeading);
}

void StockEntryScreen::clearClicked()
{
    // ClearAll and then the kind's afterClear run only once the user agrees to lose any unsaved
    // lines.
    if (!StockForm::mayClear(m_ctx, unsaved()))
        return;
    ClearAll();
    afterClear();
}

bool StockEntryScreen::mayClose()
{
    return StockForm::mayClose(m_ctx, unsaved());
}

void StockEntryScreen::closeClicked()
{
    if (!mayClose())
        return;
    // Reached only when mayClose allowed it.
    ScreenKit::closeScreen(this);
}
