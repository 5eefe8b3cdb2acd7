/*
 * Builds the password boxes and the administrator gate that the administration screens share.
 * passwordBox masks a line box with the caller's character and attaches a SelectOnFocus filter to
 * it. passwordPrompt puts a centred caption over such a box in the caller's column. passesGate
 * checks the box against the administrator password; on a wrong one it reports the error and puts
 * the focus back in the box so the user can type again.
 */
#include "admin/screens/adminform.h"

#include "admin/adminpassword.h"
#include "shell/appcontext.h"
#include "shell/messenger.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace AdminForm {

namespace {
// Selects a box's whole text whenever it takes the focus (after the click
// that placed the cursor, so the selection survives it).
class SelectOnFocus : public QObject
{
public:
    // The filter is parented to the box, so it is deleted with the box, and it watches only that
    // box.
    explicit SelectOnFocus(QLineEdit *box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Selecting at once would be undone by the mouse press that placed the cursor. The
        // zero-delay timer runs selectAll after the pending events, and with the box as context
        // the call is dropped if the box is gone.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_box, [box = m_box] { box->selectAll(); });
        // Returns the base filter's answer, so the focus event still reaches the box.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_box;
};
} // namespace

QLineEdit *passwordBox(const QString &name, QChar mask, QWidget *parent)
{
    QLineEdit *box = ScreenKit::lineBox(name, parent);
    box->setEchoMode(QLineEdit::Password);
    // The style sheet property takes the character's code point as a number; for the '=' mask this
    // is 61.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(mask.unicode()));
    new SelectOnFocus(box);
    return box;
}

QLineEdit *passwordPrompt(const QString &boxName, QVBoxLayout *column, QWidget *parent)
{
    auto *prompt = new QLabel(QString(AdminTexts::kAdminPasswordPrompt), parent);
    prompt->setObjectName("Label1");
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setMinimumHeight(ScreenKit::rowHeight(prompt));
    QLineEdit *box = passwordBox(boxName, QChar(0x25CF), parent);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(twipsToPx(3500));
    column->addWidget(prompt);
    column->addWidget(box, 0, Qt::AlignHCenter);
    return box;
}

bool passesGate(AppContext &ctx, QLineEdit *box)
{
    if (AdminPassword::opens(ctx, box->text()))
        return true;
    // The title and the message are shown as a critical message; the caller still gets false and
    // must stop there.
    ctx.messenger->critical(AdminPassword::kGateTitle, AdminPassword::kGateWrong);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace AdminForm
