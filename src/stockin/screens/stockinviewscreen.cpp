#include "stockin/screens/stockinviewscreen.h"

#include "admin/screens/editloghistory.h"
#include "shell/appcontext.h"
#include "stockin/screens/stockinform.h"
#include "stockin/screens/stockinscreen.h"
#include "stockin/stockinlookup.h"
#include "stockin/stockinreports.h"
#include "store/editlog.h"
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

namespace {
// Grid columns: serial, SNO, RNDT, Dated, VReg, CpName, Marka, Pack, PSize,
// pRate, PDays, EDays, GName, Qty.
const QList<int> kGridTwips = {0, 500, 0, 1600, 1560, 2600, 1230, 1245, 1120, 1065, 1215, 900, 1000, 900};
const QString kContractorCaption = "لوڈ انلوڈ:";
} // namespace

StockInViewScreen::StockInViewScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmStockInVw");
    setWindowTitle("سٹاک ان ويو");
    makeUrduScreen(this, 11);

    QFrame *main = ScreenKit::mainFrame(this, "frMn", "سٹاک داخلہ ويو");
    auto *column = static_cast<QVBoxLayout *>(main->layout());

    auto *header = new QFrame(main);
    header->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(header);
    auto caption = [header](const QString &text) { return ScreenKit::caption(text, header); };
    m_number = ScreenKit::lineBox("Text2", header);
    m_number->setMaximumWidth(twipsToPx(1500));
    // Each arrow points away from the number, towards its side.
    m_previous = ScreenKit::button("Command7", QString(QChar(0x25B6)), header);
    m_previous->setToolTip("پچھلا");
    m_next = ScreenKit::button("Command8", QString(QChar(0x25C0)), header);
    m_next->setToolTip("اگلا");
    m_supplier = ScreenKit::lineBox("Text1", header);
    m_supplier->setReadOnly(true);
    m_supplier->setMaximumWidth(twipsToPx(1500));
    m_supplierName = ScreenKit::valueLabel("Label2", header);
    m_supplierAddress = ScreenKit::valueLabel("Label3", header);
    m_contractor = ScreenKit::valueLabel("Label1(9)", header);
    m_contractor->setText(kContractorCaption);
    m_date = ScreenKit::valueLabel("Label5", header);
    m_ledger = ScreenKit::button("Command777", "حساب", header);
    m_statement = ScreenKit::button("WanButton2", "رپورٹ", header);

    // Right to left, so "previous" stands on the right of the number.
    auto *stepper = new QHBoxLayout;
    stepper->addWidget(m_previous);
    stepper->addWidget(m_number);
    stepper->addWidget(m_next);
    grid->addWidget(caption("انوائس نمبر:"), 0, 0);
    grid->addLayout(stepper, 0, 1);
    grid->addWidget(caption("سپلائيرنمبر:"), 0, 2);
    grid->addWidget(m_supplier, 0, 3);
    grid->addWidget(caption("نام:"), 0, 4);
    grid->addWidget(m_supplierName, 0, 5, 1, 2);
    grid->addWidget(caption("تاريخ:"), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(caption("تفصيلات:"), 1, 2);
    grid->addWidget(m_supplierAddress, 1, 3, 1, 4);
    grid->addWidget(m_contractor, 2, 0, 1, 5);
    grid->addWidget(m_ledger, 2, 5);
    grid->addWidget(m_statement, 2, 6);
    grid->setColumnStretch(5, 1);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(header);

    auto *captions = new QGridLayout;
    captions->setHorizontalSpacing(0);
    QList<int> visible;
    for (int c = 0; c < kGridTwips.size(); ++c)
        if (kGridTwips[c] > 0)
            visible << kGridTwips[c];
    ScreenKit::addCaptions(captions, StockInForm::lineCaptions(visible), main);
    captions->setColumnStretch(visible.size(), 1);
    column->addLayout(captions);

    m_lines = new FlexGrid(main);
    m_lines->setObjectName("MSM");
    ScreenKit::setupLinesGrid(m_lines, kGridTwips, {StockInForm::kLinesDateColumn});
    column->addWidget(m_lines, 1);

    auto *bar = new QHBoxLayout;
    m_print = ScreenKit::button("Command333", "رپورٹ", main);
    m_toEntry = ScreenKit::button("WanButton1", "انوائيس کي طرف", main);
    m_edit = ScreenKit::button("WanButton6", "Edit Stock in", main);
    m_edit->setToolTip("Edit this invoice");
    m_history = ScreenKit::button("cmdHistory", "تاریخچہ", main);
    m_history->setToolTip("Every change to this invoice");
    m_close = ScreenKit::button("Command555", "بند کريں", main);
    for (QPushButton *b : {m_print, m_toEntry, m_edit, m_history, m_close})
        bar->addWidget(b);
    bar->addStretch();
    column->addLayout(bar);

    KeyFilter::install(m_number, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { numberEntered(); }); });
    m_stepper = new DocumentStepper(m_ctx, m_number, m_previous, m_next, [this](int no) { showInvoice(no); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printInvoice(); });
    ScreenKit::on(m_ctx, m_statement, &QPushButton::clicked, this, [this] { printStatement(); });
    connect(m_toEntry, &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(m_ledger, &QPushButton::clicked, this, [this] {
        if (m_openLedger)
            m_openLedger();
    });
    connect(m_history, &QPushButton::clicked, this, [this] {
        showEditLogHistory(m_ctx, EditLog::Kind::StockIn, QString::number(currentInvNo()),
                           QStringLiteral("سٹاک داخلہ %1 کا تاریخچہ").arg(currentInvNo()), this);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });

    showLatest();
}

