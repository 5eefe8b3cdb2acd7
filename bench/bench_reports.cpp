// A 10,000-entry supplier ledger through the report engine: the statement and
// the page layout, the painting to PDF, and the two together as the user waits
// for them between pressing Print and Save as PDF.

#include "reports/pagemodel.h"
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "store/queries.h"
#include "support/benchdata.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times the supplier-statement report three ways over one generated ledger: building the page
// model alone, painting a model built beforehand to PDF, and both in turn. buildLedger loads the
// rptSuppAcc layout and fills it from ledgerRequest and benchContext, so each benchmark works on
// the same pages. main generates the ledger and rewrites its details before any benchmark runs.
constexpr int kSupplier = 1;

ReportRequest ledgerRequest()
{
    ReportRequest request;
    request.layout = "rptSuppAcc";
    request.sql = "select SNO,Dat,Details,AmtDue,AmtRec,Balance from SuppAcc where Sid=? order by SNO,Dat";
    request.binds = {kSupplier};
    request.withHeading = true;
    // Captions are keyed by the layout's label names and filled with fixed text.
    request.captions = {{"Label7", "محمد اسلم اينڈ سنز"}, {"Label25", "غلہ منڈي ملتان"},
                        {"Label14", "28-Mar-2024"}, {"Label2", "125000"}};
    return request;
}

ReportContext benchContext()
{
    ReportContext context;
    context.businessName = "کيسٹا کولڈ سٹوريج";
    context.businessAddress = "غلہ منڈي روڈ ملتان";
    context.businessContact = "061-4500123";
    return context;
}

PageModel buildLedger()
{
    QString error;
    ReportLayout layout = ReportLayout::load("rptSuppAcc", &error);
    PageModel model;
    error = ReportBuilder::build(layout, ledgerRequest(), benchContext(), &model);
    // qFatal ends the process, so a layout or query failure stops the whole run instead of timing
    // an empty model.
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    return model;
}

void BM_LedgerPages(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildLedger());
    // One more build outside the timing, only to record how many pages the ledger makes.
    state.counters["pages"] = buildLedger().pages.size();
}

void BM_LedgerPdfOnly(benchmark::State &state)
{
    // Built once before the loop, so only the painting is timed.
    const PageModel model = buildLedger();
    QTemporaryDir dir;
    QString error;
    for (auto _ : state) {
        // Each iteration overwrites the same file in the temporary folder.
        if (!ReportPainter::writePdf(model, dir.filePath("ledger.pdf"), &error))
            state.SkipWithError(qPrintable(error));
    }
}

void BM_LedgerToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    for (auto _ : state) {
        // Rebuilt inside the loop, so the time is building plus painting together.
        const PageModel model = buildLedger();
        if (!ReportPainter::writePdf(model, dir.filePath("ledger.pdf"), &error))
            state.SkipWithError(qPrintable(error));
    }
}

} // namespace

BENCHMARK(BM_LedgerPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerPdfOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LedgerToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts
    BenchDatabase database;
    // Supplier 1 gets 10,000 entries; the UPDATE then gives receipts (AmtRec > 0) one fixed text,
    // and every other entry a text ending with its SNO.
    GenerateSupplierLedger(kSupplier, 10000);
    // Real ledgers carry Urdu details, the costly part to shape and draw.
    execSql("UPDATE SuppAcc SET Details = CASE WHEN AmtRec > 0 THEN 'نقد وصولي' "
            "ELSE 'کرايہ سٹاک خارجہ نمبر ' || SNO END");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
