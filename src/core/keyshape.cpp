/*
 * Holds the constant tables for the two keyboard shapes that keyshape.h declares: Circle and
 * Normal. Each Shape gathers its five style fragments, the face side and step, the widgets'
 * placements, the theme swatches and the captions. The swatch bodies are shared by both shapes,
 * and each Swatch pairs a body with its own shape's radius. Nothing is computed here; callers read
 * the tables as they stand.
 */
#include "keyshape.h"

namespace keyshape {

namespace {
// Marks a Placement whose x and y are left at 0, because only its width and height are applied.
constexpr bool K = true;  // keeps its place, takes the size
// Marks a Placement whose widget is both moved to x, y and resized.
constexpr bool P = false; // placed

// Swatch bodies hold no radius; the Swatch's radius field supplies it, so the same body serves in
// both shapes.
const char *const swatch1 =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 gold, stop: 1 black);border-width:10px;  "
    "border-style: solid;border-color:  qradialgradient(spread:repeat, cx:  .5,    cy:  .5,    radius: .1,fx:0.5,     "
    "fy:0.5,      stop: 0 gold,      stop: 1 black);";
const char *const swatch2 =
    "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5,stop: 0  gold, stop: .6  "
    "black);border-width: 6px; border-style: solid;border-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: "
    ".5, fx:0.5,     fy:0.5,  stop: 0 gold,      stop: 1 black);";
const char *const swatch3 =
    "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5 stop : 0 blue, stop: .3  black);";
// Styles theme3_7, which frames theme3Bg: it sits 8 px up and left and is 16 px larger (Circle 754
// vs 762 and 78 vs 62; Normal 760 vs 768 and 70 vs 54).
const char *const swatch3Frame =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 #00557f,  stop:  .3 #34004f );  color: "
    "#00557f;";
} // namespace

// Gives the names of keys 48 to 54, in order; the placements below use the same names behind "bg",
// "label", "img" and "displayNone".
const std::array<const char *, 7> specialKeys = {"BackSpace", "Tab",        "CapsLock", "Enter",
                                                 "ShiftLeft", "ShiftRight", "Spacebar"};

// Uses a 31 px radius, half the 62 px face, so faces are circles; likewise 39 px is half of
// theme3_7's 78. Pictures are 52 px, inset about 4 px. It fills 34 of the 36 placement slots and
// pads the rest with null names. Its captions split words onto two lines, and no gamePlayPrefix is
// set.
const Shape circle = {
    {"border-radius: 31px;", "border-radius: 14px;", "border-radius: 39px;", "border-radius: 17px;",
     "border-radius: 30px;"},
    62,
    -4,
    {{
        {"bgBackSpace", 0, 0, 62, 62, K},      {"labelBackSpace", 952, 390, 62, 62, P},
        {"imgBackSpace", 955, 394, 52, 52, P}, {"displayNone48", 0, 0, 62, 62, K},
        {"bgTab", 176, 450, 62, 62, P},        {"labelTab", 176, 450, 62, 62, P},
        {"imgTab", 180, 454, 52, 52, P},       {"displayNone49", 176, 450, 62, 62, P},
        {"bgCapsLock", 208, 510, 62, 62, P},   {"labelCapsLock", 208, 510, 62, 62, P},
        {"imgCapsLock", 212, 514, 52, 52, P},  {"displayNone50", 208, 510, 62, 62, P},
        {"bgEnter", 0, 0, 62, 62, K},          {"labelEnter", 952, 510, 62, 62, P},
        {"imgEnter", 957, 514, 52, 52, P},     {"displayNone51", 0, 0, 62, 62, K},
        {"bgShiftLeft", 238, 570, 62, 62, P},  {"labelShiftLeft", 238, 570, 62, 62, P},
        {"imgShiftLeft", 242, 574, 52, 52, P}, {"displayNone52", 238, 570, 62, 62, P},
        {"bgShiftRight", 0, 0, 62, 62, K},     {"labelShiftRight", 920, 570, 62, 62, P},
        {"imgShiftRight", 925, 574, 52, 52, P},{"displayNone53", 0, 0, 62, 62, K},
        {"bgSpacebar", 548, 632, 62, 62, P},   {"labelSpacebar", 548, 632, 62, 62, P},
        {"imgSpacebar", 553, 636, 52, 52, P},  {"displayNone54", 548, 632, 62, 62, P},
        // the backslash key's picture and characters
        {"img42", 0, 0, 54, 54, K},            {"r81_2", 0, 0, 54, 54, K},
        {"r89_2", 0, 0, 54, 54, K},
        // the key samples
        {"aKeysMap5", 1107, 400, 62, 62, P},   {"linePosition1BG", 710, 202, 62, 62, P},
        {"linePosition2BG", 794, 202, 62, 62, P},
        {nullptr, 0, 0, 0, 0, K},              {nullptr, 0, 0, 0, 0, K},
    }},
    {{
        {"theme1Bg", 120, 66, 62, 62, "border-radius: 31px;", swatch1},
        {"theme2Bg", 442, 66, 62, 62, "border-radius: 31px;", swatch2},
        {"theme3Bg", 762, 66, 62, 62, "border-radius: 31px;", swatch3},
        {"theme3_7", 754, 58, 78, 78, "border-radius: 39px;", swatch3Frame},
    }},
    {{{"labelCapsLock", "Caps\nLock"}, {"labelSpacebar", "Space"}, {"labelEnter", "Enter"},
      {"labelBackSpace", "Back\nspace"}}},
    nullptr, // the game-play boxes open with the shape fragment
};

