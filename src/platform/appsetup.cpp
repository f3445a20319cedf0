#include "appsetup.h"

#include "fonts.h"
#include "pixmapcache.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace appsetup {

QString styleName()
{
    return QStringLiteral("Windows");
}

void beforeApplication()
{
#ifdef __GLIBC__
    // A picture decoded whole goes back to the system once read: by
    // default the allocator raises the size from which it maps memory of
    // its own to that of any block freed, up to 32 MB, and a reading
    // thread's heap then keeps a 4K picture's pages for a next one that
    // may never come. Blocks of 4 MB and more are mapped and unmapped.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
    // Nothing here draws with OpenGL: without this the X11 platform would
    // create every window with GLX and load a software OpenGL stack.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // The screens report the layout's font DPI to the widgets, whatever the
    // desktop asks for; Qt reads this once, when it meets its first screen.
    qputenv("QT_FONT_DPI", QByteArray::number(layoutDpi));
    // Text measured without a widget (fonts' default metrics, documents)
    // takes the same DPI.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // Before it repaints a widget, Qt takes away the parts covered by the
    // opaque widgets above it, walking every widget above it to find them.
    // Of the game window's two thousand widgets only the insides of a few
    // panels' scroll areas are opaque (backgrounds drawn by style sheets
    // never count), so the walk nearly always finds nothing, and it costs a
    // keystroke several percent. Painted without it, what is covered is
    // painted over again: the same picture.
    if (qEnvironmentVariableIsEmpty("QT_NO_SUBTRACTOPAQUESIBLINGS"))
        qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
}

void setUpApplication()
{
    pixmapcache::keepToReusedPictures();
    fonts::installFontSubstitutes();
    // The forms are laid out for the desktop's dialog font at 8 points.
    QApplication::setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 8));
    QApplication::setStyle(styleName());
}

} // namespace appsetup
