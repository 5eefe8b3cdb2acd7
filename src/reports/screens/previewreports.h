#pragma once

#include "reports/reportlayout.h"
#include "reports/reportpresenter.h"

#include <QHash>
#include <QPointer>

struct AppContext;
class QWidget;
class ReportPreview;

// ShowReport: fills a layout and shows it in its preview window. Each layout
// has one instance and one window for the whole run; a second request for it
// replaces what the window shows and brings it back. Windows are not modal.
class PreviewReports : public ReportPresenter
{
public:
    // parent (may be null) owns the preview windows; otherwise this object does.
    explicit PreviewReports(AppContext &context, QWidget *parent = nullptr);
    ~PreviewReports() override;

    bool show(const ReportRequest &request, QString *error) override;

    // The window of a layout, when one has been opened.
    ReportPreview *preview(const QString &layout) const;

private:
    struct Entry
    {
        ReportLayout layout;
        QPointer<ReportPreview> window;
    };

    AppContext &m_context;
    QWidget *m_parent;
    QHash<QString, Entry> m_entries; // by lower-case layout name
};
