/*
 * Turns key presses into Urdu phonetic characters. keys() holds one static table of 48 keys;
 * keyByKeycode and keyByUsCharacter search it, and character picks one of a key's four levels.
 * UrduKeyboard is an application event filter. It tracks AltGr on its own, and for a plain key
 * press in the focused text box while the layout is Urdu it finds the key and its character. It
 * then sends the box a new key press carrying that text and swallows the original. m_resending
 * stops the filter from rewriting the event it sends itself.
 */
#include "ui/urdukeymap.h"

#include "shell/keyboardlayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace UrduKeymap {

namespace {
// Right Alt's keycode: it selects the third level (AltGr) of the Urdu layout.
constexpr int kRightAltKeycode = 108;
} // namespace

// Function-local static, so the table is built once, on the first call. Each entry holds the xkb
// name, the keycode, the US plain and shifted characters, then the plain, Shift, AltGr and
// Shift+AltGr characters.
const std::array<Key, 48> &keys()
{
    static const std::array<Key, 48> table = {{
        {"TLDE", 49, '`', '~', {0x064B, 0x007E, 0x200C, 0x0000}},
        {"AE01", 10, '1', '!', {0x0031, 0x0021, 0x0031, 0x0021}},
        {"AE02", 11, '2', '@', {0x0032, 0x0040, 0x0032, 0x0040}},
        {"AE03", 12, '3', '#', {0x0033, 0x0023, 0x0033, 0x0023}},
        {"AE04", 13, '4', '$', {0x0034, 0x0024, 0x0034, 0x0024}},
        {"AE05", 14, '5', '%', {0x0035, 0x0025, 0x0035, 0x0025}},
        {"AE06", 15, '6', '^', {0x0036, 0x005E, 0x0036, 0x005E}},
        {"AE07", 16, '7', '&', {0x0037, 0x0026, 0x0037, 0x0026}},
        {"AE08", 17, '8', '*', {0x0038, 0x002A, 0x0038, 0x002A}},
        {"AE09", 18, '9', '(', {0x0039, 0x0029, 0x0039, 0x0029}},
        {"AE10", 19, '0', ')', {0x0030, 0x0028, 0x0030, 0x0028}},
        {"AE11", 20, '-', '_', {0x002D, 0x005F, 0x002D, 0x005F}},
        {"AE12", 21, '=', '+', {0x003D, 0x002B, 0x003D, 0x002B}},
        {"AD01", 24, 'q', 'Q', {0x0642, 0x0652, 0x200D, 0x0000}},
        {"AD02", 25, 'w', 'W', {0x0648, 0x0624, 0x200C, 0x0000}},
        {"AD03", 26, 'e', 'E', {0x0639, 0x0670, 0x0639, 0x0670}},
        {"AD04", 27, 'r', 'R', {0x0631, 0x0691, 0x0631, 0x0691}},
        {"AD05", 28, 't', 'T', {0x062A, 0x0679, 0x062A, 0x0679}},
        {"AD06", 29, 'y', 'Y', {0x06D2, 0x064E, 0x06D2, 0x064E}},
        {"AD07", 30, 'u', 'U', {0x0621, 0x0626, 0x0621, 0x0626}},
        {"AD08", 31, 'i', 'I', {0x06CC, 0x0650, 0x06CC, 0x0650}},
        {"AD09", 32, 'o', 'O', {0x06C1, 0x06C3, 0x06C1, 0x06C3}},
        {"AD10", 33, 'p', 'P', {0x067E, 0x064F, 0x067E, 0x064F}},
        {"AD11", 34, '[', '{', {0x005D, 0x007D, 0x005D, 0x007D}},
        {"AD12", 35, ']', '}', {0x005B, 0x007B, 0x005B, 0x007B}},
        {"AC01", 38, 'a', 'A', {0x0627, 0x0622, 0x0627, 0x0622}},
        {"AC02", 39, 's', 'S', {0x0633, 0x0635, 0x0633, 0x0635}},
        {"AC03", 40, 'd', 'D', {0x062F, 0x0688, 0x062F, 0x0688}},
        {"AC04", 41, 'f', 'F', {0x0641, 0x0651, 0x0641, 0x0651}},
        {"AC05", 42, 'g', 'G', {0x06AF, 0x063A, 0x06AF, 0x063A}},
        {"AC06", 43, 'h', 'H', {0x062D, 0x06BE, 0x062D, 0x06BE}},
        {"AC07", 44, 'j', 'J', {0x062C, 0x0636, 0x062C, 0x0636}},
        {"AC08", 45, 'k', 'K', {0x06A9, 0x062E, 0x06A9, 0x062E}},
        {"AC09", 46, 'l', 'L', {0x0644, 0x0654, 0x0644, 0x0654}},
        {"AC10", 47, ';', ':', {0x061B, 0x003A, 0x061B, 0x003A}},
        {"AC11", 48, '\'', '"', {0x0027, 0x0022, 0x0027, 0x0022}},
        {"BKSL", 51, '\\', '|', {0x005C, 0x007C, 0x005C, 0x007C}},
        {"LSGT", 94, 0, 0, {0x007C, 0x00A6, 0x007C, 0x00A6}},
        {"AB01", 52, 'z', 'Z', {0x0632, 0x0630, 0x200E, 0x0000}},
        {"AB02", 53, 'x', 'X', {0x0634, 0x0698, 0x202A, 0x0000}},
        {"AB03", 54, 'c', 'C', {0x0686, 0x062B, 0x202D, 0x0000}},
        {"AB04", 55, 'v', 'V', {0x0637, 0x0638, 0x202C, 0x0000}},
        {"AB05", 56, 'b', 'B', {0x0628, 0x002E, 0x202E, 0x0000}},
        {"AB06", 57, 'n', 'N', {0x0646, 0x06BA, 0x202B, 0x0000}},
        {"AB07", 58, 'm', 'M', {0x0645, 0x0658, 0x200F, 0x0000}},
        {"AB08", 59, ',', '<', {0x060C, 0x003C, 0x060C, 0x003C}},
        {"AB09", 60, '.', '>', {0x06D4, 0x003E, 0x06D4, 0x003E}},
        {"AB10", 61, '/', '?', {0x002F, 0x061F, 0x002F, 0x061F}},
    }};
    return table;
}

