#pragma once
// Typing a character on a window as a user does on a US keyboard: the key
// that carries it, with Shift for the shifted characters; and the clicks
// that start a game to type in.

#include "windowtesting.h"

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

// Starts a strict game (forward over all characters, as the window opens)
// with the gold highlight and the crosshair's bars as asked.
inline void startStrictGame(QWidget *window, bool gold, bool crosshair)
{
    windowtesting::click(window, QStringLiteral("strict"));
    windowtesting::click(window, QStringLiteral("start"));
    if (gold)
        windowtesting::click(window, QStringLiteral("goldenHighlight"));
    if (crosshair)
        windowtesting::click(window, QStringLiteral("lineHighlight"));
}

} // namespace typing
