/*
 * Opens a store of a chosen number of seasons for the scale benchmark. When the demo store header
 * is present, each size is built once through DemoStore::build into a cache under /tmp, then
 * copied into a temporary folder for each run. Without that header, only the ten-season generated
 * store can be opened. Failures leave isOpen() false instead of throwing, so callers check it.
 */
#include "scalestore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <cstdio>

#include "store/database.h"
#include "tenseasons.h"

#if __has_include("admin/demostore.h")
#include "admin/demostore.h"
#define KESTA_HAS_DEMO_STORE 1
#endif

namespace {

#ifdef KESTA_HAS_DEMO_STORE
QString cachePath(int seasons)
{
    return QStringLiteral("/tmp/kesta-bench-scale-%1-v1.db").arg(seasons);
}

bool buildCache(int seasons)
{
    // The store is built under ".part" and renamed only after the build succeeds and the
    // connection is closed, so a failed build is never taken for a cache.
    const QString path = cachePath(seasons);
    const QString partial = path + ".part";
    QFile::remove(partial);
    QString error;
    if (!Database::open(partial, &error)) {
        std::fprintf(stderr, "scale store: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "building a demo store of %d seasons through the postings...\n", seasons);
    bool ok = false;
    {
        // Scoped so that this handle is released before Database::close.
        QSqlDatabase db = Database::connection();
        ok = DemoStore::build(db, DemoOptions{seasons, 1, 1.0}, &error);
    }
    Database::close();
    if (!ok) {
        std::fprintf(stderr, "scale store: %s\n", qPrintable(error));
        return false;
    }
    return QFile::rename(partial, path);
}
#endif

} // namespace

QList<int> ScaleStore::seasonChoices()
{
#ifdef KESTA_HAS_DEMO_STORE
    // Entries that do not parse to a positive number are skipped, so "1,x,10" gives 1 and 10.
    QList<int> seasons;
    // KESTA_SCALE_SEASONS=1 (or "1,10") narrows a run, e.g. for a profiler.
    for (const QString &s : qEnvironmentVariable("KESTA_SCALE_SEASONS", "1,10").split(','))
        if (s.toInt() > 0)
            seasons << s.toInt();
    return seasons;
#else
    return {10};
#endif
}

ScaleStore::ScaleStore(int seasons)
{
#ifdef KESTA_HAS_DEMO_STORE
    if (!QFileInfo::exists(cachePath(seasons)) && !buildCache(seasons))
        return;
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath("KestaData.db");
    if (!QFile::copy(cachePath(seasons), path))
        return;
    // Makes the copy readable and writable by its owner before opening, whatever the cache file's
    // permissions are.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    m_open = Database::open(path, &error);
    if (!m_open)
        std::fprintf(stderr, "scale store: %s\n", qPrintable(error));
#else
    // Without the demo store, every count except ten leaves the store closed.
    if (seasons != 10)
        return;
    m_tenSeasons = std::make_unique<TenSeasonsDatabase>();
    m_open = true;
#endif
}

ScaleStore::~ScaleStore()
{
    m_tenSeasons.reset();
    Database::close();
}
