#pragma once
// Typing a character on a window as a user does on a US keyboard: the key
// that carries it, with Shift for the shifted characters.

#include <QtTest>

namespace typing {

inline bool shifted(QChar c)
{
    return c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

// Presses and releases the key of `c`; with `paintBetween`, the window is
// painted while the key is down.
inline void type(QWidget *window, QChar c, bool paintBetween = false)
{
    const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
    const Qt::KeyboardModifiers modifiers = shifted(c) ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyPress(window, key, modifiers);
    if (paintBetween)
        QCoreApplication::processEvents();
    QTest::keyRelease(window, key, modifiers);
}

} // namespace typing
