#pragma once
// Helpers of the tests that drive the whole game window: the window opened
// as a user opens it ("Start" in the menu) and its widgets found by name.

#include "filechooser.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class zorimel;

namespace windowtesting {

// Clicks "Start" in the menu window of `game`; the game window shows.
void openFromMenu(zorimel *game);

// The widget of that name and class under `root`; a missing widget ends the
// test run, since every later step would fail on it.
template <typename T = QWidget>
T *child(const QObject *root, const QString &name)
{
    T *w = root->findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

inline QString sheet(const QObject *root, const QString &name)
{
    return child<QWidget>(root, name)->styleSheet();
}

// Whether the widget of that name is one of the on-screen demo's step boxes
// or arrows: the demo's own timer lights and shows them in turn whatever
// else the window does, so two looks of the window taken a step apart
// differ there with nothing else changed.
bool isDemoStep(const QString &objectName);

// Clicks the button of that name under `root` with the mouse, as the user
// does; it needs not be on screen.
void click(const QObject *root, const QString &name);

// The file dialogs of the program answered at once while it lives, each
// with `answer` (empty: cancelled); what each dialog asked is kept.
class FileAnswers
{
public:
    FileAnswers();
    ~FileAnswers();
    FileAnswers(const FileAnswers &) = delete;
    FileAnswers &operator=(const FileAnswers &) = delete;

    QString answer;
    QList<filechooser::Request> requests;

    // Clicks the button of that name under `root`; the dialog it opens
    // chooses `file`.
    void click(const QObject *root, const QString &button, const QString &file);

private:
    filechooser::Chooser previous;
};

// The game window of one test function and its widgets by name: a test class
// derives from it (or holds one) beside QObject, builds the window in init()
// with open() and drops it in cleanup().
template <typename Window>
class GameWindowFixture
{
public:
    std::unique_ptr<Window> game;

    // A new game window, opened from the menu.
    void open()
    {
        game = std::make_unique<Window>();
        openFromMenu(game.get());
    }
    // open(), then whether the window shows.
    bool openGameWindow()
    {
        open();
        return game->isVisible();
    }
    void close() { game.reset(); }

    template <typename T = QWidget>
    T *widget(const QString &name) const
    {
        return child<T>(game.get(), name);
    }
    QString sheet(const QString &name) const { return windowtesting::sheet(game.get(), name); }
    // The text of the label of that name.
    QString text(const QString &name) const { return widget<QLabel>(name)->text(); }
    void click(const QString &name) const { windowtesting::click(game.get(), name); }
    // The wallpaper set to be stretched over the window or shown at its own
    // size, and `file` chosen as the wallpaper through its chooser.
    void chooseWallpaper(const QString &file, bool stretched) const
    {
        widget<QAbstractButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
        FileAnswers answers;
        answers.click(game.get(), QStringLiteral("openImageMain"), file);
    }
};

} // namespace windowtesting
