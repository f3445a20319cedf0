#include "program.h"

#include "appsetup.h"
#include "endsignals.h"
#include "openingwindow.h"
#include "splash.h"
#include "startupphases.h"
#include "zorimel.h"

#include <QApplication>
#include <QSplashScreen>

// The pictures, animations and sounds live in a static library
// (brillorn_resources): registered here, outside any namespace, as the
// resource compiler's functions are.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace program {

int run(int argc, char *argv[])
{
    // Ended by the desktop, the program ends as after Quit, from its first
    // instant: a request made before the application exists waits for it.
    endsignals::takeEndRequests();
    startupphases::start();
    appsetup::beforeApplication();
    registerResources();
    startupphases::mark("set up for the desktop");
    QApplication app(argc, argv);
    startupphases::mark("application");
    appsetup::setUpApplication();
    endsignals::quitOnEndRequests();

    // Asked to end while it starts, the program shows no more windows and
    // goes straight to its end.
    QSplashScreen *logo = endsignals::endRequested() ? nullptr : splash::show();
    app.processEvents();
    startupphases::mark("splash shown");

    int status = 0;
    if (endsignals::endRequested()) {
        splash::giveWayTo(logo, nullptr);
    } else {
        // Built hidden; its constructor shows the menu window. What the menu
        // does not need waits until the menu is painted.
        zorimel::deferStartUpWork();
        zorimel w;
        startupphases::mark("game window built");

        // The splash gives way to the menu, the first window the user works
        // with. Waiting on the game window instead would stall start-up,
        // since it is not shown until "Start".
        splash::giveWayTo(logo, endsignals::endRequested() ? nullptr : w.menuWindow());

        // Ended by the desktop while it started, it ends now.
        status = endsignals::endRequested() ? 0 : app.exec();
    }
    // The window is gone and let go of its reads of the user's files and
    // its animations without waiting for them: they end here, or the
    // program does.
    endsignals::settleAtExit(status);
    return status;
}

} // namespace program
