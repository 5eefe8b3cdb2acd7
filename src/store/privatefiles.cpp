/*
 * Creates the store's folders and empty files with owner-only modes, building missing ancestors
 * first; each reports success by whether the target exists afterwards, so losing a race to another
 * creator still counts as success.
 */
#include "store/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PrivateFiles {

bool makePath(const QString &folder)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).path();
    // A root is its own parent, which ends the recursion.
    if (parent != path && !makePath(parent))
        return false;
    return QDir().mkdir(path, kFolder) || QFileInfo(path).isDir();
}

bool touch(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    QFile f(path);
    // NewOnly: a file that appeared meanwhile is left as it is.
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFile) || QFileInfo::exists(path);
}

} // namespace PrivateFiles
