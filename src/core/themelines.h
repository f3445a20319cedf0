#pragma once
// The two theme files, line by line.
//
// A theme file is positional: line n holds the text of one setting, always
// the same one, and nothing in the file names it. The keyboard theme has 126
// lines, the paint theme 232. Each kind has a plain settings struct with one
// text per setting (named as the game window names the member it comes from)
// and a table from line number to that text and to what the line may hold.
// Numbers and flags travel as texts ("1" to "5", "0"/"1"); the game window
// turns them into ints and flags (themecodec.h).

#include <QString>

#include <array>

namespace themes {

// What one line may hold; every line is checked against its kind before a
// theme is applied (the style kinds' grammars are in themegrammar.h).
enum class LineKind {
    KindMarker,     // line 1: "0" keyboard theme, "1" paint theme
    LanguageMarker, // line 2: "0" English
    Colour,         // a style-sheet colour: name, #hex, rgb()/rgba()/hsv()/hsl()
    Stop,           // a gradient stop between 0 and 1 (".5", "0", "1", "0.35")
    TextColour,     // a text colour fragment ("color: white;", " color: blue; ")
    Background,     // a background fragment of the gradient engine or a preset
    Border,         // a border fragment of the gradient engine or a preset; may be empty
    Width,          // a border width in pixels, "0" to "99"
    GradientType,   // "0" (solid) to "5"; empty leaves the type as it is
    StopPosition,   // "0" to "10"; empty leaves the position as it is
    Flag,           // "0" or "1"
    FontFragment,   // "font-family: <family>;"
    FontName,       // a font family name as a font box lists it
};

// ---------------------------------------------------------------------------
// Keyboard theme: the looks of the keyboard areas, text colours and fonts.

struct KeyboardTheme
{
    QString keyboardFileMarker, languageMarker;
    // Background colours: gradient colour, then main colour, per area.
    QString keyBgGradColor, keyBgColor, keypressBgGradColor, keypressBgColor;
    QString mouseoverBgGradColor, mouseoverBgColor, highlightBgGradColor, highlightBgColor;
    QString finishedBgGradColor, finishedBgColor, lineHighRowGradColor, lineHighRowColor;
    QString wallpaperBgGradColor, wallpaperBgColor, paintBgGradColor, paintBgColor;
    QString gamePlayBgGradColor, gamePlayBgColor;
    // Border colours: main colours of six areas, then their gradient colours.
    QString keyBorderColor, keypressBorderColor, mouseoverBorderColor, highlightBorderColor;
    QString paintBorderColor, gamePlayBorderColor;
    QString keyBorderGradColor, keypressBorderGradColor, mouseoverBorderGradColor;
    QString highlightBorderGradColor, paintBorderGradColor, gamePlayBorderGradColor;
    // Gradient stops.
    QString keyStop, keypressStop, mouseoverStop, highlightStop, finishedStop;
    QString lineHighStop, wallpaperStop, paintStop, gamePlayStop;
    // Background styles.
    QString keyBgStyle, keypressBgStyle, mouseoverBgStyle, highlightBgStyle, finishedBgStyle;
    // Border widths.
    QString keyBorderWidth, keypressBorderWidth, mouseoverBorderWidth, paintBorderWidth;
    // Text colours (upperColor stands on two lines).
    QString upperColor, lowerColor, keypressUpperColor, keypressLowerColor;
    QString mouseoverUpperColor, mouseoverLowerColor, finishedColor;
    QString highlightLowerColor, highlightUpperColor;
    // Border styles and the wallpaper's styles.
    QString keyBorderStyle, keypressBorderStyle, mouseoverBorderStyle, highlightBorderStyle;
    QString wallpaperBorderStyle, wallpaperBgStyle;
    // Gradient types and stop positions of the four key areas.
    QString keyBorderGradType, keypressBorderGradType, mouseoverBorderGradType, highlightBorderGradType;
    QString keyBgGradType, keypressBgGradType, mouseoverBgGradType, highlightBgGradType;
    QString keyBgStopPos, keypressBgStopPos, mouseoverBgStopPos, highlightBgStopPos;
    QString keyBorderStopPos, keypressBorderStopPos, mouseoverBorderStopPos, highlightBorderStopPos;
    // Colour names ("#rrggbb" once picked), the form the radial gradients use.
    QString keyBgColorName, keyBgGradColorName, keyBorderColorName, keyBorderGradColorName;
    QString keypressBgColorName, keypressBgGradColorName, keypressBorderColorName, keypressBorderGradColorName;
    QString mouseoverBgColorName, mouseoverBgGradColorName, mouseoverBorderColorName, mouseoverBorderGradColorName;
    QString highlightBgColorName, highlightBgGradColorName, highlightBorderColorName, highlightBorderGradColorName;
    QString finishedBgColorName, finishedBgGradColorName, wallpaperBorderColorName, wallpaperBorderGradColorName;
    QString lineHighRowColorName, lineHighRowGradColorName, lineHighColumnColorName, lineHighColumnGradColorName;
    QString wallpaperBgColorName, wallpaperBgGradColorName, spareColorName1, spareColorName2;
    QString paintBgColorName, paintBgGradColorName, paintBorderColorName, paintBorderGradColorName;
    QString gamePlayBgColorName, gamePlayBgGradColorName, gamePlayBorderColorName, gamePlayBorderGradColorName;
    // Game-play boxes.
    QString matchTextColor, gamePlayBorderStyle, gamePlayBgStyle;
    // Fonts and the typed character's colour.
    QString lowerFont, upperFont, lowerFontName, upperFontName;
    QString userTextColor;

