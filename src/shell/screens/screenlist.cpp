#include "shell/screens/screenregistry.h"

#include "masterdata/screens/basicscreen.h"

// Every screen the main window can open, by its form name.
void registerScreens(ScreenRegistry &registry)
{
    registry.add(
        "frmBasic",
        [](AppContext &ctx, QWidget *) -> QWidget * { return new BasicScreen(ctx); },
        [](QWidget *screen, int page) { static_cast<BasicScreen *>(screen)->setPage(page); },
        /*ownWindow=*/true);
}
