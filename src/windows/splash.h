#pragma once
// The splash shown while the program starts: the logo, until the menu is on
// screen. It goes (window and picture) as soon as the menu shows.
class QSplashScreen;
class QWidget;

namespace splash {

// Shows the splash.
QSplashScreen *show();

// Closes the splash once `menu` is on screen and frees it with its picture;
// with no menu (the program ends before it shows), at once. No splash: does
// nothing.
void giveWayTo(QSplashScreen *splash, QWidget *menu);

} // namespace splash
