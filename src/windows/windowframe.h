#pragma once

// What the secondary windows (menu, help, self-explore, links, about) share:
// a size fixed to their form and a place in the middle of the screen.

#include <Qt>

class QWidget;

namespace windowframe {

// A title bar with the window's title but no system menu and no minimise,
// maximise or close button: the help, self-explore, links and about windows
// are left through their own "Close Window" button.
constexpr Qt::WindowFlags titleBarOnly = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

// Moves the window so that its frame is centred on the available area of the
// primary screen. Before the first showing the frame is the window itself.
void centreOnScreen(QWidget *window);

// The last step of building a secondary window: the given window flags (none
// keeps the toolkit's frame), the size its form gave it fixed, and a place in
// the middle of the screen.
void settle(QWidget *window, Qt::WindowFlags flags = {});

} // namespace windowframe
