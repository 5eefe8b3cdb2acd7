#pragma once

#include <QString>
#include <QStringList>

// The two small settings files under the folder that plays the system folder:
// KVD/adlg.sys (administrator password, line 1) and KVD/UserN.sys (last user).
namespace SettingsFiles {

// $XDG_CONFIG_HOME/Kesta/ (default ~/.config/Kesta/), with a trailing "/".
QString systemFolder();

struct StartValues
{
    QString adminPasswordHash;
    QString lastUserName;
};

// Creates KVD and both files when missing and reads their first lines. A line
// 1 of adlg.sys that is not a hash (typed by hand to reset the password) is
// taken as the password and stored hashed. Returns false with the reason when
// the folder or a file cannot be written or read.
bool prepare(const QString &systemFolderPath, StartValues *values, QString *error);

// Rewrites KVD/UserN.sys with the one line userName.
bool writeLastUser(const QString &systemFolderPath, const QString &userName, QString *error = nullptr);

// Reads all lines of a settings file (CR LF or LF).
bool readLines(const QString &path, QStringList *lines, QString *error);
// Writes lines with CR LF ends, replacing any file.
bool writeLines(const QString &path, const QStringList &lines, QString *error);

inline constexpr const char *kDefaultAdminPassword = "Qorvo";

} // namespace SettingsFiles
