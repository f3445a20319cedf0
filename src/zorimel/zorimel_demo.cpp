// The on-screen demo for a newcomer: the four step boxes across the top of
// the game window light in turn, with arrows at the character-set choosers
// during step 1 and a red arrow at the options button at the end of each
// cycle (the table of onscreendemo.h). It runs from the opening of the game
// window until a game starts or the secondary widgets are hidden.
//
// There is one chain of steps: starting the demo again restarts it, and
// stopping it drops its pending steps, so two cycles never run interleaved
// and nothing lights after the demo has stopped.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "onscreendemo.h"
#include "restyle.h"

namespace {

QWidget *arrowWidget(QWidget *root, const onscreendemo::ArrowPlace &place)
{
    return root->findChild<QWidget *>(QLatin1String(place.arrow));
}

} // namespace

void zorimel::demo()
{
    if (demoOff) {
        hideDemo();
        return;
    }
    for (const onscreendemo::ArrowPlace &place : onscreendemo::arrows)
        arrowWidget(centralWidget(), place)->move(place.shown);
    demoSteps.beginGame(); // a running cycle gives way to this one
    demoSteps.run(onscreendemo::cycle, [this](onscreendemo::Step step, int n) { demoStep(int(step), n); });
}

void zorimel::demoStep(int step, int number)
{
    QLabel *const boxes[] = {ui->demo1, ui->demo2, ui->demo3, ui->demo4};
    QLabel *const choosers[] = {ui->arrow1, ui->arrow2, ui->arrow3};
    const QString unlit = QLatin1String(onscreendemo::unlitStyle);
    switch (onscreendemo::Step(step)) {
    case onscreendemo::Step::Light:
        boxes[number - 1]->setStyleSheet(QLatin1String(number == onscreendemo::boxCount ? onscreendemo::litStyleLast
                                                                                         : onscreendemo::litStyle));
        boxes[onscreendemo::previousBox(number) - 1]->setStyleSheet(unlit);
        if (number == 1) {
            for (QLabel *arrow : choosers)
                arrow->show();
            ui->arrow6->hide();
        } else if (number == 2) {
            for (QLabel *arrow : choosers)
                arrow->hide();
        }
        break;
    case onscreendemo::Step::ArrowShow:
        boxes[onscreendemo::boxCount - 1]->setStyleSheet(unlit);
        ui->arrow6->show();
        break;
    case onscreendemo::Step::Restart:
        demo();
        break;
    }
}

void zorimel::hideDemo()
{
    demoSteps.beginGame(); // the pending steps are dropped
    for (QWidget *w : {ui->arrow1, ui->arrow2, ui->arrow3, ui->arrow6, ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        w->hide();
    // A step box the demo left lit would come back lit when "Show" or the
    // end of an X-ray view shows the boxes again, pointing at a step that
    // no demo runs any more.
    for (QLabel *box : {ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        restyle(box, QLatin1String(onscreendemo::unlitStyle));
    for (const onscreendemo::ArrowPlace &place : onscreendemo::arrows)
        arrowWidget(centralWidget(), place)->move(place.parked);
}
