/*
 * Fills the screen registry with every screen of the program, keyed by form name. Each factory
 * builds the screen and wires its buttons to related screens through ctx.screens->openScreen by
 * key, so screens reach one another only through the main window's opener and not by pointer.
 * Entries may add a page selector for screens with tabs or mark the screen as opening in its own
 * window. The wiring lambdas capture ctx by reference, so the AppContext must outlive every screen
 * they create.
 */
#include "shell/screens/screenregistry.h"

#include "admin/screens/adminscreen.h"
#include "admin/screens/checkbooksscreen.h"
#include "admin/screens/changepasswordscreen.h"
#include "admin/screens/dataclearscreen.h"
#include "admin/screens/editlogscreen.h"
#include "admin/screens/datasettingscreen.h"
#include "admin/screens/infoscreen.h"
#include "admin/screens/restorescreen.h"
#include "accounts/screens/bankscreen.h"
#include "accounts/screens/contaccscreen.h"
#include "accounts/screens/expensesscreen.h"
#include "accounts/screens/suppaccscreen.h"
#include "masterdata/screens/basicscreen.h"
#include "reports/screens/reportsscreen.h"
#include "shell/appcontext.h"
#include "shell/screenopener.h"
#include "stockin/screens/stockinscreen.h"
#include "stockin/screens/stockinviewscreen.h"
#include "stockout/screens/stockissuescreen.h"
#include "stockout/screens/stockissueviewscreen.h"

namespace {

StockInScreen *openStockIn(AppContext &ctx)
{
    // nullptr when the key cannot be opened or the opened object is not a StockInScreen.
    return qobject_cast<StockInScreen *>(ctx.screens->openScreen("frmStockIn"));
}

StockInViewScreen *openStockInViewer(AppContext &ctx)
{
    return qobject_cast<StockInViewScreen *>(ctx.screens->openScreen("frmStockInVw"));
}

// Administration screens open maximised inside the main window.
template <typename Screen>
QWidget *maximised(AppContext &ctx, QWidget *parent)
{
    // Created with the main window as parent and set to maximised before the main window adds it.
    auto *screen = new Screen(ctx, parent);
    screen->setWindowState(Qt::WindowMaximized);
    return screen;
}

StockIssueScreen *openStockIssue(AppContext &ctx)
{
    return qobject_cast<StockIssueScreen *>(ctx.screens->openScreen("frmStockIssue"));
}

StockIssueViewScreen *openStockIssueViewer(AppContext &ctx)
{
    return qobject_cast<StockIssueViewScreen *>(ctx.screens->openScreen("frmStockIssueVw"));
}

// The check runs each time a screen is built, not inside registerScreens, so it works whatever
// order frmSuppAcc is added in; without that screen the setter is never called and the button gets
// no action.
void connectLedger(AppContext &ctx, const std::function<void(std::function<void()>)> &setter)
{
    // The supplier ledger button works once that screen is part of the program.
    if (ctx.screens && ctx.screens->hasScreen("frmSuppAcc"))
        setter([&ctx] { ctx.screens->openScreen("frmSuppAcc"); });
}

} // namespace

// Every screen the main window can open, by its form name.
void registerScreens(ScreenRegistry &registry)
{
    // Created without a parent and flagged ownWindow, so it opens as a separate window; its page
    // selector forwards the index to BasicScreen::setPage.
    registry.add(
        "frmBasic",
        [](AppContext &ctx, QWidget *) -> QWidget * { return new BasicScreen(ctx); },
        [](QWidget *screen, int page) { static_cast<BasicScreen *>(screen)->setPage(page); },
        /*ownWindow=*/true);

    registry.add("frmStockIn", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        auto *screen = new StockInScreen(ctx, parent);
        // The opener runs only when the button is pressed, and opens or raises the viewer through
        // the main window each time.
        screen->setViewerOpener([&ctx] {
            // The viewer always starts afresh from this button.
            if (StockInViewScreen *viewer = openStockInViewer(ctx))
                viewer->showLatest();
        });
        connectLedger(ctx, [screen](std::function<void()> f) { screen->setLedgerOpener(std::move(f)); });
        return screen;
    });

    registry.add("frmStockInVw", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        auto *viewer = new StockInViewScreen(ctx, parent);
        // Returns the entry screen, or nullptr when it cannot be opened.
        viewer->setEntryOpener([&ctx] { return openStockIn(ctx); });
        connectLedger(ctx, [viewer](std::function<void()> f) { viewer->setLedgerOpener(std::move(f)); });
        return viewer;
    });

    // Pages go through ReportsScreen::setPage rather than the registry's default of switching the
    // first QTabWidget.
    registry.add(
        "frmReports",
        [](AppContext &ctx, QWidget *parent) -> QWidget * { return new ReportsScreen(ctx, parent); },
        [](QWidget *screen, int page) { static_cast<ReportsScreen *>(screen)->setPage(page); });

    // Administration screens take the default: no page selector, and a child window of the main
    // window.
    registry.add("frmAdmin", maximised<AdminScreen>);
    registry.add("frmInfo", maximised<InfoScreen>);
    registry.add("frmDataSetting", maximised<DataSettingScreen>);
    registry.add("frmDataClear", maximised<DataClearScreen>);
    registry.add("frmEditLog", maximised<EditLogScreen>);
    registry.add("frmRestore", maximised<RestoreScreen>);
    registry.add("frmCheckBooks", maximised<CheckBooksScreen>);
    // A separate window without a page selector, hence the empty {} before the ownWindow flag.
    registry.add(
        "frmChangePW",
        [](AppContext &ctx, QWidget *) -> QWidget * { return new ChangePasswordScreen(ctx); }, {},
        /*ownWindow=*/true);

    registry.add("frmSuppAcc", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        return new SuppAccScreen(ctx, parent);
    });
    registry.add("frmContAcc", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        return new ContAccScreen(ctx, parent);
    });

    registry.add("frmStockIssue", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        auto *screen = new StockIssueScreen(ctx, parent);
        screen->setViewerOpener([&ctx] {
            if (StockIssueViewScreen *viewer = openStockIssueViewer(ctx))
                viewer->showLatest();
        });
        connectLedger(ctx, [screen](std::function<void()> f) { screen->setLedgerOpener(std::move(f)); });
        return screen;
    });
    // Unlike the stock-in viewer, this viewer is not given a ledger opener.
    registry.add("frmStockIssueVw", [](AppContext &ctx, QWidget *parent) -> QWidget * {
        auto *viewer = new StockIssueViewScreen(ctx, parent);
        viewer->setEntryOpener([&ctx] { return openStockIssue(ctx); });
        return viewer;
    });

    registry.add(
        "frmExpenses",
        [](AppContext &ctx, QWidget *parent) -> QWidget * { return new ExpensesScreen(ctx, parent); },
        [](QWidget *screen, int page) { static_cast<ExpensesScreen *>(screen)->setPage(page); });
    registry.add(
        "frmBank",
        [](AppContext &ctx, QWidget *parent) -> QWidget * { return new BankScreen(ctx, parent); },
        [](QWidget *screen, int page) { static_cast<BankScreen *>(screen)->setPage(page); });
}
