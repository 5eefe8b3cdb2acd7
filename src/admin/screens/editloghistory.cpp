/*
 * Builds a dialog that deletes itself on close, around an EditLogPanel filtered to one kind and
 * key, with a Close button, and fills the panel before showing the dialog. If the fill does not
 * finish, the dialog is deleted and nullptr is returned, so callers must check the result.
 */
#include "admin/screens/editloghistory.h"

#include "admin/screens/editlogpanel.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "ui/uitexts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QDialog *showEditLogHistory(AppContext &ctx, const QString &kind, const QString &key, const QString &title,
                            QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName("frmHistory");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    makeUrduScreen(dialog, 11);
    auto *column = new QVBoxLayout(dialog);
    auto *panel = new EditLogPanel(ctx, dialog);
    column->addWidget(panel, 1);
    auto *bar = new QHBoxLayout;
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, dialog);
    bar->addStretch();
    bar->addWidget(close);
    column->addLayout(bar);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);

    // shown becomes true only after showRecords returns, so an early exit from ScreenKit::run
    // leaves it false.
    bool shown = false;
    ScreenKit::run(ctx, [&] {
        EditLog::Filter f;
        f.kind = kind;
        f.key = key;
        panel->showRecords(f);
        shown = true;
    });
    if (!shown) {
        delete dialog;
        return nullptr;
    }
    dialog->resize(twipsToPx(15000), twipsToPx(8000));
    dialog->show();
    return dialog;
}
