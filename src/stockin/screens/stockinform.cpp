#include "stockin/screens/stockinform.h"

#include "reports/reportpresenter.h"
#include "stockin/stockinchecks.h"
#include "stockin/stockinreports.h"

namespace StockInForm {

QList<ScreenKit::Column> lineCaptions(const QList<int> &twips)
{
    static const char *const captions[] = {"نمبر شمار", "تاريخ", "گاڑي کا نمبر", "کمپني کا نام",
                                           "مارکہ", "پيکنگ", "سائيز", "ابتدائي ريٹ",
                                           "برائےدن", "نسبت اضافہ", "گودام", "تعداد"};
    QList<ScreenKit::Column> columns;
    for (int i = 0; i < twips.size() && i < int(std::size(captions)); ++i)
        columns << ScreenKit::Column{QString::fromUtf8(captions[i]), twips[i]};
    return columns;
}

void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading)
{
    ReportRequest request;
    const StockInMessage check =
        StockInReports::supplierStatement(supplierText, name, address, withHeading, &request);
    if (!check.passed())
        ScreenKit::refuse(ctx, check, screen);
    else
        ScreenKit::print(ctx, request);
}

} // namespace StockInForm
