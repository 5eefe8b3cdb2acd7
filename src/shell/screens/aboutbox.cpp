/*
 * Shows the maker's logo beside mouse-selectable contact and web-address labels in a fixed-size
 * dialog window, which recentres itself on the primary screen each time it is shown.
 */
#include "shell/screens/aboutbox.h"

#include "shell/makerinfo.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

AboutBox::AboutBox(const MakerInfo &maker, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmabout");
    setWindowTitle(QStringLiteral("About Us"));
    // Left to right whatever the program's direction, so the picture stands on the left.
    setLayoutDirection(Qt::LeftToRight);
    auto *layout = new QHBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setPixmap(QIcon(QStringLiteral(":/ui/icons/logo.svg")).pixmap(96, 96));
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto *details = new QVBoxLayout;
    auto *contact = new QLabel(maker.contact, this);
    contact->setObjectName("Label1");
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *web = new QLabel(maker.webAddress, this);
    web->setObjectName("Label2");
    web->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->addWidget(contact);
    details->addWidget(web);
    details->addStretch();
    layout->addLayout(details);
    // Fixed at the contents' size hint, but never smaller than 380 by 150 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(380, 150)));
}

void AboutBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // Centres using the fixed size; with no primary screen, the window stays where it was
        // placed.
        move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2);
    }
}
