/*
 * Builds a three-tab window: a copy page that shows the stored copy folder, lets the user pick
 * another one and makes a dated copy of the database there, an empty second tab, and a query page
 * whose statement console stays hidden behind an administrator password gate. When the window
 * opens, the stored folder is shown, and old copies and leftover parts in it are removed. The
 * folder picker is held in m_chooseFolder so setFolderChooser can replace the dialog, and
 * changeLocation is its only caller. showFolder is the one place that refreshes the folder label
 * and the copy button, and copyDatabase reads its target back from that label's text.
 */
#include "admin/screens/datasettingscreen.h"

#include "admin/adminpassword.h"
#include "admin/databasecopy.h"
#include "admin/screens/adminform.h"
#include "admin/statementconsole.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

DataSettingScreen::DataSettingScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_chooseFolder([](QWidget *owner, const QString &start) {
        // The default chooser is a directory dialog, which returns an empty string when the user
        // cancels; changeLocation treats that as no change.
        return QFileDialog::getExistingDirectory(owner, "Set Data Copy Location", start);
    })
{
    setObjectName("frmDataSetting");
    setWindowTitle("Data Settings and Copy");
    setLayoutDirection(Qt::LeftToRight);

    auto *outer = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName("SST");
    tabs->addTab(buildCopyPage(), "Data Location and  Copy");
    tabs->addTab(new QWidget, "Extra");
    tabs->addTab(buildQueryPage(), "Query");
    tabs->setMinimumWidth(twipsToPx(10500));
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(tabs, 4);
    centred->addStretch();
    outer->addLayout(centred, 1);

    auto *close = ScreenKit::button("Command1", "Close", this);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    closeRow->addStretch();
    outer->addLayout(closeRow);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // This runs after every widget exists because showFolder writes to m_folder and m_copy. The
    // label and button are set before either cleanup step runs. Copies are judged against today's
    // date and leftover parts against the current time.
    ScreenKit::run(m_ctx, [this] {
        const QString folder = DatabaseCopy::storedFolder();
        showFolder(folder);
        DatabaseCopy::removeOldCopies(folder, QDate::currentDate());
        DatabaseCopy::removeLeftoverParts(folder, QDateTime::currentDateTime());
    });
}

QWidget *DataSettingScreen::buildCopyPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *frame = new QGroupBox("Set Data Copy Location", page);
    auto *column = new QVBoxLayout(frame);
    column->addWidget(new QLabel("Present Location:", frame));
    // The label is where the current folder is kept for the copy: copyDatabase uses its trimmed
    // text as the target, so it must hold the folder path, or the single space showFolder writes
    // when there is none.
    m_folder = new QLabel(frame);
    m_folder->setObjectName("Label2");
    m_folder->setFrameShape(QFrame::StyledPanel);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folder->setMinimumWidth(twipsToPx(6000));
    m_folder->setMinimumHeight(ScreenKit::rowHeight(m_folder));
    column->addWidget(m_folder);
    m_progress = ScreenKit::progressBar("ProgressBar1", frame);
    column->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    auto *change = ScreenKit::button("Command8", "Change Location", frame);
    m_copy = ScreenKit::button("cmdBackup", "Copy Database", frame);
    buttons->addWidget(change);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
    row->addWidget(frame, 1);

    auto *picture = new QLabel(page);
    picture->setPixmap(QIcon(":/ui/icons/stockin.svg").pixmap(96, 96));
    row->addWidget(picture, 0, Qt::AlignTop);

    // Change Location goes through ScreenKit::on with the context, while Copy Database is
    // connected directly and reports its own outcome through the messenger.
    ScreenKit::on(m_ctx, change, &QPushButton::clicked, this, [this] { changeLocation(); });
    connect(m_copy, &QPushButton::clicked, this, &DataSettingScreen::copyDatabase);
    return page;
}

QWidget *DataSettingScreen::buildQueryPage()
{
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);

    // The console can change anything, so it opens only to the administrator.
    m_gate = new QWidget(page);
    auto *gateColumn = new QVBoxLayout(m_gate);
    auto *prompt = new QLabel("Administrator password", m_gate);
    prompt->setObjectName("Label4");
    m_password = AdminForm::passwordBox("Text3", QChar(0x25CF), m_gate);
    m_password->setMaximumWidth(twipsToPx(3500));
    gateColumn->addWidget(prompt);
    gateColumn->addWidget(m_password);
    gateColumn->addStretch();
    pageColumn->addWidget(m_gate);
    // Pressing Enter in the password box is the only way to try the gate; the page has no button
    // for it.
    EnterKey::install(m_password, [this] { openConsole(); });

    m_console = new QWidget(page);
    auto *column = new QVBoxLayout(m_console);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel("Statement", m_console);
    label->setObjectName("Label1");
    column->addWidget(label);
    m_statement = new QPlainTextEdit(m_console);
    m_statement->setObjectName("Text2");
    m_statement->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_statement->setMaximumHeight(twipsToPx(1800));
    column->addWidget(m_statement);
    auto *execute = ScreenKit::button("Command4", "Execute", m_console);
    auto *executeRow = new QHBoxLayout;
    executeRow->addWidget(execute);
    executeRow->addStretch();
    column->addLayout(executeRow);
    // What a query returns, so the console also answers questions.
    m_result = new FlexGrid(m_console);
    m_result->setObjectName("GRD");
    column->addWidget(m_result, 1);
    m_resultNote = new QLabel(m_console);
    m_resultNote->setObjectName("Label3");
    column->addWidget(m_resultNote);
    // The console starts hidden and only openConsole shows it; execute checks this visibility, so
    // nothing runs before the gate is passed.
    m_console->hide();
    pageColumn->addWidget(m_console, 1);

    connect(execute, &QPushButton::clicked, this, &DataSettingScreen::execute);
    return page;
}

