// What the game window's slots by name need beyond its typed functions:
// the slots nothing in the program calls, and the steps of the options
// frame's and the demo's timelines that have a slot of their own, the
// completion marks of the forward and reverse orders. (The
// slots by name themselves are generated into the base zorimelSlots from
// tools/slotgen/slots.table.)
#include "zorimel.h"
#include "ui_zorimel.h"

#include "onscreendemo.h"
#include "optionsframe.h"

void zorimel::raiseTabFingers()
{
    ui->frameTabShield->show();
    ui->frameTabShield->raise();
}

void zorimel::slideHintTexts(bool in)
{
    using optionsframe::Slide;
    const Slide first = in ? Slide::Text1In : Slide::Text1Out;
    const Slide second = in ? Slide::Text2In : Slide::Text2Out;
    // Tagged like the frame's own timelines: a later opening or closing
    // drops them.
    frameSteps.after(50, [this, first] { slide(int(first)); });
    frameSteps.after(200, [this, second] { slide(int(second)); });
}

void zorimel::showDemoArrow()
{
    demoStep(int(onscreendemo::Step::ArrowShow), 0);
    demoSteps.after(50, [this] { demo(); });
}

void zorimel::judgeEntryOf(typinggame::Order order)
{
    if (gameModel.order() == order)
        gameModel.judgeEntry();
}

void zorimel::markBesideExpected(int offset)
{
    const int expected = keyChars.indexOf(ui->leMatch->text());
    if (expected < 0)
        return;
    const int index = expected + offset;
    if (index >= 0 && index < keyChars.size())
        markCompleted(index);
}
