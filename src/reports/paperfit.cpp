#include "reports/paperfit.h"

QRectF PaperFit::inkBounds(const PageModel &model)
{
    // Every page repeats the same margins and bands: the first page and the
    // last (with the report's footer) show how far the ink reaches, without
    // laying out a long report in between.
    QRectF bounds;
    const int count = model.pageCount();
    for (const int p : {0, count - 1}) {
        if (p < 0)
            continue;
        for (const PageItem &item : model.page(p).items)
            bounds |= QRectF(item.rect).normalized().adjusted(0, 0, item.rect.width() == 0 ? 1 : 0,
                                                              item.rect.height() == 0 ? 1 : 0);
    }
    return bounds;
}

PaperFit PaperFit::place(const PageModel &model, const QRectF &printable)
{
    PaperFit fit;
    const QRectF ink = inkBounds(model);
    if (ink.isEmpty() || printable.isEmpty())
        return fit;
    if (printable.contains(ink))
        return fit;

    fit.scale = qMin(1.0, qMin(printable.width() / ink.width(), printable.height() / ink.height()));
    const QSizeF size = ink.size() * fit.scale;
    // Keep the ink where the layout put it as far as the printable area allows.
    const QPointF wanted = ink.topLeft();
    const double x = qBound(printable.left(), wanted.x(), printable.right() - size.width());
    const double y = qBound(printable.top(), wanted.y(), printable.bottom() - size.height());
    fit.transform.translate(x, y);
    fit.transform.scale(fit.scale, fit.scale);
    fit.transform.translate(-ink.left(), -ink.top());
    return fit;
}
