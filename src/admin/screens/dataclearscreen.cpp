/*
 * Offers check boxes for groups of tables to empty, kept hidden until the administrator password
 * is given. Every click hands the whole set of ticks to DataClear::clicked, which may change other
 * ticks, and the screen then shows the adjusted set. Run asks for confirmation and passes the
 * ticks to DataClear::run inside ScreenKit::run, and confirms only if that run finishes.
 */
#include "admin/screens/dataclearscreen.h"

#include "admin/adminpassword.h"
#include "admin/screens/adminform.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Pairs a DataClear box with its widget name and caption; m_boxes is indexed by the box, not by
// screen order.
struct BoxUi
{
    DataClear::Box box;
    const char *name;
    const char *caption;
};

// In the order they stand on the screen.
const BoxUi kBoxes[] = {
    {DataClear::Suppliers, "Check1", "سپلائير ٹيبل خالي کريں"},
    {DataClear::SupplierLedger, "Check6", "سپلائير کھاتہ خالي کريں"},
    {DataClear::Stock, "Check2", "سٹاک ٹيبل خالي کريں"},
    {DataClear::Godowns, "Check3", "گودام ٹيبل خالي کريں"},
    {DataClear::Contractors, "Check4", "ٹھيکدارٹيبل خالي کريں"},
    {DataClear::ContractorLedger, "Check7", "ٹھيکدار کھاتہ خالي کريں"},
    {DataClear::Expenses, "Check5", "اخراجات ٹيبل خالي کريں"},
    {DataClear::Bank, "Check8", "بينک ٹيبل خالي کريں"},
    {DataClear::CompaniesPackings, "Check9", "کمپني  اور پيکنگ ٹيبل خالي کريں"},
};

const QString kTitle = QString(AdminTexts::kClearTitle);
} // namespace

DataClearScreen::DataClearScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmDataClear");
    setWindowTitle(AdminTexts::kClearWindowTitle);
    makeUrduScreen(this, 12);

    auto *outer = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();

    m_password = AdminForm::passwordPrompt("Text3", column, this);

    m_frame = new QFrame(this);
    m_frame->setObjectName("Frame1");
    m_frame->setFrameShape(QFrame::StyledPanel);
    auto *frameColumn = new QVBoxLayout(m_frame);
    for (const BoxUi &ui : kBoxes) {
        auto *box = new QCheckBox(ui.caption, m_frame);
        box->setObjectName(ui.name);
        box->setMinimumHeight(ScreenKit::rowHeight(box));
        frameColumn->addWidget(box);
        // Stored by DataClear index, so screen order and index can differ; for example, Check6
        // stands second on the screen.
        m_boxes[ui.box] = box;
        // clicked fires only on the user's click, not on setChecked, so boxClicked writing the
        // ticks back does not call itself again.
        connect(box, &QCheckBox::clicked, this, [this, b = ui.box] { boxClicked(b); });
    }
    auto *buttons = new QHBoxLayout;
    m_run = ScreenKit::button("Command1", AdminTexts::kClearRun, m_frame);
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, m_frame);
    buttons->addWidget(m_run);
    buttons->addWidget(close);
    frameColumn->addLayout(buttons);
    m_frame->hide();
    column->addWidget(m_frame);
    column->addStretch();

    // Run is enabled only if the session's rights allow Save for section 1; this is checked once,
    // when the screen is built.
    m_run->setEnabled(m_ctx.session.rights.allows(1, Right::Save));

    EnterKey::install(m_password, [this] { checkPassword(); });
    connect(m_run, &QPushButton::clicked, this, &DataClearScreen::runClearing);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    setFocusProxy(m_password);
}

void DataClearScreen::checkPassword()
{
    if (!AdminForm::passesGate(m_ctx, m_password))
        return;
    m_frame->show();
}

void DataClearScreen::boxClicked(DataClear::Box box)
{
    // Reads every tick, lets DataClear adjust them, then writes them all back.
    DataClear::Ticks ticks{};
    for (int b = 0; b < DataClear::kBoxCount; ++b)
        ticks[b] = m_boxes[b]->isChecked();
    DataClear::clicked(box, ticks);
    for (int b = 0; b < DataClear::kBoxCount; ++b)
        m_boxes[b]->setChecked(ticks[b]);
}

void DataClearScreen::runClearing()
{
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, kTitle, AdminTexts::kClearQuestion, false))
        return;
    DataClear::Ticks ticks{};
    for (int b = 0; b < DataClear::kBoxCount; ++b)
        ticks[b] = m_boxes[b]->isChecked();
    bool done = false;
    // done is set only when DataClear::run returns inside ScreenKit::run, so no message follows a
    // run that did not finish.
    ScreenKit::run(m_ctx, [&] {
        DataClear::run(ticks);
        done = true;
    });
    if (done)
        m_ctx.messenger->information(kTitle, AdminTexts::kCleared);
}
