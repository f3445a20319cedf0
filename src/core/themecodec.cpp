#include "themecodec.h"

#include "stylequote.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace themes {

namespace {

// The colour names style sheets know (the SVG names and "transparent"),
// sorted for the binary search.
const char *const colourNames[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black",
    "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse",
    "chocolate", "coral", "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan",
    "darkgoldenrod", "darkgray", "darkgreen", "darkgrey", "darkkhaki", "darkmagenta",
    "darkolivegreen", "darkorange", "darkorchid", "darkred", "darksalmon", "darkseagreen",
    "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise", "darkviolet", "deeppink",
    "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick", "floralwhite", "forestgreen",
    "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow",
    "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki", "lavender",
    "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral", "lightcyan",
    "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink", "lightsalmon",
    "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey", "lightsteelblue",
    "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon", "mediumaquamarine",
    "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen", "mediumslateblue",
    "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream",
    "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange",
    "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise", "palevioletred",
    "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple", "red", "rosybrown",
    "royalblue", "saddlebrown", "salmon", "sandybrown", "seagreen", "seashell", "sienna", "silver",
    "skyblue", "slateblue", "slategray", "slategrey", "snow", "springgreen", "steelblue", "tan",
    "teal", "thistle", "tomato", "transparent", "turquoise", "violet", "wheat", "white",
    "whitesmoke", "yellow", "yellowgreen",
};

bool isColourName(const QString &text)
{
    const QByteArray name = text.toLower().toLatin1();
    return std::binary_search(std::begin(colourNames), std::end(colourNames), name.constData(),
                              [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
}

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

bool hasControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

bool matches(const QRegularExpression &re, const QString &text)
{
    return re.match(text).hasMatch();
}

// A fragment that enters a style sheet as it stands may not end the
// declaration block, open a comment or a quoted text that swallows the
// fragments after it, load a file, or set a widget property.
bool isSafeStyle(const QString &text)
{
    if (hasControl(text))
        return false;
    for (const QChar c : text)
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('\\'))
            return false;
    if (text.contains(QLatin1String("url("), Qt::CaseInsensitive)
        || text.contains(QLatin1String("qproperty-"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("/*")))
        return false;
    return text.count(QLatin1Char('\'')) % 2 == 0 && text.count(QLatin1Char('"')) % 2 == 0;
}

bool isStop(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!matches(re, text))
        return false;
    const double value = text.toDouble();
    return value >= 0.0 && value <= 1.0;
}

std::optional<int> numberIn(const QString &text, int last)
{
    static const QRegularExpression re(QStringLiteral("^(?:0|[1-9][0-9]?)$"));
    if (!matches(re, text))
        return std::nullopt;
    const int value = text.toInt();
    return value <= last ? std::optional<int>(value) : std::nullopt;
}

bool isPlainFamily(const QString &family)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*(?: [A-Za-z_][A-Za-z0-9_-]*)*$"));
    return matches(re, family);
}

// A quoted family as the font slots write it (stylequote::fontFamily): the
// text between the quotes, with "\\" and the quote escaped; nothing when it
// is not quoted so.
std::optional<QString> unquotedFamily(const QString &quotedFamily)
{
    if (quotedFamily.size() < 2)
        return std::nullopt;
    const QChar quote = quotedFamily.front();
    if ((quote != QLatin1Char('\'') && quote != QLatin1Char('"')) || quotedFamily.back() != quote)
        return std::nullopt;
    QString family;
    for (int i = 1; i < quotedFamily.size() - 1; ++i) {
        QChar c = quotedFamily.at(i);
        if (c == quote)
            return std::nullopt;
        if (c == QLatin1Char('\\')) {
            if (++i == quotedFamily.size() - 1)
                return std::nullopt;
            c = quotedFamily.at(i);
            if (c != QLatin1Char('\\') && c != quote)
                return std::nullopt;
        }
        family += c;
    }
    return family;
}

// "font-family: <family>;". A plain family (words of letters, digits, "_"
// and "-") stays as it stands, as the program has always written its start
// fonts; any other family comes back quoted as the font slots quote it, so
// that quotes, brackets or semicolons in a name cannot end the declaration.
std::optional<QString> acceptFontFragment(const QString &text)
{
    const QLatin1String head("font-family:");
    if (!text.startsWith(head) || !text.endsWith(QLatin1Char(';')))
        return std::nullopt;
    const QString spec = text.mid(head.size(), text.size() - head.size() - 1).trimmed();
    if (isPlainFamily(spec))
        return text;
    const QString family = unquotedFamily(spec).value_or(spec);
    if (family.trimmed().isEmpty() || hasControl(family))
        return std::nullopt;
    return stylequote::fontFamily(family);
}

QString markerOf(ThemeKind kind)
{
    return kind == ThemeKind::Keyboard ? QStringLiteral("0") : QStringLiteral("1");
}

int lineCountOf(ThemeKind kind)
{
    return kind == ThemeKind::Keyboard ? keyboardLineCount : paintLineCount();
}

// The content as lines: the byte-order mark dropped, UTF-8 (or, where the
// bytes are not UTF-8, Latin-1 as older systems wrote it), any line end.
// The line end after the last line does not start another line.
std::optional<QStringList> textLines(QByteArray content)
{
    if (content.contains('\0'))
        return std::nullopt;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
    if (state.invalidChars > 0)
        text = QString::fromLatin1(content);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

template <class Theme>
ReadResult parse(ThemeKind kind, const QByteArray &content, Theme &theme)
{
    const std::optional<QStringList> lines = textLines(content);
    if (!lines)
        return {Refusal::NotText, 0};
    // As before, a wrong language outweighs a wrong kind.
    if (lines->value(1) != QLatin1String("0"))
        return {Refusal::WrongLanguage, 2};
    if (lines->value(0) != markerOf(kind))
        return {Refusal::WrongKind, 1};
    if (lines->size() < lineCountOf(kind))
        return {Refusal::TooFewLines, int(lines->size())};

    Theme read;
    int badLine = 0;
    forEachLine(read, [&](int line, QString &text, LineKind lineKind) {
        if (badLine)
            return;
        const std::optional<QString> accepted = acceptLine(lineKind, lines->at(line - 1));
        if (accepted)
            text = *accepted;
        else
            badLine = line;
    });
    if (badLine)
        return {Refusal::BadLine, badLine};
    theme = std::move(read);
    return {};
}

template <class Theme>
ReadResult read(ThemeKind kind, const QString &path, Theme &theme)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {Refusal::Unreadable, 0};
    // Only a regular file: opening a pipe or a device could wait forever or
    // never end.
    if (!info.isFile())
        return {Refusal::NotAFile, 0};
    if (info.size() > maxFileSize)
        return {Refusal::TooLarge, 0};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Refusal::Unreadable, 0};
    const QByteArray content = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {Refusal::Unreadable, 0};
    if (content.size() > maxFileSize)
        return {Refusal::TooLarge, 0};
    return parse(kind, content, theme);
}

