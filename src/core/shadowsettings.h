#pragma once
// The twelve drop-shadow settings of the game window: what each one shadows,
// which controls drive it, and the rule that turns its controls into a
// distance and an offset.
//
// Every setting has the same frame: a check box (shadow on, or installed in
// "transparent" when off), a colour swatch, a vertical distance slider
// (positions 0-4), four exclusive corner radios with a picture beside each,
// and four members of the window (colour, distance, offset x, offset y). The
// two key-face settings add a tricks slider that mirrors the offset of every
// second face of a row; the four game-play settings add a caption that takes
// the shadow while its "Include Header" box is ticked.
//
// Widgets are named here by their object names; the window resolves them
// once at start-up.

#include <QString>

#include <array>

namespace shadowsettings {

enum class Setting {
    UpperCaptions,  // "Keyboard Text" Upper: the 47 shifted key captions
    LowerCaptions,  // "Keyboard Text" Lower: the unshifted and special-key captions
    OddFaces,       // "Keyboard Background" Odd
    EvenFaces,      // "Keyboard Background" Even
    AbcUpper,       // "ABC Bar Text" Upper
    AbcLower,       // "ABC Bar Text" Lower
    AbcBgUpper,     // "ABC bar Background " Upper
    AbcBgLower,     // "ABC bar Background " Lower
    MatchText,      // "Game Play - Match This" Text
    MatchBox,       // "Game Play - Match This" Bg
    EntryText,      // "Game Play - Your Entry" Text
    EntryBox,       // "Game Play - Your Entry" Bg
};
constexpr int settingCount = 12;

inline int number(Setting s) { return static_cast<int>(s); }

// What a setting shadows besides its named widgets.
enum class TargetList {
    None,            // only the named main and header targets
    KeyUpperCaptions,
    KeyLowerCaptions, // the 47 unshifted captions and the seven special keys'
    OddFaces,
    EvenFaces,
    AbcUpper,
    AbcLower,
    AbcBgUpper,
    AbcBgLower,
};

// The corners in the order a run tests them.
enum class Corner { TopRight, TopLeft, BottomRight, BottomLeft };
constexpr std::array<Corner, 4> corners = {Corner::TopRight, Corner::TopLeft, Corner::BottomRight,
                                           Corner::BottomLeft};

struct Descriptor
{
    Setting setting;
    const char *slot;          // the window's slot that runs the setting
    const char *checkBox;
    const char *slider;        // distance slider
    const char *cornerSuffix;  // of the corner radios and pictures
    const char *swatch;
    int nearestDistance;       // pixels at slider position 0; +1 per position
    TargetList list;
    const char *extraTarget;   // a widget shadowed after the list (or the game field)
    const char *headerTarget;  // caption of a game-play box, or nullptr
    const char *headerCheckBox;// its "Include Header" box, or nullptr
    const char *tricksSlider;  // of the key-face settings, or nullptr
    int colourDialog;          // the colour dialog that serves the setting
};

// The twelve settings, indexed by Setting.
extern const std::array<Descriptor, settingCount> descriptors;

inline const Descriptor &descriptor(Setting s) { return descriptors[static_cast<std::size_t>(number(s))]; }

// Object names of a setting's corner radio and corner picture.
QString cornerRadio(const Descriptor &d, Corner c);
QString cornerPicture(const Descriptor &d, Corner c);

// The order in which all shadows are switched off.
extern const std::array<Setting, settingCount> switchOffOrder;

// The key faces of the two face settings: which group a face belongs to and
// whether it is an alternate face (odd positions of its row, from the left).
struct Face
{
    const char *name;
    Setting group;   // OddFaces or EvenFaces
    bool alternate;
};
extern const std::array<Face, 55> faces;

// --- the rule of one run

struct Offset
{
    int x = 0;
    int y = 0;
    friend bool operator==(Offset a, Offset b) { return a.x == b.x && a.y == b.y; }
};

// The distance for a slider position; a position outside 0-4 keeps
// `previous`.
int distance(const Descriptor &d, int position, int previous);

// The offset towards a corner at distance d (x to the right, y downwards).
Offset mainOffset(Corner c, int d);

// The offset of an alternate face for tricks position 1 ("Face each other":
// mirrored left to right) or 2 ("Up and down": mirrored top to bottom for
// the top corners, both ways for the bottom corners).
Offset alternateOffset(Corner c, int d, int tricks);

// What a game-play run gives the caption of its box.
enum class HeaderShadow {
    Same,        // the same shadow as the box
    Transparent, // a transparent shadow
    Unchanged,   // nothing: the caption keeps what it carries
};
HeaderShadow headerShadow(bool settingOn, bool includeHeader);

// A swatch's style for a colour: "background-color: <colour>;".
QString swatchStyle(const QString &colour);

} // namespace shadowsettings
