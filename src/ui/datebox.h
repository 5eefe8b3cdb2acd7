#pragma once

#include <QDateEdit>

// A date box that takes a whole date typed at once (dd-mm-yyyy, dd/mm/yy,
// ddmmyyyy, dd-MMM-yyyy) as well as the arrows and the calendar, and shows it
// as dd-MMM-yyyy once it reads as a date. The stock date box steps from part
// to part at each separator, which makes typing a date nearly impossible.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

protected:
    QDateTime dateTimeFromText(const QString &text) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showTyped();

    QString m_typed; // what was typed since the box took the focus
};