    bool operator==(const KeyboardTheme &other) const;
    bool operator!=(const KeyboardTheme &other) const { return !(*this == other); }
};

struct KeyboardLine
{
    QString KeyboardTheme::*text;
    LineKind kind;
};

// Line n of a keyboard theme is keyboardLines[n - 1].
constexpr KeyboardLine keyboardLines[] = {
    {&KeyboardTheme::keyboardFileMarker, LineKind::KindMarker},
    {&KeyboardTheme::languageMarker, LineKind::LanguageMarker},
    // 3-20
    {&KeyboardTheme::keyBgGradColor, LineKind::Colour},
    {&KeyboardTheme::keyBgColor, LineKind::Colour},
    {&KeyboardTheme::keypressBgGradColor, LineKind::Colour},
    {&KeyboardTheme::keypressBgColor, LineKind::Colour},
    {&KeyboardTheme::mouseoverBgGradColor, LineKind::Colour},
    {&KeyboardTheme::mouseoverBgColor, LineKind::Colour},
    {&KeyboardTheme::highlightBgGradColor, LineKind::Colour},
    {&KeyboardTheme::highlightBgColor, LineKind::Colour},
    {&KeyboardTheme::finishedBgGradColor, LineKind::Colour},
    {&KeyboardTheme::finishedBgColor, LineKind::Colour},
    {&KeyboardTheme::lineHighRowGradColor, LineKind::Colour},
    {&KeyboardTheme::lineHighRowColor, LineKind::Colour},
    {&KeyboardTheme::wallpaperBgGradColor, LineKind::Colour},
    {&KeyboardTheme::wallpaperBgColor, LineKind::Colour},
    {&KeyboardTheme::paintBgGradColor, LineKind::Colour},
    {&KeyboardTheme::paintBgColor, LineKind::Colour},
    {&KeyboardTheme::gamePlayBgGradColor, LineKind::Colour},
    {&KeyboardTheme::gamePlayBgColor, LineKind::Colour},
    // 21-32
    {&KeyboardTheme::keyBorderColor, LineKind::Colour},
    {&KeyboardTheme::keypressBorderColor, LineKind::Colour},
    {&KeyboardTheme::mouseoverBorderColor, LineKind::Colour},
    {&KeyboardTheme::highlightBorderColor, LineKind::Colour},
    {&KeyboardTheme::paintBorderColor, LineKind::Colour},
    {&KeyboardTheme::gamePlayBorderColor, LineKind::Colour},
    {&KeyboardTheme::keyBorderGradColor, LineKind::Colour},
    {&KeyboardTheme::keypressBorderGradColor, LineKind::Colour},
    {&KeyboardTheme::mouseoverBorderGradColor, LineKind::Colour},
    {&KeyboardTheme::highlightBorderGradColor, LineKind::Colour},
    {&KeyboardTheme::paintBorderGradColor, LineKind::Colour},
    {&KeyboardTheme::gamePlayBorderGradColor, LineKind::Colour},
    // 33-41
    {&KeyboardTheme::keyStop, LineKind::Stop},
    {&KeyboardTheme::keypressStop, LineKind::Stop},
    {&KeyboardTheme::mouseoverStop, LineKind::Stop},
    {&KeyboardTheme::highlightStop, LineKind::Stop},
    {&KeyboardTheme::finishedStop, LineKind::Stop},
    {&KeyboardTheme::lineHighStop, LineKind::Stop},
    {&KeyboardTheme::wallpaperStop, LineKind::Stop},
    {&KeyboardTheme::paintStop, LineKind::Stop},
    {&KeyboardTheme::gamePlayStop, LineKind::Stop},
    // 42-46
    {&KeyboardTheme::keyBgStyle, LineKind::Background},
    {&KeyboardTheme::keypressBgStyle, LineKind::Background},
    {&KeyboardTheme::mouseoverBgStyle, LineKind::Background},
    {&KeyboardTheme::highlightBgStyle, LineKind::Background},
    {&KeyboardTheme::finishedBgStyle, LineKind::Background},
    // 47-50
    {&KeyboardTheme::keyBorderWidth, LineKind::Width},
    {&KeyboardTheme::keypressBorderWidth, LineKind::Width},
    {&KeyboardTheme::mouseoverBorderWidth, LineKind::Width},
    {&KeyboardTheme::paintBorderWidth, LineKind::Width},
    // 51-60
    {&KeyboardTheme::upperColor, LineKind::TextColour},
    {&KeyboardTheme::lowerColor, LineKind::TextColour},
    {&KeyboardTheme::upperColor, LineKind::TextColour},
    {&KeyboardTheme::keypressUpperColor, LineKind::TextColour},
    {&KeyboardTheme::keypressLowerColor, LineKind::TextColour},
    {&KeyboardTheme::mouseoverUpperColor, LineKind::TextColour},
    {&KeyboardTheme::mouseoverLowerColor, LineKind::TextColour},
    {&KeyboardTheme::finishedColor, LineKind::TextColour},
    {&KeyboardTheme::highlightLowerColor, LineKind::TextColour},
    {&KeyboardTheme::highlightUpperColor, LineKind::TextColour},
    // 61-66
    {&KeyboardTheme::keyBorderStyle, LineKind::Border},
    {&KeyboardTheme::keypressBorderStyle, LineKind::Border},
    {&KeyboardTheme::mouseoverBorderStyle, LineKind::Border},
    {&KeyboardTheme::highlightBorderStyle, LineKind::Border},
    {&KeyboardTheme::wallpaperBorderStyle, LineKind::Border},
    {&KeyboardTheme::wallpaperBgStyle, LineKind::Background},
    // 67-82
    {&KeyboardTheme::keyBorderGradType, LineKind::GradientType},
    {&KeyboardTheme::keypressBorderGradType, LineKind::GradientType},
    {&KeyboardTheme::mouseoverBorderGradType, LineKind::GradientType},
    {&KeyboardTheme::highlightBorderGradType, LineKind::GradientType},
    {&KeyboardTheme::keyBgGradType, LineKind::GradientType},
    {&KeyboardTheme::keypressBgGradType, LineKind::GradientType},
    {&KeyboardTheme::mouseoverBgGradType, LineKind::GradientType},
    {&KeyboardTheme::highlightBgGradType, LineKind::GradientType},
    {&KeyboardTheme::keyBgStopPos, LineKind::StopPosition},
    {&KeyboardTheme::keypressBgStopPos, LineKind::StopPosition},
    {&KeyboardTheme::mouseoverBgStopPos, LineKind::StopPosition},
    {&KeyboardTheme::highlightBgStopPos, LineKind::StopPosition},
    {&KeyboardTheme::keyBorderStopPos, LineKind::StopPosition},
    {&KeyboardTheme::keypressBorderStopPos, LineKind::StopPosition},
    {&KeyboardTheme::mouseoverBorderStopPos, LineKind::StopPosition},
    {&KeyboardTheme::highlightBorderStopPos, LineKind::StopPosition},
    // 83-118
    {&KeyboardTheme::keyBgColorName, LineKind::Colour},
    {&KeyboardTheme::keyBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::keyBorderColorName, LineKind::Colour},
    {&KeyboardTheme::keyBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::keypressBgColorName, LineKind::Colour},
    {&KeyboardTheme::keypressBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::keypressBorderColorName, LineKind::Colour},
    {&KeyboardTheme::keypressBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::mouseoverBgColorName, LineKind::Colour},
    {&KeyboardTheme::mouseoverBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::mouseoverBorderColorName, LineKind::Colour},
    {&KeyboardTheme::mouseoverBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::highlightBgColorName, LineKind::Colour},
    {&KeyboardTheme::highlightBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::highlightBorderColorName, LineKind::Colour},
    {&KeyboardTheme::highlightBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::finishedBgColorName, LineKind::Colour},
    {&KeyboardTheme::finishedBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::wallpaperBorderColorName, LineKind::Colour},
    {&KeyboardTheme::wallpaperBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::lineHighRowColorName, LineKind::Colour},
    {&KeyboardTheme::lineHighRowGradColorName, LineKind::Colour},
    {&KeyboardTheme::lineHighColumnColorName, LineKind::Colour},
    {&KeyboardTheme::lineHighColumnGradColorName, LineKind::Colour},
    {&KeyboardTheme::wallpaperBgColorName, LineKind::Colour},
    {&KeyboardTheme::wallpaperBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::spareColorName1, LineKind::Colour},
    {&KeyboardTheme::spareColorName2, LineKind::Colour},
    {&KeyboardTheme::paintBgColorName, LineKind::Colour},
    {&KeyboardTheme::paintBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::paintBorderColorName, LineKind::Colour},
    {&KeyboardTheme::paintBorderGradColorName, LineKind::Colour},
    {&KeyboardTheme::gamePlayBgColorName, LineKind::Colour},
    {&KeyboardTheme::gamePlayBgGradColorName, LineKind::Colour},
    {&KeyboardTheme::gamePlayBorderColorName, LineKind::Colour},
    {&KeyboardTheme::gamePlayBorderGradColorName, LineKind::Colour},
    // 119-126
    {&KeyboardTheme::matchTextColor, LineKind::TextColour},
    {&KeyboardTheme::gamePlayBorderStyle, LineKind::Border},
    {&KeyboardTheme::gamePlayBgStyle, LineKind::Background},
    {&KeyboardTheme::lowerFont, LineKind::FontFragment},
    {&KeyboardTheme::upperFont, LineKind::FontFragment},
    {&KeyboardTheme::lowerFontName, LineKind::FontName},
    {&KeyboardTheme::upperFontName, LineKind::FontName},
    {&KeyboardTheme::userTextColor, LineKind::TextColour},
};

constexpr int keyboardLineCount = int(sizeof keyboardLines / sizeof keyboardLines[0]);
static_assert(keyboardLineCount == 126, "a keyboard theme has 126 lines");

// ---------------------------------------------------------------------------
// Paint theme: the per-character and per-key paint colours and switches.

constexpr int paintCharacterCount = 94; // characters by character index
constexpr int paintSpecialKeyCount = 7; // Backspace, Tab, Caps Lock, Enter, left Shift, right Shift, space bar
constexpr int paintKeyCount = 54;       // keys 1 to 47, then the special keys in the order above

struct PaintTheme
{
    QString paintFileMarker, languageMarker;
    std::array<QString, paintCharacterCount> charPaintColor;
    std::array<QString, paintSpecialKeyCount> specialKeyPaintColor;
    std::array<QString, paintKeyCount> keyPaintBackground;
    std::array<QString, paintKeyCount> keyPaintBorder;
    QString rainbowExtraText, rainbowUppercaseText, rainbowLowercaseText;
    QString rainbowBackgroundText, rainbowBorderText;
    QString paintBorderGradType, paintBgGradType; // levelTexts entries 4 and 9
    QString keyBorderWidth;
    QString paintGradChosenText;
    QString paintBgStopPos, paintBorderStopPos;   // levelTexts entries 14 and 19
    QString upperColor, lowerColor;               // upperColor stands on two lines
    QString paintBorderWidth;
    QString underScoreLeftPaintColor, underScoreRightPaintColor;
    QString lowerFont, upperFont, lowerFontName, upperFontName;

