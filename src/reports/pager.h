#pragma once

#include "reports/pagemodel.h"
#include "reports/reportdata.h"
#include "reports/reportlayout.h"

#include <QDate>
#include <QImage>

#include <functional>

// Lays a layout filled with a result out into pages. Report header once, page
// header at the top of every page, one detail band per row, report footer after
// the last row; a band that would run past the bottom margin starts a new page.
class Pager
{
public:
    struct Options
    {
        QDate today = QDate::currentDate(); // for "%D" in captions
        QImage logo;                        // drawn in the picture box when not null
    };

    // Detail text boxes take the result columns by position, in the stored order
    // of the detail controls; lines and shapes take none. Functions use the
    // column name stored in the layout. On a binding fault returns an empty
    // model and sets error.
    static PageModel paginate(const ReportLayout &layout, const ReportData &data, const Options &options,
                              QString *error);

    // Called with the rows read so far while a statement is read; returning
    // false cancels.
    using Progress = std::function<bool(int rows)>;
    // The same pages without holding them: the statement runs once for the
    // totals and the page breaks, and the model's source lays pages out from
    // it again as they are wanted, so memory stays flat however many rows
    // there are. On a fault returns an empty model and sets error; a
    // cancelled read returns an empty model and no error.
    static PageModel stream(const ReportLayout &layout, const QString &sql, const QVariantList &binds,
                            const Options &options, QString *error, const Progress &progress = {});

    // A value as a text box shows it: "dd-MMM-yyyy"-style date formats, "0",
    // "#,##0" and similar number formats; no format prints the value as stored.
    static QString formatValue(const QVariant &value, const QString &format);
    // The long date printed for "%D".
    static QString longDate(const QDate &date);
};