template <class Theme>
QByteArray text(Theme theme)
{
    QString all;
    forEachLine(theme, [&](int, QString &line, LineKind) {
        all += line;
        all += QLatin1Char('\n');
    });
    return all.toUtf8();
}

} // namespace

bool KeyboardTheme::operator==(const KeyboardTheme &other) const
{
    return themeText(*this) == themeText(other);
}

bool PaintTheme::operator==(const PaintTheme &other) const
{
    return themeText(*this) == themeText(other);
}

QString refusalMessage(ThemeKind kind, const ReadResult &result)
{
    switch (result.refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NotAFile:
        return QStringLiteral("Not opened: not a regular file");
    case Refusal::TooLarge:
        return QStringLiteral("Not opened: larger than 1 MiB");
    case Refusal::Unreadable:
        return QStringLiteral("Not opened: the file cannot be read");
    case Refusal::NotText:
        return QStringLiteral("Not opened: not a text file");
    case Refusal::WrongKind:
        return kind == ThemeKind::Keyboard ? QStringLiteral("This is not a Keyboard theme")
                                           : QStringLiteral("This is not a Paint theme");
    case Refusal::WrongLanguage:
        return QStringLiteral("This is not an English Theme.");
    case Refusal::TooFewLines:
        return QStringLiteral("Not opened: only %1 of %2 lines").arg(result.line).arg(lineCountOf(kind));
    case Refusal::BadLine:
        return QStringLiteral("Not opened: line %1 is damaged").arg(result.line);
    }
    return QString();
}

