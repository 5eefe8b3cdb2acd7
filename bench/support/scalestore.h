#pragma once

#include <QList>

#include <memory>

class QTemporaryDir;
class TenSeasonsDatabase;

// A store of a given number of seasons for the scale benchmark, opened as
// DbConnection on a copy in a temporary folder. With the demo store built
// into the program it is made through the real postings (kept under /tmp
// after the first build, which takes minutes); without it only the ten
// seasons of tenseasons.h are on offer. KESTA_SCALE_SEASONS (say "1,10")
// picks the sizes.
class ScaleStore
{
public:
    explicit ScaleStore(int seasons);
    ~ScaleStore();
    ScaleStore(const ScaleStore &) = delete;
    ScaleStore &operator=(const ScaleStore &) = delete;

    bool isOpen() const { return m_open; }
    static QList<int> seasonChoices();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TenSeasonsDatabase> m_tenSeasons;
    bool m_open = false;
};
