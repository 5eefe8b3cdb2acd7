// Cost of one hand-typed ledger entry (insert plus walk, one transaction) on
// accounts of different sizes: the walk started at the new entry against the
// walk of the whole account.

#include "accounts/ledgerwalk.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "support/benchdata.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Account number = its size, so one database holds every size.
constexpr int kSizes[] = {100, 10000, 100000};

void supplierAppend(benchmark::State &state, bool started)
{
    const int sid = static_cast<int>(state.range(0));
    const QString day = BenchDay(sid + 1);
    for (auto _ : state) {
        TransactionGuard guard;
        const int sno = NextNumberWhere("SuppAcc", "SNO", "SID = ?", {sid});
        execSql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, LOC, RNDT)"
                " VALUES (?, ?, ?, 'bench', 0, 250.5, 0, 'BENCH')",
                {sid, sno, day});
        if (started)
            RecalcSuppAcc(sid, sno);
        else
            RecalcSuppAcc(sid);
        guard.commit();

        // Take the entry out again so every iteration sees the same size.
        state.PauseTiming();
        execSql("DELETE FROM SuppAcc WHERE SID = ? AND SNO = ?", {sid, sno});
        state.ResumeTiming();
    }
}

void contractorAppend(benchmark::State &state, bool started)
{
    const int cid = static_cast<int>(state.range(0));
    const int lastDay = (cid - 1) / 8;
    const QString day = BenchDay(lastDay);
    const int invNo = lastDay + 2; // a later document of the same day
    for (auto _ : state) {
        TransactionGuard guard;
        const int sno = NextNumberWhere("ContAcc", "SNO", "CID = ?", {cid});
        QSqlQuery ins = runQuery("INSERT INTO ContAcc (CID, Dat, SNO, Details, Rate, Qty, AmtDue,"
                                 " AmtPaid, Loc, InvNo) VALUES (?, ?, ?, 'bench', 2.5, 41, 102.5, 0, 2, ?)",
                                 {cid, day, sno, invNo});
        const QVariant rowid = ins.lastInsertId();
        if (started)
            RecalcContAcc(cid, {day, invNo});
        else
            RecalcContAcc(cid);
        guard.commit();

        state.PauseTiming();
        execSql("DELETE FROM ContAcc WHERE rowid = ?", {rowid});
        state.ResumeTiming();
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(supplierAppend, started, true)->Apply(sizes);
BENCHMARK_CAPTURE(supplierAppend, full, false)->Apply(sizes);
BENCHMARK_CAPTURE(contractorAppend, started, true)->Apply(sizes);
BENCHMARK_CAPTURE(contractorAppend, full, false)->Apply(sizes);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchDatabase db;
    for (int n : kSizes) {
        GenerateSupplierLedger(n, n);
        GenerateContractorLedger(n, n);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