// Applies a step of +4, which moves the faces back from Circle's -4. Here the sample keys are 52
// px and sit 4 px right and down of Circle's 62 px ones (1107, 400 becomes 1111, 404). All 36
// placement slots are used, and the special keys keep their own widths, such as Spacebar's 228 x
// 41. Only three captions are given, so a null name ends the list.
const Shape normal = {
    {"border-radius: 10px;", "border-radius: 10px;", "border-radius: 10px;", "border-radius: 10px;",
     "border-radius: 10px;"},
    54,
    4,
    {{
        {"bgBackSpace", 0, 0, 102, 54, K},       {"labelBackSpace", 954, 394, 102, 54, P},
        {"imgBackSpace", 954, 394, 102, 54, P},  {"displayNone48", 0, 0, 102, 54, K},
        {"bgTab", 146, 454, 86, 54, P},          {"labelTab", 146, 454, 84, 54, P},
        {"imgTab", 146, 454, 86, 54, P},         {"displayNone49", 146, 454, 84, 54, P},
        {"bgCapsLock", 145, 514, 118, 54, P},    {"labelCapsLock", 145, 514, 118, 54, P},
        {"imgCapsLock", 145, 514, 118, 54, P},   {"displayNone50", 145, 514, 118, 54, P},
        {"bgEnter", 0, 0, 102, 54, K},           {"labelEnter", 956, 514, 102, 54, P},
        {"imgEnter", 952, 514, 102, 54, P},      {"displayNone51", 0, 0, 102, 54, K},
        {"bgShiftLeft", 144, 574, 148, 54, P},   {"labelShiftLeft", 144, 574, 148, 54, P},
        {"imgShiftLeft", 144, 574, 148, 54, P},  {"displayNone52", 144, 574, 148, 54, P},
        {"bgShiftRight", 0, 0, 133, 54, K},      {"labelShiftRight", 924, 574, 133, 54, P},
        {"imgShiftRight", 920, 574, 133, 54, P}, {"displayNone53", 0, 0, 133, 54, K},
        {"bgSpacebar", 474, 634, 228, 41, P},    {"labelSpacebar", 474, 634, 228, 41, P},
        {"imgSpacebar", 474, 634, 228, 41, P},   {"displayNone54", 474, 634, 228, 41, P},
        // the backslash key's face, characters, cover and picture
        {"bg42", 0, 0, 74, 54, K},               {"r89_2", 0, 0, 74, 54, K},
        {"r81_2", 0, 0, 74, 54, K},              {"displayNone42", 0, 0, 74, 54, K},
        {"img42", 0, 0, 74, 54, K},
        // the key samples
        {"aKeysMap5", 1111, 404, 52, 52, P},     {"linePosition1BG", 714, 206, 52, 52, P},
        {"linePosition2BG", 798, 206, 52, 52, P},
    }},
    {{
        {"theme1Bg", 124, 70, 54, 54, "border-radius: 10px;", swatch1},
        {"theme2Bg", 446, 70, 54, 54, "border-radius: 10px;", swatch2},
        {"theme3Bg", 768, 70, 54, 54, "border-radius: 10px;", swatch3},
        {"theme3_7", 760, 62, 70, 70, "border-radius: 10px;", swatch3Frame},
    }},
    {{{"labelCapsLock", "Caps Lock"}, {"labelSpacebar", "Spacebar"}, {"labelBackSpace", "Backspace"},
      {nullptr, nullptr}}},
    "border-radius:  10px; ",
};

} // namespace keyshape
