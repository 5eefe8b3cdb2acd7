/*
 * Defines the read-only "check" command and the shared printer of a book check's differences. The
 * command opens the database through ReadAccess and runs BookCheck with a progress line on stderr.
 * It prints the result on stdout and turns it into an exit code, so a scheduled job can tell
 * agreement (0) from differences (1) or failure (3).
 */
#include "cli/clicommand.h"

#include "admin/bookcheck.h"
#include "cli/writeaccess.h"
#include "store/dberror.h"

namespace Cli {

void printDifferences(const BookCheck &check, QTextStream &out)
{
    // A clean check prints only the agreement sentence; otherwise a tab-separated header comes
    // before one line per difference.
    if (check.clean()) {
        out << "The books agree: no differences.\n";
        return;
    }
    out << "account\tentry\tstored\tcorrect\n";
    for (const BookDifference &d : check.differences())
        out << d.account << "\t" << d.entry << "\t" << d.stored << "\t" << d.correct << "\n";
}

} // namespace Cli

CliCommand checkCommand()
{
    CliCommand c;
    c.name = "check";
    c.synopsis = "check [--db FILE]";
    c.description = "Walks every supplier, contractor and bank account whole and rebuilds every lot's quantities "
                    "apart from the stored figures, then lists each difference (account, entry, stored, "
                    "correct). Exit 0 when there are none, 1 when there are. Reads only.";
    c.run = [](const QCommandLineParser &, CliContext &ctx) {
        ReadAccess access(ctx);
        if (!access.granted())
            return CliExit::kFailed;
        try {
            const BookCheck check = BookCheck::run(Cli::progressPrinter(ctx, "check"));
            Cli::printDifferences(check, *ctx.out);
            // Differences are not a failure: they give kDifferences (1), kept apart from kFailed
            // (3), which is used for database errors.
            return check.clean() ? CliExit::kOk : CliExit::kDifferences;
        } catch (const DbError &e) {
            *ctx.err << "check: " << e.text() << "\n";
            return CliExit::kFailed;
        }
    };
    return c;
}
