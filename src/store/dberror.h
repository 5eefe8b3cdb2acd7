#pragma once

#include <QString>

#include <stdexcept>

// A statement that failed. Routines that do not trap their errors throw this;
// the screen that started the action shows text() and stops there.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};
