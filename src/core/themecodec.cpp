#include "themecodec.h"

#include "stylequote.h"
#include "themegrammar.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>

namespace themes {

namespace {

bool matches(const QRegularExpression &re, const QString &text)
{
    return re.match(text).hasMatch();
}

std::optional<int> numberIn(const QString &text, int last)
{
    static const QRegularExpression re(QStringLiteral("^(?:0|[1-9][0-9]?)$"));
    if (!matches(re, text))
        return std::nullopt;
    const int value = text.toInt();
    return value <= last ? std::optional<int>(value) : std::nullopt;
}

// "font-family: <family>;". The font slots write the family quoted; older
// files have it bare, as the font box listed it. A bare family of plain
// words stays as it stands, as the program has always written its start
// fonts; any other comes back quoted as the font slots quote it.
std::optional<QString> acceptFontFragment(const QString &text)
{
    if (themegrammar::quotedFont().matches(text))
        return text;
    if (!themegrammar::bareFont().matches(text))
        return std::nullopt;
    const QLatin1String head("font-family: ");
    const QString family = text.mid(head.size(), text.size() - head.size() - 1);
    return themegrammar::isPlainWords(family) ? text : stylequote::fontFamily(family);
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
    // What the window joins from several lines must keep a known form too.
    if (const int joinLine = firstDamagedJoin(themegrammar::composedSheets(read)))
        return {Refusal::BadLine, joinLine};
    theme = std::move(read);
    return {};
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
    // No line the program writes comes near the limit; a longer one is
    // damaged, and never reaches the style-sheet parser.
    if (text.size() > themegrammar::maxLineLength())
        return std::nullopt;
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
        ok = themegrammar::stop().matches(text);
        break;
    case LineKind::TextColour:
        ok = themegrammar::textColour().matches(text);
        break;
    case LineKind::Background:
        ok = themegrammar::background().matches(text);
        break;
    case LineKind::Border:
        ok = themegrammar::border().matches(text);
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
        ok = text.isEmpty() || themegrammar::family().matches(text);
        break;
    }
    return ok ? std::optional<QString>(text) : std::nullopt;
}

int firstDamagedJoin(const std::vector<themegrammar::ComposedSheet> &sheets)
{
    int line = 0;
    for (const themegrammar::ComposedSheet &composed : sheets)
        if (!composed.form->matches(composed.sheet))
            line = line ? std::min(line, composed.firstLine) : composed.firstLine;
    return line;
}

bool isStyleColour(const QString &text)
{
    return themegrammar::colour().matches(text);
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
