#include "gradientrule.h"

QString gradientRule(const QString &gradColor, const QString &stop, const QString &mainColor)
{
    return QLatin1String("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 ")
        + gradColor + QLatin1String(", stop: ") + stop + QLatin1String("  ") + mainColor
        + QLatin1String(");");
}
