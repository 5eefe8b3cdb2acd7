/*
 * Reads a laid-out report, either from a live source or from pages it holds itself, and writes it
 * out as text. While source is set, pageCount, page and forEachPage pass through to it. hold
 * copies every page out of the source and drops the source, after which the held pages answer.
 * find reads only the held pages, even while a source is set.
 */
#include "reports/pagemodel.h"

#include <QTextStream>

QVector<const PageItem *> PageModel::find(int page, const QString &source) const
{
    QVector<const PageItem *> found;
    // Out-of-range pages give an empty list. Source names match without regard to case.
    if (page < 0 || page >= pages.size())
        return found;
    for (const PageItem &item : pages.at(page).items) {
        if (item.source.compare(source, Qt::CaseInsensitive) == 0)
            found.append(&item);
    }
    return found;
}

QStringList PageModel::texts(const QString &source) const
{
    QStringList result;
    forEachPage([&](int, const Page &page) {
        for (const PageItem &item : page.items) {
            // Only Text items are collected, in page order and then item order.
            if (item.kind == PageItem::Text && item.source.compare(source, Qt::CaseInsensitive) == 0)
                result.append(item.text);
        }
        return true;
    });
    return result;
}

int PageModel::pageCount() const
{
    return source ? source->pageCount() : int(pages.size());
}

Page PageModel::page(int index) const
{
    if (source)
        return source->page(index);
    // Out-of-range indexes give an empty Page.
    return index >= 0 && index < pages.size() ? pages.at(index) : Page();
}

bool PageModel::forEachPage(const std::function<bool(int, const Page &)> &visit) const
{
    if (source)
        return source->forEachPage(visit);
    for (int p = 0; p < pages.size(); ++p) {
        // Stops at the first visit that returns false and reports false.
        if (!visit(p, pages.at(p)))
            return false;
    }
    return true;
}

void PageModel::hold()
{
    // Without a source, the held pages stay as they are.
    if (!source)
        return;
    QVector<Page> laid;
    laid.reserve(source->pageCount());
    source->forEachPage([&](int, const Page &page) {
        laid.append(page);
        return true;
    });
    pages = laid;
    // Dropped only after every page has been copied.
    source.reset();
}

namespace {

QString alignName(Qt::Alignment a)
{
    // Right is checked first, then centre. Any other alignment counts as left.
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString kindName(PageItem::Kind k)
{
    switch (k) {
    case PageItem::Text: return QStringLiteral("text");
    case PageItem::Line: return QStringLiteral("line");
    case PageItem::Rect: return QStringLiteral("rect");
    case PageItem::RoundRect: return QStringLiteral("roundrect");
    case PageItem::Image: return QStringLiteral("image");
    }
    return {};
}

} // namespace

QString PageModel::dump() const
{
    QString out;
    QTextStream s(&out);
    // The header line counts pages through pageCount, so it works with or without a source.
    s << "layout " << layout << " paper " << pageSize.width() << 'x' << pageSize.height()
      << " pages " << pageCount() << '\n';
    forEachPage([&](int p, const Page &page) {
        // Pages are numbered from 1 in the dump.
        s << "page " << (p + 1) << '\n';
        for (const PageItem &item : page.items) {
            const QRect &r = item.rect;
            s << "  " << kindName(item.kind) << ' ' << item.source << ' ' << r.x() << ',' << r.y()
              << ' ' << r.width() << 'x' << r.height();
            if (item.kind == PageItem::Text) {
                s << ' ' << alignName(item.align) << " \"" << item.font.family << "\" " << item.font.size
                  << (item.font.bold ? " bold" : "");
                // The colour is written only when it is not black.
                if (item.color != Qt::black)
                    s << ' ' << item.color.name();
                s << " |" << item.text << '|';
            }
            s << '\n';
        }
        return true;
    });
    return out;
}