ReadResult readTheme(const QString &path, KeyboardTheme &theme)
{
    return read(ThemeKind::Keyboard, path, theme);
}

ReadResult readTheme(const QString &path, PaintTheme &theme)
{
    return read(ThemeKind::Paint, path, theme);
}

ReadResult parseTheme(const QByteArray &content, KeyboardTheme &theme)
{
    return parse(ThemeKind::Keyboard, content, theme);
}

ReadResult parseTheme(const QByteArray &content, PaintTheme &theme)
{
    return parse(ThemeKind::Paint, content, theme);
}

// The visitors of the line tables take a struct they may change; a copy
// (whose texts share their data with the original) serves for writing.
QByteArray themeText(const KeyboardTheme &theme)
{
    return text(theme);
}

QByteArray themeText(const PaintTheme &theme)
{
    return text(theme);
}

SaveResult saveTheme(const QString &path, const QByteArray &content)
{
    if (path.isEmpty())
        return {false, QStringLiteral("no file name")};
    QSaveFile file(path);
    // Text mode: "\n" becomes the platform's line end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {false, file.errorString()};
    // The write only fills the file's buffer; the buffer reaches the disk in
    // flush(). The commit renames the new file over the old one even when
    // that flush failed (a full disk), so the flush is checked first and a
    // failed one cancels the save: the old file stays as it was.
    if (file.write(content) != content.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, QString()};
}

QString themeNameOf(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.left(std::max(0, int(name.size()) - 4));
}

std::optional<QString> acceptLine(LineKind kind, const QString &text)
{
    bool ok = false;
    switch (kind) {
    case LineKind::KindMarker:
        ok = text == QLatin1String("0") || text == QLatin1String("1");
        break;
    case LineKind::LanguageMarker:
        ok = text == QLatin1String("0");
        break;
    case LineKind::Colour:
        ok = isStyleColour(text);
        break;
    case LineKind::Stop:
        ok = isStop(text);
        break;
    case LineKind::Style:
        ok = isSafeStyle(text);
        break;
    case LineKind::Width:
        ok = numberIn(text, 99).has_value();
        break;
    case LineKind::GradientType:
        ok = text.isEmpty() || gradientType(text).has_value();
        break;
    case LineKind::StopPosition:
        ok = text.isEmpty() || stopPosition(text).has_value();
        break;
    case LineKind::Flag:
        ok = text == QLatin1String("0") || text == QLatin1String("1");
        break;
    case LineKind::FontFragment:
        return acceptFontFragment(text);
    case LineKind::FontName:
        ok = !hasControl(text);
        break;
    }
    return ok ? std::optional<QString>(text) : std::nullopt;
}

bool isStyleColour(const QString &text)
{
    static const QRegularExpression hex(
        QStringLiteral("^#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8}|[0-9A-Fa-f]{9}|[0-9A-Fa-f]{12})$"));
    // The colour dialogs end their rgba texts in " ) " or " );"; blanks
    // and one semicolon after the bracket are all a colour may carry, so
    // it still cannot end a declaration and start another.
    static const QRegularExpression function(QStringLiteral(
        "^(?:rgba?|hsva?|hsla?)\\(\\s*(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)%?"
        "(?:\\s*,\\s*(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)%?){2,3}\\s*\\) *;? *$"));
    return isColourName(text) || matches(hex, text) || matches(function, text);
}

QString numberText(int value)
{
    return QString::number(value);
}

std::optional<int> gradientType(const QString &text)
{
    return numberIn(text, 5);
}

std::optional<int> stopPosition(const QString &text)
{
    return numberIn(text, 10);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace themes
