// The dashboard's figures and the two aging reports on the ten-season demo
// store, as of its last day: what the owner waits for when the dashboard
// comes back, and when he lists or prints either report.

#include "reports/agingreports.h"
#include "reports/pagemodel.h"
#include "reports/reportbuilder.h"
#include "shell/storefigures.h"
#include "store/queries.h"
#include "support/scalestore.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <functional>

#include <benchmark/benchmark.h>

namespace {

QDate g_day;

// The last day anything was posted: the day the figures are taken on.
QDate lastPostingDay()
{
    QSqlQuery q = runQuery("SELECT MAX(d) FROM (SELECT MAX(substr(DateIn, 1, 10)) AS d FROM Stockin"
                           " UNION ALL SELECT MAX(substr(DateOut, 1, 10)) FROM StockIssue)");
    return q.next() ? QDate::fromString(q.value(0).toString(), Qt::ISODate) : QDate::currentDate();
}

QDate day()
{
    return g_day;
}

void BM_PanelFigures(benchmark::State &state)
{
    const bool money = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(StoreFigures::compute(day(), money));
    const StoreFigures f = StoreFigures::compute(day(), money);
    state.counters["godowns"] = f.godowns.size();
    state.counters["lots>90"] = f.lotsOver90;
}

void BM_DuesAging(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AgingReports::duesAging(day()));
    state.counters["suppliers"] = AgingReports::duesAging(day()).size();
}

void BM_LotAging(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AgingReports::lotAging(day()));
    state.counters["lots"] = AgingReports::lotAging(day()).size();
}

// Worked out and laid out into pages, as the Print button does.
void pages(benchmark::State &state, const QString &layoutName, const std::function<ReportRequest()> &request)
{
    QString error;
    ReportLayout layout = ReportLayout::load(layoutName, &error);
    PageModel model;
    for (auto _ : state) {
        error = ReportBuilder::build(layout, request(), ReportContext{}, &model);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.counters["pages"] = model.pages.size();
}

void BM_DuesAgingPages(benchmark::State &state)
{
    pages(state, "rptDuesAging", [] { return AgingReports::duesReport(AgingReports::duesAging(day()), day()); });
}

void BM_LotAgingPages(benchmark::State &state)
{
    pages(state, "rptLotAging", [] { return AgingReports::lotReport(AgingReports::lotAging(day()), day(), "سب"); });
}

} // namespace

BENCHMARK(BM_PanelFigures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuesAging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LotAging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuesAgingPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LotAgingPages)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the pages
    benchmark::Initialize(&argc, argv);
    ScaleStore store(10);
    if (!store.isOpen())
        return 1;
    g_day = lastPostingDay();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
