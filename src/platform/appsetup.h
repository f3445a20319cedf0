#pragma once

// The application's set-up for the desktop it runs on, in one place for the
// program, its tests and the tool that grabs the help window's pictures, so
// that all three see the same window.
//
// The forms are laid out in pixels for a 96 dpi desktop and for the classic
// Windows look:
//  - fonts keep the pixel size the forms were laid out for, whatever font
//    DPI the desktop asks for (Xft.dpi, QT_FONT_DPI, the X server's -dpi):
//    a point is always 96/72 of a logical pixel. Scaling the whole window
//    for a high-DPI screen stays possible (QT_SCALE_FACTOR,
//    QT_SCREEN_SCALE_FACTORS), since that scales fonts and form alike;
//  - the application style is Qt's "Windows" style, which draws every check
//    box, radio button and spin-box arrow of the forms also on the
//    transparent and coloured backgrounds their style sheets give them.
//    Widgets the game window sets to Fusion keep Fusion;
//  - missing Windows fonts are replaced by metric-compatible free ones, and
//    the default font is the forms' dialog font at 8 points;
//  - memory of large pictures decoded and dropped goes back to the system
//    (the C library's allocator maps blocks of 4 MB and more on their own).

#include <QString>

namespace appsetup {

// The font DPI every window is laid out at.
constexpr int layoutDpi = 96;

// The application style the forms were drawn for.
QString styleName();

// Call before the QApplication is built.
void beforeApplication();

// Call once the QApplication exists, before any window is built.
void setUpApplication();

} // namespace appsetup
