/*
 * Builds the edit log screen: a password row and, hidden until the password passes, a frame with
 * filters, buttons, a progress bar and an EditLogPanel. checkPassword opens the frame, fills the
 * dates and the user and action lists, then lists the records for the resulting filter. filter()
 * gathers the current field values. Show and print act on that filter, while export writes the
 * panel's record grid and keeps what FlexExcel returns in m_lastExport.
 */
#include "admin/screens/editlogscreen.h"

#include "admin/adminpassword.h"
#include "admin/editlogview.h"
#include "admin/screens/adminform.h"
#include "admin/screens/editlogpanel.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

EditLogScreen::EditLogScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_exportFolder(QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/Kesta")
    , m_openWorkbook(openWithDesktop)
{
    setObjectName("frmEditLog");
    setWindowTitle(AdminTexts::kEditLogTitle);
    makeUrduScreen(this, 11);

    auto *column = new QVBoxLayout(this);
    m_gate = new QWidget(this);
    auto *gate = new QHBoxLayout(m_gate);
    auto *prompt = ScreenKit::caption(AdminTexts::kAdminPasswordPrompt, m_gate);
    prompt->setObjectName("Label1");
    m_password = AdminForm::passwordBox("Text3", QChar(0x25CF), m_gate);
    m_password->setAlignment(Qt::AlignCenter);
    m_password->setMinimumWidth(twipsToPx(3500));
    gate->addStretch();
    gate->addWidget(prompt);
    gate->addWidget(m_password);
    gate->addStretch();
    column->addWidget(m_gate);

    m_frame = new QFrame(this);
    m_frame->setObjectName("Frame1");
    auto *frameColumn = new QVBoxLayout(m_frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QGridLayout;
    m_from = ScreenKit::dateBox("DTPicker1", m_frame, 10);
    m_to = ScreenKit::dateBox("DTPicker2", m_frame, 10);
    m_user = new QComboBox(m_frame);
    m_user->setObjectName("Combo1");
    m_action = new QComboBox(m_frame);
    m_action->setObjectName("Combo2");
    m_document = ScreenKit::lineBox("Text1", m_frame);
    for (QWidget *w : {static_cast<QWidget *>(m_user), static_cast<QWidget *>(m_action)})
        w->setMinimumHeight(ScreenKit::rowHeight(w));
    m_show = ScreenKit::button("Command1", AdminTexts::kShow, m_frame);
    m_print = ScreenKit::button("Command2", UiTexts::kReport, m_frame);
    m_export = ScreenKit::button("Command3", AdminTexts::kSpreadsheet, m_frame);
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, m_frame);
    filters->addWidget(ScreenKit::caption(AdminTexts::kFromDate, m_frame), 0, 0);
    filters->addWidget(m_from, 0, 1);
    filters->addWidget(ScreenKit::caption(AdminTexts::kUntil, m_frame), 0, 2);
    filters->addWidget(m_to, 0, 3);
    filters->addWidget(ScreenKit::caption(AdminTexts::kUserCaption, m_frame), 0, 4);
    filters->addWidget(m_user, 0, 5);
    filters->addWidget(ScreenKit::caption(AdminTexts::kActionCaption, m_frame), 1, 0);
    filters->addWidget(m_action, 1, 1);
    filters->addWidget(ScreenKit::caption(AdminTexts::kDocumentCaption, m_frame), 1, 2);
    filters->addWidget(m_document, 1, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_show, m_print, m_export, close})
        buttons->addWidget(b);
    filters->addLayout(buttons, 1, 4, 1, 2);
    // Column 6 holds nothing and takes the spare width, which keeps the filters packed to one
    // side.
    filters->setColumnStretch(6, 1);
    frameColumn->addLayout(filters);

    m_progress = new QProgressBar(m_frame);
    m_progress->setObjectName("PG");
    m_progress->setTextVisible(false);
    // The bar starts hidden and is handed only to the export.
    m_progress->hide();
    frameColumn->addWidget(m_progress);
    m_panel = new EditLogPanel(m_ctx, m_frame);
    frameColumn->addWidget(m_panel, 1);
    column->addWidget(m_frame, 1);
    // The frame starts hidden, and checkPassword is the only place that shows it.
    m_frame->hide();

    EnterKey::install(m_password, [this] { checkPassword(); });
    // Enter in the document box lists the records through ScreenKit::run, which matches the Show
    // button going through ScreenKit::on.
    EnterKey::install(m_document, [this] { ScreenKit::run(m_ctx, [this] { showRecords(); }); });
    ScreenKit::on(m_ctx, m_show, &QPushButton::clicked, this, [this] { showRecords(); });
    ScreenKit::on(m_ctx, m_print, &QPushButton::clicked, this, [this] { printRecords(); });
    // Export is connected directly, without ScreenKit's wrapper, and FlexExcel is given the
    // messenger itself.
    connect(m_export, &QPushButton::clicked, this, &EditLogScreen::exportRecords);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    // Focus given to the screen goes to the password box.
    setFocusProxy(m_password);
}

EditLog::Filter EditLogScreen::filter() const
{
    EditLog::Filter f;
    f.from = m_from->date();
    f.to = m_to->date();
    // The user filter is the combo's text, so the blank first item gives an empty login.
    f.login = m_user->currentText();
    // The action filter reads the item's data, which is the action name, not the caption; the
    // blank first item carries an empty string.
    f.action = m_action->currentData().toString();
    f.key = m_document->text();
    return f;
}

void EditLogScreen::checkPassword()
{
    // A wrong password changes nothing here.
    if (!AdminForm::passesGate(m_ctx, m_password))
        return;
    m_password->clear();
    m_gate->hide();
    m_frame->show();
    // The dates and lists are filled before the first listing because filter() reads them.
    ScreenKit::run(m_ctx, [this] {
        fillChoices();
        m_panel->showRecords(filter());
    });
    m_show->setFocus(Qt::OtherFocusReason);
}

void EditLogScreen::fillChoices()
{
    // The period starts with the oldest record, so everything shows at first.
    const QDate oldest = parseIsoDate(LookupValue("EditLog", "MIN(At)", "1=1"));
    // When the log is empty or its oldest date does not parse, the period starts today.
    m_from->setDate(oldest.isValid() ? oldest : QDate::currentDate());
    m_to->setDate(QDate::currentDate());
    // Each fill starts from a cleared list with a blank first entry, so refilling never duplicates
    // items.
    m_user->clear();
    m_user->addItem(QString());
    m_user->addItems(EditLog::logins());
    m_action->clear();
    m_action->addItem(QString(), QString());
    for (EditLog::Action a : EditLog::allActions())
        m_action->addItem(EditLog::actionCaption(a), EditLog::actionName(a));
}

void EditLogScreen::showRecords()
{
    m_panel->showRecords(filter());
}

void EditLogScreen::printRecords()
{
    // The report is built from the current filter, not from the grid, so it reflects the fields
    // even if Show was not pressed after they changed.
    ScreenKit::print(m_ctx, EditLogView::report(filter(), true));
}

void EditLogScreen::exportRecords()
{
    // The export takes what the record grid shows, which is the last listing and not necessarily
    // the current fields.
    m_lastExport = FlexExcel(*m_panel->records(), m_progress, *m_ctx.messenger, m_exportFolder, m_openWorkbook);
}
