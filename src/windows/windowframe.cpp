/*
 * Fixes a secondary window's size to its form and centres it on the primary screen.
 */
#include "windowframe.h"

#include "centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace windowframe {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window stays where it is.
    if (!screen)
        return;
    window->move(centredTopLeft(window->frameGeometry(), screen->availableGeometry()));
}

void settle(QWidget *window, Qt::WindowFlags flags)
{
    if (flags)
        window->setWindowFlags(flags);
    window->setFixedSize(window->width(), window->height());
    centreOnScreen(window);
}

} // namespace windowframe
