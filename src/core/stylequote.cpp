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

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

QString escaped(QString name, QChar quote)
{
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    name.replace(quote, QString(QLatin1Char('\\')) + quote);
    return quote + name + quote;
}

} // namespace

// Before it reads a sheet, the parser turns every "\" with hex digits after
// it into the character they number, even where that "\" is the second of
// an escaped pair: "\\41" would reach the string as "\A", and the name read
// "A". A backslash before a hex digit is therefore written as "\" and the
// six-digit escape of "\", which that pass turns into the second "\" of the
// pair without reading on.
QString quoted(const QString &name)
{
    if (unquotable(name))
        return QString();
    QString text(QLatin1Char('"'));
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('\\'))
            text += i + 1 < name.size() && isHexDigit(name.at(i + 1)) ? QLatin1String("\\\\00005c")
                                                                      : QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            text += QLatin1String("\\\"");
        else
            text += c;
    }
    return text + QLatin1Char('"');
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
