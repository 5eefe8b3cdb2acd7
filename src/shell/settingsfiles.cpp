#include "shell/settingsfiles.h"

#include "shell/passwords.h"
#include "store/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace SettingsFiles {

// An empty XDG_CONFIG_HOME counts as unset and gives $HOME/.config/Kesta/. The trailing slash lets
// callers append "KVD" directly.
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
    // A final newline leaves one empty element after the split, and dropping it makes "a\r\nb\r\n"
    // read back as [a, b], just as writeLines wrote it. An empty file gives an empty list.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the old file in place.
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
    // Permissions are applied after the commit, to the file that now stands at path.
    QFile::setPermissions(path, PrivateFiles::kFile);
    return true;
}

QString typedAdminPassword(const QByteArray &content)
{
    // Stateless decoding of the whole content flags any invalid UTF-8 byte, and such content
    // yields no password.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(content);
    if (utf8.hasError())
        return {};
    QString line = text.section('\n', 0, 0);
    if (line.endsWith('\r'))
        line.chop(1);
    line = line.trimmed();
    // The trimmed line must be 4 to 64 characters, all printable. For example, "abc", or a line
    // with a tab inside it, returns empty.
    if (line.size() < 4 || line.size() > 64)
        return {};
    for (const QChar c : std::as_const(line))
        if (!c.isPrint())
            return {};
    return line;
}

// error is written without a null check here, so callers must pass one. Steps run in order: the
// folder, then adlg.sys, then UserN.sys. Any failure returns at once.
bool prepare(const QString &systemFolderPath, StartValues *values, QString *error)
{
    const QString kvd = systemFolderPath + "KVD";
    if (!PrivateFiles::makePath(kvd)) {
        *error = QStringLiteral("Cannot create the folder %1").arg(kvd);
        return false;
    }
    const QString adlg = kvd + "/adlg.sys";
    if (!QFileInfo::exists(adlg)) {
        if (!writeLines(adlg, {Passwords::hash(kDefaultAdminPassword), "qorvo"}, error))
            return false;
    }
    QFile file(adlg);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString() + ": " + adlg;
        return false;
    }
    const QByteArray content = file.readAll();
    file.close();
    // Trimming removes a trailing CR and spaces, so they do not stop isHash from recognising a
    // stored hash.
    QString first = QString::fromUtf8(content.left(content.indexOf('\n'))).trimmed();
    if (!Passwords::isHash(first)) {
        // A password typed over line 1 by hand becomes the new one; anything
        // else (a garbled or foreign-encoded file) must not lock the
        // administrator out with bytes nobody can type.
        const QString typed = typedAdminPassword(content);
        if (typed.isEmpty()) {
            values->warning = QStringLiteral("The first line of %1 is neither a stored password nor a "
                                             "typed one of 4 to 64 letters. The file was left as it is and "
                                             "the default administrator password applies.")
                                  .arg(QDir::toNativeSeparators(adlg));
            // Only the in-memory value becomes the default hash and nothing is written, so the
            // file can still be corrected by hand later.
            first = Passwords::hash(kDefaultAdminPassword);
        } else {
            QStringList lines;
            if (!readLines(adlg, &lines, error))
                return false;
            lines[0] = Passwords::hash(typed);
            if (!writeLines(adlg, lines, error))
                return false;
            first = lines[0];
        }
    }
    values->adminPasswordHash = first;

    const QString usern = kvd + "/UserN.sys";
    // A missing UserN.sys starts with "Admin". An existing but empty file gives an empty
    // lastUserName through value(0).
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
    // Replaces the whole file, so any further lines it held are dropped.
    return writeLines(systemFolderPath + "KVD/UserN.sys", {userName}, error);
}

} // namespace SettingsFiles
