#pragma once

#include "store/dbtarget.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// Exit codes of every command.
namespace CliExit {
constexpr int kOk = 0;
constexpr int kDifferences = 1; // check found differences
constexpr int kUsage = 2;
constexpr int kFailed = 3;      // the work itself failed (database error, bad copy, refused)
constexpr int kLocked = 75;     // a window or another writer holds the database
} // namespace CliExit

// What a command gets: its own arguments after the command name, and the
// options every command shares.
struct CliContext
{
    QStringList arguments;   // program name first, as QCommandLineParser expects
    DbTarget target;         // --db FILE or --db postgresql://…, else KVD/database.sys
    QString databasePath;    // the file of a SQLite target; the server's display() otherwise
    QTextStream *out = nullptr;
    QTextStream *err = nullptr;
    QTextStream *in = nullptr;
};

struct CliCommand
{
    QString name;
    QString synopsis;     // the line --help shows
    QString description;
    // Adds the command's own options and positional arguments.
    std::function<void(QCommandLineParser &)> options;
    // Runs on the parsed arguments; returns the exit code.
    std::function<int(const QCommandLineParser &, CliContext &)> run;
};

namespace Cli {

// Every command, in the order --help lists them.
QList<CliCommand> commands();

// Runs the companion with argv-style arguments and returns the exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, QTextStream &in);

// Shared by the commands.
// Opens the database at the context's path as DbConnection; reports to err
// and returns false when it cannot.
bool openDatabase(CliContext &context);
// A progress line on stderr for long work, rewritten in place.
std::function<void(int)> progressPrinter(CliContext &context, const QString &what);

// Reads the administrator password from the context's input and checks it
// against the one the program keeps; says why on err when it does not match.
bool adminPasswordGiven(CliContext &context);

} // namespace Cli

class BookCheck;
namespace Cli {
// The differences of a check as tab-separated lines, or that there are none.
void printDifferences(const BookCheck &check, QTextStream &out);
} // namespace Cli

// The commands, one file each.
CliCommand backupCommand();
CliCommand restoreCommand();
CliCommand checkCommand();
CliCommand repairCommand();
CliCommand infoCommand();
CliCommand reportCommand();
CliCommand demoDataCommand();
