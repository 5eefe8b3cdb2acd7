/*
 * Drives PreviewReports, which shows a ReportRequest in one ReportPreview window per layout,
 * against a fresh test database and an AppContext refilled in init. Requests come from
 * literalRows, so each test controls whether a layout's expected columns are present. ledger()
 * builds rptSuppAcc rows and can rename AmtRec to make a request fail. Windows are found among
 * QApplication's top-level widgets and actions by their text. The tests cover reusing a closed
 * window, errors that leave no window or keep the previous report, the logo, navigation, zoom, PDF
 * saving, printing, and the page list a QPrinter setting selects. cleanup() destroys
 * PreviewReports after each test.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "../reportfixtures.h"
#include "reports/screens/previewreports.h"
#include "reports/screens/reportpreview.h"
#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "testdb.h"

// ShowReport through the preview windows: one window per layout, reused and
// brought back; errors returned; navigation, zoom, Print and Save as PDF.
class TestPreviewReports : public QObject
{
    Q_OBJECT

private:
    // Row i carries AmtRec 10 * i and Balance 90 * i. renameRec gives that column another name,
    // which the rptSuppAcc layout then cannot find.
    static ReportRequest ledger(int rows, const QString &renameRec = "AmtRec")
    {
        QVector<QVariantList> values;
        for (int i = 1; i <= rows; ++i)
            values.append({i, "2024-02-01", "کرايہ", 100, 10 * i, 90 * i});
        return literalRows("rptSuppAcc", {"SNO", "Dat", "Details", "AmtDue", renameRec, "Balance"}, values);
    }

    // What showing the request or saving the PDF says back: empty when it
    // worked, otherwise the reason (never empty on a failure).
    static QString errorOf(bool done, const QString &error)
    {
        return done ? QString() : error.isEmpty() ? QStringLiteral("failed without a reason") : error;
    }
    QString showError(const ReportRequest &request)
    {
        QString error;
        const bool shown = m_reports->show(request, &error);
        return errorOf(shown, error);
    }
    static QString pdfError(ReportPreview *preview, const QString &path)
    {
        QString error;
        const bool saved = preview->saveAsPdf(path, &error);
        return errorOf(saved, error);
    }

    // QApplication::topLevelWidgets includes hidden widgets, so a window the user closed but that
    // was kept still counts here.
    static QList<ReportPreview *> previews()
    {
        QList<ReportPreview *> found;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<ReportPreview *>(w))
                found.append(p);
        }
        return found;
    }

    // Matches the exact action text; callers dereference the result without a check.
    static QAction *action(ReportPreview *p, const QString &text)
    {
        for (QAction *a : p->findChildren<QAction *>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // Serves as the system folder, where the logo is looked up under Mono/KestaMono.jpg.
    QTemporaryDir m_system;
    ScriptedMessenger m_messenger;
    AppContext m_context;
    std::unique_ptr<PreviewReports> m_reports;

private slots:
    void init()
    {
        openTestDatabase();
        m_context.systemFolderPath = m_system.path() + "/";
        m_context.businessName = "کيسٹا کولڈ سٹوريج";
        m_context.businessAddress = "غلہ منڈي";
        m_context.businessContact = "061-4500123";
        m_context.messenger = &m_messenger;
        // Cleared so that each test's isEmpty check sees only messages from that test.
        m_messenger.clear();
        // A new PreviewReports for each test, so no window from an earlier test is reused.
        m_reports = std::make_unique<PreviewReports>(m_context);
    }

    void cleanup() { m_reports.reset(); }

    void secondCallReusesTheWindow()
    {
        QCOMPARE(showError(ledger(2)), QString());
        ReportPreview *first = m_reports->preview("rptSuppAcc");
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->windowTitle(), "سپلائير کھاتہ");
        QCOMPARE(first->model().texts("Text1"), (QStringList{"1", "2"}));
        // With the heading on, the LbSC label carries the business name; the second call turns the
        // heading off and expects the label to be empty.
        QCOMPARE(first->model().texts("LbSC"), QStringList{m_context.businessName});

        first->close(); // the user closes it; the next print brings it back
        ReportRequest again = ledger(3);
        again.withHeading = false;
        QCOMPARE(showError(again), QString());
        // Looked up with the name in capitals, so the lookup ignores case and returns the same
        // window object.
        QCOMPARE(m_reports->preview("RPTSUPPACC"), first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->model().texts("Text1"), (QStringList{"1", "2", "3"}));
        QVERIFY(first->model().texts("LbSC").isEmpty());
        // The closed window was shown again rather than replaced, so there is still only one
        // preview.
        QCOMPARE(previews().size(), 1);

        // another layout opens its own window beside the first
        QCOMPARE(showError(literalRows("rptGodown", {"GID", "GName"}, {{1, "گودام نمبر 1"}})), QString());
        QCOMPARE(previews().size(), 2);
        QVERIFY(first->isVisible());
        // Nothing went through the messenger: errors are returned to the caller rather than shown
        // in a message box.
        QVERIFY(m_messenger.isEmpty());
    }

    void errorLeavesNoWindow()
    {
        // Without AmtRec the request fails, and the error names the missing column.
        const QString error = showError(ledger(2, "Received"));
        QVERIFY(error.contains("AmtRec"));
        QVERIFY(!m_reports->preview("rptSuppAcc"));
        QVERIFY(previews().isEmpty());
        // An unknown layout fails, and the error names that layout.
        QVERIFY(showError({"rptNoSuch", "select 1", {}, true, {}, {}}).contains("rptNoSuch"));
    }

    // An error on a later call keeps the earlier report on screen unchanged.
    void errorKeepsTheShownReport()
    {
        QCOMPARE(showError(ledger(2)), QString());
        QVERIFY(!showError(ledger(5, "Received")).isEmpty());
        // Still 2 rows: the failed five-row request did not touch the window.
        QCOMPARE(m_reports->preview("rptSuppAcc")->model().texts("Text1").size(), 2);
    }

    void logoFromTheSettingsFolder()
    {
        QVERIFY(QDir(m_system.path()).mkpath("Mono"));
        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        QVERIFY(logo.save(m_system.filePath("Mono/KestaMono.jpg"), "JPG"));
        QCOMPARE(showError(ledger(1)), QString());
        QVERIFY(!m_reports->preview("rptSuppAcc")->model().logo.isNull());
    }

    void navigatesAndZooms()
    {
        // 120 ledger rows are enough to need more than two pages.
        QCOMPARE(showError(ledger(120)), QString());
        ReportPreview *p = m_reports->preview("rptSuppAcc");
        const int pages = p->pageCount();
        QVERIFY(pages > 2);
        QCOMPARE(p->currentPage(), 0);
        // Previous is disabled on the first page, and Next is disabled on the last.
        QVERIFY(!action(p, "Previous")->isEnabled());
        action(p, "Next")->trigger();
        QCOMPARE(p->currentPage(), 1);
        action(p, "Last")->trigger();
        QCOMPARE(p->currentPage(), pages - 1);
        QVERIFY(!action(p, "Next")->isEnabled());
        // The page box counts from 1 while currentPage counts from 0, so the last page shows pages
        // and setValue(2) moves to index 1.
        QCOMPARE(p->findChild<QSpinBox *>("PageBox")->value(), pages);
        p->findChild<QSpinBox *>("PageBox")->setValue(2);
        QCOMPARE(p->currentPage(), 1);
        action(p, "First")->trigger();
        QCOMPARE(p->currentPage(), 0);

        p->setZoomChoice("100%");
        const QSize actual = p->findChild<ReportPageView *>()->size();
        p->setZoomChoice("200%");
        QCOMPARE(p->zoom(), 2.0);
        // At 200% the view must be wider than 1.5 times its width at 100%, which leaves room for
        // margins that do not scale.
        QVERIFY(p->findChild<ReportPageView *>()->width() > actual.width() * 3 / 2);
        p->setZoomChoice("Fit page");
        QVERIFY(p->zoom() < 1.0);

        // a new report starts again at its first page
        action(p, "Last")->trigger();
        QCOMPARE(showError(ledger(1)), QString());
        // Showing a new request resets the window to page 0, even when it was on the last page.
        QCOMPARE(p->currentPage(), 0);
        QCOMPARE(p->pageCount(), 1);

        // Screenshots are written only when KESTA_SHOTS names a folder; otherwise this step is
        // skipped.
        const QString shots = qEnvironmentVariable("KESTA_SHOTS");
        if (!shots.isEmpty()) {
            p->resize(820, 900);
            p->setZoomChoice("Fit width");
            QDir().mkpath(shots);
            QVERIFY(p->grab().save(QDir(shots).filePath("preview-window.png")));
        }
    }

    void savesPdfAndPrints()
    {
        QCOMPARE(showError(ledger(40)), QString());
        ReportPreview *p = m_reports->preview("rptSuppAcc");
        QTemporaryDir out;
        const QString pdf = out.filePath("ledger.pdf");
        QCOMPARE(pdfError(p, pdf), QString());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes "%PDF-".
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
        // Saving into a folder that does not exist must fail with a reason.
        QVERIFY(!pdfError(p, out.filePath("no/such/folder/x.pdf")).isEmpty());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath("printed.pdf"));
        printer.setFullPage(true);
        QVERIFY(p->printTo(printer));
        QVERIFY(QFileInfo(out.filePath("printed.pdf")).size() > 2000);
    }

    // What the print dialog asks for: a range, the current page, copies that
    // the print system cannot make itself, collated or not.
    void printsTheChosenPages()
    {
        QCOMPARE(showError(ledger(120)), QString());
        ReportPreview *p = m_reports->preview("rptSuppAcc");
        QVERIFY(p->pageCount() >= 3);
        const int last = p->pageCount() - 1;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat); // makes no copies of its own
        QList<int> all;
        for (int i = 0; i <= last; ++i)
            all << i;
        // With no range set, every page from 0 to last is printed once.
        QCOMPARE(p->pagesToPrint(printer), all);
        printer.setPrintRange(QPrinter::PageRange);
        // The printer's from and to values count from 1, so page 2 is index 1.
        printer.setFromTo(2, 2);
        QCOMPARE(p->pagesToPrint(printer), QList<int>{1});
        // A range end past the last page is clipped to the last page.
        printer.setFromTo(2, 99);
        QCOMPARE(p->pagesToPrint(printer).first(), 1);
        QCOMPARE(p->pagesToPrint(printer).last(), last);
        printer.setFromTo(1, 2);
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
        // Two copies of pages 1 and 2: collated gives 0,1,0,1, and uncollated gives 0,0,1,1.
        QCOMPARE(p->pagesToPrint(printer), (QList<int>{0, 1, 0, 1}));
        printer.setCollateCopies(false);
        QCOMPARE(p->pagesToPrint(printer), (QList<int>{0, 0, 1, 1}));
        printer.setCopyCount(1);
        printer.setPrintRange(QPrinter::CurrentPage);
        p->setCurrentPage(last);
        // CurrentPage prints only the page now shown, here the last one.
        QCOMPARE(p->pagesToPrint(printer), QList<int>{last});

        // On A5 the A4 pages are shrunk to fit, and the preview says so.
        printer.setPrintRange(QPrinter::AllPages);
        QTemporaryDir out;
        printer.setOutputFileName(out.filePath("a5.pdf"));
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A5));
        QVERIFY(p->printTo(printer));
        // Printing A4 pages on A5 sets a note that mentions A5; printing on A4 again clears it.
        QVERIFY2(p->printNote().contains("A5"), qPrintable(p->printNote()));
        printer.setOutputFileName(out.filePath("a4.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(p->printTo(printer));
        QCOMPARE(p->printNote(), QString());
    }
};

// Needs a full QApplication, since the tests create preview windows.
QTEST_MAIN(TestPreviewReports)
#include "tst_previewreports.moc"
