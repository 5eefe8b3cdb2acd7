/*
 * Tests UrduKeyboard, an application-wide event filter that turns keys typed into text widgets
 * into Urdu characters while the shared KeyboardLayout has Urdu active. For every test, init
 * builds a fresh window with a plain line edit, a password line edit and a plain-text edit, resets
 * the layout and installs a new filter; cleanup destroys the window and the filter with it. One
 * case checks UrduKeymap's table against libxkbcommon's pk(urd-phonetic) layout when that library
 * is available. The other cases type into the widgets and read back the text.
 */
#include "shell/keyboardlayout.h"
#include "ui/urdukeymap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#if __has_include(<xkbcommon/xkbcommon.h>)
#include <xkbcommon/xkbcommon.h>
// Defined only when the xkbcommon header is found; without it, the table comparison skips.
#define KESTA_HAVE_XKB 1
#endif

class TestUrduKeymap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableMatchesXkbUrduPhonetic();
    void setKeyboardLayout_data();
    void setKeyboardLayout();
    void typing_data();
    void typing();
    void passwordAndShortcutsUntouched();
    void altGrReachesTheThirdLevel();
    void keycodesFindTheKey();

private:
    void show();

    // Reset in init, so every test starts with English active, as setKeyboardLayout checks first.
    KeyboardLayout m_layout;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    QLineEdit *m_password = nullptr;
    QPlainTextEdit *m_text = nullptr;
    // Parented to m_window, so cleanup deletes it, and Qt drops a deleted event filter from qApp.
    UrduKeyboard *m_keys = nullptr;
};

void TestUrduKeymap::init()
{
    m_layout = KeyboardLayout{};
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new QLineEdit(m_window.get());
    m_password = new QLineEdit(m_window.get());
    m_password->setEchoMode(QLineEdit::Password);
    m_text = new QPlainTextEdit(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_password);
    layout->addWidget(m_text);
    // Built with false here; keycodesFindTheKey replaces it with one built with true, where the
    // key's keycode decides the character.
    m_keys = new UrduKeyboard(&m_layout, false, m_window.get());
    qApp->installEventFilter(m_keys);
}

void TestUrduKeymap::cleanup()
{
    m_window.reset();
}

