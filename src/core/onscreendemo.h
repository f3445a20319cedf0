#pragma once
// The on-screen demo: the four numbered step boxes across the top of the
// game window light one after the other, three arrows point at the
// character-set choosers during step 1, and a red arrow points at the
// options button at the end of each cycle. Then the cycle starts over.

#include "stepscheduler.h"

#include <QPoint>

#include <cstddef>

namespace onscreendemo {

enum class Step {
    Light,     // light box `number`, unlight the one before it
    ArrowShow, // unlight box 4, show the red arrow
    Restart,   // the next cycle
};

using DemoStep = TimedStep<Step>;

inline constexpr DemoStep cycle[] = {
    {3500, Step::Light, 1},
    {7000, Step::Light, 2},
    {10500, Step::Light, 3},
    {14000, Step::Light, 4},
    {17500, Step::ArrowShow, 0},
    {17550, Step::Restart, 0},
};

inline constexpr int boxCount = 4;

// Lit box styles: steps 1 to 3 have two blanks after the first semicolon,
// step 4 one.
inline constexpr const char *litStyle = "background-color: lightsteelblue;  border: 1px solid black;";
inline constexpr const char *litStyleLast = "background-color: lightsteelblue; border: 1px solid black;";
inline constexpr const char *unlitStyle = "background-color: transparent;";

// The box that a step unlights as it lights box `box` (1..4).
constexpr int previousBox(int box) { return box == 1 ? boxCount : box - 1; }

// The arrows over the choosers (arrow1..arrow3) and the red arrow (arrow6):
// their places during the demo and above the window once it has stopped.
struct ArrowPlace
{
    const char *arrow;
    QPoint shown;
    QPoint parked;
};

inline constexpr ArrowPlace arrows[] = {
    {"arrow1", QPoint(8, 178), QPoint(8, -400)},
    {"arrow2", QPoint(52, 178), QPoint(52, -400)},
    {"arrow3", QPoint(96, 178), QPoint(96, -400)},
    {"arrow6", QPoint(938, 42), QPoint(938, -400)},
};

} // namespace onscreendemo
