#pragma once
// The options frame of the game window: the white shield over the top band,
// the table of contents with the menu buttons of the seven option panels,
// the close button, three blue arrows and two hint texts. Opening slides
// them in, closing slides them out; the slides and their timing are data.
//
// A slide moves one widget's geometry from a fixed rectangle to a fixed
// rectangle, linearly. It first puts the widget at its start rectangle,
// wherever it was, so some closing slides begin with a jump: they start
// from where the frame's widgets stood in an earlier layout of the window.

#include "stepscheduler.h"

#include <QRect>

#include <cstddef>

namespace optionsframe {

enum class Slide {
    ShieldIn,        // animateOptionsShieldIn
    TableIn,         // animateTableOfContentsIn, first slide
    CloseIn,         // animateTableOfContentsIn, second slide
    Arrow1In,        // animateOptionsArrow1In
    Arrow2In,
    Arrow3In,
    Text1In,         // optionsText1In
    Text2In,
    ShieldOut,       // animateOptionsShieldOut
    TableOut,        // animateTableOfContentsOut, first slide
    CloseOut,        // animateTableOfContentsOut, second slide
    Arrow1Out,       // animateOptionsArrow1Out
    Arrow2Out,
    Arrow3Out,
    Text1Out,        // optionsText1Out
    Text2Out,
};

struct SlideSpec
{
    Slide slide;
    const char *widget;
    QRect from;
    QRect to;
    int ms;
};

inline constexpr SlideSpec slides[] = {
    {Slide::ShieldIn, "optionsShield", QRect(-4, -316, 1211, 337), QRect(-4, -75, 1211, 337), 1000},
    {Slide::TableIn, "tableOfContents", QRect(1215, 0, 142, 695), QRect(1070, 0, 142, 695), 500},
    {Slide::CloseIn, "closeX", QRect(1364, 629, 90, 66), QRect(890, 629, 90, 66), 700},
    {Slide::Arrow1In, "optionsArrow1", QRect(890, -2, 70, 56), QRect(890, 4, 70, 56), 500},
    {Slide::Arrow2In, "optionsArrow2", QRect(890, -2, 70, 56), QRect(890, 74, 70, 56), 600},
    {Slide::Arrow3In, "optionsArrow3", QRect(890, -2, 70, 56), QRect(890, 144, 70, 56), 700},
    {Slide::Text1In, "optionsText1", QRect(1215, 214, 180, 23), QRect(890, 204, 180, 23), 500},
    {Slide::Text2In, "optionsText2", QRect(1215, 238, 180, 23), QRect(890, 228, 180, 23), 500},
    {Slide::ShieldOut, "optionsShield", QRect(-4, -8, 1211, 258), QRect(-4, -266, 1211, 258), 1000},
    {Slide::TableOut, "tableOfContents", QRect(1070, 0, 142, 695), QRect(1215, 0, 142, 695), 500},
    {Slide::CloseOut, "closeX", QRect(890, 629, 90, 66), QRect(1364, 629, 90, 99), 500},
    {Slide::Arrow1Out, "optionsArrow1", QRect(890, 0, 70, 56), QRect(890, -72, 70, 56), 1000},
    {Slide::Arrow2Out, "optionsArrow2", QRect(890, 74, 70, 56), QRect(890, -72, 70, 56), 600},
    {Slide::Arrow3Out, "optionsArrow3", QRect(890, 144, 70, 56), QRect(890, -72, 70, 56), 700},
    {Slide::Text1Out, "optionsText1", QRect(890, 214, 180, 23), QRect(1215, 214, 180, 23), 500},
    {Slide::Text2Out, "optionsText2", QRect(890, 238, 104, 36), QRect(1215, 238, 104, 36), 500},
};

inline constexpr std::size_t slideCount = sizeof(slides) / sizeof(slides[0]);

// What a step of the frame's timelines does besides sliding.
enum class Step {
    Slide,       // start slide `number` (an index into slides)
    FrameClosed, // tocFlagTrue: the frame may be opened again
};

using FrameStep = TimedStep<Step>;

constexpr int slideNumber(Slide s) { return int(s); }

// Opening, from the click: the shield and the table of contents at once,
// the arrows after a second, the hint texts 50 and 200 ms after that.
inline constexpr FrameStep opening[] = {
    {0, Step::Slide, slideNumber(Slide::ShieldIn)},
    {0, Step::Slide, slideNumber(Slide::TableIn)},
    {0, Step::Slide, slideNumber(Slide::CloseIn)},
    {1000, Step::Slide, slideNumber(Slide::Arrow1In)},
    {1000, Step::Slide, slideNumber(Slide::Arrow2In)},
    {1000, Step::Slide, slideNumber(Slide::Arrow3In)},
    {1050, Step::Slide, slideNumber(Slide::Text1In)},
    {1200, Step::Slide, slideNumber(Slide::Text2In)},
};

// Closing, from the click: the arrows rise at once, the hint texts leave
// after 50 and 200 ms, the frame may be opened again after 60 ms, and the
// shield, the table of contents and the close button leave after 200 ms.
inline constexpr FrameStep closing[] = {
    {0, Step::Slide, slideNumber(Slide::Arrow1Out)},
    {0, Step::Slide, slideNumber(Slide::Arrow2Out)},
    {0, Step::Slide, slideNumber(Slide::Arrow3Out)},
    {50, Step::Slide, slideNumber(Slide::Text1Out)},
    {60, Step::FrameClosed, 0},
    {200, Step::Slide, slideNumber(Slide::Text2Out)},
    {200, Step::Slide, slideNumber(Slide::ShieldOut)},
    {200, Step::Slide, slideNumber(Slide::TableOut)},
    {200, Step::Slide, slideNumber(Slide::CloseOut)},
};

// The end-of-key animation's movies are reloaded this long after a closing.
inline constexpr int finishedMovieReloadMs = 1400;

} // namespace optionsframe