void TestUrduKeymap::show()
{
    m_window->show();
    m_window->activateWindow();
    // The later focus checks need the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Every key of the typing area at its four levels (plain, Shift, AltGr,
// Shift+AltGr) must give what xkb gives for pk(urd-phonetic); a key outside
// the table must give the same under that layout as under US English, so
// leaving it alone is right.
void TestUrduKeymap::tableMatchesXkbUrduPhonetic()
{
#ifndef KESTA_HAVE_XKB
    QSKIP("libxkbcommon not available");
#else
    struct Ctx
    {
        // The destructor frees the context on every way out of the test, including the QVERIFY
        // failure and QSKIP returns.
        xkb_context *ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        ~Ctx() { xkb_context_unref(ctx); }
    } c;
    QVERIFY(c.ctx);
    auto compile = [&](const char *layout, const char *variant) {
        // The evdev rules with the pc105 model give evdev keycodes, which the table's keycode
        // column must equal.
        const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
        return xkb_keymap_new_from_names(c.ctx, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    };
    xkb_keymap *urdu = compile("pk", "urd-phonetic");
    xkb_keymap *us = compile("us", "");
    if (!urdu || !us)
        QSKIP("the xkb data files for pk or us are not installed");

    auto charAt = [](xkb_keymap *km, xkb_keycode_t kc, int level) -> char32_t {
        xkb_state *st = xkb_state_new(km);
        const xkb_mod_index_t shift = xkb_keymap_mod_get_index(km, XKB_MOD_NAME_SHIFT);
        const xkb_mod_index_t altGr = xkb_keymap_mod_get_index(km, "Mod5");
        // Bit 0 of level is Shift and bit 1 is AltGr, taken as Mod5; level 3, for example, sets (1
        // << shift) | (1 << altGr).
        const xkb_mod_mask_t mask = ((level & 1) ? 1u << shift : 0) | ((level & 2) ? 1u << altGr : 0);
        // Only depressed modifiers are set; latched, locked and group stay 0, so Caps Lock plays
        // no part.
        xkb_state_update_mask(st, mask, 0, 0, 0, 0, 0);
        const char32_t ch = xkb_state_key_get_utf32(st, kc);
        xkb_state_unref(st);
        return ch;
    };

    int compared = 0;
    for (const UrduKeymap::Key &key : UrduKeymap::keys()) {
        const xkb_keycode_t kc = xkb_keymap_key_by_name(urdu, key.name);
        QVERIFY2(kc != XKB_KEYCODE_INVALID, key.name);
        QCOMPARE(int(kc), key.keycode);
        for (int level = 0; level < 4; ++level) {
            const char32_t expected = charAt(urdu, kc, level);
            const char32_t actual = UrduKeymap::character(key, level & 1, level & 2);
            QVERIFY2(expected == actual, qPrintable(QStringLiteral("%1 level %2: xkb U+%3, table U+%4")
                                                        .arg(key.name).arg(level + 1)
                                                        .arg(uint(expected), 4, 16, QChar('0'))
                                                        .arg(uint(actual), 4, 16, QChar('0'))));
            ++compared;
        }
        // The US characters the table finds keys by are the US layout's.
        if (key.usPlain) {
            QCOMPARE(charAt(us, kc, 0), char32_t(key.usPlain));
            QCOMPARE(charAt(us, kc, 1), char32_t(key.usShift));
        }
    }
    // Every keycode that is not in the table must give the US characters at all four levels, so
    // the filter can pass such keys through untouched.
    for (xkb_keycode_t kc = xkb_keymap_min_keycode(urdu); kc <= xkb_keymap_max_keycode(urdu); ++kc) {
        if (UrduKeymap::keyByKeycode(int(kc)))
            continue;
        for (int level = 0; level < 4; ++level) {
            // AltGr is Right Alt's job in the Urdu layout only; the keys it
            // selects are all in the table.
            QVERIFY2(charAt(urdu, kc, level) == charAt(us, kc, level),
                     qPrintable(QStringLiteral("keycode %1 level %2 differs from US").arg(kc).arg(level + 1)));
        }
    }
    // Expects 48 keys in the table, each compared at all four levels, 192 comparisons in all.
    QCOMPARE(compared, 48 * 4);
    xkb_keymap_unref(urdu);
    xkb_keymap_unref(us);
#endif
}

void TestUrduKeymap::setKeyboardLayout_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<QString>("active");

    QTest::newRow("urdu") << QStringList{KeyboardLayout::kUrdu} << QList<bool>{true} << KeyboardLayout::kUrdu;
    QTest::newRow("urdu twice") << QStringList{KeyboardLayout::kUrdu, KeyboardLayout::kUrdu}
                                << QList<bool>{true, true} << KeyboardLayout::kUrdu;
    QTest::newRow("back to english") << QStringList{KeyboardLayout::kUrdu, KeyboardLayout::kEnglish}
                                     << QList<bool>{true, true} << KeyboardLayout::kEnglish;
    // "00000407" is not a layout the class knows, so the request returns false and Urdu stays
    // active.
    QTest::newRow("unknown layout changes nothing") << QStringList{KeyboardLayout::kUrdu, "00000407"}
                                                    << QList<bool>{true, false} << KeyboardLayout::kUrdu;
}

void TestUrduKeymap::setKeyboardLayout()
{
    QFETCH(QStringList, requests);
    QFETCH(QList<bool>, results);
    QFETCH(QString, active);
    QCOMPARE(m_layout.active(), KeyboardLayout::kEnglish);
    for (int i = 0; i < requests.size(); ++i)
        QCOMPARE(m_layout.SetKeyboardLayout(requests[i]), results[i]);
    QCOMPARE(m_layout.active(), active);
}

void TestUrduKeymap::typing_data()
{
    QTest::addColumn<bool>("urdu");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    // With English active, every key passes through unchanged.
    QTest::newRow("english passes") << false << "Khan 12," << "Khan 12,";
    QTest::newRow("letters") << true << "pakstan" << QStringLiteral("پاکستان");
    QTest::newRow("shift level") << true << "SHG" << QStringLiteral("صھغ");
    QTest::newRow("digits and blanks stay") << true << "12 3" << "12 3";
    QTest::newRow("punctuation") << true << ",.?;" << QStringLiteral("،۔؟؛");
    // Typing [ then ] must give ] then [.
    QTest::newRow("mirrored brackets") << true << "[]" << "][";
}

void TestUrduKeymap::typing()
{
    QFETCH(bool, urdu);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    show();
    if (urdu)
        m_layout.SetKeyboardLayout(KeyboardLayout::kUrdu);
    // The same keys go into both the line edit and the plain-text edit, so both kinds of widget
    // must be mapped.
    for (QWidget *box : {static_cast<QWidget *>(m_box), static_cast<QWidget *>(m_text)}) {
        box->setFocus();
        // Focus can arrive late, so QTRY retries the comparison until it holds.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, keys);
    }
    QCOMPARE(m_box->text(), expected);
    QCOMPARE(m_text->toPlainText(), expected);
}

void TestUrduKeymap::passwordAndShortcutsUntouched()
{
    show();
    m_layout.SetKeyboardLayout(KeyboardLayout::kUrdu);
    m_password->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_password);
    // Even with Urdu active, the password field receives Latin letters as typed.
    QTest::keyClicks(m_password, "secret");
    QCOMPARE(m_password->text(), QStringLiteral("secret"));

    m_box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_box);
    QTest::keyClicks(m_box, "ab");
    // Backspace empties "ab" only if Ctrl+A reached the field as select-all rather than being
    // turned into a letter.
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier); // select all, not an Urdu letter
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QVERIFY(m_box->text().isEmpty());
}

