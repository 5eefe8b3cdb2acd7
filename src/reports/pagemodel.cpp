#include "reports/pagemodel.h"

#include <QTextStream>

QVector<const PageItem *> PageModel::find(int page, const QString &source) const
{
    QVector<const PageItem *> found;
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
    for (const Page &page : pages) {
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Text && item.source.compare(source, Qt::CaseInsensitive) == 0)
                result.append(item.text);
        }
    }
    return result;
}

namespace {

QString alignName(Qt::Alignment a)
{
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
    s << "layout " << layout << " paper " << pageSize.width() << 'x' << pageSize.height()
      << " pages " << pages.size() << '\n';
    for (int p = 0; p < pages.size(); ++p) {
        s << "page " << (p + 1) << '\n';
        for (const PageItem &item : pages.at(p).items) {
            const QRect &r = item.rect;
            s << "  " << kindName(item.kind) << ' ' << item.source << ' ' << r.x() << ',' << r.y()
              << ' ' << r.width() << 'x' << r.height();
            if (item.kind == PageItem::Text) {
                s << ' ' << alignName(item.align) << " \"" << item.font.family << "\" " << item.font.size
                  << (item.font.bold ? " bold" : "");
                if (item.color != Qt::black)
                    s << ' ' << item.color.name();
                s << " |" << item.text << '|';
            }
            s << '\n';
        }
    }
    return out;
}
