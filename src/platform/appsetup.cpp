#include "appsetup.h"

#include "fonts.h"
#include "pixmapcache.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>

namespace appsetup {

QString styleName()
{
    return QStringLiteral("Windows");
}

void beforeApplication()
{
    // Nothing here draws with OpenGL: without this the X11 platform would
    // create every window with GLX and load a software OpenGL stack.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // The screens report the layout's font DPI to the widgets, whatever the
    // desktop asks for; Qt reads this once, when it meets its first screen.
    qputenv("QT_FONT_DPI", QByteArray::number(layoutDpi));
    // Text measured without a widget (fonts' default metrics, documents)
    // takes the same DPI.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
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
