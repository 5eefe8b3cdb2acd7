#pragma once

#include "reports/reportdata.h"

#include <QMap>
#include <QString>
#include <QVariantList>

#include <memory>

// One request to fill and show a report layout (ShowReport).
struct ReportRequest
{
    QString layout;                 // e.g. "rptSupplier"
    QString sql;                    // column order matches the layout's detail boxes
    QVariantList binds;             // values for the "?" placeholders of sql
    bool withHeading = true;        // print the business name, address, contact
    QMap<QString, QString> captions; // run-time label captions by control name (case-insensitive)
    // Rows worked out in code rather than by one statement; when set, sql is
    // not run.
    std::shared_ptr<const ReportData> rows;
};

// Shows a report. The program's implementation opens the preview window; tests
// record the requests. False with the reason in error (the caller shows it in
// a critical box titled "Error") when the report could not be filled.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;
    virtual bool show(const ReportRequest &request, QString *error) = 0;
};
