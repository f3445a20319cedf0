#pragma once
// The four theme presets of the shadows panel (the swatches "Themes") and the
// three colour themes of the colour panel's Themes page, as data: what each
// one writes into the shadow settings and the colour areas, and which slider
// of the colour editor it moves, so that the panels show its values after.
//
// A text that is null, and a number that is `keep`, is left as it stands.
// Styles are either a fixed text or built by the gradient engine from the
// area's colours as the preset has written them: `form` names the gradient
// type whose template builds the style (1 vertical, 3 diagonal, 4 radial, 0
// solid; the radial one reads the colour names). A half drawn in two colours
// keeps the type it is drawn with: opening a keyboard theme moves the type
// sliders, whose engines rebuild the styles from the types saved, so a look
// saved after a preset is drawn alike (a half of one colour looks the same
// whatever its type).

#include "shadowsettings.h"

#include <array>

namespace themepresets {

constexpr int keep = -1;

// --- the shadow half of a preset

enum class Box : signed char { Keep, Off, On };

struct ShadowInput
{
    Box box;
    int position;       // distance slider, keep
    int corner;         // a shadowsettings::Corner checked, keep
    const char *colour; // the setting's colour
};

constexpr int BR = static_cast<int>(shadowsettings::Corner::BottomRight);
constexpr int TL = static_cast<int>(shadowsettings::Corner::TopLeft);
constexpr int TR = static_cast<int>(shadowsettings::Corner::TopRight);

// --- the look half

// One half (background or border) of a colour area.
struct HalfLook
{
    const char *gradColor = nullptr;
    const char *color = nullptr;
    const char *gradColorName = nullptr;
    const char *colorName = nullptr;
    int type = keep;        // the gradient type the area remembers for the half
    int typeSlider = keep;  // the area's type slider is moved here
    int form = keep;        // gradient type whose template builds the style
    const char *literal = nullptr; // or this fixed style
};

struct AreaLook
{
    const char *stop = nullptr;
    const char *upper = nullptr;  // text colour of shifted (or all) characters
    const char *lower = nullptr;  // text colour of unshifted characters
    HalfLook background;
    HalfLook border;
    bool borderFirst = false;     // the border's type slider moves first
    const char *width = nullptr;  // border width text
    int widthSlider = keep;       // the area's border-width slider
    int stopSlider = keep;        // the area's stop slider
};

// The captions of the game-play boxes; a null caption takes the game text
// colour followed by `captionTail`, a null caption background the boxes'
// background.
struct FieldsLook
{
    bool includeHeader;        // the colour page's "Include Header"
    const char *textColor;     // both game fields
    const char *matchCaption;
    const char *entryCaption;
    const char *captionBackground;
};
constexpr const char *captionTail = " background-color: transparent; font: 12pt 'MS Shell Dlg 2';";

struct Preset
{
    // The steps in order, one letter each: P paint off, S shadows, C key
    // characters, K key faces, W wallpaper, E key samples, B key border off,
    // G game-play boxes, R pressed key, F finished keys, M mouse-over,
    // H highlight, T game fields, L whole keyboard, U home-row marks,
    // X completed keys and gold highlight. Where U comes after X the marks
    // keep their transparent background in a running game; where it comes
    // before, restoring keys f and j restyles them last.
    const char *steps;
    std::array<ShadowInput, shadowsettings::settingCount> shadows; // by Setting
    Box includeHeader;       // matchThisCb and yourEntryCb
    int includeHeaderAfter;  // runs made before the boxes are set
    int tricks;              // both tricks sliders, keep
    std::array<shadowsettings::Setting, 14> runs;
    int runCount;
    const char *characters;  // upperColor and lowerColor
    AreaLook keys, wallpaper, gamePlay, pressed, finished, mouseover, highlight;
    FieldsLook fields;
};

namespace detail {
using S = shadowsettings::Setting;
constexpr ShadowInput off2{Box::Off, 2, BR, "#484848"};
constexpr ShadowInput offAt2{Box::Off, 2, keep, "#484848"};
constexpr ShadowInput offAt3{Box::Off, 3, keep, "#484848"};
constexpr ShadowInput offGrey{Box::Off, keep, keep, "#484848"};
constexpr ShadowInput onRed{Box::On, keep, BR, "#aa0000"};
constexpr ShadowInput onRed0{Box::On, 0, BR, "#aa0000"};
constexpr ShadowInput onCherry(int position) { return {Box::On, position, BR, "#e60000"}; }
constexpr const char *none = "border: none;";
constexpr int vertical = 1, diagonal = 3, radial = 4, solid = 0;

constexpr std::array<S, 14> runsOf12 = {S::MatchText, S::MatchBox,   S::EntryText,     S::EntryBox,
                                        S::AbcBgUpper, S::AbcBgLower, S::OddFaces,      S::EvenFaces,
                                        S::AbcUpper,  S::AbcLower,   S::UpperCaptions, S::LowerCaptions};
constexpr std::array<S, 14> runsOf14 = {S::MatchText,  S::EntryText, S::MatchBox,      S::EntryBox,
                                        S::AbcUpper,   S::AbcLower,  S::AbcBgUpper,    S::AbcBgLower,
                                        S::AbcUpper,   S::AbcLower,  S::UpperCaptions, S::LowerCaptions,
                                        S::OddFaces,   S::EvenFaces};
constexpr std::array<S, 14> runsFacesFirst = {S::OddFaces,  S::EvenFaces,   S::MatchText,  S::MatchBox,
                                              S::EntryText, S::EntryBox,    S::AbcBgUpper, S::AbcBgLower,
                                              S::AbcUpper,  S::AbcLower,    S::UpperCaptions, S::LowerCaptions};

// Finished keys: their type slider is moved to a fixed place, no type is
// written; `form` builds the style.
constexpr HalfLook finishedHalf(const char *grad, const char *color, int slider, int form,
                                const char *gradName = nullptr, const char *name = nullptr)
{
    return {grad, color, gradName, name, keep, slider, form, nullptr};
}
constexpr HalfLook typed(const char *grad, const char *color, int type, int form, const char *gradName = nullptr,
                         const char *name = nullptr)
{
    return {grad, color, gradName, name, type, type, form, nullptr};
}
constexpr HalfLook fixed(const char *literal)
{
    return {nullptr, nullptr, nullptr, nullptr, keep, keep, keep, literal};
}
// A fixed style of one colour whose half takes that colour too: an engine
// that rebuilds the half, whatever its type, draws it alike.
constexpr HalfLook fixedColour(const char *literal, const char *colour)
{
    return {colour, colour, colour, colour, keep, keep, keep, literal};
}
} // namespace detail

// In the order of the swatches shadowTheme1 .. shadowTheme4.
inline constexpr std::array<Preset, 4> presets = {{
    // 1: yellow key faces, dark red characters and shadows.
    {"PSCWKEBGRFMHTLXU",
     {{detail::off2, detail::off2, detail::onRed, detail::onRed, detail::off2, detail::off2, detail::onRed,
       detail::onRed, detail::offAt3, {Box::On, keep, keep, "#aa0000"}, detail::offAt3,
       {Box::On, keep, keep, "#aa0000"}}},
     Box::On, 1, keep, detail::runsOf12, 12,
     "color: #aa0000;",
     {nullptr, nullptr, nullptr, detail::fixedColour("background-color: #ffff00;", "#ffff00"), {}},
     {nullptr, nullptr, nullptr, detail::typed("#ffff00", "#ffff00", 1, detail::vertical),
      {"#ffff00", "#ffff00", nullptr, nullptr, 1, keep, detail::vertical, nullptr}},
     {nullptr, nullptr, nullptr, detail::fixed("background-color: #ffff00;"), detail::fixed(detail::none)},
     {nullptr, "color: #ffff00;", "color: #ffff00;", detail::typed("#ffff00", "#ffff00", 1, detail::vertical), {}},
     {nullptr, "color: #ffff00;", nullptr, detail::finishedHalf("#550000", "#550000", 1, detail::vertical), {}},
     {".5", "color: blue;", "color: blue;", detail::typed("gold", "gold", 1, detail::vertical), {}},
     {".8", "color: #005500;", "color: #005500;",
      {nullptr, "#ffff00", nullptr, nullptr, 0, 0, detail::solid, nullptr},
      {"#ffff00", "#aa0000", nullptr, nullptr, 3, 3, detail::diagonal, nullptr}, true, "4"},
     {true, "color: #aa0000;", "color: #aa0000; background-color: transparent; font: 12pt 'MS Shell Dlg 2';",
      "color: #aa0000; background-color: transparent; font: 12pt 'MS Shell Dlg 2';", nullptr}},
    // 2: dark red to black faces, black characters, all shadows dark red.
    {"PSCKWEGRMHFTLUX",
     {{detail::onRed0, detail::onRed0, detail::onRed, detail::onRed, detail::onRed0, detail::onRed0, detail::onRed,
       detail::onRed, {Box::On, 3, keep, "maroon"}, {Box::On, keep, keep, "maroon"}, {Box::On, 3, keep, "maroon"},
       {Box::On, keep, keep, "maroon"}}},
     Box::Off, 0, keep, detail::runsOf14, 14,
     "color: black;",
     {"1", nullptr, nullptr, detail::typed("#aa0000", "black", 4, detail::radial, "#aa0000", "black"),
      detail::fixed(detail::none)},
     {".5", nullptr, nullptr, detail::typed("#aa0000", "black", 3, detail::diagonal),
      {"#aa0000", "black", nullptr, nullptr, 1, keep, detail::vertical, nullptr}},
     {"1", nullptr, nullptr, detail::typed("#aa0000", "black", 4, detail::radial, "#aa0000", "black"),
      detail::fixed(detail::none)},
     {".5", "color: black;", "color: black;", detail::typed("#aa0000", "black", 1, detail::vertical), {}},
     {".8", "color: black;", nullptr, detail::finishedHalf("black", "#aa0000", 4, detail::vertical), {}},
     {".5", "color: #aa0000;", "color: #aa0000;", detail::typed("black", "black", 1, detail::vertical), {}},
     {".7", "color: #ffd700;", "color: #ffd700;",
      detail::typed("#ffd700", "black", 4, detail::radial, "#ffd700", "black"), detail::fixed(detail::none)},
     {false, "color: #aa0000;", "color: #aa0000; background-color: transparent; font: 12pt 'MS Shell Dlg 2';",
      "color: #aa0000;  background-color: transparent; font: 12pt 'MS Shell Dlg 2';", "background-color: black;"}},
    // 3: black faces, white characters, white and black face shadows only.
    {"PSCWKEBRFMHGTLXU",
     {{detail::offAt2, detail::offAt2, {Box::On, 4, TL, "white"}, {Box::On, 4, TR, "black"}, detail::offAt2,
       detail::offAt2, detail::offGrey, detail::offGrey,
       detail::offAt3, detail::offGrey, detail::offAt3, detail::offGrey}},
     Box::On, 0, 0, detail::runsFacesFirst, 12,
     "color: white;",
     {nullptr, nullptr, nullptr, detail::fixedColour("background-color: black;", "black"), {}},
     {nullptr, nullptr, nullptr, detail::typed("#3e3e3e", "#3e3e3e", 1, detail::vertical),
      {"#3e3e3e", "#3e3e3e", nullptr, nullptr, 1, keep, detail::vertical, nullptr}},
     {"0", nullptr, nullptr, detail::typed("#3e3e3e", "#3e3e3e", 1, detail::vertical),
      detail::typed("white", "white", 1, detail::vertical), false, "1", 1},
     {nullptr, "color: blue;", "color: blue;", detail::typed("black", "black", 1, detail::vertical),
      detail::fixed(detail::none)},
     {".5", "color: black;", nullptr,
      detail::finishedHalf("#fefefe", "#3e3e3e", 4, detail::radial, "#fefefe", "#3e3e3e"), {}, false, nullptr, keep,
      5},
     {".5", "color: black;", "color: black;", detail::typed("white", "white", 1, detail::vertical), {}},
     {".5", "color: black;", "color: black;", {nullptr, "yellow", nullptr, nullptr, 0, 0, detail::solid, nullptr},
      {"yellow", "yellow", nullptr, nullptr, 1, 1, detail::diagonal, nullptr}, true, "0"},
     {false, "color: black;", nullptr, nullptr, nullptr}},
    // 4: cyan faces and characters, all shadows cherry to the bottom right.
    {"SCKWEGRMHFTLUX",
     {{detail::onCherry(0), detail::onCherry(0), detail::onCherry(4), detail::onCherry(4), detail::onCherry(0),
       detail::onCherry(0), detail::onCherry(1), detail::onCherry(1), detail::onCherry(0), detail::onCherry(2),
       detail::onCherry(0), detail::onCherry(2)}},
     Box::Off, 0, keep, detail::runsOf14, 14,
     "color: #00d3d3;",
     {"0", nullptr, nullptr, detail::typed("#00d3d3", "#00d3d3", 0, detail::radial, "#00d3d3", "#00d3d3"),
      detail::fixed(detail::none)},
     {"0", nullptr, nullptr, detail::typed("#00d3d3", "#00d3d3", 0, detail::diagonal, "#00d3d3", "#00d3d3"),
      {"#00d3d3", "#00d3d3", nullptr, nullptr, 1, keep, detail::vertical, nullptr}},
     {"0", nullptr, nullptr, detail::typed("#00d3d3", "#00d3d3", 0, detail::radial, "#00d3d3", "#00d3d3"),
      detail::fixed(detail::none)},
     {"1", "color: #00d3d3;", "color: #00d3d3;", detail::typed("#e60000", "#00d3d3", 1, detail::vertical), {}},
     {".8", "color: #00d3d3;", nullptr, detail::finishedHalf("#00ffff", "#00ffff", 0, detail::vertical), {}},
     {".5", "color: #e60000;", "color: #e60000;", detail::typed("#00d3d3", "#00d3d3", 0, detail::vertical), {}},
     {"1", "color: #00d3d3;", "color: #00d3d3;",
      detail::typed("#00d3d3", "#e60000", 4, detail::radial, "#00d3d3", "#e60000"), detail::fixed(detail::none)},
     {false, "color: #00d3d3;", "color: #aa0000;  font: 12pt 'MS Shell Dlg 2';",
      "color: #aa0000;  font: 12pt 'MS Shell Dlg 2';", "background-color: #00d3d3;"}},
}};

// --- the three colour themes of the colour panel

// A step of a colour theme on the keys area: a slider of the keys colour tab
// moved (its handler runs when the position changes) or a member written.
enum class Op { MoveStop, MoveType, MoveWidth, Stop, BorderType, BackgroundType, BorderWidth };
struct Step
{
    Op op;
    int value;
    const char *text = nullptr;
};

struct ColourTheme
{
    const char *borderGradColor; // the keys' border colours, texts and names alike
    const char *borderColor;
    std::array<Step, 6> borderSteps;
    int borderStepCount;
    // The border style: a template with %1 the width, %2 the gradient
    // colour's name, %3 the colour's name; null: the engine's radial border.
    const char *borderTemplate;
    const char *bgGradColor;
    const char *bgColor;
    std::array<Step, 4> bgSteps;
    int bgStepCount;
    int bgForm;                  // gradient type whose template builds the background
    const char *upperColor;
    const char *lowerColor;
    bool wallpaper;              // the blue to purple wallpaper
};

inline constexpr std::array<ColourTheme, 3> colourThemes = {{
    {"#ffd700", "black",
     {{{Op::BorderWidth, 0, "10"}, {Op::MoveStop, 8}, {Op::Stop, 0, ".8"}, {Op::BorderType, 5}, {Op::MoveType, 5},
       {Op::MoveWidth, 10}}},
     6,
     "border-style:solid; border-width:%1px; border-color: qradialgradient(spread:repeat, cx:  .5, cy:  .5, "
     "radius: .1,fx:0.5, fy:0.5,   stop : 0 %2, stop: .8 %3);",
     "#ffd700", "black", {{{Op::MoveStop, 10}, {Op::Stop, 0, "1"}, {Op::BackgroundType, 1}}}, 3, 1,
     " color: white;", "color: white;", false},
    {"#ffd700", "black",
     {{{Op::MoveWidth, 6}, {Op::MoveStop, 8}, {Op::Stop, 0, ".8"}, {Op::BorderType, 4}, {Op::MoveType, 4}}}, 5,
     nullptr, "#ffd700", "black",
     {{{Op::MoveStop, 6}, {Op::Stop, 0, ".6"}, {Op::BackgroundType, 4}, {Op::MoveType, 4}}}, 4, 4,
     " color: yellow;", "color: yellow;", false},
    {"black", "black", {{{Op::MoveWidth, 0}, {Op::BorderWidth, 0, "0"}}}, 2, nullptr, "blue", "black",
     {{{Op::MoveStop, 3}, {Op::Stop, 0, ".3"}, {Op::BackgroundType, 4}, {Op::MoveType, 4}}}, 4, 4,
     " color: #65307f;", "color: #00557f;", true},
}};

// Theme 3's wallpaper: vertical, #00557f at the top to #34004f from .3 on.
constexpr const char *themeWallpaperGrad = "#00557f";
constexpr const char *themeWallpaper = "#34004f";
constexpr const char *themeWallpaperStop = ".3";

} // namespace themepresets
