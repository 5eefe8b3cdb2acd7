#pragma once

#include <QWidget>

struct MakerInfo;

// frmabout: the maker's picture and contact details, centred on the screen.
class AboutBox : public QWidget
{
    Q_OBJECT
public:
    explicit AboutBox(const MakerInfo &maker, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
