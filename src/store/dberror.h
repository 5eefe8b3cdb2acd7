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
    explicit DbError(const QSqlError &error) : DbError(error.text(), isBusy(error))
    {
        m_conflict = isConflict(error);
    }

    // The row the clerk loaded, or the number or lot a posting took, was
    // changed by another terminal in the meantime: nothing was written and the
    // same action, done again, sees the new state.
    static DbError changedElsewhere() { DbError e(conflictText(false)); e.m_conflict = true; return e; }

    QString text() const { return m_text; }
    // Busy (another program holds the write lock past the wait) and conflict
    // are kept apart so the clerk reads a plain "try again" rather than the
    // engine's words.
    bool busy() const { return m_busy; }
    bool conflict() const { return m_conflict; }
    bool retryable() const { return m_busy || m_conflict; }

    // A server reports a five-character SQLSTATE; SQLite a number below 10000.
    static bool isServerCode(const QString &code) { return code.size() == 5; }
    static bool isBusy(const QSqlError &error)
    {
        const QString code = error.nativeErrorCode();
        if (isServerCode(code))
            return code == QLatin1String("55P03"); // lock_not_available
        const int primary = code.toInt() & 0xff;
        return primary == 5 || primary == 6; // SQLITE_BUSY, SQLITE_LOCKED
    }
    // Serialization failure, deadlock, or two terminals taking one number.
    static bool isConflict(const QSqlError &error)
    {
        const QString code = error.nativeErrorCode();
        return isServerCode(code)
               && (code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("23505"));
    }
    static QString busyText(bool urdu)
    {
        return urdu ? QStringLiteral("ڈيٹا بيس اس وقت کسي اور کام ميں مصروف ہے۔ کچھ محفوظ نہيں ہوا، تھوڑي دير بعد دوبارہ کوشش کريں")
                    : QStringLiteral("The database is busy with other work. Nothing was saved; try again in a moment.");
    }
    static QString conflictText(bool urdu)
    {
        return urdu ? QStringLiteral("يہ کسي اور کمپيوٹر پر بدل چکا ہے۔ کچھ محفوظ نہيں ہوا، دوبارہ کوشش کريں")
                    : QStringLiteral("Changed at another computer, try again. Nothing was saved.");
    }

private:
    QString m_text;
    bool m_busy = false;
    bool m_conflict = false;
};
