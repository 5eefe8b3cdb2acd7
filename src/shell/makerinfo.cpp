#include "shell/makerinfo.h"

#include "shell/settingsfiles.h"

#include <QFileInfo>

MakerInfo MakerInfo::load(const QString &systemFolderPath)
{
    MakerInfo info{QStringLiteral("https://www.vimtasoft.example/"),
                   QStringLiteral("Vimta Soft\nSoftware for cold stores\nsupport@vimtasoft.example")};
    const QString path = systemFolderPath + "KVD/maker.sys";
    QStringList lines;
    if (QFileInfo::exists(path) && SettingsFiles::readLines(path, &lines, nullptr) && !lines.isEmpty()) {
        if (!lines.first().trimmed().isEmpty())
            info.webAddress = lines.first().trimmed();
        if (lines.size() > 1)
            info.contact = lines.mid(1).join('\n');
    }
    return info;
}
