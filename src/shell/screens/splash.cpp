/*
 * The frameless splash window shown at start: it lays out the title, the subtitle in the Urdu font
 * and the version label, centres itself on the primary screen and starts a one-second timer. On
 * the first timeout it closes and emits finished, which is what Startup::run waits for before
 * building the main window.
 */
#include "shell/screens/splash.h"

#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "shell/shelltexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

Splash::Splash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("frmSplash");
    // The size is given in twips and converted to pixels, so it follows the screen's resolution.
    setFixedSize(twipsToPx(7500), twipsToPx(4500));
    ScreenKit::paint(this);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Kesta"), this);
    title->setObjectName("Label1");
    QFont f = font();
    f.setPointSize(40);
    f.setBold(true);
    title->setFont(f);
    ScreenKit::paint(title, "onSea");
    title->setAlignment(Qt::AlignCenter);
    auto *sub = new QLabel(QString(ShellTexts::kProductSubtitle), this);
    sub->setFont(urduFont(18));
    ScreenKit::paint(sub, "onSea");
    sub->setAlignment(Qt::AlignCenter);
    m_version = new QLabel(versionText(), this);
    m_version->setObjectName("Label4");
    ScreenKit::paint(m_version, "onSea");
    m_version->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignBottom);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(sub);
    layout->addStretch();
    layout->addWidget(m_version);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        // Centres in the primary screen's full geometry; a 1920-pixel-wide screen at x = 0 and a
        // 500-pixel splash give x = 710.
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(1000);
    // Any timeout reaches the threshold, so the splash closes after about one second; the timer is
    // stopped first so finished is emitted only once.
    connect(m_timer, &QTimer::timeout, this, [this] {
        ++m_ticks;
        if (m_ticks >= 1) {
            m_timer->stop();
            close();
            emit finished();
        }
    });
    m_timer->start();
}

QString Splash::versionText()
{
    // Built from the compile-time major and minor version numbers, with two spaces after the
    // colon.
    return QStringLiteral("Version :  %1.%2").arg(KESTA_VERSION_MAJOR).arg(KESTA_VERSION_MINOR);
}
