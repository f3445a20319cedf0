#pragma once
// The bank of 30 colour dialogs, one per colour role: how each dialog is set
// up when it is first needed, what its signals run, and the colour texts the
// roles store.
//
// A dialog reports three things: every change of the colour the user points
// at (live), the colour chosen with OK (final, after the accept handler) and
// Cancel. What each role does on them is one row below; the window's slots
// read the row instead of spelling out thirty variants.

#include <QString>

#include <array>

namespace colourdialogs {

constexpr int roleCount = 30;

// What runs on a change of the shown colour, and on OK.
enum class Run {
    Nothing,
    Preview, // the role's live preview
    Final,   // the role's final slot
};

struct DialogRole
{
    int role;
    const char *title;          // null: given when a paint target opens it
    bool alpha;                 // the alpha channel is offered
    const char *initialColour;  // null: the dialog's own start colour (white)
    int x;
    int y;
    bool icon;                  // the program's window icon
    Run onChange;
    Run onOk;
    int engineOnOk;             // colour area whose engine runs first on OK (0: none)
    int gradientArea;           // opening marks this area's gradient colour as chosen (0: none)
    bool clearFocusAfterOk;     // typed keys go back to the game a second after OK
    bool clearFocusAfterCancel;
};

// clang-format off
constexpr std::array<DialogRole, roleCount> roles = {{
    {1, "Uppercase Key", true, nullptr, 725, 30, true, Run::Preview, Run::Final, 0, 0, true, true},
    {2, "Lowercase Key", true, nullptr, 725, 60, true, Run::Preview, Run::Final, 0, 0, true, true},
    {3, "Key Background", true, "black", 2, 90, false, Run::Preview, Run::Final, 0, 0, true, true},
    {4, "Keypress Uppercase", true, "blue", 725, 30, true, Run::Final, Run::Nothing, 0, 0, true, true},
    {5, "Keypress Lowercase", true, "blue", 725, 60, true, Run::Final, Run::Nothing, 0, 0, true, true},
    {6, "Keypress Background", true, "black", 2, 90, false, Run::Final, Run::Nothing, 0, 0, true, true},
    {7, "Mouseover Uppercase", true, "blue", 725, 30, true, Run::Final, Run::Nothing, 0, 0, true, true},
    {8, "Mouseover Lowercase", true, "blue", 725, 60, true, Run::Final, Run::Nothing, 0, 0, true, true},
    {9, "Mouseover Background", true, "gold", 2, 90, false, Run::Final, Run::Nothing, 0, 0, true, true},
    {10, "Finished Keys", true, nullptr, 725, 30, true, Run::Preview, Run::Final, 0, 0, true, true},
    {11, "Finished Keys Background", true, "#737373", 2, 90, false, Run::Preview, Run::Final, 0, 0, true, true},
    {12, "Line Highlight Color", false, nullptr, 2, 290, false, Run::Final, Run::Nothing, 0, 0, true, true},
    {13, "Wallpaper Background", true, nullptr, 2, 90, false, Run::Final, Run::Nothing, 0, 0, true, true},
    {14, "Key Background-Gradient", true, "black", 725, 90, false, Run::Preview, Run::Final, 0, 1, false, false},
    {15, "Lowercase Highlight", true, "black", 725, 60, true, Run::Preview, Run::Final, 0, 0, false, false},
    {16, "Highlight Background", true, "gold", 2, 90, false, Run::Preview, Run::Final, 0, 0, false, false},
    {17, "Keypress Background-Gradient", true, "black", 725, 90, false, Run::Preview, Run::Final, 0, 2, false, false},
    {18, "Mouseover Background-Gradient", true, nullptr, 725, 90, false, Run::Preview, Run::Final, 0, 3, true, false},
    {19, "Highlight Background-Gradient", true, "gold", 725, 90, false, Run::Preview, Run::Nothing, 0, 4, false, false},
    {20, "Finished Keys Background-Gradient", true, nullptr, 725, 90, false, Run::Preview, Run::Final, 0, 5, true, false},
    {21, "Line Highlight Color-Gradient", false, nullptr, 725, 290, false, Run::Preview, Run::Nothing, 6, 6, false, false},
    {22, "Wallpaper Background-Gradient", true, nullptr, 725, 90, false, Run::Preview, Run::Nothing, 7, 7, false, false},
    {23, nullptr, true, "black", 2, 90, false, Run::Preview, Run::Final, 0, 0, false, true},
    {24, nullptr, true, "black", 725, 90, false, Run::Preview, Run::Nothing, 8, 8, false, false},
    {25, "Uppercase Highlight", true, "black", 725, 30, true, Run::Preview, Run::Final, 0, 0, true, false},
    {26, "All Shadow Colors", false, "#484848", 2, 30, false, Run::Preview, Run::Final, 0, 0, false, false},
    {27, "Game Play Background", true, nullptr, 2, 90, false, Run::Final, Run::Final, 0, 0, false, false},
    {28, "Game Play Background-Gradient", true, nullptr, 725, 90, false, Run::Preview, Run::Preview, 0, 27, false, false},
    {29, "Game Play Key", true, nullptr, 725, 30, true, Run::Preview, Run::Final, 0, 0, false, false},
    {30, "Game Play Shadow", false, "#484848", 2, 30, false, Run::Preview, Run::Final, 0, 0, false, false},
}};
// clang-format on

// The order in which the bank is raised: of several shown dialogs the one
// later in this order ends on top.
constexpr std::array<int, roleCount> raiseOrder = {1,  2,  3,  14, 4,  5,  6,  17, 7,  8,  9,  18, 25, 15, 16,
                                                   19, 10, 11, 20, 13, 22, 23, 24, 30, 29, 27, 28, 26, 12, 21};

// The row of role 1..30.
const DialogRole &role(int role);

// --- colour texts

// A text colour: prefix + "rgba(R, G, B, A" + tail + suffix. The roles keep
// the forms they always had (theme files store them): the key characters and
// pressed keys end in " );" + ";", the others in " ) " + ";" or " ) " + "; ".
struct TextForm
{
    const char *prefix;
    const char *tail;
    const char *suffix;
};

constexpr TextForm keyCharacterForm{"color: ", " );", ";"};
constexpr TextForm plainForm{"color: ", " ) ", ";"};
constexpr TextForm spacedForm{" color: ", " ) ", "; "};

QString colourText(const TextForm &form, int red, int green, int blue, int alpha);

// --- area colours

// Which forms of a colour a slot writes: the rgba text, the colour name
// (#rrggbb, read by the radial type), or both.
enum class Forms { None, Rgba, Name, Both, ByType };

// How a role's colour reaches its colour area: into the main or the gradient
// colour of the half the area's radios choose, and, while the area's gradient
// colour has not been chosen, into the gradient colour too. ByType writes the
// form the area's current gradient type reads.
struct AreaColour
{
    int role;
    int area;
    bool gradient;
    Forms forms;
    Forms copyToGradient;
};

// The live previews of the area roles.
constexpr std::array<AreaColour, 13> previewAreaColours = {{
    {3, 1, false, Forms::ByType, Forms::ByType},
    {11, 5, false, Forms::Both, Forms::Both},
    {14, 1, true, Forms::Both, Forms::None},
    {16, 4, false, Forms::Both, Forms::Rgba},
    {17, 2, true, Forms::Both, Forms::None},
    {18, 3, true, Forms::Both, Forms::None},
    {19, 4, true, Forms::Both, Forms::None},
    {20, 5, true, Forms::Both, Forms::None},
    {21, 6, true, Forms::Both, Forms::None},
    {22, 7, true, Forms::Both, Forms::None},
    {23, 8, false, Forms::Both, Forms::Both},
    {24, 8, true, Forms::Both, Forms::None},
    {28, 27, true, Forms::Both, Forms::None},
}};

// The final slots of the area roles.
constexpr std::array<AreaColour, 9> finalAreaColours = {{
    {3, 1, false, Forms::Both, Forms::None},
    {6, 2, false, Forms::Both, Forms::Both},
    {9, 3, false, Forms::Both, Forms::Rgba},
    {11, 5, false, Forms::Both, Forms::Both},
    {12, 6, false, Forms::Both, Forms::Both},
    {13, 7, false, Forms::Both, Forms::Rgba},
    {16, 4, false, Forms::Both, Forms::None},
    {23, 8, false, Forms::Both, Forms::None},
    {27, 27, false, Forms::Both, Forms::Both},
}};

// The row of a role in one of the two tables, or null.
template <std::size_t N>
const AreaColour *areaColour(const std::array<AreaColour, N> &table, int role)
{
    for (const AreaColour &a : table) {
        if (a.role == role)
            return &a;
    }
    return nullptr;
}

} // namespace colourdialogs
