#include "stylequote.h"

#include <utility>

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

// --- family texts

// Whether a character stands as it is in a family text.
bool standsAsItIs(uint c)
{
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QLatin1String(" -_.&+,()[]").contains(QChar(c));
    }
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

// The character at `at` and the number of UTF-16 units it takes; a
// surrogate alone is its own unit.
std::pair<uint, int> characterAt(const QString &text, int at)
{
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(first, text.at(at + 1)), 2};
    return {first.unicode(), 1};
}

const QLatin1String escapeOpening("\\\\00");

QString escaped(QChar unit)
{
    return QStringLiteral("\\\\%1").arg(unit.unicode(), 6, 16, QLatin1Char('0'));
}

// The unit an escape at `at` stands for; -1 where there is none. The digits
// are lower case, as escaped() writes them.
int escapedUnitAt(const QString &text, int at)
{
    if (at + escapedUnitLength > text.size() || text.at(at) != QLatin1Char('\\')
        || !text.midRef(at).startsWith(escapeOpening))
        return -1;
    int unit = 0;
    for (int i = at + escapeOpening.size(); i < at + escapedUnitLength; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= '0' && c <= '9')
            unit = unit * 16 + (c - '0');
        else if (c >= 'a' && c <= 'f')
            unit = unit * 16 + (c - 'a' + 10);
        else
            return -1;
    }
    return unit;
}

// Reads the family text in `text` from `from`: calls `take` with each
// character it stands for, and gives the end of the text.
template <class Take>
int readFamilyText(const QString &text, int from, Take take)
{
    int at = from;
    while (at < text.size()) {
        uint c = 0;
        int next = at;
        if (const int unit = escapedUnitAt(text, at); unit >= 0) {
            c = uint(unit);
            next += escapedUnitLength;
            const int low = QChar::isHighSurrogate(c) ? escapedUnitAt(text, next) : -1;
            if (low >= 0 && QChar::isLowSurrogate(uint(low))) {
                c = QChar::surrogateToUcs4(char16_t(c), char16_t(low));
                next += escapedUnitLength;
            }
            if (c == 0 || QChar::isSurrogate(c) || standsAsItIs(c))
                break;
        } else {
            const auto [character, units] = characterAt(text, at);
            if (!standsAsItIs(character))
                break;
            c = character;
            next += units;
        }
        take(c);
        at = next;
    }
    return at;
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

QString familyText(const QString &family)
{
    QString text;
    for (int at = 0; at < family.size();) {
        const auto [c, units] = characterAt(family, at);
        if (c == 0 || QChar::isSurrogate(c))
            return QString();
        if (standsAsItIs(c)) {
            text += family.midRef(at, units);
        } else {
            for (int u = at; u < at + units; ++u)
                text += escaped(family.at(u));
        }
        at += units;
    }
    return text;
}

int familyTextEnd(const QString &text, int from, int *length)
{
    int units = 0;
    const int end = readFamilyText(text, from, [&](uint c) { units += QChar::requiresSurrogates(c) ? 2 : 1; });
    if (length)
        *length = units;
    return end;
}

QString familyOf(const QString &text)
{
    QString family;
    const int end = readFamilyText(text, 0, [&](uint c) {
        if (QChar::requiresSurrogates(c)) {
            family += QChar(QChar::highSurrogate(c));
            family += QChar(QChar::lowSurrogate(c));
        } else {
            family += QChar(c);
        }
    });
    return end == text.size() ? family : QString();
}

QString fontFragment(const QString &familyText)
{
    return QLatin1String("font-family: '") + familyText + QLatin1String("';");
}

QString fontFamily(const QString &family)
{
    const QString text = familyText(family);
    return text.isEmpty() ? QStringLiteral("font-family: ;") : fontFragment(text);
}

} // namespace stylequote
