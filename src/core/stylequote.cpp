#include "stylequote.h"

namespace stylequote {

namespace {

bool unquotable(const QString &name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\f'))
            return true;
    }
    return false;
}

QString escaped(QString name, QChar quote)
{
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    name.replace(quote, QString(QLatin1Char('\\')) + quote);
    return quote + name + quote;
}

} // namespace

QString quoted(const QString &name)
{
    if (unquotable(name))
        return QString();
    return escaped(name, QLatin1Char('"'));
}

QString url(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("url()");
    const QString string = quoted(path);
    return string.isEmpty() ? QString() : QLatin1String("url(") + string + QLatin1Char(')');
}

QString fontFamily(const QString &family)
{
    if (family.isEmpty() || unquotable(family))
        return QStringLiteral("font-family: ;");
    return QLatin1String("font-family: ") + escaped(family, QLatin1Char('\'')) + QLatin1Char(';');
}

} // namespace stylequote