char32_t character(const Key &key, bool shift, bool altGr)
{
    // Index = Shift (1) + AltGr (2): plain 0, Shift 1, AltGr 2, both 3. With shift and altGr both
    // true the index is 3, the last level.
    return key.levels[(shift ? 1 : 0) + (altGr ? 2 : 0)];
}

const Key *keyByKeycode(int keycode)
{
    // Linear search over the 48 entries; the first entry with that keycode wins.
    for (const Key &k : keys())
        if (k.keycode == keycode)
            return &k;
    return nullptr;
}

const Key *keyByUsCharacter(QChar ch, bool *shifted)
{
    // Only ASCII from 1 to 0x7E can match, which also keeps the char cast below from cutting off a
    // wider character. Because 0 is refused, the extra ISO key, whose US characters are both 0, is
    // never found this way and is reachable only by keycode.
    if (ch.unicode() == 0 || ch.unicode() > 0x7e)
        return nullptr;
    const char c = char(ch.unicode());
    for (const Key &k : keys()) {
        // A match on usShift reports the shifted level. Typing 'Q' finds AD01 with shifted true;
        // 'q' finds it with shifted false.
        if (k.usPlain == c || k.usShift == c) {
            *shifted = k.usShift == c;
            return &k;
        }
    }
    return nullptr;
}

} // namespace UrduKeymap

UrduKeyboard::UrduKeyboard(const KeyboardLayout *layout, bool useKeycodes, QObject *parent)
    : QObject(parent), m_layout(layout), m_useKeycodes(useKeycodes)
{
}

bool UrduKeyboard::platformHasKeycodes()
{
    const QString p = QGuiApplication::platformName();
    // Qt names the X11 platform "xcb"; the Wayland platforms all start with "wayland", so a prefix
    // test covers them.
    return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

const UrduKeymap::Key *UrduKeyboard::findKey(const QKeyEvent *e, bool *shift) const
{
    // A scan code of 0 means the platform gave none, so the character path below is used instead.
    // On the keycode path Shift comes from the modifiers rather than the text, which is why Caps
    // Lock has no effect there.
    if (m_useKeycodes && e->nativeScanCode() != 0) {
        *shift = e->modifiers().testFlag(Qt::ShiftModifier);
        return UrduKeymap::keyByKeycode(int(e->nativeScanCode()));
    }
    const QString text = e->text();
    // Keys that type no text or several characters have no US character to look up and are left
    // alone.
    if (text.size() != 1)
        return nullptr;
    return UrduKeymap::keyByUsCharacter(text.at(0), shift);
}

bool UrduKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *e = static_cast<QKeyEvent *>(event);
    // AltGr is followed even in English so that its state is right when the
    // layout changes while it is held.
    if (e->key() == Qt::Key_AltGr
        || (m_useKeycodes && e->nativeScanCode() == quint32(UrduKeymap::kRightAltKeycode))) {
        // A press sets the flag and a release clears it. Returning false lets the AltGr event
        // itself go on to its receiver unchanged.
        m_altGrDown = type == QEvent::KeyPress;
        return false;
    }
    // Releases pass untouched; only presses are rewritten. The m_resending test lets the
    // replacement event sent below through without being rewritten again.
    if (type != QEvent::KeyPress || m_resending || !m_layout->isUrdu())
        return false;
    auto *box = qobject_cast<QWidget *>(watched);
    // Qt hands an unhandled key event on to the parent widgets, and this filter sees each
    // delivery. Requiring the focus widget means only the box itself is rewritten. Widgets without
    // input-method text entry keep their keys.
    if (!box || box != QApplication::focusWidget() || !box->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    // A password is typed as the keys are marked, whatever the layout.
    if (auto *line = qobject_cast<QLineEdit *>(box); line && line->echoMode() != QLineEdit::Normal)
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl and Meta combinations are shortcuts and keep their original keys.
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    if ((mods & Qt::AltModifier) && !m_altGrDown)
        return false; // Alt+letter stays a menu or button mnemonic
    bool shift = false;
    const UrduKeymap::Key *key = findKey(e, &shift);
    if (!key)
        return false;
    // The AltGr level comes from the tracked flag, not from the event's modifiers.
    const char32_t ch = UrduKeymap::character(*key, shift, m_altGrDown);
    // The original event is swallowed, so the US character does not appear either.
    if (ch == 0)
        return true; // this level of the key types nothing
    const QString text = QString::fromUcs4(&ch, 1);
    // When the Urdu level gives the same character, such as '1' on AE01, the original event passes
    // on with its real key code. With AltGr held the original still carries Alt, so it is replaced
    // even then.
    if (text == e->text() && !m_altGrDown)
        return false;
    // Key_unknown with no modifiers makes the new event carry only text, so it cannot trigger a
    // shortcut or an Alt mnemonic; auto-repeat is kept.
    QKeyEvent urdu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text, e->isAutoRepeat());
    // sendEvent delivers synchronously, so the flag covers exactly the nested pass of the new
    // event through this filter.
    m_resending = true;
    QCoreApplication::sendEvent(box, &urdu);
    m_resending = false;
    return true;
}
