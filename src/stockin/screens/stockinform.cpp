/*
 * Helpers the stock-in screens share: grid captions, statement and stored printing, the clear,
 * close, save, delete and date questions asked through ctx.messenger, and filling the header from
 * a reopened document. Each question returns true without asking when nothing needs confirming, so
 * callers go on only on true.
 */
#include "stockin/screens/stockinform.h"

#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "stockin/stockdocument.h"
#include "stockin/stockinchecks.h"
#include "stockin/stockinreports.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace StockInForm {

QList<ScreenKit::Column> lineCaptions(const QList<int> &twips)
{
    static const char *const captions[] = {"نمبر شمار", "تاريخ", "گاڑي کا نمبر", "کمپني کا نام",
                                           "مارکہ", "پيکنگ", "سائيز", "ابتدائي ريٹ",
                                           "برائےدن", "نسبت اضافہ", "گودام", "تعداد"};
    QList<ScreenKit::Column> columns;
    // Pairs captions with widths and stops at the shorter list: eleven widths give eleven columns,
    // and widths past the twelfth caption are dropped.
    for (int i = 0; i < twips.size() && i < int(std::size(captions)); ++i)
        columns << ScreenKit::Column{QString::fromUtf8(captions[i]), twips[i]};
    return columns;
}

void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading)
{
    ReportRequest request;
    const Refusal check =
        StockInReports::supplierStatement(supplierText, name, address, withHeading, &request);
    // A refusal is shown on the screen in place of the printout; request is used only when the
    // check passed.
    if (!check.passed())
        ScreenKit::refuse(ctx, check, screen);
    else
        ScreenKit::print(ctx, request);
}

void printStored(AppContext &ctx, const ReportRequest &request)
{
    // An empty layout is how a document that was not found comes back, so nothing is printed.
    if (!request.layout.isEmpty())
        ScreenKit::print(ctx, request);
}

bool mayClear(AppContext &ctx, bool unsaved)
{
    // Short-circuits: with nothing unsaved, no question is asked.
    return !unsaved || ctx.messenger->ask(Messenger::Icon::Question, "صاف کريں", "يہ رکارڈ محفوظ نہيں کيا گيا ہے کيا اپ اسے صاف کرنا چاہتے ہيں؟", false);
}

bool mayClose(AppContext &ctx, bool unsaved)
{
    return !unsaved || ctx.messenger->ask(Messenger::Icon::Question, "محفوظ نہيں", "يہ رکارڈ محفوظ نہيں کيا گيا ہے کيا اپ اسے بند کرنا چاہتے ہيں", false);
}

bool confirmSave(AppContext &ctx)
{
    return ctx.messenger->ask(Messenger::Icon::Question, "محفوظ", "کيا اپ اس انوائيس کو محفوظ کرنا چا ہتے ہيں", false);
}

bool confirmDate(AppContext &ctx, const QDate &date)
{
    const Refusal far = StockInChecks::farDate(date, QDate::currentDate());
    // A date the check passes needs no answer; otherwise the refusal's own icon, title and text
    // form the question.
    return far.passed() || ctx.messenger->ask(far.icon, far.title, far.text, false);
}

bool confirmLineDelete(AppContext &ctx)
{
    return ctx.messenger->ask(Messenger::Icon::Question, "Delete", "کيا اپ اس رکارڈ کو ڈيليٹ کرنا چاہتے ہيں", false);
}

void showReopened(const ReopenedDocument &doc, const SupplierPicker::SupplierBoxes &supplier,
                  QComboBox *contractor, QLabel *number, int no, QLabel *date)
{
    supplier.number->setText(QString::number(doc.supplierId));
    supplier.name->setText(doc.supplierName);
    // The contact is isolated left to right so its digits keep their order inside the
    // right-to-left address line.
    supplier.address->setText(doc.supplierAddress + " (" + isolateLeftToRight(doc.supplierContact) + ")");
    int index = FindListKey(contractor, doc.contractorId);
    // A contractor missing from the list is added with its id as both text and data, so the
    // reopened document keeps it selected.
    if (index < 0) {
        contractor->addItem(QString::number(doc.contractorId) + "    ", doc.contractorId);
        index = contractor->count() - 1;
    }
    contractor->setCurrentIndex(index);
    number->setText(QString::number(no));
    date->setText(showDate(doc.date));
    supplier.balance->setText(valueText(doc.supplierBalance));
}

} // namespace StockInForm
