/*
 * Produces a folder of PNG pictures of the program over a throwaway demo store. run opens a
 * database in a temporary folder and shows the first-user login form; prepareStore then fills the
 * store, logIn signs in, walk opens each registered screen and each of its pages while save grabs
 * it, and the first page of every report layout is drawn from rows made by sampleData.
 * QuietMessenger replaces message boxes so nothing waits for a click. The exit code is 1 when any
 * setup step or picture fails.
 */
#include "shell/screens/screencatalogue.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "admin/demostore.h"
#include "admin/useradmin.h"
#include "reports/pager.h"
#include "reports/reportpainter.h"
#include "reports/screens/previewreports.h"
#include "shell/appcontext.h"
#include "shell/mainmenu.h"
#include "shell/messenger.h"
#include "shell/screens/loginscreen.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screenregistry.h"
#include "shell/settingsfiles.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/transaction.h"

namespace ScreenCatalogue {

namespace {

// Resolution passed to ReportPainter::renderPage for the report pictures.
constexpr int kLayoutDpi = 96;
// Passed to DemoStore::build as the third DemoOptions value, with the other two set to 1.
constexpr double kDemoScale = 0.002;
const char *const kDemoUser = "Admin";
const char *const kDemoPassword = "demo";

// Messages do not stop the walk: they are written to the terminal and a
// question is answered No, which never deletes or discards anything.
class QuietMessenger : public Messenger
{
public:
    // Writes "title: text" to stderr and returns at once, so the walk is never held up by a box.
    void show(Icon, const QString &title, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool ask(Icon, const QString &title, const QString &text, bool) override
    {
        // The printed line ends in "(No)" so the log shows which answer was taken.
        std::fprintf(stderr, "%s? %s (No)\n", qPrintable(title), qPrintable(text));
        return false;
    }
};

// Runs the event loop five times so queued layout, focus and paint work reaches the widgets before
// a grab or the next step.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A sample value for every detail box: dates where the box shows dates,
// figures where it sums or formats numbers, else text in the box's script.
ReportData sampleData(const ReportLayout &layout)
{
    // Columns are the detail section's text boxes in order, followed by any field summed in any
    // section that is not already a column (compared case-insensitively).
    ReportData data;
    QVector<const ReportControl *> boxes;
    for (const ReportControl &c : layout.section(ReportLayout::Detail)->controls) {
        if (c.kind == ControlKind::TextBox) {
            data.columns << c.field;
            boxes << &c;
        }
    }
    for (const ReportSection &s : layout.sections)
        for (const ReportControl &c : s.controls)
            if (c.function == FunctionKind::Sum && !data.columns.contains(c.field, Qt::CaseInsensitive))
                data.columns << c.field;
    // Twelve rows. For r = 1 a date box gets 2024-03-08 and a numeric box gets 1250 * 2 + 7 =
    // 2507; text boxes cycle through three samples by r % 3.
    for (int r = 0; r < 12; ++r) {
        QVariantList row;
        for (const ReportControl *b : std::as_const(boxes)) {
            if (b->format.contains(QLatin1String("yyyy")))
                row << QDate(2024, 3, 5).addDays(r * 3).toString(Qt::ISODate);
            else if (!b->format.isEmpty() || b->field.contains(QRegularExpression("qty|amt|bal|rate|total|no$|id$",
                                                                                   QRegularExpression::CaseInsensitiveOption)))
                row << 1250 * (r + 1) + 7;
            else if (b->font.isUrdu())
                row << QStringList{"چوہدری محمد اسلم", "کمرہ ب", "پیاز"}.at(r % 3);
            else
                row << QStringList{"Meezan Bank", "Cheque 10023", "Rent of March"}.at(r % 3);
        }
        // Columns added only for sums have no box, so they are filled here with 100, 200, and so
        // on, keeping every row as long as data.columns.
        while (row.size() < data.columns.size())
            row << 100 * (r + 1);
        data.rows << row;
    }
    return data;
}

bool save(QWidget *window, const QString &dir, const QString &name)
{
    // Settles first so the picture shows the widget after its last pending repaint.
    settle();
    const bool ok = window->grab().save(QDir(dir).filePath(name + ".png"));
    if (!ok)
        std::fprintf(stderr, "Cannot write %s.png\n", qPrintable(name));
    return ok;
}

} // namespace

bool prepareStore(QString *error)
{
    // A small store, posted through the real routines: a few suppliers,
    // lots, issues and ledger lines, enough to fill every list and grid.
    QSqlDatabase db = Database::connection();
    // The store is built first; the user below is added only when that succeeds.
    if (!DemoStore::build(db, DemoOptions{1, 1, kDemoScale}, error))
        return false;
    try {
        // The user and its rights are written inside one transaction, and commit is reached only
        // when neither save throws.
        TransactionGuard tx;
        const UserAdmin::SaveResult user = UserAdmin::save(QString(), QString(kDemoUser), QString(kDemoPassword));
        UserAdmin::Rights all;
        // Every section of the rights is set to true, so every gated menu item and screen is open
        // to this user.
        for (auto &section : all)
            section.fill(true);
        UserAdmin::saveRights(user.uid, all);
        tx.commit();
    } catch (const DbError &e) {
        *error = e.text();
        return false;
    }
    return true;
}

bool logIn(MainWindow &window)
{
    auto *login = qobject_cast<LoginScreen *>(window.openedScreen("frmLogin"));
    if (!login)
        return false;
    // Text2 takes the user name and Text3 the password; login->logIn() then runs the same path as
    // the screen's own button.
    login->findChild<QLineEdit *>("Text2")->setText(QString(kDemoUser));
    login->findChild<QLineEdit *>("Text3")->setText(QString(kDemoPassword));
    login->logIn();
    settle();
    // Success is judged by the main window having unlocked its menus, which happens only after a
    // login.
    return window.menusEnabled();
}

void walk(MainWindow &window, const ScreenRegistry &registry, const std::function<void(const View &)> &visit)
{
    // keys() is sorted; the dashboard is put first and frmChangePW is moved to the end.
    QStringList keys = registry.keys();
    keys.prepend(MainMenu::kDashboard);
    keys.removeAll(QStringLiteral("frmChangePW")); // a dialog of its own, shown with the others below
    keys << QStringLiteral("frmChangePW");
    for (const QString &key : std::as_const(keys)) {
        // A null result, such as a key the window cannot open, is skipped with no picture.
        auto *screen = qobject_cast<QWidget *>(window.openScreen(key));
        if (!screen)
            continue;
        settle();
        // Screens with their own top-level window are grabbed on their own; child screens are
        // grabbed together with the main window around them.
        QWidget *shownIn = screen->isWindow() ? screen : static_cast<QWidget *>(&window);
        const auto *tabs = screen->findChild<QTabWidget *>();
        // Only the first QTabWidget inside the screen is counted; a screen without one gives a
        // single picture named by its key.
        const int pages = tabs ? tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            // Calling openScreen again with a page index switches the open screen to that tab, so
            // page 0 is selected explicitly as well.
            if (tabs)
                window.openScreen(key, page);
            settle();
            // Pages are numbered from 1 in the name, so page index 2 of frmBank becomes
            // "frmBank-3".
            visit(View{tabs ? QStringLiteral("%1-%2").arg(key).arg(page + 1) : key, screen, shownIn});
        }
        // The dashboard stays open behind the other screens; every other screen is closed before
        // the next key.
        if (key != MainMenu::kDashboard)
            screen->close();
        settle();
    }
}

bool requested(const QStringList &arguments, QString *dir, QSize *size, QString *error)
{
    // Returns false only when "--screens-to" is absent; a bad folder or size still returns true,
    // with error set.
    const int at = arguments.indexOf(QStringLiteral("--screens-to"));
    if (at < 0)
        return false;
    *dir = arguments.value(at + 1);
    // A missing value or a following option such as "--size" counts as no folder.
    if (dir->isEmpty() || dir->startsWith(QLatin1String("--")))
        *error = QStringLiteral("--screens-to needs a folder.");
    *size = QSize(1366, 768);
    const int sizeAt = arguments.indexOf(QStringLiteral("--size"));
    if (sizeAt >= 0) {
        // Each side needs 3 to 5 digits: "1920x1080" gives QSize(1920, 1080), while "800x60" fails
        // and sets error.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(arguments.value(sizeAt + 1));
        if (m.hasMatch())
            *size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        else
            *error = QStringLiteral("--size wants WIDTHxHEIGHT, as 1366x768.");
    }
    return true;
}

int run(QApplication &app, const QString &dir, const QSize &size)
{
    // app is not used; the running QApplication is reached through its static members.
    Q_UNUSED(app);
    // Database, settings and lock files all live in this folder, which QTemporaryDir deletes when
    // run returns.
    QTemporaryDir work;
    QString error;
    if (!QDir().mkpath(dir) || !work.isValid()) {
        std::fprintf(stderr, "Cannot write to %s\n", qPrintable(dir));
        return 1;
    }
    if (!Database::open(work.filePath("demo.db"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QuietMessenger messenger;
    AppContext ctx;
    ctx.messenger = &messenger;
    // The trailing slash lets code that appends file names straight onto systemFolderPath work.
    ctx.systemFolderPath = work.path() + "/";
    SettingsFiles::StartValues start;
    if (!SettingsFiles::prepare(ctx.systemFolderPath, &start, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    ctx.adminPasswordHash = start.adminPasswordHash;

    ScreenRegistry registry;
    registerScreens(registry);
    int failures = 0;
    {
        MainWindow window(ctx, registry);
        PreviewReports reports(ctx, &window);
        ctx.reports = &reports;
        window.setGeometry(QRect(QPoint(0, 0), size));
        window.show();

        // The form that makes the first user, then the login proper.
        window.showLogin(QString());
        // Shot while the store has no user yet, so the login shows its first-user form; the screen
        // is then closed before the demo user is created.
        failures += !save(&window, dir, "frmLogin-firstuser");
        if (QWidget *first = window.openedScreen("frmLogin"))
            first->close();
        settle();
        if (!prepareStore(&error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        // Reloaded because prepareStore has just written the business details into the database.
        ctx.loadBusinessInfo();
        window.showLogin(QString(kDemoUser));
        failures += !save(&window, dir, "frmLogin");
        logIn(window);

        // Each failed write adds one to failures; the walk still goes on.
        walk(window, registry, [&](const View &view) { failures += !save(view.window, dir, view.name); });

        for (const QString &name : ReportLayout::names()) {
            const ReportLayout layout = ReportLayout::load(name, &error);
            // A layout with no pages is reported with the error text and counted as a failure.
            const PageModel model = Pager::paginate(layout, sampleData(layout), {}, &error);
            if (model.pages.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
                ++failures;
                continue;
            }
            if (!ReportPainter::renderPage(model, 0, kLayoutDpi).save(QDir(dir).filePath(name + ".png")))
                ++failures;
        }
        // Cleared before the inner block ends, so ctx is left holding no pointer to the destroyed
        // reports object.
        ctx.reports = nullptr;
    }
    Database::close();
    return failures == 0 ? 0 : 1;
}

} // namespace ScreenCatalogue
