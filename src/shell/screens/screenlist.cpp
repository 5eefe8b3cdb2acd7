#include "shell/screens/screenregistry.h"

// Each subsystem's screens are added here as they are written, e.g.
//   registry.add("frmStockIn", [](AppContext &ctx, QWidget *parent) { return new StockIn(ctx, parent); });
//   registry.add("frmBasic", factory, selectTab, /*ownWindow=*/true);
void registerScreens(ScreenRegistry &registry)
{
    Q_UNUSED(registry);
}