void StockInViewScreen::showLatest()
{
    ScreenKit::run(m_ctx, [this] {
        ClearAll();
        m_stepper->go(m_ctx.lastDocumentNo);
    });
}

int StockInViewScreen::currentInvNo() const
{
    return m_stepper->current();
}

void StockInViewScreen::setEntryOpener(std::function<StockInScreen *()> open)
{
    m_openEntry = std::move(open);
    applyRights();
}

void StockInViewScreen::setLedgerOpener(std::function<void()> open)
{
    m_openLedger = std::move(open);
    applyRights();
}

void StockInViewScreen::applyRights()
{
    const bool reports = m_ctx.session.rights.allows(2, Right::Report);
    for (QPushButton *b : {m_print, m_statement, m_previous, m_next})
        b->setEnabled(reports);
    m_toEntry->setEnabled(bool(m_openEntry));
    m_edit->setEnabled(bool(m_openEntry));
    m_ledger->setEnabled(bool(m_openLedger));
}

void StockInViewScreen::ClearAll()
{
    m_supplier->clear();
    FillGrid(StockInLookup::viewerGridSql(), m_lines, {0});
    m_printHeading = AppContext::headingFlag(2);
    m_ctx.lastDocumentNo = StockInLookup::lastInvoiceNo();
    applyRights();
}

void StockInViewScreen::showInvoice(int invNo)
{
    ClearAll();
    const DocumentLog log = StockInLookup::invoiceLog(invNo);
    if (!log.found) {
        // No invoice: nothing of the one shown before may linger.
        m_supplierName->clear();
        m_supplierAddress->clear();
        m_date->clear();
        m_contractor->setText(kContractorCaption);
        return;
    }
    m_supplier->setText(QString::number(log.supplierId));
    m_supplierName->setText(log.supplierName);
    m_supplierAddress->setText(log.supplierAddress + "  (" + isolateLeftToRight(log.supplierContact) + " )");
    m_contractor->setText("      ٹھيکدار:     " + log.contractorName + " " + log.contractorAddress);
    m_date->setText(showDate(log.date));
    FillGrid(StockInLookup::viewerGridSql(), m_lines, {invNo});
    for (int c = 0; c < kGridTwips.size(); ++c) {
        m_lines->setColWidth(c, kGridTwips[c]);
        m_lines->setColAlignment(c, Qt::AlignCenter);
    }
    m_lines->setColAlignment(5, Qt::AlignLeft | Qt::AlignVCenter);
    m_lines->setColAlignment(12, Qt::AlignLeft | Qt::AlignVCenter);
}

void StockInViewScreen::numberEntered()
{
    if (m_number->text().isEmpty())
        m_number->setText(QString::number(m_stepper->current()));
    m_stepper->setCurrent(LeadingInt(m_number->text()));
    showInvoice(m_stepper->current());
}

void StockInViewScreen::printInvoice()
{
    if (m_lines->rows() <= 1)
        return;
    ScreenKit::print(m_ctx, StockInReports::invoice(m_stepper->current(),
                                                      m_supplier->text() + "\\" + m_supplierName->text(),
                                                      m_supplierAddress->text(), m_date->text(),
                                                      m_printHeading));
}

void StockInViewScreen::printStatement()
{
    StockInForm::printStatement(m_ctx, this, m_supplier->text(), m_supplierName->text(),
                                m_supplierAddress->text(), m_printHeading);
}

void StockInViewScreen::openEntry(bool reopenInvoice)
{
    if (!m_openEntry)
        return;
    StockInScreen *entry = m_openEntry();
    if (!entry)
        return;
    if (reopenInvoice)
        entry->EditStockIn(m_stepper->current());
    entry->raise();
    entry->activateWindow();
}
