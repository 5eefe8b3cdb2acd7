#pragma once

#include "shell/storefigures.h"

#include <QObject>

struct AppContext;
class QChart;
class QChartView;
class QFrame;
class QGraphicsSimpleTextItem;
class QLabel;
class QTableWidget;
class QWidget;

// The figures beside the dashboard's buttons: figure tiles, the ten largest
// supplier balances and two charts, in one box.
class FiguresPanel : public QObject
{
    Q_OBJECT
public:
    FiguresPanel(AppContext &ctx, QWidget *parent);

    QFrame *box() const { return m_stock; }

    // Reads the figures again when anything was written since the last read
    // (or always, with force). Errors leave the last figures shown.
    void refresh(bool force = false);
    const StoreFigures &figures() const { return m_figures; }

signals:
    void supplierChosen(int sid);

private:
    void show();
    void showGodowns();
    void showMonths();
    void showDues();
    void placeGodownNames();

    AppContext &m_ctx;
    StoreFigures m_figures;
    qint64 m_seenChanges = -1;
    bool m_seenMoney = false;

    QFrame *m_stock;
    QFrame *m_dues;
    QLabel *m_rentMonth;
    QLabel *m_rentSeason;
    QLabel *m_over90;
    QLabel *m_over180;
    QList<QWidget *> m_moneyTiles;
    QChartView *m_godownChart;
    QList<QGraphicsSimpleTextItem *> m_godownNames;
    QChartView *m_monthChart;
    QTableWidget *m_duesTable;
};
