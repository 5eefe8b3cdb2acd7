/*
 * Fills a layout for one request and hands it to Pager. Request captions are set first, then the
 * three heading labels from the context (or cleared), then the logo is loaded. Rows already in
 * memory are paginated; otherwise the statement is streamed. build streams and then holds every
 * page in the model.
 */
#include "reports/reportbuilder.h"

#include <QFileInfo>

#include "reports/pager.h"
#include "store/log.h"

QString ReportBuilder::logoPath(const QString &systemFolderPath)
{
    return systemFolderPath + QLatin1String("Mono/KestaMono.jpg");
}

QString ReportBuilder::build(ReportLayout &layout, const ReportRequest &request, const ReportContext &context,
                             PageModel *model)
{
    const QString error = stream(layout, request, context, model);
    // hold lays every page of the streamed source out into the model's pages.
    model->hold();
    return error;
}

QString ReportBuilder::stream(ReportLayout &layout, const ReportRequest &request, const ReportContext &context,
                              PageModel *model, const Pager::Progress &progress)
{
    for (auto it = request.captions.cbegin(); it != request.captions.cend(); ++it) {
        // A caption for a label the layout lacks stops here with an error. Captions set before it
        // stay on the kept layout.
        if (!layout.setCaption(it.key(), it.value()))
            return QStringLiteral("The report %1 has no label %2.").arg(layout.name, it.key());
    }
    const bool heading = request.withHeading;
    // The heading labels are set empty when no heading is wanted, so a heading from an earlier
    // request does not carry over.
    layout.setCaption(QStringLiteral("LbSC"), heading ? context.businessName : QString());
    layout.setCaption(QStringLiteral("LbAdr"), heading ? context.businessAddress : QString());
    layout.setCaption(QStringLiteral("LbPh"), heading ? context.businessContact : QString());

    Pager::Options options;
    options.today = context.today;
    const QString logo = logoPath(context.systemFolderPath);
    // An unreadable picture prints as no picture.
    if (QFileInfo::exists(logo) && !options.logo.load(logo))
        qCWarning(lcKesta) << "the report logo" << logo << "could not be read";

    QString error;
    // Rows worked out in code are already in memory; statements stream.
    if (request.rows)
        *model = Pager::paginate(layout, *request.rows, options, &error);
    else
        *model = Pager::stream(layout, request.sql, request.binds, options, &error, progress);
    return error;
}
