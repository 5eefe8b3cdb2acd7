/*
 * Runs the book check, lists its differences in a four-column table, and lets the administrator
 * repair them. check keeps the BookCheck result in m_last, which repair then works on. The
 * password box and the Repair button stay disabled until a check finds differences. repair needs
 * the administrator password, a confirmation and a successful automatic copy before it repairs
 * anything; it then runs check again, so the table shows the books as they are after the repair.
 */
#include "admin/screens/checkbooksscreen.h"

#include "admin/adminpassword.h"
#include "admin/autobackup.h"
#include "admin/screens/adminform.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QString(AdminTexts::kCheckBooksTitle);
} // namespace

CheckBooksScreen::CheckBooksScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmCheckBooks");
    setWindowTitle(kTitle);
    makeUrduScreen(this, 12);

    auto *column = new QVBoxLayout(this);
    m_result = new QLabel(this);
    m_result->setObjectName("Label1");
    m_result->setAlignment(Qt::AlignCenter);
    m_result->setMinimumHeight(ScreenKit::rowHeight(m_result));
    column->addWidget(m_result);

    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName("Grid1");
    // The columns follow the order in which check writes each difference: account, entry, stored
    // and correct.
    m_list->setHorizontalHeaderLabels({"کھاتہ / لاٹ", "اندراج", "محفوظ", "درست"});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(m_list));
    m_list->verticalHeader()->hide();
    m_list->setItemDelegate(new LeftToRightDelegate(LeftToRightDelegate::Cells::WithoutUrdu, m_list));
    column->addWidget(m_list, 1);
    m_progress = ScreenKit::progressBar("ProgressBar1", this);
    column->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    auto *run = ScreenKit::button("Command1", AdminTexts::kCheckRun, this);
    auto *prompt = new QLabel(AdminTexts::kAdminPassword, this);
    prompt->setMinimumHeight(ScreenKit::rowHeight(prompt));
    m_password = AdminForm::passwordBox("Text1", QChar(0x25CF), this);
    m_password->setMinimumWidth(twipsToPx(2500));
    m_repair = ScreenKit::button("Command2", AdminTexts::kRepair, this);
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, this);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(prompt);
    buttons->addWidget(m_password);
    buttons->addWidget(m_repair);
    buttons->addStretch();
    buttons->addWidget(close);
    column->addLayout(buttons);
    // Both stay disabled until a check finds differences; see the end of check.
    m_password->setEnabled(false);
    m_repair->setEnabled(false);

    connect(run, &QPushButton::clicked, this, &CheckBooksScreen::check);
    connect(m_repair, &QPushButton::clicked, this, &CheckBooksScreen::repair);
    // Enter in the password box calls repair directly, without the button.
    EnterKey::install(m_password, [this] { repair(); });
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    setFocusProxy(run);
}

void CheckBooksScreen::check()
{
    // m_last is assigned only when BookCheck::run returns inside ScreenKit::run; the progress bar
    // is hidden afterwards in every case.
    ScreenKit::run(m_ctx, [&] { m_last = BookCheck::run(ScreenKit::progressTo(m_progress)); });
    m_progress->hide();
    // With no result there is nothing to list, and the table keeps its old rows.
    if (!m_last)
        return;
    const QList<BookDifference> &diffs = m_last->differences();
    // The row count follows the differences; for example, 3 differences give rows 0 to 2, and any
    // older rows are dropped.
    m_list->setRowCount(int(diffs.size()));
    for (int r = 0; r < diffs.size(); ++r) {
        const BookDifference &d = diffs.at(r);
        const QStringList cells{d.account, d.entry, d.stored, d.correct};
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    m_list->resizeColumnsToContents();
    // The count is put into the message, for example 3 for three differences.
    m_result->setText(m_last->clean() ? QString(AdminTexts::kBooksClean)
                                      : QString(AdminTexts::kDifferencesFound).arg(diffs.size()));
    // A clean result disables the password box and Repair again.
    m_password->setEnabled(!m_last->clean());
    m_repair->setEnabled(!m_last->clean());
}

void CheckBooksScreen::repair()
{
    // Enter can reach here without the button, so the guard repeats what the button's enabled
    // state says.
    if (!m_last || m_last->clean())
        return;
    if (!AdminPassword::opens(m_ctx, m_password->text())) {
        m_ctx.messenger->critical(AdminPassword::kGateTitle, AdminPassword::kGateWrong);
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The password is cleared once it has opened the gate, before the question, so declining means
    // typing it again.
    m_password->clear();
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, kTitle, AdminTexts::kRepairQuestion, false))
        return;
    QString error;
    // The copy is made first; if it fails, its error is shown and nothing is repaired.
    if (!AutoBackup::beforeChange(AutoBackup::Reason::Repair, &error, ScreenKit::progressTo(m_progress))) {
        m_progress->hide();
        m_ctx.messenger->critical(kTitle, error);
        return;
    }
    // done is set only when repair returns inside ScreenKit::run; otherwise there is no recheck
    // and no message.
    bool done = false;
    ScreenKit::run(m_ctx, [&] {
        m_last->repair();
        done = true;
    });
    if (!done)
        return;
    // Checking again rebuilds m_last, the table and the button states from the repaired books.
    check();
    m_ctx.messenger->information(kTitle, AdminTexts::kRepaired);
}
