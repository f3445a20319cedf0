#include "fonts.h"
#include "openingwindow.h"
#include "zorimel.h"

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QSplashScreen>

int main(int argc, char *argv[])
{
    // The pictures, animations and sounds live in the core library.
    Q_INIT_RESOURCE(resources);
    QApplication app(argc, argv);
    fonts::installFontSubstitutes();
    // The forms are laid out for the desktop's dialog font at 8 points.
    QApplication::setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));

    QPixmap logo(QStringLiteral(":/new/prefix1/brillornQuenth.png"));
    QSplashScreen splash(logo);
    splash.show();
    app.processEvents();

    // Built hidden; its constructor shows the menu window.
    zorimel w;

    // The splash gives way to the menu, the first window the user works with.
    // Waiting on the game window instead would stall start-up, since it is
    // not shown until "Start".
    splash.finish(w.menuWindow());

    return app.exec();
}
