#include "fonts.h"
#include "openingwindow.h"
#include "pixmapcache.h"
#include "splash.h"
#include "startupphases.h"
#include "zorimel.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    startupphases::start();
    // Nothing here draws with OpenGL: without this the X11 platform would
    // create every window with GLX and load a software OpenGL stack.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // The pictures, animations and sounds live in the core library.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    startupphases::mark("application");
    pixmapcache::keepToReusedPictures();
    fonts::installFontSubstitutes();
    // The forms are laid out for the desktop's dialog font at 8 points.
    QApplication::setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));

    QSplashScreen *logo = splash::show();
    app.processEvents();
    startupphases::mark("splash shown");

    // Built hidden; its constructor shows the menu window. What the menu
    // does not need waits until the menu is painted.
    zorimel::deferStartUpWork();
    zorimel w;
    startupphases::mark("game window built");

    // The splash gives way to the menu, the first window the user works with.
    // Waiting on the game window instead would stall start-up, since it is
    // not shown until "Start".
    splash::giveWayTo(logo, w.menuWindow());

    return app.exec();
}
