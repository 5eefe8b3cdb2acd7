/*
 * Records which of the two known layouts is active.
 */
#include "shell/keyboardlayout.h"

bool KeyboardLayout::SetKeyboardLayout(const QString &id)
{
    if (m_active == id)
        return true;
    if (id == kUrdu || id == kEnglish)
        m_active = id;
    return m_active == id;
}
