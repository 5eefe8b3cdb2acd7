#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// frmSplash: picture, business title, version label; closes after the first
// tick of its one-second timer.
class Splash : public QWidget
{
    Q_OBJECT
public:
    explicit Splash(QWidget *parent = nullptr);

    static QString versionText(); // "Version :  2.0"

signals:
    void finished();

private:
    QLabel *m_version;
    QTimer *m_timer;
    quint8 m_ticks = 0;
};
