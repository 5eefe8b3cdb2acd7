/*
 * Gives each run its own working copy of a generated benchmark database. On the first run the
 * caller's generator fills an empty file and a compacted copy is saved as the cache; later runs
 * copy the cache instead. The object owns the temporary folder.
 */
#include "cacheddatabase.h"

#include "store/database.h"
#include "store/queries.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

void copyToCache(const QString &cacheFile)
{
    // The copy is written to ".part" and renamed only once complete, so an interrupted build never
    // leaves a half-written cache behind.
    const QString building = cacheFile + ".part";
    QFile::remove(building);
    execSql("VACUUM INTO ?", {building});
    QFile::remove(cacheFile);
    if (!QFile::rename(building, cacheFile))
        throw std::runtime_error("cannot keep the benchmark database as " + cacheFile.toStdString());
}

} // namespace

CachedDatabase::CachedDatabase(const QString &cacheFile, const std::function<void()> &generate)
    : m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        throw std::runtime_error("no temporary folder for the benchmark database");
    const QString path = m_dir->filePath("bench.db");
    const bool cached = QFile::exists(cacheFile);
    // Benchmarks write to this copy, so the cache itself stays as it was built.
    if (cached && !QFile::copy(cacheFile, path))
        throw std::runtime_error("cannot copy the cached database " + cacheFile.toStdString());
    QString error;
    if (!Database::open(path, &error))
        throw std::runtime_error("cannot open the benchmark database: " + error.toStdString());
    if (!cached) {
        generate();
        copyToCache(cacheFile);
    }
}

CachedDatabase::~CachedDatabase()
{
    Database::close();
}
