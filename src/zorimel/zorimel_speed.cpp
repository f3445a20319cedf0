// Start-up work the menu does not need, left until after its first paint
// when the program asks for it (see startupwork.h). The audio device is
// probed on the first sound (soundplayer.cpp): in one piece it would take
// longer than a slice may.
#include "zorimel.h"

#include "endsignals.h"
#include "openingwindow.h"
#include "startupphases.h"
#include "startupwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

namespace {
bool startUpDeferred = false;

// How long the program waits for the desktop to put the menu on screen
// before it builds the game window anyway (the menu is then painted when the
// window is done).
constexpr int menuExposeWaitMs = 200;

// On screen, and so painted: the menu paints as its expose is handled.
bool onScreen(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->isExposed();
}
} // namespace

void zorimel::deferStartUpWork(bool on)
{
    startUpDeferred = on;
}

void zorimel::paintMenuFirst()
{
    if (!startUpDeferred)
        return;
    // The desktop answers the menu's show with an expose, and the menu is
    // painted when that is handled. Clicks and keys wait: the game window
    // they would reach is not built yet. Asked to end, the program waits
    // no more.
    QElapsedTimer waited;
    waited.start();
    while (openingWin->windowHandle() && !onScreen(openingWin) && waited.elapsed() < menuExposeWaitMs
           && !endsignals::endRequested()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!onScreen(openingWin))
            QThread::usleep(500);
    }
    if (onScreen(openingWin))
        startupphases::mark("menu painted");
}

void zorimel::beginStartUpWork()
{
    startupphases::mark("game window's form built");
    startUpWork = new StartUpWork(this, startUpDeferred ? StartUpWork::Mode::Deferred : StartUpWork::Mode::Immediate);
    // The menu painted already: no paint of it is left to wait for.
    if (startUpDeferred && onScreen(openingWin))
        startUpWork->startWhenIdle();
}

bool zorimel::startUpWorkDone() const
{
    return startUpWork->isDone();
}
