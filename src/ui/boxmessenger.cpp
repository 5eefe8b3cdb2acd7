/*
 * Shows the Messenger's notices and yes/no questions as modal message boxes over the active
 * window. A box whose text holds any Arabic-script character is switched to right-to-left layout
 * and the Urdu font.
 */
#include "ui/boxmessenger.h"

#include "ui/widgets.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// Maps the Messenger's icon kinds onto the message box's own; None falls through to NoIcon.
QMessageBox::Icon boxIcon(Messenger::Icon icon)
{
    switch (icon) {
    case Messenger::Icon::Critical: return QMessageBox::Critical;
    case Messenger::Icon::Warning: return QMessageBox::Warning;
    case Messenger::Icon::Question: return QMessageBox::Question;
    case Messenger::Icon::Information: return QMessageBox::Information;
    case Messenger::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// One Arabic-script character anywhere is enough, so a mixed English and Urdu message is laid out
// right to left.
bool isRtl(const QString &text)
{
    for (const QChar c : text)
        if (c.script() == QChar::Script_Arabic)
            return true;
    return false;
}
// Urdu messages read right to left in the Nastaliq face the screens use.
void dressForText(QMessageBox &box, const QString &text)
{
    if (!isRtl(text))
        return;
    box.setLayoutDirection(Qt::RightToLeft);
    box.setFont(urduFont(13));
}
} // namespace

void BoxMessenger::show(Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    dressForText(box, text);
    box.exec();
}

bool BoxMessenger::ask(Icon icon, const QString &title, const QString &text, bool defaultYes)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    dressForText(box, text);
    // True only when the box ends with Yes; any other ending reads as No.
    return box.exec() == QMessageBox::Yes;
}
