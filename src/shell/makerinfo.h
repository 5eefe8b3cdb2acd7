#pragma once

#include <QString>

// The maker's web address and contact text (the Vimta Soft menu and the
// contact box). An optional KVD/maker.sys under the settings folder replaces
// the built-in values: line 1 the web address (only an http or https one),
// the further lines the contact text.
struct MakerInfo
{
    QString webAddress;
    QString contact;

    static MakerInfo load(const QString &systemFolderPath);
    static bool isWebAddress(const QString &text);
};
