#include "stockout/screens/stockissueviewscreen.h"

#include "admin/screens/editloghistory.h"
#include "shell/appcontext.h"
#include "stockout/screens/stockissueform.h"
#include "stockout/screens/stockissuescreen.h"
#include "stockout/stockissuechecks.h"
#include "stockout/stockissuelookup.h"
#include "stockout/stockissuereports.h"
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

#include <limits>

StockIssueViewScreen::StockIssueViewScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    QWidget *main = StockIssueForm::mainFrame(this, "frmStockIssueVw", "سٹاک خارجہ ويو", "سٹاک خارجہ ويو");
    auto *column = static_cast<QVBoxLayout *>(main->layout());

    auto *header = new QFrame(main);
    header->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(header);
    auto caption = [header](const QString &text) { return ScreenKit::caption(text, header); };
    m_number = ScreenKit::lineBox("Text2", header);
    m_number->setMaximumWidth(twipsToPx(1500));
    // A light box: the one place the user types.
    QPalette light = m_number->palette();
    light.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE0));
    m_number->setPalette(light);
    // Each arrow points away from the number, towards its side.
    m_previous = StockIssueForm::button("Command7", QString(QChar(0x25B6)), header);
    m_previous->setToolTip("پچھلا");
    m_next = StockIssueForm::button("Command8", QString(QChar(0x25C0)), header);
    m_next->setToolTip("اگلا");
    m_supplier = ScreenKit::lineBox("Text1", header);
    m_supplier->setReadOnly(true);
    m_supplier->setMaximumWidth(twipsToPx(1500));
    m_supplierName = ScreenKit::valueLabel("Label2", header);
    m_supplierAddress = ScreenKit::valueLabel("Label3", header);
    m_contractor = ScreenKit::valueLabel("Label1(5)", header);
    m_date = ScreenKit::valueLabel("Label5", header);

    // Right to left, so "previous" stands on the right of the number.
    auto *stepper = new QHBoxLayout;
    stepper->addWidget(m_previous);
    stepper->addWidget(m_number);
    stepper->addWidget(m_next);
    grid->addWidget(caption("خارجہ نمبر:"), 0, 0);
    grid->addLayout(stepper, 0, 1);
    grid->addWidget(caption("سپلائيرنمبر:"), 0, 2);
    grid->addWidget(m_supplier, 0, 3);
    grid->addWidget(caption("نام:"), 0, 4);
    grid->addWidget(m_supplierName, 0, 5, 1, 2);
    grid->addWidget(caption("تاريخ:"), 1, 0);
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(caption("تفصيلات:"), 1, 2);
    grid->addWidget(m_supplierAddress, 1, 3, 1, 4);
    grid->addWidget(m_contractor, 2, 0, 1, 7);
    grid->setColumnStretch(5, 1);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(header);

    auto *captions = new QGridLayout;
    captions->setHorizontalSpacing(0);
    ScreenKit::addCaptions(captions, StockIssueForm::lineCaptions(), main);
    captions->setColumnStretch(StockIssueForm::lineCaptions().size(), 1);
    column->addLayout(captions);

    m_lines = new FlexGrid(main);
    m_lines->setObjectName("MSM");
    StockIssueForm::setupLinesGrid(m_lines);
    column->addWidget(m_lines, 1);

    auto *bar = new QHBoxLayout;
    m_print = StockIssueForm::button("Command333", "رپورٹ", main);
    m_edit = StockIssueForm::button("WanButton6", "سٹاک خارجہ کي تبديلي", main);
    m_edit->setToolTip("Edit this invoice");
    m_toEntry = StockIssueForm::button("WanButton1", "سٹاک خارجہ کي طرف", main);
    m_history = StockIssueForm::button("cmdHistory", "تاریخچہ", main);
    m_history->setToolTip("Every change to this issue");
    m_close = StockIssueForm::button("Command555", "بند کريں", main);
    QLabel *totalCaption = ScreenKit::caption("مجموعي رقم:", main);
    m_total = ScreenKit::valueLabel("Label8", main);
    m_total->setMinimumWidth(twipsToPx(1500));
    for (QPushButton *b : {m_print, m_edit, m_toEntry, m_history, m_close})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(totalCaption);
    bar->addWidget(m_total);
    column->addLayout(bar);

    KeyFilter::install(m_number, DigitsOnly, [this] { ScreenKit::run(m_ctx, [this] { numberEntered(); }); });
    m_stepper = new DocumentStepper(m_ctx, m_number, m_previous, m_next, [this](int no) { showIssue(no); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printIssue(); });
    connect(m_toEntry, &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(m_edit, &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(m_history, &QPushButton::clicked, this, [this] {
        showEditLogHistory(m_ctx, EditLog::Kind::StockIssue, QString::number(currentIssNo()),
                           QStringLiteral("سٹاک خارجہ %1 کا تاریخچہ").arg(currentIssNo()), this);
    });
    connect(m_close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    m_toEntry->setEnabled(false);
    m_edit->setEnabled(false);

    ScreenKit::run(m_ctx, [this] { showLatest(); });
}

int StockIssueViewScreen::currentIssNo() const
{
    return m_stepper->current();
}

void StockIssueViewScreen::setEntryOpener(std::function<StockIssueScreen *()> open)
{
    m_openEntry = std::move(open);
    m_toEntry->setEnabled(bool(m_openEntry));
    m_edit->setEnabled(bool(m_openEntry));
}

void StockIssueViewScreen::ClearAll()
{
    m_supplier->clear();
    FillGrid(StockIssueLookup::viewerGridSql(), m_lines, {0});
    m_printHeading = AppContext::headingFlag(3);
    m_ctx.lastDocumentNo = StockIssueLookup::lastIssueNo();
}

void StockIssueViewScreen::showLatest()
{
    ClearAll();
    m_stepper->go(m_ctx.lastDocumentNo);
}

void StockIssueViewScreen::showIssue(int issNo)
{
    ClearAll();
    const DocumentLog log = StockIssueLookup::issueLog(issNo);
    if (!log.found) {
        // No issue: nothing of the one shown before may linger.
        for (QLabel *label : {m_supplierName, m_supplierAddress, m_contractor, m_date, m_total})
            label->clear();
        return;
    }
    m_supplier->setText(QString::number(log.supplierId));
    m_supplierName->setText(log.supplierName);
    m_supplierAddress->setText(log.supplierAddress + "  (" + isolateLeftToRight(log.supplierContact) + " )");
    m_contractor->setText("ٹھيکدار:   " + log.contractorName + "   " + log.contractorAddress);
    m_date->setText(showDate(log.date));
    FillGrid(StockIssueLookup::viewerGridSql(), m_lines, {issNo});
    StockIssueForm::formatLines(m_lines);
    m_total->setText(StockIssueChecks::wholeText(StockIssueLookup::storedTotal(issNo)));
}

void StockIssueViewScreen::numberEntered()
{
    if (m_number->text().isEmpty())
        m_number->setText(QString::number(m_stepper->current()));
    // A number past the 32-bit range stands for the highest one.
    bool ok = false;
    const qlonglong typed = m_number->text().toLongLong(&ok);
    m_stepper->go(ok && typed <= std::numeric_limits<int>::max() ? int(typed) : std::numeric_limits<int>::max());
}

void StockIssueViewScreen::printIssue()
{
    if (m_lines->rows() <= 1)
        return;
    ScreenKit::print(m_ctx, StockIssueReports::issue(m_stepper->current(),
                                                       m_supplierName->text() + "\\" + m_supplier->text(),
                                                       m_supplierAddress->text(), m_date->text(),
                                                       m_printHeading));
}

void StockIssueViewScreen::openEntry(bool reopenIssue)
{
    if (!m_openEntry)
        return;
    StockIssueScreen *entry = m_openEntry();
    if (!entry)
        return;
    if (reopenIssue)
        entry->EditStockIssue(m_stepper->current());
    entry->raise();
    entry->activateWindow();
}
