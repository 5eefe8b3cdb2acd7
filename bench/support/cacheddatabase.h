#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

// A benchmark database in a temporary folder, opened as DbConnection with the
// program's migrations: a copy of cacheFile, or on the first run built by
// generate and then kept as cacheFile for the next runs.
class CachedDatabase
{
public:
    CachedDatabase(const QString &cacheFile, const std::function<void()> &generate);
    ~CachedDatabase();
    CachedDatabase(const CachedDatabase &) = delete;
    CachedDatabase &operator=(const CachedDatabase &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
