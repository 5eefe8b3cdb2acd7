#include "shell/settingsfiles.h"

#include "shell/passwords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace SettingsFiles {

QString systemFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/Kesta/";
}

bool readLines(const QString &path, QStringList *lines, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString() + ": " + path;
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());
    *lines = text.split('\n');
    for (QString &l : *lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString() + ": " + path;
        return false;
    }
    QByteArray data;
    for (const QString &l : lines)
        data += l.toUtf8() + "\r\n";
    if (f.write(data) != data.size() || !f.commit()) {
        if (error)
            *error = f.errorString() + ": " + path;
        return false;
    }
    return true;
}

bool prepare(const QString &systemFolderPath, StartValues *values, QString *error)
{
    const QString kvd = systemFolderPath + "KVD";
    if (!QDir().mkpath(kvd)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(kvd);
        return false;
    }
    const QString adlg = kvd + "/adlg.sys";
    QStringList lines;
    if (!QFileInfo::exists(adlg)) {
        if (!writeLines(adlg, {Passwords::hash(kDefaultAdminPassword), "qorvo"}, error))
            return false;
    }
    if (!readLines(adlg, &lines, error))
        return false;
    QString first = lines.value(0).trimmed();
    if (first.isEmpty())
        first = kDefaultAdminPassword; // an emptied file falls back to the default password
    if (!Passwords::isHash(first)) {
        lines = lines.isEmpty() ? QStringList{QString()} : lines;
        lines[0] = Passwords::hash(first);
        if (!writeLines(adlg, lines, error))
            return false;
        first = lines[0];
    }
    values->adminPasswordHash = first;

    const QString usern = kvd + "/UserN.sys";
    if (!QFileInfo::exists(usern) && !writeLines(usern, {"Admin"}, error))
        return false;
    QStringList userLines;
    if (!readLines(usern, &userLines, error))
        return false;
    values->lastUserName = userLines.value(0);
    return true;
}

bool writeLastUser(const QString &systemFolderPath, const QString &userName, QString *error)
{
    return writeLines(systemFolderPath + "KVD/UserN.sys", {userName}, error);
}

} // namespace SettingsFiles
