#pragma once

#include "reports/pagemodel.h"
#include "reports/reportpainter.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class Messenger;

// Draws one page of a page model at a zoom factor (1 = actual size).
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setModel(const PageModel *model);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Widget size of a whole page at zoom 1.
    QSizeF pageSizeAtActual() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const PageModel *m_model = nullptr;
    std::unique_ptr<ReportPainter> m_painter;
    int m_page = 0;
    double m_zoom = 1.0;
};

// The preview window of one layout: page navigation, zoom, Print, Save as PDF.
class ReportPreview : public QMainWindow
{
    Q_OBJECT

public:
    explicit ReportPreview(Messenger *messenger, QWidget *parent = nullptr);

    void setModel(const PageModel &model);
    const PageModel &model() const { return m_model; }
    int pageCount() const { return m_model.pageCount(); }
    int currentPage() const; // 0-based
    void setCurrentPage(int page);
    // Zoom choices as shown in the zoom box: "Fit page", "Fit width", "100%"...
    void setZoomChoice(const QString &choice);
    double zoom() const;

    // Prints the pages and copies the printer asks for, inside its printable
    // area; a page too big for the paper is shrunk and the note says so.
    bool printTo(QPrinter &printer);
    QList<int> pagesToPrint(const QPrinter &printer) const;
    QString printNote() const { return m_printNote; }
    // Writes the whole report as a PDF; false with the reason in error. A
    // write the user stops is no failure.
    bool saveAsPdf(const QString &path, QString *error);

public slots:
    void print();
    void saveAsPdfInteractive();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyZoom();
    void updateNavigation();

    Messenger *m_messenger;
    PageModel m_model;
    ReportPageView *m_view;
    QScrollArea *m_scroll;
    QSpinBox *m_pageBox;
    QLabel *m_pageCount;
    QComboBox *m_zoomBox;
    QAction *m_first;
    QAction *m_previous;
    QAction *m_next;
    QAction *m_last;
    QString m_printNote;
};
