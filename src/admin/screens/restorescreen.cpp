/*
 * Builds the restore screen: a password prompt, then a frame listing the automatic copies with
 * their date, reason, size and counts, and buttons to restore the selected copy, pick a file or
 * close. checkPassword shows the frame and fills the list. A double click or the Restore button
 * passes the selected row's path to restoreFrom, as does a file chosen in the dialog. restoreFrom
 * examines the file, asks for confirmation with its counts and restores it with progress. On
 * success it sends the application back to login when a screen opener is set.
 */
#include "admin/screens/restorescreen.h"

#include "admin/adminpassword.h"
#include "admin/autobackup.h"
#include "admin/screens/adminform.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "shell/screenopener.h"
#include "store/dialect.h"
#include "store/textutil.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitle = QString(AdminTexts::kRestoreTitle);
} // namespace

RestoreScreen::RestoreScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmRestore");
    setWindowTitle(kTitle);
    makeUrduScreen(this, 12);

    auto *column = new QVBoxLayout(this);
    m_password = AdminForm::passwordPrompt("Text1", column, this);

    m_frame = new QFrame(this);
    m_frame->setObjectName("Frame1");
    auto *inner = new QVBoxLayout(m_frame);
    // Seven columns, matching the seven cells fillList builds for each copy.
    m_list = new QTableWidget(0, 7, m_frame);
    m_list->setObjectName("Grid1");
    m_list->setHorizontalHeaderLabels({"تاريخ", "وجہ", "سائز", "انوائس", "اجراء", "کھاتہ اندراج", "آخري اندراج"});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->setDefaultSectionSize(ScreenKit::rowHeight(m_list));
    m_list->verticalHeader()->hide();
    m_list->setItemDelegate(new LeftToRightDelegate(LeftToRightDelegate::Cells::WithoutUrdu, m_list));
    inner->addWidget(m_list);
    m_progress = ScreenKit::progressBar("ProgressBar1", m_frame);
    inner->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    m_restore = ScreenKit::button("Command1", AdminTexts::kRestore, m_frame);
    auto *pick = ScreenKit::button("Command2", AdminTexts::kPickCopy, m_frame);
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, m_frame);
    buttons->addWidget(m_restore);
    buttons->addWidget(pick);
    buttons->addWidget(close);
    inner->addLayout(buttons);
    m_frame->hide();
    column->addWidget(m_frame, 1);
    column->addStretch();

    EnterKey::install(m_password, [this] { checkPassword(); });
    connect(m_restore, &QPushButton::clicked, this, &RestoreScreen::restoreSelected);
    connect(pick, &QPushButton::clicked, this, &RestoreScreen::pickFile);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &RestoreScreen::restoreSelected);
    setFocusProxy(m_password);
}

void RestoreScreen::checkPassword()
{
    // This screen checks the password with AdminPassword::opens directly and shows the
    // wrong-password message itself, then returns focus to the box.
    if (!AdminPassword::opens(m_ctx, m_password->text())) {
        m_ctx.messenger->critical(AdminPassword::kGateTitle, AdminPassword::kGateWrong);
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a correct password the box is disabled rather than hidden.
    m_password->setEnabled(false);
    m_frame->show();
    fillList();
    m_list->setFocus(Qt::OtherFocusReason);
}

void RestoreScreen::fillList()
{
    // Each listed copy is summarised with false as the second argument, while restoreFrom passes
    // true for the file it is about to restore.
    const QList<AutoBackup::Copy> copies = AutoBackup::list(AutoBackup::folder());
    m_list->setRowCount(int(copies.size()));
    const QLocale c = QLocale::c();
    for (int r = 0; r < copies.size(); ++r) {
        const AutoBackup::Copy &copy = copies.at(r);
        const AutoBackup::Summary s = AutoBackup::summarize(copy.path, false);
        // The counts appear only when the summary says they were counted, and the newest date only
        // when it is valid; otherwise those cells stay blank.
        const QStringList cells{showDate(copy.when.date()) + " " + copy.when.toString("HH:mm"),
                                AutoBackup::reasonCaption(copy.reason),
                                c.formattedDataSize(copy.size),
                                s.counted ? QString::number(s.invoices) : QString(),
                                s.counted ? QString::number(s.issues) : QString(),
                                s.counted ? QString::number(s.ledgerEntries) : QString(),
                                s.newest.isValid() ? showDate(s.newest) : QString()};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // Every cell in the row carries the copy's path, so restoreSelected can read it from
            // column 0 whichever cell is current.
            item->setData(Qt::UserRole, copy.path);
            m_list->setItem(r, col, item);
        }
    }
    // The first row is selected when there are copies; when there are none, Restore is disabled.
    if (!copies.isEmpty())
        m_list->selectRow(0);
    m_list->resizeColumnsToContents();
    m_restore->setEnabled(!copies.isEmpty());
}

void RestoreScreen::restoreSelected()
{
    const int row = m_list->currentRow();
    // With no current row, or no item in column 0, nothing is restored.
    if (row < 0 || !m_list->item(row, 0))
        return;
    restoreFrom(m_list->item(row, 0)->data(Qt::UserRole).toString());
}

void RestoreScreen::pickFile()
{
    const QString path = QFileDialog::getOpenFileName(this, kTitle, AutoBackup::folder(),
                                                      Dialect::isServer() ? "Server copy (*.dump)" : "Database (*.db)");
    if (!path.isEmpty())
        restoreFrom(path);
}

bool RestoreScreen::restoreFrom(const QString &path)
{
    const AutoBackup::Summary s = AutoBackup::summarize(path, true);
    // A non-empty problem stops the restore here, and the problem is appended to the
    // not-a-database text.
    if (!s.problem.isEmpty()) {
        m_ctx.messenger->critical(kTitle, AdminTexts::kNotADatabase + s.problem);
        return false;
    }
    // The confirmation fills in the file's invoice, issue and ledger-entry counts and its newest
    // entry date, with a dash when that date is invalid.
    const QString question = QStringLiteral("کيا آپ يہ ڈيٹا واپس لانا چاہتے ہيں؟\n"
                                            "انوائس %1، اجراء %2، کھاتہ اندراج %3، آخري اندراج %4\n"
                                            "موجودہ ڈيٹا کي کاپي پہلے بنا لي جائے گي۔")
                                 .arg(s.invoices)
                                 .arg(s.issues)
                                 .arg(s.ledgerEntries)
                                 .arg(s.newest.isValid() ? showDate(s.newest) : QStringLiteral("-"));
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, kTitle, question, false))
        return false;
    QString error;
    // Progress goes to m_progress, which is hidden again whatever the outcome; on failure, the
    // error text filled by restore is shown.
    const bool ok = AutoBackup::restore(path, &error, ScreenKit::progressTo(m_progress));
    m_progress->hide();
    if (!ok) {
        m_ctx.messenger->critical(kTitle, error);
        return false;
    }
    m_ctx.messenger->information(kTitle, AdminTexts::kRestored);
    // After a successful restore, the session goes back to login when a screen opener is present,
    // and true tells the caller the restore succeeded.
    if (m_ctx.screens)
        m_ctx.screens->returnToLogin();
    return true;
}
