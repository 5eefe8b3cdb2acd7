#pragma once

#include <QObject>

#include <array>

class KeyboardLayout;
class QKeyEvent;

// The in-program Urdu phonetic keyboard: which character each key of the
// typing area gives, taken from the Urdu phonetic variant of xkb's "pk"
// keyboard. A key is named by its xkb name and found either by its keycode or
// by the character the US layout gives for it.
namespace UrduKeymap {

struct Key
{
    const char *name;  // xkb key name, e.g. "AD01"
    int keycode;       // xkb/evdev+8 keycode, what X11 and Wayland report as the native scan code
    char usPlain;      // what the US layout types on it (0 for the extra ISO key)
    char usShift;
    // plain, Shift, AltGr, Shift+AltGr; 0 types nothing
    std::array<char32_t, 4> levels;
};

const std::array<Key, 48> &keys();

// The character of a key at a level; 0 when the key is unknown or types
// nothing at that level.
char32_t character(const Key &key, bool shift, bool altGr);
const Key *keyByKeycode(int keycode);
// The key a US-layout character comes from, and whether Shift gave it.
const Key *keyByUsCharacter(QChar ch, bool *shifted);

} // namespace UrduKeymap

// Rewrites typed characters in every text box while the Urdu layout is active.
// Installed on the application; password boxes and other widgets without
// text input keep the keys as typed.
class UrduKeyboard : public QObject
{
    Q_OBJECT
public:
    // useKeycodes: find keys by the native scan code (X11, Wayland), which
    // also reaches the extra ISO key and ignores Caps Lock; otherwise by the
    // US character of the event.
    UrduKeyboard(const KeyboardLayout *layout, bool useKeycodes, QObject *parent = nullptr);

    // True on platforms whose native scan codes are xkb keycodes.
    static bool platformHasKeycodes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const UrduKeymap::Key *findKey(const QKeyEvent *e, bool *shift) const;

    const KeyboardLayout *m_layout;
    bool m_useKeycodes;
    bool m_altGrDown = false;
    bool m_resending = false;
};