    bool operator==(const PaintTheme &other) const;
    bool operator!=(const PaintTheme &other) const { return !(*this == other); }
};

// A run of consecutive lines: `count` texts of one kind, the i-th of them
// reached through `text`.
struct PaintLines
{
    int count;
    LineKind kind;
    QString &(*text)(PaintTheme &, int i);
};

// The paint theme's lines in file order, from line 1.
constexpr PaintLines paintLines[] = {
    {1, LineKind::KindMarker, [](PaintTheme &t, int) -> QString & { return t.paintFileMarker; }},
    {1, LineKind::LanguageMarker, [](PaintTheme &t, int) -> QString & { return t.languageMarker; }},
    // 3-96 by character index, 97-103 the special-key captions
    {paintCharacterCount, LineKind::TextColour, [](PaintTheme &t, int i) -> QString & { return t.charPaintColor[i]; }},
    {paintSpecialKeyCount, LineKind::TextColour, [](PaintTheme &t, int i) -> QString & { return t.specialKeyPaintColor[i]; }},
    // 104-157 and 158-211 by key
    {paintKeyCount, LineKind::Background, [](PaintTheme &t, int i) -> QString & { return t.keyPaintBackground[i]; }},
    {paintKeyCount, LineKind::Border, [](PaintTheme &t, int i) -> QString & { return t.keyPaintBorder[i]; }},
    // 212-232
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.rainbowExtraText; }},
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.rainbowUppercaseText; }},
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.rainbowLowercaseText; }},
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.rainbowBackgroundText; }},
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.rainbowBorderText; }},
    {1, LineKind::GradientType, [](PaintTheme &t, int) -> QString & { return t.paintBorderGradType; }},
    {1, LineKind::GradientType, [](PaintTheme &t, int) -> QString & { return t.paintBgGradType; }},
    {1, LineKind::Width, [](PaintTheme &t, int) -> QString & { return t.keyBorderWidth; }},
    {1, LineKind::Flag, [](PaintTheme &t, int) -> QString & { return t.paintGradChosenText; }},
    {1, LineKind::StopPosition, [](PaintTheme &t, int) -> QString & { return t.paintBgStopPos; }},
    {1, LineKind::StopPosition, [](PaintTheme &t, int) -> QString & { return t.paintBorderStopPos; }},
    {1, LineKind::TextColour, [](PaintTheme &t, int) -> QString & { return t.upperColor; }},
    {1, LineKind::TextColour, [](PaintTheme &t, int) -> QString & { return t.upperColor; }},
    {1, LineKind::TextColour, [](PaintTheme &t, int) -> QString & { return t.lowerColor; }},
    {1, LineKind::Width, [](PaintTheme &t, int) -> QString & { return t.paintBorderWidth; }},
    {1, LineKind::TextColour, [](PaintTheme &t, int) -> QString & { return t.underScoreLeftPaintColor; }},
    {1, LineKind::TextColour, [](PaintTheme &t, int) -> QString & { return t.underScoreRightPaintColor; }},
    {1, LineKind::FontFragment, [](PaintTheme &t, int) -> QString & { return t.lowerFont; }},
    {1, LineKind::FontFragment, [](PaintTheme &t, int) -> QString & { return t.upperFont; }},
    {1, LineKind::FontName, [](PaintTheme &t, int) -> QString & { return t.lowerFontName; }},
    {1, LineKind::FontName, [](PaintTheme &t, int) -> QString & { return t.upperFontName; }},
};

constexpr int paintLineCount()
{
    int n = 0;
    for (const PaintLines &run : paintLines)
        n += run.count;
    return n;
}
static_assert(paintLineCount() == 232, "a paint theme has 232 lines");

// Calls visit(line, text, kind) for every line of the theme in file order,
// line counting from 1. A text that stands on two lines is visited twice.
template <class Visit>
void forEachLine(KeyboardTheme &theme, Visit visit)
{
    int line = 0;
    for (const KeyboardLine &l : keyboardLines)
        visit(++line, theme.*l.text, l.kind);
}

template <class Visit>
void forEachLine(PaintTheme &theme, Visit visit)
{
    int line = 0;
    for (const PaintLines &run : paintLines)
        for (int i = 0; i < run.count; ++i)
            visit(++line, run.text(theme, i), run.kind);
}

} // namespace themes
