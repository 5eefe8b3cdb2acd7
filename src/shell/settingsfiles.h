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
    QString warning; // adlg.sys line 1 unusable: shown at start, the default password applies
};

// Creates KVD and both files when missing (owner-only) and reads their first
// lines. A line 1 of adlg.sys that is not a hash (typed by hand to reset the
// password) is taken as the password and stored hashed when it is printable
// UTF-8 of 4 to 64 characters; otherwise the file stays untouched, the
// default password applies and warning names the file. Returns false with the
// reason when the folder or a file cannot be written or read.
bool prepare(const QString &systemFolderPath, StartValues *values, QString *error);

// Rewrites KVD/UserN.sys with the one line userName.
bool writeLastUser(const QString &systemFolderPath, const QString &userName, QString *error = nullptr);

// Reads all lines of a settings file (CR LF or LF).
bool readLines(const QString &path, QStringList *lines, QString *error);
// Writes lines with CR LF ends, replacing any file.
bool writeLines(const QString &path, const QStringList &lines, QString *error);

inline constexpr const char *kDefaultAdminPassword = "Qorvo";

} // namespace SettingsFiles
