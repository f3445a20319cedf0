#include "splash.h"

#include <QPixmap>
#include <QSplashScreen>

namespace splash {

QSplashScreen *show()
{
    // The splash holds the only copy of its picture.
    auto *screen = new QSplashScreen(QPixmap(QStringLiteral(":/new/prefix1/brillornQuenth.png")));
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return screen;
}

void giveWayTo(QSplashScreen *screen, QWidget *menu)
{
    if (!menu) {
        // No event loop may run to delete it once it is closed.
        delete screen;
        return;
    }
    // Closing deletes it.
    screen->finish(menu);
}

} // namespace splash
