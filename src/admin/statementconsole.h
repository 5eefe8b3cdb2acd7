#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Runs one statement typed by the administrator. This is the one place where
// typed text is run as SQL: that is what the console is for. It stays inside
// the program's own rules all the same: it never takes over the transaction
// or the connection, and a change is made only after a checked copy.
namespace StatementConsole {

inline const QString kTitle = QStringLiteral("Data Set");
inline const QString kDoneText = QStringLiteral("Updated");
inline const QString kAskWriteText =
    QStringLiteral("This statement changes the database. A copy of the database is made first. Run it?");
// A query shows at most this many rows.
inline constexpr int kMaxRows = 5000;

enum class Kind {
    Blank,   // nothing to run
    Invalid, // the database cannot prepare it; message says why
    Refused, // a kind the console never runs; message says why
    Read,    // only reads: runs without a question
    Write,   // changes something: asked first, copied first, one transaction
};

struct Examined
{
    Kind kind = Kind::Blank;
    QString message;
};

// Prepares the trimmed text on the open database without running it.
Examined examine(const QString &text);

struct Outcome
{
    bool ran = false;   // false: the text was blank, nothing was run
    QString error;      // why it was refused or failed, as a sentence
    bool hasRows = false;
    QStringList headings;
    QList<QStringList> rows;
    bool truncated = false; // the query had more than maxRows rows
    int rowsAffected = -1;

    bool ok() const { return ran && error.isEmpty(); }
};

// Runs the trimmed text as one statement. A refused or invalid one is not
// run. One that writes is run only after a checked copy of the database (the
// automatic copies' routine), and then in a transaction of its own.
Outcome run(const QString &text, int maxRows = kMaxRows);

} // namespace StatementConsole
