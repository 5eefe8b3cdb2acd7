// The quantity rebuild over a large store, with its final UPDATE ... FROM
// alone beside it, and the per-lot refresh a posting runs for each line.

#include "stockout/lotqty.h"
#include "store/queries.h"
#include "support/benchdata.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLots = 100000;

void rebuild(benchmark::State &state)
{
    for (auto _ : state)
        RebuildLotQuantities();
    state.counters["lots"] = kLots;
}

void bareUpdateFrom(benchmark::State &state)
{
    RebuildLotQuantities(); // fills KKTemp
    for (auto _ : state)
        ApplyKKTempToStockin();
    state.counters["lots"] = kLots;
}

// The same after the figures of every lot were lost, so each row is written.
void bareUpdateFromAllChanged(benchmark::State &state)
{
    RebuildLotQuantities();
    for (auto _ : state) {
        state.PauseTiming();
        execSql("UPDATE Stockin SET QtyIssue = -1");
        state.ResumeTiming();
        ApplyKKTempToStockin();
    }
    state.counters["lots"] = kLots;
}

void oneLot(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        UpdateLotQty(QStringLiteral("L%1").arg(i, 19, 10, QLatin1Char('0')));
        i = (i + 7919) % kLots;
    }
}

} // namespace

BENCHMARK(rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(bareUpdateFrom)->Unit(benchmark::kMillisecond);
BENCHMARK(bareUpdateFromAllChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(oneLot)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchDatabase db;
    GenerateLots(kLots);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
