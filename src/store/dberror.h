#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>

// A statement that failed. Routines that do not trap their errors throw this;
// the screen that started the action shows text() and stops there.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text, bool busy = false)
        : std::runtime_error(text.toStdString()), m_text(text), m_busy(busy)
    {
    }
    // Busy (another program holds the write lock past the wait) is kept apart
    // so the clerk reads a plain "try again" rather than the engine's words.
    explicit DbError(const QSqlError &error) : DbError(error.text(), isBusy(error)) {}

    QString text() const { return m_text; }
    bool busy() const { return m_busy; }

    static bool isBusy(const QSqlError &error)
    {
        const int primary = error.nativeErrorCode().toInt() & 0xff;
        return primary == 5 || primary == 6; // SQLITE_BUSY, SQLITE_LOCKED
    }
    static QString busyText(bool urdu)
    {
        return urdu ? QStringLiteral("ڈيٹا بيس اس وقت کسي اور کام ميں مصروف ہے۔ کچھ محفوظ نہيں ہوا، تھوڑي دير بعد دوبارہ کوشش کريں")
                    : QStringLiteral("The database is busy with other work. Nothing was saved; try again in a moment.");
    }

private:
    QString m_text;
    bool m_busy = false;
};
