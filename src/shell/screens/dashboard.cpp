/*
 * Builds the after-login screen: a background picture, a frame holding the business name and a
 * grid of buttons taken from MainMenu::dashboard(), and the figures panel beside it. Buttons do
 * not open screens themselves; they emit openRequested or exitRequested for the main window to act
 * on. A supplier picked in the figures opens its ledger through the context's screen opener.
 */
#include "shell/screens/dashboard.h"

#include "shell/appcontext.h"
#include "shell/mainmenu.h"
#include "shell/screenopener.h"
#include "shell/screens/figurespanel.h"
#include "ui/keyfilter.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Dashboard::Dashboard(AppContext &ctx, const std::function<bool(const QString &)> &available, QWidget *parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Main"));
    setWindowState(Qt::WindowMaximized);
    makeUrduScreen(this, 14);

    m_background = new QLabel(this);
    m_background->setObjectName("Image2");
    ScreenKit::paint(m_background);

    m_frame = new QFrame(this);
    m_frame->setObjectName("frmn");
    ScreenKit::paint(m_frame);
    auto *outer = new QVBoxLayout(m_frame);
    outer->setContentsMargins(28, 16, 28, 24);
    outer->setSpacing(14);

    // Business info is loaded before the title label reads businessName.
    ctx.loadBusinessInfo();
    auto *title = new QLabel(ctx.businessName, m_frame);
    title->setObjectName("Label1");
    title->setFont(urduFont(24));
    title->setAlignment(Qt::AlignCenter);
    ScreenKit::paint(title);
    outer->addWidget(title);

    // The window reads right to left, so column 0 of the grid is the right one.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    // One line of the 14-point Urdu font plus 24 pixels; this is every button's minimum height.
    const int buttonHeight = QFontMetrics(urduFont(14)).height() + 24;
    for (const MainMenu::DashboardButton &def : MainMenu::dashboard()) {
        auto *button = new QPushButton(def.caption, m_frame);
        pressOnEnter(button);
        button->setObjectName(def.name);
        button->setFont(urduFont(14)); // the frame's style sheet would otherwise hand it the default font
        button->setMinimumSize(twipsToPx(3300), buttonHeight);
        const bool exit = def.command == MainMenu::Command::Exit;
        if (exit) {
            // The close button ignores its column and spans all three columns of its row.
            grid->addWidget(button, def.row, 0, 1, 3);
            connect(button, &QPushButton::clicked, this, &Dashboard::exitRequested);
        } else {
            grid->addWidget(button, def.row, def.column);
            // A button whose screen the program lacks is still created, but left disabled.
            button->setEnabled(available(def.screen));
            const QString screen = def.screen;
            const int page = def.page;
            // Screen and page are captured by value, so each button emits its own target.
            connect(button, &QPushButton::clicked, this, [this, screen, page] { emit openRequested(screen, page); });
        }
    }
    outer->addLayout(grid);

    // The window reads right to left: the buttons stand on the right, the
    // figures to their left.
    m_figures = new FiguresPanel(ctx, this);
    connect(m_figures, &FiguresPanel::supplierChosen, this, &Dashboard::openLedger);
    auto *page = new QGridLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->setSpacing(14);
    page->addWidget(m_frame, 0, 0, Qt::AlignTop);
    page->addWidget(m_figures->box(), 0, 1);
    page->setColumnStretch(1, 1);
    // Forced so the first figures are read whatever the remembered change count holds.
    m_figures->refresh(true);
}

void Dashboard::refreshFigures()
{
    m_figures->refresh();
}

void Dashboard::openLedger(int sid)
{
    // Without a screen opener, a chosen supplier does nothing.
    if (!m_ctx.screens)
        return;
    QObject *ledger = m_ctx.screens->openScreen(QStringLiteral("frmSuppAcc"));
    if (ledger)
        QMetaObject::invokeMethod(ledger, "showParty", Q_ARG(int, sid));
}

void Dashboard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    // Stretched over the whole widget after every resize and lowered, so the frame and figures
    // paint on top of it.
    m_background->lower();
}
