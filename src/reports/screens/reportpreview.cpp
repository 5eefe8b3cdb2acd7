/*
 * Shows a page model in a scrollable window, and prints it or saves it as a PDF. ReportPageView
 * paints one page through a ReportPainter, converting the model's twips into screen pixels using
 * the logical DPI times the zoom. ReportPreview wraps that view with a toolbar for page
 * navigation, zoom, Print and Save as PDF. setModel copies the model into the window, goes back to
 * page 0 and fits the zoom again. Printing takes the pages and copies from the printer's settings
 * and fits the model into the paper's printable area.
 */
#include "reports/screens/reportpreview.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QtMath>

#include "reports/paperfit.h"
#include "shell/messenger.h"
#include "ui/taskprogress.h"

namespace {

// Model sizes are in twips, 1440 to the inch: at 96 dpi a page 12000 twips wide is 12000 * 96 /
// 1440 = 800 pixels wide at zoom 1.
constexpr double kTwipsPerInch = 1440.0;
// These texts are both items of the zoom box and the values applyZoom compares against, so the two
// must stay the same.
const char *kFitPage = "Fit page";
const char *kFitWidth = "Fit width";
constexpr int kPageGap = 24; // grey border around the page, in pixels

} // namespace

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName("PageView");
}

void ReportPageView::setModel(const PageModel *model)
{
    // The view keeps only a pointer, and ReportPreview passes its own m_model, so the pointer
    // stays valid as long as the window lives. The model must not be null, because the painter is
    // built from it right away.
    m_model = model;
    m_painter = std::make_unique<ReportPainter>(*model);
    m_page = 0;
    updateGeometry();
    // Inside a QScrollArea the widget's own size sets the scroll range, so the view is resized to
    // its size hint whenever the model or zoom changes.
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int page)
{
    // No bounds check is made here; ReportPreview::setCurrentPage clamps the page number before it
    // calls this.
    m_page = page;
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

QSizeF ReportPageView::pageSizeAtActual() const
{
    if (!m_model)
        return {};
    // The horizontal DPI is used for both axes, so the page keeps its proportions.
    const double scale = logicalDpiX() / kTwipsPerInch;
    return QSizeF(m_model->pageSize) * scale;
}

QSize ReportPageView::sizeHint() const
{
    // Adds kPageGap on every side: an 800 x 1100 page at zoom 0.5 asks for 400 + 48 = 448 by 550 +
    // 48 = 598 pixels.
    return (pageSizeAtActual() * m_zoom).toSize() + QSize(2 * kPageGap, 2 * kPageGap);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (!m_model)
        return;
    const QRectF paper(QPointF(kPageGap, kPageGap), pageSizeAtActual() * m_zoom);
    // A darker rectangle set 3 pixels down and right of the white paper draws its shadow.
    painter.fillRect(paper.translated(3, 3), QColor(80, 80, 80));
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    // After the translate to the paper's corner, this scale lets paintPage draw in model twips.
    const double scale = m_zoom * logicalDpiX() / kTwipsPerInch;
    painter.scale(scale, scale);
    m_painter->paintPage(painter, m_page);
}

ReportPreview::ReportPreview(Messenger *messenger, QWidget *parent)
    : QMainWindow(parent), m_messenger(messenger)
{
    setAttribute(Qt::WA_DeleteOnClose, false); // reused for the next report of its layout
    // A page's width and as tall as the screen allows.
    resize(900, 1000);
    // boundedTo only shrinks, so the 900 x 1000 start size is kept on large screens and cut to 95%
    // of the available area on small ones.
    if (const QScreen *s = screen())
        resize(size().boundedTo(s->availableGeometry().size() * 0.95));

    m_view = new ReportPageView;
    m_scroll = new QScrollArea;
    m_scroll->setObjectName("PageArea");
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(m_scroll);

    QToolBar *bar = addToolBar("Preview");
    bar->setObjectName("PreviewBar");
    bar->setMovable(false);
    // Each action goes through setCurrentPage, which clamps the page, so a stray Previous on the
    // first page or Next on the last changes nothing.
    m_first = bar->addAction("First", this, [this] { setCurrentPage(0); });
    m_previous = bar->addAction("Previous", this, [this] { setCurrentPage(currentPage() - 1); });
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName("PageBox");
    m_pageBox->setMinimum(1);
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel;
    m_pageCount->setObjectName("PageCount");
    bar->addWidget(m_pageCount);
    m_next = bar->addAction("Next", this, [this] { setCurrentPage(currentPage() + 1); });
    m_last = bar->addAction("Last", this, [this] { setCurrentPage(pageCount() - 1); });
    m_first->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_last->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    bar->addSeparator();
    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName("ZoomBox");
    m_zoomBox->addItems({kFitPage, kFitWidth, "50%", "75%", "100%", "125%", "150%", "200%"});
    // Fit width is chosen before the zoom box is connected further down, so no applyZoom runs
    // until setModel provides a page.
    m_zoomBox->setCurrentText(kFitWidth);
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    QAction *printAction = bar->addAction("Print", this, &ReportPreview::print);
    printAction->setObjectName("PrintAction");
    printAction->setShortcut(QKeySequence::Print);
    QAction *pdfAction = bar->addAction("Save as PDF", this, &ReportPreview::saveAsPdfInteractive);
    pdfAction->setObjectName("PdfAction");
    bar->addAction("Close", this, &QWidget::close)->setShortcut(QKeySequence(Qt::Key_Escape));

    // The box counts from 1 and pages from 0. updateNavigation blocks this signal while it sets
    // the box, so the two never call each other in a loop.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { setCurrentPage(page - 1); });
    connect(m_zoomBox, &QComboBox::currentTextChanged, this, [this] { applyZoom(); });
}

void ReportPreview::setModel(const PageModel &model)
{
    m_model = model;
    setObjectName(model.layout);
    setWindowTitle(model.title);
    m_view->setModel(&m_model);
    // qMax keeps the box's range at 1..1 for a model with no pages.
    m_pageBox->setMaximum(qMax(1, pageCount()));
    m_pageCount->setText(QStringLiteral(" of %1 ").arg(pageCount()));
    // The new model can have a different page count and page size, so the window returns to page 0
    // and fits the zoom again.
    setCurrentPage(0);
    applyZoom();
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::setCurrentPage(int page)
{
    // With 5 pages, 7 becomes 4 and -1 becomes 0; with no pages every value becomes 0.
    page = qBound(0, page, qMax(0, pageCount() - 1));
    m_view->setPage(page);
    updateNavigation();
    // Every page change scrolls back to the top of the page.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::updateNavigation()
{
    const int page = currentPage();
    // Blocks valueChanged while the box is set, so setting it does not call setCurrentPage again.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(page + 1);
    m_first->setEnabled(page > 0);
    m_previous->setEnabled(page > 0);
    m_next->setEnabled(page + 1 < pageCount());
    m_last->setEnabled(page + 1 < pageCount());
}

void ReportPreview::setZoomChoice(const QString &choice)
{
    m_zoomBox->setCurrentText(choice);
    applyZoom();
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::applyZoom()
{
    const QString choice = m_zoomBox->currentText();
    const QSizeF page = m_view->pageSizeAtActual();
    // A window with no model has an empty page size; returning here avoids dividing by zero.
    if (page.isEmpty())
        return;
    // The room is the viewport minus the gap on both sides and 4 more pixels. A viewport 900
    // pixels wide leaves 900 - 52 = 848, so Fit width on an 800-pixel page gives zoom 1.06.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kPageGap + 4, 2 * kPageGap + 4);
    double zoom = 1.0;
    if (choice == QLatin1String(kFitWidth))
        zoom = room.width() / page.width();
    else if (choice == QLatin1String(kFitPage))
        zoom = qMin(room.width() / page.width(), room.height() / page.height());
    else
        zoom = QString(choice).remove('%').toDouble() / 100.0;
    // The 0.1 floor also covers a viewport smaller than the gap, where room, and so zoom, would be
    // zero or negative.
    m_view->setZoom(qMax(0.1, zoom));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The fit choices depend on the viewport, so the zoom is worked out again on every resize;
    // fixed percentages just give the same value.
    applyZoom();
}

QList<int> ReportPreview::pagesToPrint(const QPrinter &printer) const
{
    // Turns the printer's 1-based choice into 0-based page indexes. A range of 2..4 out of 10
    // pages gives 1, 2, 3; a toPage of 0 or past the end stops at the last page; CurrentPage gives
    // only the page on show; any other choice gives every page.
    int from = 1;
    int to = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage() + 1;
    }
    QList<int> once;
    for (int p = from; p <= to; ++p)
        once << p - 1;
    // A print system that makes copies itself gets the pages once.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QList<int> pages;
    // For pages 0 and 1 in 2 copies, collated gives 0, 1, 0, 1 and uncollated gives 0, 0, 1, 1.
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            pages << once;
    } else {
        for (const int p : std::as_const(once))
            for (int c = 0; c < copies; ++c)
                pages << p;
    }
    return pages;
}

bool ReportPreview::printTo(QPrinter &printer)
{
    const QList<int> pages = pagesToPrint(printer);
    // An empty page list has nothing to send and counts as success.
    if (pages.isEmpty())
        return true;
    // The printer's own paper and the margins it cannot print in.
    QPageLayout paper = printer.pageLayout();
    // The layout is read in points so that the margins and rectangles can be multiplied by
    // kTwipsPerPoint into model units before PaperFit places the model.
    paper.setUnits(QPageLayout::Point);
    const QRectF full = paper.fullRectPoints();
    const QRectF printable = full.marginsRemoved(paper.minimumMargins());
    constexpr double kTwipsPerPoint = 20.0;
    const PaperFit fit = PaperFit::place(m_model, QRectF(printable.topLeft() * kTwipsPerPoint,
                                                         printable.size() * kTwipsPerPoint));
    // The note is set again on every print, and cleared when the page fits, so printNote() only
    // speaks of the last print. A scale of 0.873 reads as 87 %.
    m_printNote = fit.scale < 0.999
        ? QStringLiteral("Printed at %1 % to fit the paper (%2).").arg(qFloor(fit.scale * 100)).arg(paper.pageSize().name())
        : QString();
    if (!m_printNote.isEmpty())
        statusBar()->showMessage(m_printNote);
    TaskProgress progress(this, QStringLiteral("Printing..."));
    ReportPainter painter(m_model);
    const auto update = [&](int done, int total) { return progress.update(done, total); };
    QList<int> everyPage;
    // everyPage is 0..n-1, so the fast paintAll path is taken only for a single copy of every page
    // in order; any other list, extra copies included, goes through paintPages.
    for (int p = 0; p < pageCount(); ++p)
        everyPage << p;
    // The whole report once is laid out page by page as it prints.
    if (pages == everyPage)
        return painter.paintAll(printer, update, fit.transform);
    return painter.paintPages(printer, pages, fit.transform, update);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true); // the page model places everything from the paper's corner
    // Offers the model's page size in inches and lets Qt match it to a standard size within
    // tolerance.
    printer.setPageSize(QPageSize(QSizeF(m_model.pageSize) / kTwipsPerInch, QPageSize::Inch, QString(),
                                  QPageSize::FuzzyMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(m_model.title);
    // The range starts as the whole report, and the dialog's min and max keep the user's range
    // inside 1..pageCount, or 1..1 when there are no pages.
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, qMax(1, pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    // Its options pane must not push the buttons off a small screen.
    if (const QScreen *s = screen())
        dialog.setMaximumSize(s->availableGeometry().size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure is reported only when the window was given a messenger; otherwise it passes
    // silently.
    if (!printTo(printer) && m_messenger)
        m_messenger->critical("Error", "The report could not be sent to the printer.");
}

bool ReportPreview::saveAsPdf(const QString &path, QString *error)
{
    QString why;
    TaskProgress progress(this, QStringLiteral("Saving as PDF..."));
    // A write the user stopped leaves no file and is no failure.
    if (ReportPainter::writePdf(m_model, path, &why, [&](int done, int total) { return progress.update(done, total); })
        || why.isEmpty())
        return true;
    // Any other failure passes the painter's reason to the caller.
    if (error)
        *error = why;
    return false;
}

void ReportPreview::saveAsPdfInteractive()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests the layout name in the Documents folder; an empty path means the user cancelled the
    // dialog.
    const QString path = QFileDialog::getSaveFileName(this, "Save as PDF",
                                                      QDir(folder).filePath(m_model.layout + ".pdf"),
                                                      "PDF files (*.pdf)");
    if (path.isEmpty())
        return;
    QString error;
    // A failed save is reported only when the window was given a messenger.
    if (!saveAsPdf(path, &error) && m_messenger)
        m_messenger->critical("Error", error);
}
