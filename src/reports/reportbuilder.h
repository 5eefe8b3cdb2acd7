#pragma once

#include "reports/pagemodel.h"
#include "reports/pager.h"
#include "reports/reportlayout.h"
#include "reports/reportpresenter.h"

#include <QDate>

// What a report takes from the running program besides the request.
struct ReportContext
{
    QString systemFolderPath;   // ends with "/"; the logo is Mono/KestaMono.jpg under it
    QString businessName;
    QString businessAddress;
    QString businessContact;
    QDate today = QDate::currentDate();
};

// Fills a layout with a request: the ShowReport steps short of showing.
class ReportBuilder
{
public:
    // layout is the instance kept for its name while the program runs, so a
    // caption set by one request stays until another request changes it.
    // Returns an empty string and the laid-out pages, or the error text.
    static QString build(ReportLayout &layout, const ReportRequest &request, const ReportContext &context,
                         PageModel *model);
    // The same with the pages left to the model's source, laid out when
    // wanted (Pager::stream): what the preview uses, so a long report does
    // not sit in memory whole. A cancelled read gives no error and no pages.
    static QString stream(ReportLayout &layout, const ReportRequest &request, const ReportContext &context,
                          PageModel *model, const Pager::Progress &progress = {});
    static QString logoPath(const QString &systemFolderPath);
};
