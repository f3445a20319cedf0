#pragma once
// The two shapes of the keyboard: Circle (every key, ABC bar cell, game-play
// box and key sample a circle) and Normal (squares with corners of radius
// 10 px). A shape is five shape fragments, the openings of the looks of key
// faces, ABC bar cells, colour-page demo letters, preview labels and
// game-play boxes, plus the layout of the widgets whose size changes with it.
//
// The faces, blank covers and hover overlays of the 54 keys are moved by a
// step (-4, -4 into the Circle, +4, +4 back) and resized; everything else is
// placed from the tables here.

#include <array>

namespace keyshape {

struct Fragments
{
    const char *key;        // keyShapeStyle
    const char *cell;       // charShapeStyle
    const char *demoLetter; // demoLetterShapeStyle
    const char *dem;        // demShapeStyle
    const char *gamePlay;   // gamePlayShapeStyle
};

// A widget's place in a shape. `keepPlace` widgets only take the size: they
// stand where the step put them, or where they stood.
struct Placement
{
    const char *name;
    int x, y, width, height;
    bool keepPlace;
};

// A theme swatch of the colour themes page: its place and its style (the
// shape's radius, one blank, then the swatch's own body).
struct Swatch
{
    const char *name;
    int x, y, width, height;
    const char *radius;
    const char *body;
};

struct Caption
{
    const char *name;
    const char *text;
};

struct Shape
{
    Fragments fragments;
    int faceSize;             // side of faces, covers and hover overlays
    int step;                 // their move, both ways
    std::array<Placement, 36> placements;
    std::array<Swatch, 4> swatches;
    std::array<Caption, 4> captions; // a null name ends the list
    const char *gamePlayPrefix;      // opening of the game-play boxes' look
};

extern const Shape circle;
extern const Shape normal;

// The special keys in the keyboard's numbering (keys 48-54); their faces are
// "bg" + name, captions "label" + name, pictures "img" + name.
extern const std::array<const char *, 7> specialKeys;

// The blank cover's look: the shape's opening, then black.
constexpr const char *coverBody = "background-color: black;";

} // namespace keyshape
