/*
 * Builds, once, the grammars that decide which texts a theme file's lines may hold, and lists the
 * style sheets the window joins from several lines together with the grammar each must match. A
 * terminal is a scan function that returns the end of what it takes from a position, or -1. Each
 * Grammar holds alternatives: sequences of fixed texts, terminals and other grammars, or forms
 * composed from sample texts in which marker characters stand for variable parts. The samples come
 * from the gradient engine, colour dialogs, presets, key shapes, key looks and stylequote, the
 * same code that writes these texts. Every grammar lives in one struct built on the first call of
 * grammars(), and the accessors, longestWrittenLine and composedSheets all reach it that way.
 */
#include "themegrammar.h"

#include "charactermodel.h"
#include "colourdialogs.h"
#include "gradientengine.h"
#include "keylooks.h"
#include "keyshape.h"
#include "stylequote.h"
#include "themepresets.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace themegrammar {

namespace {

using stylegrammar::Marker;
using stylegrammar::Sequence;
using stylegrammar::Terminal;
using stylegrammar::fromComposed;

// --- terminals

// The colour names style sheets know (the SVG names and "transparent"),
// sorted for the binary search; the program writes them in lower case.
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
// Bounds both the letter run scanColourName reads and its terminal's limit. It must equal the
// longest entry above, or a longer name would be refused before the search.
constexpr int longestColourName = 20; // "lightgoldenrodyellow"

// The end of the run of characters from `from` that `take` takes.
template <class Take>
int runEnd(const QString &text, int from, Take take)
{
    int end = from;
    // The scan stops at the text's end, so a scan that starts at size() gives an empty run.
    while (end < text.size() && take(text.at(end)))
        ++end;
    return end;
}

bool isDigit(QChar c)
{
    // ASCII digits only; QChar::isDigit would also take digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// 0 to 255, no leading zero: the components of rgb() and rgba().
int scanComponent(const QString &text, int from)
{
    const int end = runEnd(text, from, isDigit);
    const QStringRef digits = text.midRef(from, end - from);
    // A leading zero is refused only for two or more digits: "0" passes and "07" gives -1. The
    // size test before toInt keeps long runs out, and "256" fails the last test.
    if (digits.isEmpty() || digits.size() > 3 || (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        || digits.toInt() > 255)
        return -1;
    return end;
}

int scanHex6(const QString &text, int from)
{
    const int end = runEnd(text, from, [](QChar c) {
        return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
    // The run takes every hex digit, so seven hex digits after "#" give -1 rather than a match of
    // the first six.
    return end - from == 6 ? end : -1;
}

int scanColourName(const QString &text, int from)
{
    const int end = runEnd(text, from, [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); });
    // Lower-case ASCII letters only, so "Red" gives -1 at its first letter. A run longer than the
    // longest name skips the search.
    if (end == from || end - from > longestColourName)
        return -1;
    const QByteArray name = text.midRef(from, end - from).toLatin1();
    // The table must stay in strcmp order for this search. The whole run must be a name, so "redx"
    // gives -1.
    const bool known = std::binary_search(std::begin(colourNames), std::end(colourNames), name.constData(),
                                          [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    return known ? end : -1;
}

constexpr int longestStop = 11; // "0." and nine digits

int scanStop(const QString &text, int from)
{
    // Takes "0", "1", or an optional 0 or 1 before a point and one to nine digits: ".5", "0.25",
    // "1.0".
    static const QRegularExpression form(QStringLiteral("^(?:0|1|[01]?\\.[0-9]{1,9})$"));
    const int end = runEnd(text, from, [](QChar c) { return isDigit(c) || c == QLatin1Char('.'); });
    const QString stop = text.mid(from, end - from);
    // "1.25" matches the form, but 1.25 > 1.0 gives -1. "0.123456789" is eleven characters and
    // passes.
    if (end == from || end - from > longestStop || !form.match(stop).hasMatch() || stop.toDouble() > 1.0)
        return -1;
    return end;
}

int scanWidth(const QString &text, int from)
{
    const int end = runEnd(text, from, isDigit);
    // One to four digits, no leading zero: "0" and "9999" pass, while "05" and "10000" give -1.
    if (end == from || end - from > 4 || (end - from > 1 && text.at(from) == QLatin1Char('0')))
        return -1;
    return end;
}

// A family text (stylequote.h) of one to longestFamily characters.
int scanFamilyText(const QString &text, int from)
{
    int length = 0;
    const int end = stylequote::familyTextEnd(text, from, &length);
    // `length` is the family's length, not the text's: an escaped ":" costs eight text characters
    // but one family character. The bound therefore falls on the family.
    return end > from && length <= longestFamily ? end : -1;
}

// A family as older files have it bare: the characters families were always
// written with, no blank first or last.
bool isBareFamilyCharacter(QChar c)
{
    // Letters, numbers and marks of any script, not only ASCII. ";" is not among them, so in
    // bareFont the run stops before the closing semicolon.
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char(' ')
        || QLatin1String("-_.&+,()[]").contains(c);
}

int scanBareFamily(const QString &text, int from)
{
    const int end = runEnd(text, from, isBareFamilyCharacter);
    // " Arial" and "Arial " give -1; the run is not trimmed.
    if (end == from || end - from > longestBareFamily || text.at(from) == QLatin1Char(' ')
        || text.at(end - 1) == QLatin1Char(' '))
        return -1;
    return end;
}

// Each terminal pairs its scan with the most characters that scan can take. The family text allows
// escapedUnitLength characters for each family unit, since every unit may be escaped.
const Terminal componentTerminal{scanComponent, 3};
const Terminal hex6Terminal{scanHex6, 6};
const Terminal colourNameTerminal{scanColourName, longestColourName};
const Terminal stopTerminal{scanStop, longestStop};
const Terminal widthTerminal{scanWidth, 4};
const Terminal familyTerminal{scanFamilyText, longestFamily * stylequote::escapedUnitLength};
const Terminal bareFamilyTerminal{scanBareFamily, longestBareFamily};

// --- the grammars, built once

// Markers for the variables of a composed text.
const QChar colourMarker(0xE000);
const QChar stopMarker(0xE001);
const QChar widthMarker(0xE002);
const QChar familyMarker(0xE003);

Sequence one(const QString &fixed)
{
    return {stylegrammar::text(fixed)};
}

// A text whose digits "0" are each a colour component.
Sequence withComponents(const QString &sample)
{
    return fromComposed(sample, {{QLatin1Char('0'), stylegrammar::terminal(componentTerminal)}});
}

struct Grammars
{
    Grammar colourCore, colour, stop, textColourValue, textColour, background, border;
    Grammar quotedFont, bareFont, family;
    // What composed sheets are made of, beyond the lines.
    Grammar shape, font, fieldPrefix, face, cell, golden, wallpaper, caption, field;

    Grammars()
    {
        using stylegrammar::grammar;
        using stylegrammar::terminal;
        using stylegrammar::text;

        // Colours: names, #rrggbb (QColor::name()), the completed keys' start
        // "rgb(115, 115, 115)" and the colour dialogs' rgba text.
        colourCore.add({terminal(colourNameTerminal)});
        colourCore.add({text(QStringLiteral("#")), terminal(hex6Terminal)});
        colourCore.add(withComponents(QStringLiteral("rgb(0, 0, 0)")));
        colourCore.add(withComponents(gradient::rgbaText(0, 0, 0, 0)));
        colour.add({grammar(colourCore)});
        // A colour line is a core colour, or one blank followed by a name (" red"); a blank before
        // any other form gives no match.
        colour.add({text(QStringLiteral(" ")), terminal(colourNameTerminal)});
        stop.add({terminal(stopTerminal)});

        // fromComposed replaces each marker in a sample with its part: the colour marker with any
        // colour line, the stop marker with a stop, the width marker with a width of one to four
        // digits.
        const std::vector<Marker> fragmentMarkers = {
            {colourMarker, grammar(colour)}, {stopMarker, grammar(stop)}, {widthMarker, terminal(widthTerminal)}};
        const QString c(colourMarker);
        // One marker serves all four colours, so every colour slot of a fragment takes any colour.
        const gradient::Colours markedColours{c, c, c, c};

        // Text colours: the prefixes, rgba tails and suffixes of the colour
        // dialogs' text forms, around any colour (the presets and the paint
        // area write names and #rrggbb between the same prefix and suffix).
        QStringList prefixes, tails, suffixes;
        for (const colourdialogs::TextForm &form :
             {colourdialogs::keyCharacterForm, colourdialogs::plainForm, colourdialogs::spacedForm}) {
            prefixes << QLatin1String(form.prefix);
            tails << QLatin1String(form.tail);
            suffixes << QLatin1String(form.suffix);
        }
        // Forms that share a prefix, tail or suffix would otherwise add the same alternative more
        // than once.
        for (QStringList *parts : {&prefixes, &tails, &suffixes})
            parts->removeDuplicates();
        textColourValue.add({grammar(colour)});
        // Besides a plain colour, the value may be an rgba text ending in any of the dialogs'
        // tails.
        for (const QString &tail : qAsConst(tails))
            textColourValue.add(withComponents(gradient::rgbaText(0, 0, 0, 0, tail.toLatin1().constData())));
        // Every prefix is paired with every suffix, not only the pair one form writes, so one
        // form's prefix with another form's suffix also matches.
        for (const QString &prefix : qAsConst(prefixes))
            for (const QString &suffix : qAsConst(suffixes))
                textColour.add({text(prefix), grammar(textColourValue), text(suffix)});

        // Backgrounds and borders: every type of the gradient engine in each
        // form, the border that draws none, the colour themes' borders.
        for (int type = 0; type < gradient::typeCount; ++type) {
            // Adds one alternative per gradient type and form, built from the engine's own
            // fragment with markers where its colours, stop and width go.
            background.add(fromComposed(gradient::fragment(gradient::Form::Background, type, markedColours,
                                                           QString(stopMarker), QString(widthMarker)),
                                        fragmentMarkers));
            border.add(fromComposed(gradient::fragment(gradient::Form::Border, type, markedColours,
                                                       QString(stopMarker), QString(widthMarker)),
                                    fragmentMarkers));
        }
        // The empty sequence lets a border line be empty.
        border.add(Sequence{});
        border.add(one(gradient::noBorder()));
        // A colour theme's template takes the width as %1 and two colours as %2 and %3. Themes
        // without a template add nothing.
        for (const themepresets::ColourTheme &theme : themepresets::colourThemes)
            if (theme.borderTemplate)
                border.add(fromComposed(QString::fromLatin1(theme.borderTemplate).arg(QString(widthMarker), c, c),
                                        fragmentMarkers));
        // The presets' fixed looks, and the game-play boxes' start border
        // (the one they get back from a colour theme).
        const themepresets::AreaLook themepresets::Preset::*const looks[] = {
            &themepresets::Preset::keys,    &themepresets::Preset::wallpaper, &themepresets::Preset::gamePlay,
            &themepresets::Preset::pressed, &themepresets::Preset::finished,  &themepresets::Preset::mouseover,
            &themepresets::Preset::highlight};
        for (const themepresets::Preset &preset : themepresets::presets) {
            for (const auto look : looks) {
                // Only looks given as a fixed literal add an alternative here.
                if (const char *literal = (preset.*look).background.literal)
                    background.add(one(QLatin1String(literal)));
                if (const char *literal = (preset.*look).border.literal)
                    border.add(one(QLatin1String(literal)));
            }
        }
        border.add(one(QStringLiteral("border: 1px solid #6e6e6e;")));

        // Fonts: the font slots' quoted family text; older files wrote the
        // family bare, which the reader quotes (themecodec.cpp).
        family.add({terminal(familyTerminal)});
        // Built by fontFragment with a marker as its text, so the quotes and punctuation are
        // exactly those fontFragment writes.
        quotedFont.add(fromComposed(stylequote::fontFragment(QString(familyMarker)),
                                    {{familyMarker, terminal(familyTerminal)}}));
        // acceptFontFragment cuts the family out using the lengths of these two fixed texts, so
        // they must stay in step with it.
        bareFont.add(
            {text(QStringLiteral("font-family: ")), terminal(bareFamilyTerminal), text(QStringLiteral(";"))});
        font.add(quotedFont).add(bareFont);

        // The openings of the looks the window composes.
        for (const keyshape::Shape *s : {&keyshape::normal, &keyshape::circle}) {
            // Null fragments are skipped, so a shape that lacks a part adds nothing.
            for (const char *fragment : {s->fragments.key, s->fragments.cell, s->fragments.demoLetter,
                                         s->fragments.dem, s->fragments.gamePlay, s->gamePlayPrefix})
                if (fragment)
                    shape.add(one(QLatin1String(fragment)));
        }
        for (const QString &prefix :
             {keylooks::uprightPrefix(), keylooks::uprightSpacedPrefix(), keylooks::italicPrefix()})
            fieldPrefix.add(one(prefix));

        // Each composite is the order in which the window joins its parts: a shape opening, then
        // the background, then the border. composedSheets joins its texts in the same order.
        face.add({grammar(shape), grammar(background), grammar(border)});
        cell.add({grammar(shape), grammar(background)});
        golden.add({grammar(shape), grammar(background), grammar(textColour)});
        wallpaper.add({grammar(background), grammar(border)});
        caption.add({grammar(textColour), grammar(font)});
        // The field ends with what fieldStyle writes when prefix, font and colour are all empty,
        // taken here as the fixed text after those three parts.
        field.add({grammar(fieldPrefix), grammar(font), grammar(textColour),
                   text(keylooks::fieldStyle(QString(), QString(), QString()))});
    }
};

const Grammars &grammars()
{
    // A function-local static: built once, on the first call, and its initialisation is
    // thread-safe under C++11.
    static const Grammars all;
    return all;
}

} // namespace

const Grammar &colour() { return grammars().colour; }
const Grammar &stop() { return grammars().stop; }
const Grammar &textColour() { return grammars().textColour; }
const Grammar &background() { return grammars().background; }
const Grammar &border() { return grammars().border; }
const Grammar &quotedFont() { return grammars().quotedFont; }
const Grammar &bareFont() { return grammars().bareFont; }
const Grammar &family() { return grammars().family; }

bool isPlainWords(const QString &family)
{
    // Words of ASCII letters, digits, "_" and "-", none starting with a digit or "-", separated by
    // single blanks. "DejaVu Sans" passes; "Noto  Sans", " Arial" and "9x" do not.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*(?: [A-Za-z_][A-Za-z0-9_-]*)*$"));
    return re.match(family).hasMatch();
}

int longestWrittenLine()
{
    // Computed once from the eight line grammars; the lambda builds the grammars through the
    // accessors if they do not exist yet.
    static const int longest = [] {
        int n = 0;
        for (const Grammar *g : {&colour(), &stop(), &textColour(), &background(), &border(), &quotedFont(),
                                 &bareFont(), &family()})
            n = std::max(n, g->longest());
        return n;
    }();
    return longest;
}

int maxLineLength()
{
    // Twice the longest text any line grammar can take. acceptLine refuses a longer line before
    // any grammar runs.
    return 2 * longestWrittenLine();
}

// --- the sheets the window composes (zorimel_themes.cpp: loadKeyboard,
// loadPaint1; the game fields: keylooks::fieldStyle)

std::vector<ComposedSheet> composedSheets(const themes::KeyboardTheme &t)
{
    // Each entry holds the text one widget's sheet is joined from, the file line reported when
    // that text loses its form, and the composite it must match.
    const Grammars &g = grammars();
    const QString keyShape = QLatin1String(keyshape::normal.fragments.key);
    const QString cellShape = QLatin1String(keyshape::normal.fragments.cell);
    const QString boxShape = QLatin1String(keyshape::normal.fragments.gamePlay);
    const QString upright = keylooks::uprightPrefix();
    const auto field = [&](const QString &font, const QString &colour) {
        return keylooks::fieldStyle(upright, font, colour);
    };
    // The highlight look is checked twice: as a face with its border, and as golden with the upper
    // text colour. The finished colour is checked with both fonts at one line.
    return {
        {keyShape + t.keyBgStyle + t.keyBorderStyle, 42, &g.face},
        {cellShape + t.keyBgStyle, 42, &g.cell},
        {keyShape + t.keypressBgStyle + t.keypressBorderStyle, 43, &g.face},
        {cellShape + t.keypressBgStyle, 43, &g.cell},
        {keyShape + t.mouseoverBgStyle + t.mouseoverBorderStyle, 44, &g.face},
        {keyShape + t.highlightBgStyle + t.highlightBorderStyle, 45, &g.face},
        {keyShape + t.highlightBgStyle + t.highlightUpperColor, 45, &g.golden},
        {cellShape + t.finishedBgStyle, 46, &g.cell},
        {t.upperColor + t.upperFont, 51, &g.caption},
        {t.lowerColor + t.lowerFont, 52, &g.caption},
        {t.keypressUpperColor + t.upperFont, 54, &g.caption},
        {t.keypressLowerColor + t.lowerFont, 55, &g.caption},
        {t.mouseoverUpperColor + t.upperFont, 56, &g.caption},
        {t.mouseoverLowerColor + t.lowerFont, 57, &g.caption},
        {t.finishedColor + t.lowerFont, 58, &g.caption},
        {t.finishedColor + t.upperFont, 58, &g.caption},
        {t.highlightLowerColor + t.lowerFont, 59, &g.caption},
        {t.highlightUpperColor + t.upperFont, 60, &g.caption},
        {t.wallpaperBgStyle + t.wallpaperBorderStyle, 65, &g.wallpaper},
        {field(t.lowerFont, t.matchTextColor), 119, &g.field},
        {field(t.upperFont, t.matchTextColor), 119, &g.field},
        {boxShape + t.gamePlayBgStyle + t.gamePlayBorderStyle, 120, &g.face},
        {field(t.lowerFont, t.userTextColor), 122, &g.field},
        {field(t.upperFont, t.userTextColor), 123, &g.field},
    };
}

std::vector<ComposedSheet> composedSheets(const themes::PaintTheme &t)
{
    const Grammars &g = grammars();
    const QString keyShape = QLatin1String(keyshape::normal.fragments.key);
    const QString cellShape = QLatin1String(keyshape::normal.fragments.cell);
    constexpr int firstCharacterLine = 3;
    constexpr int firstSpecialLine = firstCharacterLine + themes::paintCharacterCount;
    constexpr int firstBackgroundLine = firstSpecialLine + themes::paintSpecialKeyCount;
    std::vector<ComposedSheet> sheets;
    for (int k = 0; k < themes::paintKeyCount; ++k)
        sheets.push_back({keyShape + t.keyPaintBackground[k] + t.keyPaintBorder[k], firstBackgroundLine + k, &g.face});
    for (int i = 0; i < themes::paintCharacterCount; ++i) {
        const bool shifted = charmodel::isShifted(i);
        // keyNumber counts keys from 1, hence the -1 to get the array index.
        const int key = charmodel::keyNumber(i) - 1;
        sheets.push_back({t.charPaintColor[i] + (shifted ? t.upperFont : t.lowerFont), firstCharacterLine + i,
                          &g.caption});
        // A key that holds several characters gets its cell sheet once per character, each
        // reported at that key's background line.
        sheets.push_back({cellShape + t.keyPaintBackground[key], firstBackgroundLine + key, &g.cell});
    }
    for (int i = 0; i < themes::paintSpecialKeyCount; ++i)
        sheets.push_back({t.specialKeyPaintColor[i] + t.lowerFont, firstSpecialLine + i, &g.caption});
    sheets.push_back({t.upperColor + t.upperFont, 223, &g.caption});
    sheets.push_back({t.lowerColor + t.lowerFont, 225, &g.caption});
    sheets.push_back({t.underScoreLeftPaintColor + t.lowerFont, 227, &g.caption});
    sheets.push_back({t.underScoreRightPaintColor + t.lowerFont, 228, &g.caption});
    return sheets;
}

} // namespace themegrammar
