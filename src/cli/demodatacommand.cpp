/*
 * Defines the "demo-data" command, which fills the database with generated seasons through
 * DemoStore. Options are parsed and range-checked before any lock is taken, so a wrong option
 * returns 2 without touching the database. WriteAccess then takes the writer lock and opens the
 * connection that DemoStore::build writes through.
 */
#include "cli/clicommand.h"

#include "admin/demostore.h"
#include "cli/writeaccess.h"
#include "store/database.h"

CliCommand demoDataCommand()
{
    CliCommand c;
    c.name = "demo-data";
    c.synopsis = "demo-data --seasons N [--seed S] [--scale F] [--db FILE]";
    c.description = "Adds N seasons of a realistic store (about 200,000 bags in 10,000 lots from 2,000 suppliers "
                    "a season) through the program's own postings. The same seed gives the same store. Writes.";
    c.options = [](QCommandLineParser &p) {
        // Each option defaults to "1", so leaving all of them out adds one full-size season with
        // seed 1.
        p.addOption({"seasons", "Seasons to add (1 or more).", "N", "1"});
        p.addOption({"seed", "Seed of the store (a whole number).", "S", "1"});
        p.addOption({"scale", "Size of a season against a busy store (1 = full size).", "F", "1"});
    };
    c.run = [](const QCommandLineParser &p, CliContext &ctx) {
        DemoOptions options;
        bool ok1 = false, ok2 = false, ok3 = false;
        options.seasons = p.value("seasons").toInt(&ok1);
        options.seed = p.value("seed").toULongLong(&ok2);
        options.scale = p.value("scale").toDouble(&ok3);
        // For example, --seasons 0, --scale -1 or --scale abc are all refused here with exit 2.
        if (!ok1 || !ok2 || !ok3 || options.seasons < 1 || options.scale <= 0) {
            *ctx.err << "demo-data: --seasons must be 1 or more, --seed a whole number, --scale above 0\n";
            return CliExit::kUsage;
        }
        WriteAccess access(ctx);
        // refusal() is 75 when the lock is held and 3 when the database cannot be opened.
        if (!access.granted())
            return access.refusal();
        // This is the connection WriteAccess opened; the access object's destructor closes it when
        // run returns.
        QSqlDatabase db = Database::connection();
        QString error;
        if (!DemoStore::build(db, options, &error, Cli::progressPrinter(ctx, "demo-data"))) {
            *ctx.err << "demo-data: " << error << "\n";
            return CliExit::kFailed;
        }
        *ctx.out << "Added " << options.seasons << " season(s) to " << ctx.databasePath << "\n";
        return CliExit::kOk;
    };
    return c;
}
