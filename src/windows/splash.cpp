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
    // Closing deletes it.
    screen->finish(menu);
}

} // namespace splash
