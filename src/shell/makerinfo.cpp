/*
 * Supplies the maker's web address and contact text. load starts from built-in values and lets a
 * readable, non-empty settings file replace them, with isWebAddress deciding whether the first
 * line is taken.
 */
#include "shell/makerinfo.h"

#include "shell/settingsfiles.h"

#include <QFileInfo>
#include <QUrl>

bool MakerInfo::isWebAddress(const QString &text)
{
    // Anything else (file:, a program's own scheme) would be opened by
    // whatever the desktop ties to it.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

MakerInfo MakerInfo::load(const QString &systemFolderPath)
{
    MakerInfo info{QStringLiteral("https://www.vimtasoft.example/"),
                   QStringLiteral("Vimta Soft\nSoftware for cold stores\nsupport@vimtasoft.example")};
    // The folder path is joined without a separator, so it must already end in one.
    const QString path = systemFolderPath + "KVD/maker.sys";
    QStringList lines;
    if (QFileInfo::exists(path) && SettingsFiles::readLines(path, &lines, nullptr) && !lines.isEmpty()) {
        if (isWebAddress(lines.first().trimmed()))
            info.webAddress = lines.first().trimmed();
        // A one-line file keeps the built-in contact text; any further lines are joined with
        // newlines.
        if (lines.size() > 1)
            info.contact = lines.mid(1).join('\n');
    }
    return info;
}
