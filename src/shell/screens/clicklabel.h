#pragma once

#include <QLabel>

// A label or picture that acts on a left click, as the login screen's close
// square and administrator picture do.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
