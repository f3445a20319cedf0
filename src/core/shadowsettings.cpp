/*
 * Fills the tables the header declares and implements the small rules a shadow run applies. The
 * tables are one descriptor per setting, the switch-off order and the key faces. The rules are the
 * object names of corner radios and pictures, the distance for a slider position, the offsets
 * towards a corner (with the tricks mirroring), what a game-play caption receives, and a swatch's
 * style text. Nothing is kept between calls: each function works from its arguments alone.
 * descriptor() looks rows up by the setting's number, so the rows of descriptors must stay in
 * Setting's order.
 */
#include "shadowsettings.h"

namespace shadowsettings {

namespace {
// Short aliases for the four settings whose rows repeat most, above all in faces; they are plain
// Setting values.
constexpr Setting S_UC = Setting::UpperCaptions, S_LC = Setting::LowerCaptions, S_O = Setting::OddFaces,
                  S_E = Setting::EvenFaces;
} // namespace

// Each row follows Descriptor's field order: setting, slot, check box, slider, corner suffix,
// swatch, nearest distance, target list, extra target, header target, header check box, tricks
// slider, colour dialog. descriptor() indexes by number(s) and never reads the row's own setting
// field, so a row out of place would serve the wrong setting. The OddFaces row has an empty corner
// suffix, so its radios are named by the corner alone. Each Match row names "matchThisCb" and each
// Entry row "yourEntryCb", so a text and its box read one shared header box.
const std::array<Descriptor, settingCount> descriptors = {{
    {S_UC, "textShadowZorimel_function", "textShadowZorimel", "sliderTextShadowZorKey", "ZorKey",
     "textShadowZorimelDisplay", 2, TargetList::KeyUpperCaptions, "aKeysMap4", nullptr, nullptr, nullptr, 26},
    {S_LC, "textShadowZorimelLow_function", "textShadowZorimelLow", "sliderTextShadowZorLowKey", "ZorLowKey",
     "textShadowZorimelLowDisplay", 2, TargetList::KeyLowerCaptions, "aKeysMap3", nullptr, nullptr, nullptr, 26},
    {S_O, "shadowKeys_function", "shadowKeys", "sliderTextShadowKeyboardBg", "", "textShadowEnglishBgDisplay", 2,
     TargetList::OddFaces, nullptr, nullptr, nullptr, "sliderTricks", 26},
    {S_E, "shadowKeys_2_function", "shadowKeys_2", "sliderTextShadowKeyboardBg_2", "_2",
     "textShadowEnglishBgDisplay_2", 2, TargetList::EvenFaces, nullptr, nullptr, nullptr, "sliderTricks_2", 26},
    {Setting::AbcUpper, "textShadowZorimelAbc_function", "textShadowZorimelAbc", "sliderTextShadowZorAbc", "ZorAbc",
     "textShadowZorimelAbcDisplay", 2, TargetList::AbcUpper, nullptr, nullptr, nullptr, nullptr, 26},
    {Setting::AbcLower, "textShadowZorimelLowAbc_function", "textShadowZorimelLowAbc", "sliderTextShadowZorLowAbc",
     "ZorLowAbc", "textShadowZorimelLowAbcDisplay", 2, TargetList::AbcLower, nullptr, nullptr, nullptr, nullptr, 26},
    {Setting::AbcBgUpper, "textShadowZorimelAbcBg_function", "textShadowZorimelAbcBg", "sliderTextShadowAbcBg",
     "Abc", "textShadowZorimelAbcBgDisplay", 1, TargetList::AbcBgUpper, nullptr, nullptr, nullptr, nullptr, 26},
    {Setting::AbcBgLower, "textShadowZorimelLowAbcBg_function", "textShadowZorimelLowAbcBg",
     "sliderTextShadowLowAbcBg", "LowAbc", "textShadowZorimelLowAbcBgDisplay", 1, TargetList::AbcBgLower, nullptr,
     nullptr, nullptr, nullptr, 26},
    {Setting::MatchText, "tsGamePlayText_function", "tsGamePlayText", "sliderTsGpText", "GpText", "tsDisplayGpText",
     1, TargetList::None, "leMatch", "matchThis", "matchThisCb", nullptr, 30},
    {Setting::MatchBox, "tsGamePlayBg_function", "tsGamePlayBg", "sliderTsGpBg", "GpBg", "tsDisplayGpBg", 2,
     TargetList::None, "leMatchBg", "matchThisBg", "matchThisCb", nullptr, 30},
    {Setting::EntryText, "tsGamePlayText_2_function", "tsGamePlayText_2", "sliderTsGpText_2", "GpText_2",
     "tsDisplayGpText_2", 1, TargetList::None, "leUser", "yourEntry", "yourEntryCb", nullptr, 30},
    {Setting::EntryBox, "tsGamePlayBg_2_function", "tsGamePlayBg_2", "sliderTsGpBg_2", "GpBg_2", "tsDisplayGpBg_2",
     2, TargetList::None, "leUserBg", "yourEntryBg", "yourEntryCb", nullptr, 30},
}};

// Each of the twelve settings appears exactly once, so going down this list reaches every shadow.
const std::array<Setting, settingCount> switchOffOrder = {
    Setting::AbcUpper,   Setting::AbcLower,   Setting::UpperCaptions, Setting::LowerCaptions,
    Setting::AbcBgUpper, Setting::AbcBgLower, Setting::OddFaces,      Setting::EvenFaces,
    Setting::MatchText,  Setting::MatchBox,   Setting::EntryText,     Setting::EntryBox,
};

// Rows from the number row down, each from the left.
const std::array<Face, 55> faces = {{
    {"bg27", S_O, true},         {"bg28", S_O, false}, {"bg29", S_O, true},  {"bg30", S_O, false},
    {"bg31", S_O, true},         {"bg32", S_O, false}, {"bg33", S_O, true},  {"bg34", S_O, false},
    {"bg35", S_O, true},         {"bg36", S_O, false}, {"bg37", S_O, true},  {"bg38", S_O, false},
    {"bg39", S_O, true},         {"bgBackSpace", S_O, false},
    {"bgTab", S_E, true},        {"bg17", S_E, false}, {"bg23", S_E, true},  {"bg5", S_E, false},
    {"bg18", S_E, true},         {"bg20", S_E, false}, {"bg25", S_E, true},  {"bg21", S_E, false},
    {"bg9", S_E, true},          {"bg15", S_E, false}, {"bg16", S_E, true},  {"bg40", S_E, false},
    {"bg41", S_E, true},         {"bg42", S_E, false},
    {"bgCapsLock", S_O, true},   {"bg1", S_O, false},  {"bg19", S_O, true},  {"bg4", S_O, false},
    {"bg6", S_O, true},          {"bg7", S_O, false},  {"bg8", S_O, true},   {"bg10", S_O, false},
    {"bg11", S_O, true},         {"bg12", S_O, false}, {"bg43", S_O, true},  {"bg44", S_O, false},
    {"bgEnter", S_O, true},
    {"bgShiftLeft", S_E, true},  {"bg26", S_E, false}, {"bg24", S_E, true},  {"bg3", S_E, false},
    {"bg22", S_E, true},         {"bg2", S_E, false},  {"bg14", S_E, true},  {"bg13", S_E, false},
    {"bg45", S_E, true},         {"bg46", S_E, false}, {"bg47", S_E, true},  {"bgShiftRight", S_E, false},
    {"bgSpacebar", S_O, true},
    {"aKeysMap5", S_O, false},
}};

namespace {
// Gives the prefix shared by radio and picture names. The empty text after the switch is reached
// only by a value outside the four enumerators; names then hold the suffix alone.
const char *cornerName(Corner c)
{
    switch (c) {
    case Corner::TopRight: return "topRight";
    case Corner::TopLeft: return "topLeft";
    case Corner::BottomRight: return "bottomRight";
    case Corner::BottomLeft: return "bottomLeft";
    }
    return "";
}
} // namespace

// TopLeft with the suffix "ZorKey" gives "topLeftZorKey"; for OddFaces, whose suffix is empty, it
// gives plain "topLeft".
QString cornerRadio(const Descriptor &d, Corner c)
{
    return QLatin1String(cornerName(c)) + QLatin1String(d.cornerSuffix);
}

// "Lab" goes between corner and suffix: BottomRight with the suffix "_2" gives "bottomRightLab_2".
QString cornerPicture(const Descriptor &d, Corner c)
{
    return QLatin1String(cornerName(c)) + QLatin1String("Lab") + QLatin1String(d.cornerSuffix);
}

int distance(const Descriptor &d, int position, int previous)
{
    // Positions 0 to 4 count up from nearestDistance: with 2, position 3 gives 5; with 1, position
    // 4 gives 5. Any position outside that range, such as -1, returns previous unchanged rather
    // than being clamped.
    return position >= 0 && position <= 4 ? d.nearestDistance + position : previous;
}

Offset mainOffset(Corner c, int d)
{
    // x grows to the right and y downwards, so left corners take a negative x and top corners a
    // negative y: TopRight at 3 gives (3, -3). The empty offset after the switch is (0, 0), only
    // for a value outside the enum.
    switch (c) {
    case Corner::TopRight: return {d, -d};
    case Corner::TopLeft: return {-d, -d};
    case Corner::BottomRight: return {d, d};
    case Corner::BottomLeft: return {-d, d};
    }
    return {};
}

// Tricks 1 negates x alone: TopRight at 2, (2, -2), becomes (-2, -2). Tricks 2 negates y for the
// top corners, giving (2, 2), but negates both for the bottom ones: BottomLeft at 2, (-2, 2),
// becomes (2, -2). Any other tricks value, 0 included, returns the main offset.
Offset alternateOffset(Corner c, int d, int tricks)
{
    const Offset m = mainOffset(c, d);
    if (tricks == 1)
        return {-m.x, m.y};
    if (tricks == 2) {
        const bool top = c == Corner::TopRight || c == Corner::TopLeft;
        return top ? Offset{m.x, -m.y} : Offset{-m.x, -m.y};
    }
    return m;
}

HeaderShadow headerShadow(bool settingOn, bool includeHeader)
{
    // With the header included, the caption takes the box's shadow while the setting is on and a
    // transparent one while it is off. Without it, an on setting gives the caption a transparent
    // shadow and an off one leaves it as it is.
    if (includeHeader)
        return settingOn ? HeaderShadow::Same : HeaderShadow::Transparent;
    return settingOn ? HeaderShadow::Transparent : HeaderShadow::Unchanged;
}

QString swatchStyle(const QString &colour)
{
    // The colour is inserted unchecked: "#ff0000" gives "background-color: #ff0000;".
    return QLatin1String("background-color: ") + colour + QLatin1Char(';');
}

} // namespace shadowsettings
