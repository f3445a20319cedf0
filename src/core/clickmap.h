#pragma once
// The click map of the game window: labels that act as buttons.
//
// Labels take no mouse presses, so a left press on one travels on to the
// game window, whose press handler walks this table from top to bottom and
// runs the action of every entry whose label is under the mouse. Every entry
// is tested on every press (no entry stops the walk), so the order of the
// table is the order in which the actions of one press run.
//
// An entry names its label (and, for a display-mode pair, the caption that
// stands for the same mode), the radio button it checks where it stands for
// one, the kind of action and the action's number. What each number means is
// given at each kind below.

#include "shadowsettings.h"

#include <QtGlobal>

#include <cstddef>

namespace clickmap {

enum class Kind : quint8 {
    LinePosition,    // 1 bars beneath the keys, 2 bars above them
    ShadowPreset,    // shadow preset 1..4
    FinishedAnimation, // end-of-key animation: see finishedAnimationOf()
    OpenSound,       // the keystroke sound's file dialog
    ColourDialog,    // colour dialog 1..30
    ShadowCorner,    // checks `radio`, runs the radio's shadow setting
    ColourTheme,     // colour theme 1..3
    Tab,             // colour tab 1..10
    Align,           // checks `radio`, applies the wallpaper alignment
    OpenPicture,     // picture file dialog of target 1..5 (see pictureTargets)
    PictureTarget,   // selects key picture target 1..4
    PaintPicker,     // 1 the paint gradient colour, 2 the main paint colour
    FontFocusAway,   // font box 1 (uppercase) or 2 (lowercase) gives up the focus
    FontFocusHere,   // font box 1 or 2 takes focus by click and wheel again
    TypeSample,      // gradient type: area number * 10 + type
    PresetAnimation, // preset animation 1..8
    DisplayMode,     // 1 None, 2 Lowercase, 3 Uppercase, 4 Both
};

struct Entry
{
    const char *label;
    const char *alsoLabel; // the other label of a display-mode pair
    const char *radio;     // the radio button a picker label stands for
    Kind kind;
    int number;
};

// End-of-key animations of the thumbnails, by number.
enum class FinishedAnimation { AngryE = 1, BirdsDancing, Butterfly, Explosion };

// Picture targets of the folder icons, by number; 1..4 are the key image
// targets (in the window's order of them) that the display labels select
// as well.
enum class PictureTarget { Keys = 1, Keypress, Highlight, Mouseover, Wallpaper };

// A corner picker's number is the shadow setting of its radio.
using shadowsettings::Setting;
constexpr int shadow(Setting s) { return int(s); }

// A type sample grad<area><type> stands for gradient type <type> (0..5) of
// colour area <area>.
constexpr int typeSampleArea(int number) { return number / 10; }
constexpr int typeSampleType(int number) { return number % 10; }

// The chain, in the order its actions run.
inline constexpr Entry entries[] = {
    // Line position samples.
    {"linePosition1Uppercase", nullptr, nullptr, Kind::LinePosition, 1},
    {"linePosition2Uppercase", nullptr, nullptr, Kind::LinePosition, 2},
    // Shadow preset swatches.
    {"shadowTheme4", nullptr, nullptr, Kind::ShadowPreset, 4},
    {"shadowTheme3", nullptr, nullptr, Kind::ShadowPreset, 3},
    {"shadowTheme2", nullptr, nullptr, Kind::ShadowPreset, 2},
    {"shadowTheme1", nullptr, nullptr, Kind::ShadowPreset, 1},
    // End-of-key animation thumbnails: they choose the animation but leave its radio as it was.
    {"tnAngryE", nullptr, nullptr, Kind::FinishedAnimation, 1},
    {"tnBirdsDancing", nullptr, nullptr, Kind::FinishedAnimation, 2},
    {"tnButterfly", nullptr, nullptr, Kind::FinishedAnimation, 3},
    {"tnExplode", nullptr, nullptr, Kind::FinishedAnimation, 4},
    {"openFolderAudio", nullptr, nullptr, Kind::OpenSound, 1},
    {"colorPicker30", nullptr, nullptr, Kind::ColourDialog, 30},
    // Shadow corner pickers, four per group.
    {"topLeftLabGpText_2", nullptr, "topLeftGpText_2", Kind::ShadowCorner, shadow(Setting::EntryText)},
    {"topRightLabGpText_2", nullptr, "topRightGpText_2", Kind::ShadowCorner, shadow(Setting::EntryText)},
    {"bottomLeftLabGpText_2", nullptr, "bottomLeftGpText_2", Kind::ShadowCorner, shadow(Setting::EntryText)},
    {"bottomRightLabGpText_2", nullptr, "bottomRightGpText_2", Kind::ShadowCorner, shadow(Setting::EntryText)},
    {"topLeftLabGpBg_2", nullptr, "topLeftGpBg_2", Kind::ShadowCorner, shadow(Setting::EntryBox)},
    {"topRightLabGpBg_2", nullptr, "topRightGpBg_2", Kind::ShadowCorner, shadow(Setting::EntryBox)},
    {"bottomLeftLabGpBg_2", nullptr, "bottomLeftGpBg_2", Kind::ShadowCorner, shadow(Setting::EntryBox)},
    {"bottomRightLabGpBg_2", nullptr, "bottomRightGpBg_2", Kind::ShadowCorner, shadow(Setting::EntryBox)},
    {"topLeftLabGpText", nullptr, "topLeftGpText", Kind::ShadowCorner, shadow(Setting::MatchText)},
    {"topRightLabGpText", nullptr, "topRightGpText", Kind::ShadowCorner, shadow(Setting::MatchText)},
    {"bottomLeftLabGpText", nullptr, "bottomLeftGpText", Kind::ShadowCorner, shadow(Setting::MatchText)},
    {"bottomRightLabGpText", nullptr, "bottomRightGpText", Kind::ShadowCorner, shadow(Setting::MatchText)},
    {"topLeftLabGpBg", nullptr, "topLeftGpBg", Kind::ShadowCorner, shadow(Setting::MatchBox)},
    {"topRightLabGpBg", nullptr, "topRightGpBg", Kind::ShadowCorner, shadow(Setting::MatchBox)},
    {"bottomLeftLabGpBg", nullptr, "bottomLeftGpBg", Kind::ShadowCorner, shadow(Setting::MatchBox)},
    {"bottomRightLabGpBg", nullptr, "bottomRightGpBg", Kind::ShadowCorner, shadow(Setting::MatchBox)},
    {"topLeftLabZorLowAbc", nullptr, "topLeftZorLowAbc", Kind::ShadowCorner, shadow(Setting::AbcLower)},
    {"topRightLabZorLowAbc", nullptr, "topRightZorLowAbc", Kind::ShadowCorner, shadow(Setting::AbcLower)},
    {"bottomLeftLabZorLowAbc", nullptr, "bottomLeftZorLowAbc", Kind::ShadowCorner, shadow(Setting::AbcLower)},
    {"bottomRightLabZorLowAbc", nullptr, "bottomRightZorLowAbc", Kind::ShadowCorner, shadow(Setting::AbcLower)},
    {"topLeftLabZorAbc", nullptr, "topLeftZorAbc", Kind::ShadowCorner, shadow(Setting::AbcUpper)},
    {"topRightLabZorAbc", nullptr, "topRightZorAbc", Kind::ShadowCorner, shadow(Setting::AbcUpper)},
    {"bottomLeftLabZorAbc", nullptr, "bottomLeftZorAbc", Kind::ShadowCorner, shadow(Setting::AbcUpper)},
    {"bottomRightLabZorAbc", nullptr, "bottomRightZorAbc", Kind::ShadowCorner, shadow(Setting::AbcUpper)},
    {"topLeftLabZorKey", nullptr, "topLeftZorKey", Kind::ShadowCorner, shadow(Setting::UpperCaptions)},
    {"topRightLabZorKey", nullptr, "topRightZorKey", Kind::ShadowCorner, shadow(Setting::UpperCaptions)},
    {"bottomLeftLabZorKey", nullptr, "bottomLeftZorKey", Kind::ShadowCorner, shadow(Setting::UpperCaptions)},
    {"bottomRightLabZorKey", nullptr, "bottomRightZorKey", Kind::ShadowCorner, shadow(Setting::UpperCaptions)},
    {"topLeftLabZorLowKey", nullptr, "topLeftZorLowKey", Kind::ShadowCorner, shadow(Setting::LowerCaptions)},
    {"topRightLabZorLowKey", nullptr, "topRightZorLowKey", Kind::ShadowCorner, shadow(Setting::LowerCaptions)},
    {"bottomLeftLabZorLowKey", nullptr, "bottomLeftZorLowKey", Kind::ShadowCorner, shadow(Setting::LowerCaptions)},
    {"bottomRightLabZorLowKey", nullptr, "bottomRightZorLowKey", Kind::ShadowCorner, shadow(Setting::LowerCaptions)},
    {"topLeftLabAbc", nullptr, "topLeftAbc", Kind::ShadowCorner, shadow(Setting::AbcBgUpper)},
    {"topRightLabAbc", nullptr, "topRightAbc", Kind::ShadowCorner, shadow(Setting::AbcBgUpper)},
    {"bottomLeftLabAbc", nullptr, "bottomLeftAbc", Kind::ShadowCorner, shadow(Setting::AbcBgUpper)},
    {"bottomRightLabAbc", nullptr, "bottomRightAbc", Kind::ShadowCorner, shadow(Setting::AbcBgUpper)},
    {"topLeftLabLowAbc", nullptr, "topLeftLowAbc", Kind::ShadowCorner, shadow(Setting::AbcBgLower)},
    {"topRightLabLowAbc", nullptr, "topRightLowAbc", Kind::ShadowCorner, shadow(Setting::AbcBgLower)},
    {"bottomLeftLabLowAbc", nullptr, "bottomLeftLowAbc", Kind::ShadowCorner, shadow(Setting::AbcBgLower)},
    {"bottomRightLabLowAbc", nullptr, "bottomRightLowAbc", Kind::ShadowCorner, shadow(Setting::AbcBgLower)},
    {"topLeftLab", nullptr, "topLeft", Kind::ShadowCorner, shadow(Setting::OddFaces)},
    {"topRightLab", nullptr, "topRight", Kind::ShadowCorner, shadow(Setting::OddFaces)},
    {"bottomLeftLab", nullptr, "bottomLeft", Kind::ShadowCorner, shadow(Setting::OddFaces)},
    {"bottomRightLab", nullptr, "bottomRight", Kind::ShadowCorner, shadow(Setting::OddFaces)},
    {"topLeftLab_2", nullptr, "topLeft_2", Kind::ShadowCorner, shadow(Setting::EvenFaces)},
    {"topRightLab_2", nullptr, "topRight_2", Kind::ShadowCorner, shadow(Setting::EvenFaces)},
    {"bottomLeftLab_2", nullptr, "bottomLeft_2", Kind::ShadowCorner, shadow(Setting::EvenFaces)},
    {"bottomRightLab_2", nullptr, "bottomRight_2", Kind::ShadowCorner, shadow(Setting::EvenFaces)},
    {"textShadowColorBox", nullptr, nullptr, Kind::ColourDialog, 26},
    // Colour theme swatches.
    {"theme1", nullptr, nullptr, Kind::ColourTheme, 1},
    {"theme2", nullptr, nullptr, Kind::ColourTheme, 2},
    {"theme3", nullptr, nullptr, Kind::ColourTheme, 3},
    // Tab labels of the colour panel.
    {"labelTab1", nullptr, nullptr, Kind::Tab, 1},
    {"labelTab2", nullptr, nullptr, Kind::Tab, 2},
    {"labelTab3", nullptr, nullptr, Kind::Tab, 3},
    {"labelTab4", nullptr, nullptr, Kind::Tab, 4},
    {"labelTab5", nullptr, nullptr, Kind::Tab, 5},
    {"labelTab6", nullptr, nullptr, Kind::Tab, 6},
    {"labelTab7", nullptr, nullptr, Kind::Tab, 7},
    {"labelTab8", nullptr, nullptr, Kind::Tab, 8},
    {"labelTab9", nullptr, nullptr, Kind::Tab, 9},
    {"labelTab10", nullptr, nullptr, Kind::Tab, 10},
    // Wallpaper alignment pickers.
    {"leftTop_2", nullptr, "leftTop", Kind::Align, 1},
    {"middleTop_2", nullptr, "middleTop", Kind::Align, 2},
    {"rightTop_2", nullptr, "rightTop", Kind::Align, 3},
    {"alignLeft_2", nullptr, "alignLeft", Kind::Align, 4},
    {"alignCenter_2", nullptr, "alignCenter", Kind::Align, 5},
    {"alignRight_2", nullptr, "alignRight", Kind::Align, 6},
    {"leftBottom_2", nullptr, "leftBottom", Kind::Align, 7},
    {"middleBottom_2", nullptr, "middleBottom", Kind::Align, 8},
    {"rightBottom_2", nullptr, "rightBottom", Kind::Align, 9},
    // Picture folder icons and the key picture target display labels.
    {"openFolderKeys", nullptr, nullptr, Kind::OpenPicture, 1},
    {"openFolderKeypress", nullptr, nullptr, Kind::OpenPicture, 2},
    {"openFolderHighlight", nullptr, nullptr, Kind::OpenPicture, 3},
    {"openFolderMouseover", nullptr, nullptr, Kind::OpenPicture, 4},
    {"openFolderMain", nullptr, nullptr, Kind::OpenPicture, 5},
    {"displayKeys", nullptr, nullptr, Kind::PictureTarget, 1},
    {"displayKeypress", nullptr, nullptr, Kind::PictureTarget, 2},
    {"displayHighlight", nullptr, nullptr, Kind::PictureTarget, 3},
    {"displayMouseover", nullptr, nullptr, Kind::PictureTarget, 4},
    {"colorPicker29", nullptr, nullptr, Kind::ColourDialog, 29},
    // Paint pickers.
    {"colorPickerGradBottom8", nullptr, nullptr, Kind::PaintPicker, 1},
    {"colorPickerRainbowBg", nullptr, nullptr, Kind::PaintPicker, 2},
    {"fontComboBoxUppercase", nullptr, nullptr, Kind::FontFocusAway, 1},
    {"fontComboBoxUppercase", nullptr, nullptr, Kind::FontFocusHere, 1},
    {"colorPickerGradBottom27", nullptr, nullptr, Kind::ColourDialog, 28},
    {"colorPicker27", nullptr, nullptr, Kind::ColourDialog, 27},
    // Gradient type samples: game-play boxes.
    {"grad270", nullptr, nullptr, Kind::TypeSample, 270},
    {"grad271", nullptr, nullptr, Kind::TypeSample, 271},
    {"grad272", nullptr, nullptr, Kind::TypeSample, 272},
    {"grad273", nullptr, nullptr, Kind::TypeSample, 273},
    {"grad274", nullptr, nullptr, Kind::TypeSample, 274},
    {"grad275", nullptr, nullptr, Kind::TypeSample, 275},
    // Gradient type samples: paint.
    {"grad80", nullptr, nullptr, Kind::TypeSample, 80},
    {"grad81", nullptr, nullptr, Kind::TypeSample, 81},
    {"grad82", nullptr, nullptr, Kind::TypeSample, 82},
    {"grad83", nullptr, nullptr, Kind::TypeSample, 83},
    {"grad84", nullptr, nullptr, Kind::TypeSample, 84},
    {"grad85", nullptr, nullptr, Kind::TypeSample, 85},
    // Gradient type samples: wallpaper.
    {"grad70", nullptr, nullptr, Kind::TypeSample, 70},
    {"grad71", nullptr, nullptr, Kind::TypeSample, 71},
    {"grad72", nullptr, nullptr, Kind::TypeSample, 72},
    {"grad73", nullptr, nullptr, Kind::TypeSample, 73},
    {"grad74", nullptr, nullptr, Kind::TypeSample, 74},
    {"grad75", nullptr, nullptr, Kind::TypeSample, 75},
    // Gradient type samples: line highlight.
    {"grad60", nullptr, nullptr, Kind::TypeSample, 60},
    {"grad61", nullptr, nullptr, Kind::TypeSample, 61},
    {"grad62", nullptr, nullptr, Kind::TypeSample, 62},
    {"grad63", nullptr, nullptr, Kind::TypeSample, 63},
    {"grad64", nullptr, nullptr, Kind::TypeSample, 64},
    {"grad65", nullptr, nullptr, Kind::TypeSample, 65},
    {"colorPickerGradBottom7", nullptr, nullptr, Kind::ColourDialog, 22},
    {"colorPickerGradBottom6", nullptr, nullptr, Kind::ColourDialog, 21},
    // Gradient type samples: keypress.
    {"grad20", nullptr, nullptr, Kind::TypeSample, 20},
    {"grad21", nullptr, nullptr, Kind::TypeSample, 21},
    {"grad22", nullptr, nullptr, Kind::TypeSample, 22},
    {"grad23", nullptr, nullptr, Kind::TypeSample, 23},
    {"grad24", nullptr, nullptr, Kind::TypeSample, 24},
    {"grad25", nullptr, nullptr, Kind::TypeSample, 25},
    // Gradient type samples: mouseover.
    {"grad30", nullptr, nullptr, Kind::TypeSample, 30},
    {"grad31", nullptr, nullptr, Kind::TypeSample, 31},
    {"grad32", nullptr, nullptr, Kind::TypeSample, 32},
    {"grad33", nullptr, nullptr, Kind::TypeSample, 33},
    {"grad34", nullptr, nullptr, Kind::TypeSample, 34},
    {"grad35", nullptr, nullptr, Kind::TypeSample, 35},
    // Gradient type samples: highlight.
    {"grad40", nullptr, nullptr, Kind::TypeSample, 40},
    {"grad41", nullptr, nullptr, Kind::TypeSample, 41},
    {"grad42", nullptr, nullptr, Kind::TypeSample, 42},
    {"grad43", nullptr, nullptr, Kind::TypeSample, 43},
    {"grad44", nullptr, nullptr, Kind::TypeSample, 44},
    {"grad45", nullptr, nullptr, Kind::TypeSample, 45},
    // Gradient type samples: finished keys.
    {"grad50", nullptr, nullptr, Kind::TypeSample, 50},
    {"grad51", nullptr, nullptr, Kind::TypeSample, 51},
    {"grad52", nullptr, nullptr, Kind::TypeSample, 52},
    {"grad53", nullptr, nullptr, Kind::TypeSample, 53},
    {"grad54", nullptr, nullptr, Kind::TypeSample, 54},
    {"grad55", nullptr, nullptr, Kind::TypeSample, 55},
    // Gradient type samples: keys.
    {"grad10", nullptr, nullptr, Kind::TypeSample, 10},
    {"grad11", nullptr, nullptr, Kind::TypeSample, 11},
    {"grad12", nullptr, nullptr, Kind::TypeSample, 12},
    {"grad13", nullptr, nullptr, Kind::TypeSample, 13},
    {"grad14", nullptr, nullptr, Kind::TypeSample, 14},
    {"grad15", nullptr, nullptr, Kind::TypeSample, 15},
    // Colour labels.
    {"colorPickerGradBottom5", nullptr, nullptr, Kind::ColourDialog, 20},
    {"colorPickerGradBottom4", nullptr, nullptr, Kind::ColourDialog, 19},
    {"colorPickerGradBottom3", nullptr, nullptr, Kind::ColourDialog, 18},
    {"colorPickerGradBottom2", nullptr, nullptr, Kind::ColourDialog, 17},
    {"colorPickerHiBg", nullptr, nullptr, Kind::ColourDialog, 16},
    {"colorPickerHiD", nullptr, nullptr, Kind::ColourDialog, 15},
    {"colorPickerHiE", nullptr, nullptr, Kind::ColourDialog, 25},
    {"colorPickerGradBottom1", nullptr, nullptr, Kind::ColourDialog, 14},
    {"colorPickerWallpaper", nullptr, nullptr, Kind::ColourDialog, 13},
    {"colorPickerKeyboard", nullptr, nullptr, Kind::ColourDialog, 12},
    {"colorPickerFBg", nullptr, nullptr, Kind::ColourDialog, 11},
    {"colorPickerF", nullptr, nullptr, Kind::ColourDialog, 10},
    {"colorPickerMoBg", nullptr, nullptr, Kind::ColourDialog, 9},
    {"colorPickerMoD", nullptr, nullptr, Kind::ColourDialog, 8},
    {"colorPickerMoE", nullptr, nullptr, Kind::ColourDialog, 7},
    {"colorPickerKpBg", nullptr, nullptr, Kind::ColourDialog, 6},
    {"colorPickerKpD", nullptr, nullptr, Kind::ColourDialog, 5},
    {"colorPickerKpE", nullptr, nullptr, Kind::ColourDialog, 4},
    {"colorPickerBg", nullptr, nullptr, Kind::ColourDialog, 3},
    {"colorPickerD", nullptr, nullptr, Kind::ColourDialog, 2},
    {"colorPickerE", nullptr, nullptr, Kind::ColourDialog, 1},
    {"fontComboBoxLowercase", nullptr, nullptr, Kind::FontFocusAway, 2},
    {"fontComboBoxLowercase", nullptr, nullptr, Kind::FontFocusHere, 2},
    // Preset animation thumbnails.
    {"tnSwirl1", nullptr, nullptr, Kind::PresetAnimation, 1},
    {"tnKittyWalk", nullptr, nullptr, Kind::PresetAnimation, 2},
    {"tnPulsingLight", nullptr, nullptr, Kind::PresetAnimation, 3},
    {"tnSnow", nullptr, nullptr, Kind::PresetAnimation, 4},
    {"tnRain", nullptr, nullptr, Kind::PresetAnimation, 5},
    {"tnSheep", nullptr, nullptr, Kind::PresetAnimation, 6},
    {"tnMarbleTransparent", nullptr, nullptr, Kind::PresetAnimation, 7},
    {"tnSnowFall", nullptr, nullptr, Kind::PresetAnimation, 8},
    // Display modes: the caption or its selector.
    {"none", "rcNone", nullptr, Kind::DisplayMode, 1},
    {"russian2", "rcRussian", nullptr, Kind::DisplayMode, 2},
    {"english", "rcEnglish", nullptr, Kind::DisplayMode, 3},
    {"both", "rcBoth", nullptr, Kind::DisplayMode, 4},
};

inline constexpr std::size_t entryCount = sizeof(entries) / sizeof(entries[0]);

// Whether an entry runs when its label is (or is not) under the mouse: the
// focus-clearing entries run on every left press away from their font box.
constexpr bool runsWhenUnderMouse(Kind kind) { return kind != Kind::FontFocusAway; }

} // namespace clickmap
