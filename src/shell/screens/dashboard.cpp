#include "shell/screens/dashboard.h"

#include "shell/appcontext.h"
#include "shell/mainmenu.h"
#include "ui/keyfilter.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Dashboard::Dashboard(AppContext &ctx, const std::function<bool(const QString &)> &available, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Main"));
    setWindowState(Qt::WindowMaximized);
    makeUrduScreen(this, 14);

    m_background = new QLabel(this);
    m_background->setObjectName("Image2");
    m_background->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0.4, y2:1,"
                                               " stop:0 #01baef, stop:0.55 #0b4f6c, stop:1 #073b4c);"));

    m_frame = new QFrame(this);
    m_frame->setObjectName("frmn");
    m_frame->setStyleSheet(QStringLiteral("#frmn { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                          " stop:0 rgba(255,255,255,235), stop:1 rgba(214,236,247,235));"
                                          " border: 2px solid #0b4f6c; border-radius: 14px; }"
                                          " QPushButton { background: #0b4f6c; color: white; border-radius: 8px;"
                                          " padding: 4px 18px; }"
                                          " QPushButton:hover { background: #01769f; }"
                                          " QPushButton:disabled { background: #9fb8c4; color: #e8eef1; }"));
    auto *outer = new QVBoxLayout(m_frame);
    outer->setContentsMargins(28, 16, 28, 24);
    outer->setSpacing(14);

    ctx.loadBusinessInfo();
    auto *title = new QLabel(ctx.businessName, m_frame);
    title->setObjectName("Label1");
    title->setFont(urduFont(24));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: #0b4f6c;"));
    outer->addWidget(title);

    // The window reads right to left, so column 0 of the grid is the right one.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    const int buttonHeight = QFontMetrics(urduFont(14)).height() + 24;
    for (const MainMenu::DashboardButton &def : MainMenu::dashboard()) {
        auto *button = new QPushButton(def.caption, m_frame);
        pressOnEnter(button);
        button->setObjectName(def.name);
        button->setFont(urduFont(14)); // the frame's style sheet would otherwise hand it the default font
        button->setMinimumSize(twipsToPx(3300), buttonHeight);
        const bool exit = def.command == MainMenu::Command::Exit;
        if (exit) {
            grid->addWidget(button, def.row, 0, 1, 3);
            connect(button, &QPushButton::clicked, this, &Dashboard::exitRequested);
        } else {
            grid->addWidget(button, def.row, def.column);
            button->setEnabled(available(def.screen));
            const QString screen = def.screen;
            const int page = def.page;
            connect(button, &QPushButton::clicked, this, [this, screen, page] { emit openRequested(screen, page); });
        }
    }
    outer->addLayout(grid);
}

void Dashboard::layOut()
{
    m_background->setGeometry(rect());
    m_frame->adjustSize();
    m_frame->move((width() - m_frame->width()) / 2, qMax(0, (height() - m_frame->height()) / 3));
}

void Dashboard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}
