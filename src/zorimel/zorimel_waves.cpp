// Waves over the ABC bar: each order button, while the wave switch is on,
// plays a wave that shows the order it chose (the cells of the set light and
// go back one after another, or flash in a scrambled sequence); shields keep
// the buttons beneath from being clicked while it runs. The wave switch
// "On" / "Off" and the keyboard demo wave live here too.
//
// The waves themselves are data (wavetables.h); this file plays them through
// the window's step scheduler, in a lane of their own, so a new wave or the
// start of a game can cut a running one short and leave a clean bar.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "restyle.h"
#include "wavetables.h"

namespace {

const char *const waveLook = "background-color: black; color:blue;";

} // namespace

void zorimel::connectWaves()
{
    connect(ui->animationOff, &QPushButton::clicked, this, &zorimel::animationOff_function);
    connect(ui->animationOn, &QPushButton::clicked, this, &zorimel::animationOn_function);
}

// --- wave frames and shields

void zorimel::labelAnimate(int n)
{
    const int i = n - 1;
    restyle(abcLabels.at(i), QLatin1String(waveLook) + fontOf(i));
    waveLit.set(std::size_t(i));
}

void zorimel::showShields()
{
    for (QLabel *shield : {ui->shieldConsonants, ui->shieldVarious, ui->shieldNumberLine, ui->shieldEverything,
                           ui->shieldStart})
        shield->show();
}

// --- order waves

void zorimel::playOrderWave(typinggame::CharacterSet set, typinggame::Order order)
{
    if (!animationEnabled)
        return;
    stopOrderWave();
    showShields();

    // The step length is read once, when the wave is scheduled. The steps
    // that fall on one step run from one timer, in table order.
    const waves::Wave wave = waves::orderWave(set, order);
    const int stepMs = wave.randomStep ? randomStepMs : animationStepMs;
    for (int first = 0; first < wave.count;) {
        int end = first + 1;
        while (end < wave.count && wave.steps[end].step == wave.steps[first].step)
            ++end;
        const waves::WaveStep *steps = wave.steps + first;
        const int count = end - first;
        gameModel.steps().after(
            steps->step * stepMs,
            [this, steps, count] {
                for (int s = 0; s < count; ++s) {
                    const waves::WaveStep &step = steps[s];
                    switch (step.action) {
                    case waves::WaveAction::Frame:
                        labelAnimate(step.cell);
                        break;
                    case waves::WaveAction::Restore:
                        waveLit.reset(std::size_t(step.cell - 1));
                        changeColorBack(step.cell);
                        break;
                    case waves::WaveAction::HideShields:
                        hideShields();
                        break;
                    }
                }
            },
            waveLane);
        first = end;
    }
}

void zorimel::stopOrderWave()
{
    const bool running = gameModel.steps().isPending(waveLane);
    gameModel.steps().cancel(waveLane);
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (waveLit.test(std::size_t(i))) {
            waveLit.reset(std::size_t(i));
            changeColorBack(i + 1);
        }
    }
    if (running)
        hideShields();
}

// --- the wave switch

void zorimel::animationOn_function()
{
    animationEnabled = true;
    ui->animationOn->setStyleSheet(QStringLiteral("color:  blue;"));
    ui->animationOff->setStyleSheet(QStringLiteral("color: black;"));
}

void zorimel::animationOff_function()
{
    animationEnabled = false;
    ui->animationOn->setStyleSheet(QStringLiteral("color: black;"));
    ui->animationOff->setStyleSheet(QStringLiteral("color: blue;"));
}

// --- the keyboard demo wave

// Every call lengthens the step of the demo and of the forward and reverse
// order waves by a millisecond; an armed call also presses the first 33
// characters one step apart, backwards while the demo slider is at 1.
void zorimel::startAnimation()
{
    ++animationStepMs;
    const int position = ui->demoSlider->value();
    if (!animationArmed || (position != 0 && position != 1))
        return;
    animationArmed = false;
    const int stepMs = animationStepMs;
    const bool backward = position == 1;
    for (int step = 1; step <= waves::demoKeyCount; ++step) {
        const int n = waves::demoKeyAt(step, backward);
        gameModel.steps().after(step * stepMs, [this, n] { key(n); }, StepScheduler::Tag::Untagged);
    }
    gameModel.steps().after(waves::demoRearmStep * stepMs, [this] { boolFlag(); }, StepScheduler::Tag::Untagged);
}

void zorimel::boolFlag()
{
    animationArmed = true;
}
