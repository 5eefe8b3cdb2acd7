/*
 * Defines the "repair" command. It holds the writer lock and the connection, checks the
 * administrator password, then runs the same BookCheck as "check" and prints its differences. Only
 * when there are differences does it take an automatic copy and write the correct figures, so a
 * clean run writes nothing.
 */
#include "cli/clicommand.h"

#include "admin/autobackup.h"
#include "admin/bookcheck.h"
#include "cli/writeaccess.h"
#include "store/dberror.h"

CliCommand repairCommand()
{
    CliCommand c;
    c.name = "repair";
    c.synopsis = "repair [--db FILE]  (administrator password on standard input)";
    c.description = "Checks the books as 'check' does and, when they differ, takes an automatic copy and writes "
                    "the correct figures in one transaction. Asks the administrator password on standard input. "
                    "Writes: refused with exit 75 while the program is open.";
    c.run = [](const QCommandLineParser &, CliContext &ctx) {
        WriteAccess access(ctx);
        // The lock and the password come before the check, so a refused run does no work at all.
        if (!access.granted())
            return access.refusal();
        if (!Cli::adminPasswordGiven(ctx))
            return CliExit::kFailed;
        try {
            const BookCheck check = BookCheck::run(Cli::progressPrinter(ctx, "check"));
            Cli::printDifferences(check, *ctx.out);
            if (check.clean())
                return CliExit::kOk;
            QString error;
            // If the automatic copy fails, nothing is repaired and the exit code is 3.
            if (!AutoBackup::beforeChange(AutoBackup::Reason::Repair, &error)) {
                *ctx.err << "repair: " << error << "\n";
                return CliExit::kFailed;
            }
            check.repair();
            *ctx.out << "Repaired " << check.differences().size() << " figure(s).\n";
            // Exit 0 after writing, unlike check's 1, because the differences have been written
            // over.
            return CliExit::kOk;
        } catch (const DbError &e) {
            *ctx.err << "repair: " << e.text() << "\n";
            return CliExit::kFailed;
        }
    };
    return c;
}
