/*
 * Tests the report layouts compiled into the program. It checks that their set of names is exactly
 * the expected list and that each layout's geometry holds. It also checks that each one builds
 * from a sample request into a single page that paints with visible ink. The data-driven tests
 * take their rows from ReportLayout::names(), so every layout present is covered.
 */
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "reportfixtures.h"
#include "reports/pager.h"
#include "reports/reportbuilder.h"
#include "reports/reportpainter.h"
#include "testdb.h"

// The layouts as compiled into the program: their shape, and that each one
// fills and paints. KESTA_SHOTS=<folder> keeps a PNG and a PDF of each.
class TestReportLayouts : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function and data row, so each one starts by opening the test
    // database.
    void init() { openTestDatabase(); }

    void everyLayoutIsCompiledIn()
    {
        const QStringList expected = {"rptBank", "rptBankStat", "rptCompany", "rptContAcc", "rptContractor",
                                      "rptDuesAging", "rptEditLog", "rptExp", "rptLotAging", "rptGodown", "rptInvIssue", "rptInvVR", "rptPack",
                                      "rptRAmtPaid", "rptRAmtRec", "rptRGDown", "rptRStockOut",
                                      "rptRStockin", "rptRSupplier", "rptSuppAcc", "rptSupplier"};
        // Both lists are sorted without case before comparing, so the program's order does not
        // matter, but a missing, extra or renamed layout fails.
        QStringList names = ReportLayout::names();
        names.sort(Qt::CaseInsensitive);
        QStringList sorted = expected;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
    }

    void layoutShape_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : ReportLayout::names())
            QTest::newRow(qPrintable(n)) << n;
    }

    // The geometry a caller and the pager rely on: the heading block, an empty
    // page footer, unique names, and everything inside the band and the paper.
    void layoutShape()
    {
        QFETCH(QString, name);
        QString error;
        const ReportLayout layout = ReportLayout::load(name, &error);
        QVERIFY2(layout.isValid(), qPrintable(error));
        QVERIFY(!layout.caption.isEmpty());
        // Left margin, layout width and right margin together must fit within the paper width.
        QVERIFY(layout.margins.left() + layout.width + layout.margins.right() <= layout.pageSize.width());

        // section4 is looked up by name as the heading band; the three heading controls must be
        // centred labels and mono must be an image.
        const ReportSection *header = layout.section("section4");
        QVERIFY(header);
        for (const char *heading : {"LbSC", "LbAdr", "LbPh"}) {
            const ReportControl *c = layout.control(heading);
            QVERIFY2(c && c->kind == ControlKind::Label && c->align == Qt::AlignHCenter, heading);
        }
        const ReportControl *mono = layout.control("mono");
        QVERIFY(mono && mono->kind == ControlKind::Image);

        const ReportSection *pageFooter = layout.section(ReportLayout::PageFooter);
        QCOMPARE(pageFooter->height, 0);
        QVERIFY(pageFooter->controls.isEmpty());

        // Names are stored lowercased, so two controls differing only in case count as duplicates.
        QSet<QString> seen;
        for (const ReportSection &s : layout.sections) {
            for (const ReportControl &c : s.controls) {
                QVERIFY2(!seen.contains(c.name.toLower()), qPrintable(c.name));
                seen.insert(c.name.toLower());
                QVERIFY2(c.left >= 0 && c.left + c.width <= layout.width, qPrintable(c.name));
                // A control must fit its band or be at most 15 high: top 100 and height 10 in a
                // band of 105 passes, since 110 <= max(105, 115).
                QVERIFY2(c.top >= 0 && c.top + c.height <= qMax(s.height, c.top + 15), qPrintable(c.name));
                // Text boxes, which carry data fields, may stand only in the Detail band.
                QVERIFY2(c.kind != ControlKind::TextBox || s.name == ReportLayout::Detail, qPrintable(c.name));
            }
        }
    }

    // Reuses the one-row-per-layout data.
    void rendersSample_data() { layoutShape_data(); }

    void rendersSample()
    {
        QFETCH(QString, name);
        QString error;
        ReportLayout layout = ReportLayout::load(name, &error);
        QVERIFY2(layout.isValid(), qPrintable(error));

        // A temporary system folder with a Mono subfolder holds a solid-colour JPEG, giving the
        // mono image control a file once the context points at this folder.
        QTemporaryDir system;
        QVERIFY(QDir(system.path()).mkpath("Mono"));
        QImage logo(300, 280, QImage::Format_RGB32);
        logo.fill(QColor(40, 110, 170));
        QVERIFY(logo.save(system.filePath("Mono/KestaMono.jpg"), "JPG"));

        ReportRequest request = sampleRequest(layout, 3);
        // Captions the layout leaves blank are put in the request, as a caller fills them at run
        // time.
        for (const ReportSection &s : layout.sections) {
            for (const ReportControl &c : s.controls) {
                if (c.kind == ControlKind::Label && c.caption.isEmpty())
                    request.captions.insert(c.name, runTimeCaption(c.name));
            }
        }
        ReportContext context;
        // The folder path is handed over with a trailing slash.
        context.systemFolderPath = system.path() + "/";
        context.businessName = "کيسٹا کولڈ سٹوريج";
        context.businessAddress = "غلہ منڈي روڈ ملتان";
        context.businessContact = "Ph: 061-4500123";
        context.today = QDate(2024, 3, 28);
        PageModel model;
        error = ReportBuilder::build(layout, request, context, &model);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The sample data must fit on one page, and that page must hold exactly one mono item.
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(model.find(0, "mono").size(), 1);

        // Page 0 is rendered at 120 dots per inch.
        const QImage page = ReportPainter::renderPage(model, 0, 120);
        QVERIFY(!page.isNull());
        // More than one row in twenty must hold a dark pixel; for a page 1400 pixels high that
        // means over 70 inked rows.
        QVERIFY2(inkedRows(page) > page.height() / 20, "the page is almost blank");

        const QString shots = qEnvironmentVariable("KESTA_SHOTS");
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(page.save(QDir(shots).filePath(name + ".png")));
            QVERIFY2(ReportPainter::writePdf(model, QDir(shots).filePath(name + ".pdf"), &error), qPrintable(error));
        }
    }

private:
    // Returns run-time captions: fixed Urdu texts for Label7 and Label25, a date string for
    // Label21, Label15 and any name starting with Label1 (such as Label14 or Label18), and "Sample
    // " plus the name otherwise.
    static QString runTimeCaption(const QString &name)
    {
        if (name == "Label7")
            return "محمد اسلم اينڈ سنز";
        if (name == "Label25")
            return "غلہ منڈي ملتان";
        if (name.startsWith("Label1") || name == "Label21" || name == "Label15")
            return "28-Mar-2024";
        return "Sample " + name;
    }

    // Counts rows holding at least one pixel with grey below 128; the inner loop stops at the
    // first such pixel. Scan lines are read as 32-bit QRgb values.
    static int inkedRows(const QImage &image)
    {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(line[x]) < 128) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }
};

QTEST_MAIN(TestReportLayouts)
#include "tst_reportlayouts.moc"
