/*
 * Keeps one loaded layout and at most one preview window for each layout name, with the name
 * matched without regard to case, and refills that window on each request. show() loads a layout
 * only once. It streams the request's rows into a page model under a progress dialog that can be
 * stopped, creates the window the first time it is needed, and then swaps the new model in. The
 * windows belong to the given parent, or to this object when there is none.
 */
#include "reports/screens/previewreports.h"

#include "reports/reportbuilder.h"
#include "reports/screens/reportpreview.h"
#include "shell/appcontext.h"
#include "ui/taskprogress.h"

PreviewReports::PreviewReports(AppContext &context, QWidget *parent) : m_context(context), m_parent(parent) {}

PreviewReports::~PreviewReports()
{
    // With a parent, the windows are its children and are deleted along with it, so this object
    // deletes them only when it has no parent.
    if (m_parent)
        return;
    for (Entry &entry : m_entries)
        delete entry.window.data();
}

ReportPreview *PreviewReports::preview(const QString &layout) const
{
    const auto it = m_entries.constFind(layout.toLower());
    return it == m_entries.cend() ? nullptr : it->window.data();
}

bool PreviewReports::show(const ReportRequest &request, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString key = request.layout.toLower();
    if (!m_entries.contains(key)) {
        QString loadError;
        ReportLayout layout = ReportLayout::load(request.layout, &loadError);
        if (!layout.isValid())
            return fail(loadError);
        // Only a layout that loaded without error is stored, so a failed load is tried again on
        // the next request.
        m_entries.insert(key, Entry{layout, nullptr});
    }
    Entry &entry = m_entries[key];

    // The business details are copied into the report context so the layout can print them in its
    // heading.
    ReportContext context;
    context.systemFolderPath = m_context.systemFolderPath;
    context.businessName = m_context.businessName;
    context.businessAddress = m_context.businessAddress;
    context.businessContact = m_context.businessContact;
    PageModel model;
    QString buildError;
    {
        TaskProgress progress(m_parent, QStringLiteral("Reading rows:"));
        buildError = ReportBuilder::stream(entry.layout, request, context, &model,
                                           [&](int rows) { return progress.update(rows); });
    }
    if (!buildError.isEmpty())
        return fail(buildError);
    if (model.pageCount() == 0)
        return true; // cancelled: nothing to show, nothing to report

    if (!entry.window) {
        entry.window = new ReportPreview(m_context.messenger, m_parent);
        entry.window->setWindowFlag(Qt::Window);
    }
    ReportPreview *window = entry.window;
    // The window is hidden while its model is swapped, then shown, raised and activated, so a
    // window that is reused comes back to the front.
    window->hide();
    window->setModel(model);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
