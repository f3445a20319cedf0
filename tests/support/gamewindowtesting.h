#pragma once
// The running game window for tests that drive it like a user: made and
// opened through "Start" in the menu, its widgets found by name, its buttons
// clicked with real mouse events. A test class holds a GameWindowFixture<W>,
// where W derives from zorimel to reach the state that a test needs.

#include "openingwindow.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QtTest>

#include <memory>

template <typename Window>
class GameWindowFixture
{
public:
    std::unique_ptr<Window> game;

    // A new game window, opened from the menu.
    void open()
    {
        game = std::make_unique<Window>();
        QTest::mouseClick(game->menuWindow()->template findChild<QPushButton *>(
                              QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
    }
    void close() { game.reset(); }

    template <typename W = QWidget>
    W *widget(const QString &name) const
    {
        return windowtesting::child<W>(game.get(), name);
    }
    void click(const QString &name) const { QTest::mouseClick(widget<QAbstractButton>(name), Qt::LeftButton); }
};
