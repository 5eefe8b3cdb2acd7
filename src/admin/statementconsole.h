#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Runs one statement typed by the administrator. This is the one place where
// typed text is run as SQL: that is what the console is for.
namespace StatementConsole {

inline const QString kTitle = QStringLiteral("Data Set");
inline const QString kDoneText = QStringLiteral("Updated");
// A query shows at most this many rows.
inline constexpr int kMaxRows = 5000;

struct Outcome
{
    bool ran = false;   // false: the text was blank, nothing was run
    QString error;      // the database's own text when the statement failed
    bool hasRows = false;
    QStringList headings;
    QList<QStringList> rows;
    bool truncated = false; // the query had more than kMaxRows rows
    int rowsAffected = -1;

    bool ok() const { return ran && error.isEmpty(); }
};

// Runs the trimmed text as one statement on the open database.
Outcome run(const QString &text, int maxRows = kMaxRows);

} // namespace StatementConsole
