/*
 * Dispatches the companion's commands. run() picks the command named by the second argument and
 * builds a QCommandLineParser with the shared --db and --help options plus the command's own. It
 * then fills a CliContext with the database target and the three streams and hands it to the
 * command's run function. The helpers openDatabase, adminPasswordGiven and progressPrinter are
 * shared by the commands and write their messages to the context's err stream. Before any command
 * runs, the edit log's actor is set and AutoBackup::copyBeforeUpgrades is called.
 */
#include "cli/clicommand.h"

#include "admin/autobackup.h"
#include "store/editlog.h"
#include "shell/passwords.h"
#include "shell/settingsfiles.h"
#include "store/database.h"

#include <QFileInfo>

namespace Cli {

namespace {

void addDatabaseOption(QCommandLineParser &parser)
{
    // The value is read as a file path unless DbTarget::isUrl accepts it, in which case it names a
    // server.
    parser.addOption({"db", "The database file, or a server as postgresql://[user@]host[:port]/database"
                            " (default: as the program's settings say).",
                      "FILE|URL"});
    // --help is added here so every command accepts it; run() answers it itself before the
    // command's run function is reached.
    parser.addHelpOption();
}

QString exitCodesText()
{
    return QStringLiteral("Exit codes:\n"
                          "  0   done (check: the books agree)\n"
                          "  1   check found differences\n"
                          "  2   wrong use: unknown command, option or argument\n"
                          "  3   the work failed (database error, a copy that fails its check, a wrong password)\n"
                          "  75  the database is open for writing in the program or another command; try later\n");
}

QString overviewText()
{
    // The command list is built from commands(), so a command added there appears here without
    // another edit.
    QString text = QStringLiteral("Usage: kesta-cli COMMAND [options]\n\n"
                                  "The command-line companion of Kesta, for scheduled jobs and support.\n"
                                  "Every command takes --db FILE or --db postgresql://…; without it the books are found as\n"
                                  "the program finds them (KVD/database.sys names a server, otherwise the file).\n"
                                  "Commands that only read (backup, check, info, report) work while the program is open;\n"
                                  "commands that write (restore, repair, demo-data) wait for it to close.\n\n"
                                  "Commands:\n");
    for (const CliCommand &c : commands())
        text += QStringLiteral("  %1\n      %2\n").arg(c.synopsis, c.description);
    text += QStringLiteral("\n'kesta-cli COMMAND --help' shows the command's options.\n\n") + exitCodesText();
    return text;
}

} // namespace

QList<CliCommand> commands()
{
    return {backupCommand(), restoreCommand(), checkCommand(), repairCommand(),
            infoCommand(),   reportCommand(),  demoDataCommand()};
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err, QTextStream &in)
{
    // An empty argument list is treated as the bare program name, so it falls into the usage
    // branch below instead of reading past the end.
    const QStringList args = arguments.isEmpty() ? QStringList{"kesta-cli"} : arguments;
    // Without a command the overview goes to stderr with exit 2 (wrong use); when asked for with
    // --help, -h or help it goes to stdout with exit 0.
    if (args.size() < 2 || args.at(1) == "--help" || args.at(1) == "-h" || args.at(1) == "help") {
        (args.size() < 2 ? err : out) << overviewText();
        (args.size() < 2 ? err : out).flush();
        return args.size() < 2 ? CliExit::kUsage : CliExit::kOk;
    }
    const QString name = args.at(1);
    // Names are compared exactly; a name that matches none falls through to the unknown-command
    // message after the loop.
    for (const CliCommand &command : commands()) {
        if (command.name != name)
            continue;
        QCommandLineParser parser;
        parser.setApplicationDescription(command.description);
        addDatabaseOption(parser);
        if (command.options)
            command.options(parser);
        // The parser sees the arguments from the command name on, with the first one replaced. For
        // example ["/usr/bin/kesta-cli", "check", "--db", "x"] becomes ["/usr/bin/kesta-cli
        // check", "--db", "x"], so the parser takes the first entry as the program name.
        QStringList own = args.mid(1);
        own[0] = args.at(0) + " " + name;
        if (!parser.parse(own)) {
            err << parser.errorText() << "\n";
            err.flush();
            return CliExit::kUsage;
        }
        if (parser.isSet("help")) {
            // section('\n', 2) drops the first two lines of the parser's own help text, since the
            // command's synopsis and description are printed above instead.
            out << "Usage: kesta-cli " << command.synopsis << "\n\n" << command.description << "\n\n"
                << parser.helpText().section('\n', 2) << "\n" << exitCodesText();
            out.flush();
            return CliExit::kOk;
        }
        // The companion has no login: its records name it and the account that ran it.
        const QString account = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        // With neither USER nor USERNAME set the actor is plain "kesta-cli"; otherwise it looks
        // like "kesta-cli/ops".
        EditLog::setActor(account.isEmpty() ? QStringLiteral("kesta-cli") : "kesta-cli/" + account);
        AutoBackup::copyBeforeUpgrades();
        CliContext context;
        context.arguments = own;
        QString error;
        const QString db = parser.value("db");
        // Without --db the target comes from the settings in the system folder, with
        // Database::defaultPath() given as the file default. An explicit --db is either a server
        // URL or a file path made absolute.
        if (!parser.isSet("db"))
            context.target = DbTarget::fromSettings(SettingsFiles::systemFolder(), Database::defaultPath(), &error);
        else if (DbTarget::isUrl(db))
            context.target = DbTarget::fromUrl(db, &error);
        else
            context.target = DbTarget::sqlite(QFileInfo(db).absoluteFilePath());
        // Only fromSettings and fromUrl report through error; the sqlite branch never sets it.
        if (!error.isEmpty()) {
            // Never a quiet fall-back to a file the other computers do not see.
            err << error << "\n";
            err.flush();
            // A bad --db value is the caller's mistake (2); a target that cannot be read from the
            // settings is a failure of the work (3).
            return parser.isSet("db") ? CliExit::kUsage : CliExit::kFailed;
        }
        // databasePath is what messages print and, for a file, what the writer lock and the
        // existence check use; for a server it holds the display form.
        context.databasePath = context.target.isServer() ? context.target.display() : context.target.path;
        context.out = &out;
        context.err = &err;
        context.in = &in;
        // Both streams are flushed after the command, so everything it wrote is out before the
        // exit code is returned.
        const int code = command.run(parser, context);
        out.flush();
        err.flush();
        return code;
    }
    err << "Unknown command: " << name << "\n\n" << overviewText();
    err.flush();
    return CliExit::kUsage;
}

bool openDatabase(CliContext &context)
{
    QString error;
    // Database::open works from the target; databasePath only names it in the message.
    if (!Database::open(context.target, &error)) {
        *context.err << "Cannot open " << context.databasePath << ": " << error << "\n";
        return false;
    }
    return true;
}

bool adminPasswordGiven(CliContext &context)
{
    SettingsFiles::StartValues values;
    QString error;
    // The administrator's password hash comes from the settings prepared in the system folder; if
    // they cannot be read, the caller refuses just as for a wrong password.
    if (!SettingsFiles::prepare(SettingsFiles::systemFolder(), &values, &error)) {
        *context.err << error << "\n";
        return false;
    }
    *context.err << "Administrator password: ";
    context.err->flush();
    // The password is one line read from the input stream, so a scheduled job can pipe it in.
    const QString typed = context.in->readLine();
    if (!Passwords::verify(values.adminPasswordHash, typed)) {
        *context.err << "\nThe administrator password is wrong; nothing was changed.\n";
        return false;
    }
    *context.err << "\n";
    return true;
}

// The lambda captures the stream pointer and the label by value, so it outlives the context
// reference, though the stream itself must still exist. For example, pct 40 prints "\rcheck 40%"
// over the current line, and 100 ends that line with a newline.
std::function<void(int)> progressPrinter(CliContext &context, const QString &what)
{
    QTextStream *err = context.err;
    return [err, what](int pct) {
        *err << "\r" << what << " " << pct << "%" << (pct >= 100 ? "\n" : "");
        err->flush();
    };
}

} // namespace Cli
