/*
 * Defines the "restore" command, which puts a named copy in place of the database through
 * AutoBackup::restore. It checks the argument first, then takes the writer lock and the
 * connection, then asks for the administrator password, and only then restores, reporting progress
 * on stderr. A refusal at any step before the restore leaves the database untouched.
 */
#include "cli/clicommand.h"

#include "admin/autobackup.h"
#include "cli/writeaccess.h"

#include <QFileInfo>

CliCommand restoreCommand()
{
    CliCommand c;
    c.name = "restore";
    c.synopsis = "restore FILE [--db FILE]  (administrator password on standard input)";
    c.description = "Puts the copy FILE in place of the database. The copy must pass the integrity check and hold "
                    "this program's books; the current database is copied first, and its -wal and -shm are "
                    "dealt with. Asks the administrator password on standard input. Writes: refused with exit 75 "
                    "while the program is open. Books on a server take back one of their .dump copies, in one "
                    "transaction, after a dump of the books as they are.";
    c.options = [](QCommandLineParser &p) { p.addPositionalArgument("FILE", "The copy to restore."); };
    c.run = [](const QCommandLineParser &p, CliContext &ctx) {
        if (p.positionalArguments().size() != 1) {
            *ctx.err << "restore: name one copy to restore\n";
            return CliExit::kUsage;
        }
        // The copy's path is made absolute against the working directory before any other step.
        const QString source = QFileInfo(p.positionalArguments().constFirst()).absoluteFilePath();
        WriteAccess access(ctx);
        if (!access.granted())
            return access.refusal();
        if (!Cli::adminPasswordGiven(ctx))
            return CliExit::kFailed;
        QString error;
        // Any failure reported by AutoBackup::restore is printed with its text and gives exit 3.
        if (!AutoBackup::restore(source, &error, Cli::progressPrinter(ctx, "restore"))) {
            *ctx.err << "restore: " << error << "\n";
            return CliExit::kFailed;
        }
        *ctx.out << "Restored " << source << " into " << ctx.databasePath << "\n";
        return CliExit::kOk;
    };
    return c;
}