void TestUrduKeymap::altGrReachesTheThirdLevel()
{
    show();
    m_layout.SetKeyboardLayout(KeyboardLayout::kUrdu);
    m_box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_box);
    // AltGr is held by sending its press and release straight to the field, so the keys in between
    // are typed at the AltGr levels.
    auto altGr = [this](QEvent::Type type) {
        QKeyEvent e(type, Qt::Key_AltGr, Qt::NoModifier);
        QApplication::sendEvent(m_box, &e);
    };
    altGr(QEvent::KeyPress);
    QTest::keyClick(m_box, 'q');  // zero width joiner
    QTest::keyClick(m_box, 'e');  // no third level: the first
    QTest::keyClick(m_box, 'Q', Qt::ShiftModifier); // fourth level types nothing
    altGr(QEvent::KeyRelease);
    QTest::keyClick(m_box, 'q');
    // q at AltGr gives U+200D, e falls back to its first level, Shift+Q adds nothing, and q after
    // the release gives its first level.
    QCOMPARE(m_box->text(), QStringLiteral("\u200Dعق"));
}

void TestUrduKeymap::keycodesFindTheKey()
{
    // The old filter is deleted first, so only the new one maps keys.
    delete m_keys;
    m_keys = new UrduKeyboard(&m_layout, true, m_window.get());
    qApp->installEventFilter(m_keys);
    show();
    m_layout.SetKeyboardLayout(KeyboardLayout::kUrdu);
    m_box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_box);
    // The extra ISO key and a key typed with Caps Lock on: the keycode decides,
    // whatever character the desktop layout made of it.
    auto press = [this](int keycode, Qt::KeyboardModifiers mods, const QString &text) {
        // The native scan code carries the keycode, while the text stands for whatever the desktop
        // layout made of the key.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, mods, quint32(keycode), 0, 0, text);
        QApplication::sendEvent(m_box, &e);
    };
    // 94 is the extra ISO key, and the two presses of 24 show that the Shift modifier, not the
    // case of the text, picks the level.
    press(94, Qt::NoModifier, "<");
    press(24, Qt::NoModifier, "Q");
    press(24, Qt::ShiftModifier, "q");
    QCOMPARE(m_box->text(), QStringLiteral("|قْ"));
}

QTEST_MAIN(TestUrduKeymap)
#include "tst_urdukeymap.moc"