// AdminForm::passesGate judges the password, and on failure nothing here changes. On success the
// typed password is cleared, the gate stays hidden for the rest of this window's life, and focus
// moves to the statement box.
void DataSettingScreen::openConsole()
{
    if (!AdminForm::passesGate(m_ctx, m_password))
        return;
    m_password->clear();
    m_gate->hide();
    m_console->show();
    m_statement->setFocus(Qt::OtherFocusReason);
}

QString DataSettingScreen::defaultStartFolder()
{
    return QDir::homePath();
}

void DataSettingScreen::showFolder(const QString &folder)
{
    // An empty folder shows as a single space rather than as blank text, and copyDatabase trims it
    // back to empty. The copy button is enabled only when DatabaseCopy::canCopy accepts both the
    // session's rights and this folder.
    m_folder->setText(folder.isEmpty() ? QStringLiteral(" ") : folder);
    m_copy->setEnabled(DatabaseCopy::canCopy(m_ctx.session.rights, folder));
}

void DataSettingScreen::changeLocation()
{
    const QString stored = DatabaseCopy::storedFolder();
    // The chooser starts in the stored folder, or in the home folder when nothing is stored.
    const QString chosen = m_chooseFolder(this, stored.isEmpty() ? defaultStartFolder() : stored);
    if (!chosen.isEmpty()) {
        DatabaseCopy::storeFolder(chosen);
        // The label shows the folder read back from storage, not the chosen string, so it matches
        // what storedFolder returns.
        showFolder(DatabaseCopy::storedFolder());
    } else {
        // A cancel still refreshes from the stored folder, which also re-evaluates the copy
        // button.
        showFolder(stored);
    }
}

void DataSettingScreen::copyDatabase()
{
    if (!m_ctx.messenger->ask(Messenger::Icon::Question, DatabaseCopy::kTitle, DatabaseCopy::kAskText, true))
        return;
    // The target is the label's trimmed text, so a single-space label becomes an empty folder. The
    // copy is dated today, uses the full file check and reports its progress to m_progress.
    const DatabaseCopy::Result result = DatabaseCopy::makeCopy(m_folder->text().trimmed(), QDate::currentDate(), DbFile::Check::Full,
                                                                     ScreenKit::progressTo(m_progress));
    // The bar is hidden whether or not the copy succeeded.
    m_progress->hide();
    if (result.ok)
        m_ctx.messenger->information(DatabaseCopy::kTitle, DatabaseCopy::kDoneText);
    else
        m_ctx.messenger->critical("Error", result.error);
}

void DataSettingScreen::execute()
{
    if (!m_console->isVisible())
        return;
    const QString text = m_statement->toPlainText();
    // out is filled by reference inside the lambda. If the lambda returns before
    // StatementConsole::run, out stays default-constructed, and the ran check below decides
    // whether anything is shown.
    StatementConsole::Outcome out;
    ScreenKit::run(m_ctx, [&] {
        const StatementConsole::Examined examined = StatementConsole::examine(text);
        // Only a statement examined as a write asks first; if the user declines, the lambda
        // returns without running anything.
        if (examined.kind == StatementConsole::Kind::Write
            && !m_ctx.messenger->ask(Messenger::Icon::Question, StatementConsole::kTitle,
                                     StatementConsole::kAskWriteText, false))
            return;
        out = StatementConsole::run(text);
    });
    if (!out.ran)
        return;
    // A failed statement shows its error in a plain message, and the grid keeps whatever it showed
    // before.
    if (!out.ok()) {
        m_ctx.messenger->show(Messenger::Icon::None, StatementConsole::kTitle, out.error);
        return;
    }
    if (out.hasRows) {
        // Rows get a leading S.NO column numbered from 1. Example: two rows under headings a and b
        // become headings S.NO, a, b, with the first cells reading 1 and 2.
        QStringList headings{"S.NO"};
        headings += out.headings;
        QList<QStringList> rows;
        for (int r = 0; r < out.rows.size(); ++r)
            rows << (QStringList{QString::number(r + 1)} + out.rows[r]);
        m_result->setTable(headings, rows);
        // When the result was cut short, the note gives the number of rows actually received as
        // the count shown.
        m_resultNote->setText(out.truncated
                                  ? QStringLiteral("The first %1 rows are shown.").arg(out.rows.size())
                                  : QStringLiteral("%1 rows.").arg(out.rows.size()));
    } else {
        // A statement with no rows leaves the grid with only the S.NO heading. The note gives the
        // changed-row count, or stays blank when rowsAffected is negative.
        m_result->setTable({"S.NO"}, {});
        m_resultNote->setText(out.rowsAffected >= 0 ? QStringLiteral("%1 rows changed.").arg(out.rowsAffected)
                                                    : QString());
    }
    // The done message follows every successful statement, with or without rows.
    m_ctx.messenger->information(StatementConsole::kTitle, StatementConsole::kDoneText);
}
