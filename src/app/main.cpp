#include "zorimel.h"

#include <QApplication>
#include <QPixmap>
#include <QSplashScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QPixmap logo(QStringLiteral(":/new/prefix1/brillornQuenth.png"));
    QSplashScreen splash(logo);
    splash.show();
    app.processEvents();

    zorimel w;
    splash.finish(&w);

    return app.exec();
}
