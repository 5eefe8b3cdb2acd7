/*
 * Stateless helpers shared by the stock entry and viewer screens: they build the main frame and
 * button bars, pair column captions with widths, format grid columns, print supplier statements
 * and stored documents, put yes/no questions through ctx.messenger, and fill header widgets from a
 * reopened document. Each helper works only on the widgets and context it is given. buttonBar
 * writes each new button through its BarButton pointer, so the caller's members are set by the
 * time the bar is returned.
 */
#include "stock/screens/stockform.h"

#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "stock/stocktexts.h"
#include "stock/stockdocument.h"
#include "stockin/stockinchecks.h"
#include "stockin/stockinreports.h"
#include "store/textutil.h"
#include "ui/flexgrid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace StockForm {

QFrame *mainFrame(QWidget *screen, const QString &formName, const QString &caption,
                  const QString &frameName, const QString &title)
{
    screen->setObjectName(formName);
    screen->setWindowTitle(caption);
    makeUrduScreen(screen, 11);
    return ScreenKit::mainFrame(screen, frameName, title);
}

QPushButton *roomyButton(const QString &name, const QString &caption, QWidget *parent)
{
    // The minimum width is the caption's advance plus two thirds of the row height. For example, a
    // caption 90 px wide with a 30 px row gets at least 90 + 60 / 3 = 110 px.
    QPushButton *b = ScreenKit::button(name, caption, parent);
    // The style's own margin lets the widest Nastaliq letters touch the frame.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 2 * ScreenKit::rowHeight(b) / 3);
    return b;
}

QHBoxLayout *buttonBar(ButtonMaker make, QWidget *parent, const QList<BarButton> &buttons)
{
    auto *bar = new QHBoxLayout;
    // Each button is stored through b.button before it is added, so the caller can use its member
    // as soon as buttonBar returns.
    for (const BarButton &b : buttons) {
        *b.button = make(b.name, b.caption, parent);
        bar->addWidget(*b.button);
    }
    // The trailing stretch takes the spare width, so the buttons keep their natural sizes at the
    // bar's start.
    bar->addStretch();
    return bar;
}

QList<ScreenKit::Column> columns(const QStringList &captions, const QList<int> &twips)
{
    QList<ScreenKit::Column> list;
    // Pairs stop at the shorter list. For example, five captions with four widths give four
    // columns, and the fifth caption is dropped.
    for (int i = 0; i < twips.size() && i < captions.size(); ++i)
        list << ScreenKit::Column{captions[i], twips[i]};
    return list;
}

void formatColumns(FlexGrid *grid, const QList<int> &twips, const QList<int> &leftColumns)
{
    // Only columns listed in twips are touched. An index in leftColumns at or beyond twips.size()
    // has no effect.
    for (int c = 0; c < twips.size(); ++c) {
        grid->setColWidth(c, twips[c]);
        grid->setColAlignment(c, leftColumns.contains(c) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

void printStatement(AppContext &ctx, QWidget *screen, const QString &supplierText,
                    const QString &name, const QString &address, bool withHeading)
{
    ReportRequest request;
    // The report module decides from the supplier text whether a statement can be made. On refusal
    // nothing is printed and the refusal is shown over screen.
    const Refusal check =
        StockInReports::supplierStatement(supplierText, name, address, withHeading, &request);
    if (!check.passed())
        ScreenKit::refuse(ctx, check, screen);
    else
        ScreenKit::print(ctx, request);
}

void printStored(AppContext &ctx, const ReportRequest &request)
{
    // storedPrintRequest returns a default request when the document is not found, and its empty
    // layout is what skips printing here.
    if (!request.layout.isEmpty())
        ScreenKit::print(ctx, request);
}

bool mayClear(AppContext &ctx, bool unsaved)
{
    // With nothing unsaved, the || short-circuits and no question is asked.
    return !unsaved
           || ctx.messenger->ask(Messenger::Icon::Question, StockTexts::clearTitle, StockTexts::clearQuestion, false);
}

bool mayClose(AppContext &ctx, bool unsaved)
{
    return !unsaved
           || ctx.messenger->ask(Messenger::Icon::Question, StockTexts::closeTitle, StockTexts::closeQuestion, false);
}

bool confirmSave(AppContext &ctx)
{
    return ctx.messenger->ask(Messenger::Icon::Question, StockTexts::saveTitle, StockTexts::saveQuestion, false);
}

bool confirmDate(AppContext &ctx, const QDate &date)
{
    // When the date is near, no question is asked. Otherwise the refusal's own icon, title and
    // text become the question.
    const Refusal far = StockInChecks::farDate(date, QDate::currentDate());
    return far.passed() || ctx.messenger->ask(far.icon, far.title, far.text, false);
}

bool confirmLineDelete(AppContext &ctx)
{
    return ctx.messenger->ask(Messenger::Icon::Question, StockTexts::deleteTitle, StockTexts::deleteQuestion, false);
}

void showReopened(const ReopenedDocument &doc, const SupplierPicker::SupplierBoxes &supplier,
                  QComboBox *contractor, QLabel *number, int no, QLabel *date)
{
    supplier.number->setText(QString::number(doc.supplierId));
    supplier.name->setText(doc.supplierName);
    // The contact is isolated left to right inside the parentheses that follow the address.
    supplier.address->setText(doc.supplierAddress + " (" + isolateLeftToRight(doc.supplierContact) + ")");
    // A contractor no longer in the list is appended as its bare number, with the id as item data,
    // and then selected. For example, id 12 becomes the item "12    " at the end, so a resave
    // keeps the document's contractor.
    int index = FindListKey(contractor, doc.contractorId);
    if (index < 0) {
        contractor->addItem(QString::number(doc.contractorId) + "    ", doc.contractorId);
        index = contractor->count() - 1;
    }
    contractor->setCurrentIndex(index);
    // The shown number is the no argument, not a field of doc.
    number->setText(QString::number(no));
    date->setText(showDate(doc.date));
    supplier.balance->setText(valueText(doc.supplierBalance));
}

} // namespace StockForm
