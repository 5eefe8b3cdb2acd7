#pragma once

#include <QFileDevice>
#include <QString>

// The books and the settings are for the store's own account only: files are
// created readable and writable by the owner alone, folders usable by the
// owner alone. Existing files and folders keep whatever mode they have.
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions kFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates folder and any missing parent with kFolder; true when it exists after.
bool makePath(const QString &folder);
// Creates an empty file with kFile when none exists; true when it exists after.
bool touch(const QString &path);

} // namespace PrivateFiles
