/*
 * Defines the read-only "info" command. After ReadAccess opens the database it prints
 * tab-separated name and value lines: the target, its file size, the schema version, the
 * automatic-copy folder with its count and newest copy, and the row counts of a fixed set of
 * tables.
 */
#include "cli/clicommand.h"

#include "admin/autobackup.h"
#include "cli/writeaccess.h"
#include "store/database.h"
#include "store/queries.h"

#include <QFileInfo>

CliCommand infoCommand()
{
    CliCommand c;
    c.name = "info";
    c.synopsis = "info [--db FILE]";
    c.description = "Shows the database and backup paths, the schema version, what the books hold and the newest "
                    "automatic copy. Reads only.";
    c.run = [](const QCommandLineParser &, CliContext &ctx) {
        ReadAccess access(ctx);
        if (!access.granted())
            return CliExit::kFailed;
        QTextStream &out = *ctx.out;
        const QString folder = AutoBackup::folder();
        out << "database\t" << ctx.databasePath << "\n";
        // A server target has no local file to measure, so the size line is left out.
        if (!ctx.target.isServer())
            out << "size\t" << QFileInfo(ctx.databasePath).size() << "\n";
        out << "schema version\t" << Database::schemaVersion() << "\n"
            << "backups\t" << folder << "\n";
        const QList<AutoBackup::Copy> copies = AutoBackup::list(folder);
        out << "automatic copies\t" << copies.size() << "\n";
        // The first entry of AutoBackup::list is the one printed as the newest copy.
        if (!copies.isEmpty())
            out << "newest copy\t" << copies.constFirst().path << "\n";
        const QStringList tables{"Supplier", "Contractor", "StinM", "Stockin", "IssM", "StockIssue",
                                 "SuppAcc", "ContAcc", "Expenses", "BStat"};
        // "1=1" as the condition counts every row of each table.
        for (const QString &t : tables)
            out << t << "\t" << CountRows(t, "1=1") << "\n";
        return CliExit::kOk;
    };
    return c;
}
