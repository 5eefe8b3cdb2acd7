/*
 * Defines the backup command-line command, which makes one copy through AutoBackup and prints its
 * path. Books on a server go through the target overload of makeFrom. A database file goes through
 * the file overload once it is checked to exist. Both paths mark the copy Reason::Scheduled and
 * report progress through Cli::progressPrinter.
 */
#include "cli/clicommand.h"

#include "admin/autobackup.h"
#include "shell/settingsfiles.h"

#include <QFileInfo>

CliCommand backupCommand()
{
    CliCommand c;
    c.name = "backup";
    c.synopsis = "backup [--to DIR] [--db FILE|URL]";
    c.description = "Copies the database, checks the copy (integrity_check) and names it with date, time and "
                    "reason. Without --to the copy goes to the Backups folder beside the database, where old "
                    "automatic copies are pruned. Books on a server are dumped (.dump, read back before they are "
                    "kept) into the Backups folder beside the settings. Reads only: works while the program is open.";
    c.options = [](QCommandLineParser &p) { p.addOption({"to", "Folder for the copy.", "DIR"}); };
    c.run = [](const QCommandLineParser &p, CliContext &ctx) {
        if (ctx.target.isServer()) {
            // --to is made absolute against the current directory; without it, the dump goes to
            // Backups under the settings' system folder.
            const QString folder = p.isSet("to") ? QFileInfo(p.value("to")).absoluteFilePath()
                                                 : SettingsFiles::systemFolder() + "Backups";
            QString error;
            const QString copy = AutoBackup::makeFrom(ctx.target, folder, AutoBackup::Reason::Scheduled, &error,
                                                      Cli::progressPrinter(ctx, "backup"));
            // An empty path means no copy was kept; the reason goes to standard error and the
            // command exits with kFailed.
            if (copy.isEmpty()) {
                *ctx.err << "backup: " << error << "\n";
                return CliExit::kFailed;
            }
            *ctx.out << copy << "\n";
            return CliExit::kOk;
        }
        // Checked first, so a missing file gets its own message rather than a copy failure.
        if (!QFileInfo(ctx.databasePath).isFile()) {
            *ctx.err << "There is no database at " << ctx.databasePath << "\n";
            return CliExit::kFailed;
        }
        // Without --to, AutoBackup::folderFor picks the folder from the database path.
        const QString folder = p.isSet("to") ? QFileInfo(p.value("to")).absoluteFilePath()
                                             : AutoBackup::folderFor(ctx.databasePath);
        QString error;
        const QString copy = AutoBackup::makeFrom(ctx.databasePath, folder, AutoBackup::Reason::Scheduled, true,
                                                  &error, Cli::progressPrinter(ctx, "backup"));
        if (copy.isEmpty()) {
            *ctx.err << "backup: " << error << "\n";
            return CliExit::kFailed;
        }
        *ctx.out << copy << "\n";
        return CliExit::kOk;
    };
    return c;
}
