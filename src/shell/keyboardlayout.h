#pragma once

#include <QString>

// The program's own keyboard layouts, named by their 8-character identifiers.
// The Urdu one is the in-program phonetic layout; English leaves the keys as
// the desktop delivers them.
class KeyboardLayout
{
public:
    static inline const QString kUrdu = QStringLiteral("A0000420");
    static inline const QString kEnglish = QStringLiteral("00000409");

    QString active() const { return m_active; }
    bool isUrdu() const { return m_active == kUrdu; }

    // Activates the layout named id; true when it is active afterwards. An
    // identifier the program does not know leaves the active layout as it was.
    bool SetKeyboardLayout(const QString &id);

private:
    QString m_active = kEnglish;
};
