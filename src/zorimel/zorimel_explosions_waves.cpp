// Pulses and closing waves: at the end of a set the keyboard is put back
// together with animation. A pulse plays a key's animation over it for
// 900 ms, then the key is whole again, whatever state it was in. The waves
// are timetables of pulses (explosionwaves.h); a game over all characters
// ends with the special keys exploding, a remark and the whole-keyboard
// wave.
//
// Keys are numbered 1-54: 1-47 the character keys, 48-54 Backspace, Tab,
// Caps Lock, Enter, left Shift, right Shift and space bar.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "soundplayer.h"
#include "tableorder.h"

using explosionwaves::WaveAction;

namespace {

// The layers of a special key.
struct SpecialKey
{
    int key;
    QLabel *Ui::zorimel::*face;
    QLabel *Ui::zorimel::*caption;
    QLabel *Ui::zorimel::*picture;
};

constexpr SpecialKey specialKeys[] = {
    {explosionwaves::backspaceKey, &Ui::zorimel::bgBackSpace, &Ui::zorimel::labelBackSpace, &Ui::zorimel::imgBackSpace},
    {explosionwaves::tabKey, &Ui::zorimel::bgTab, &Ui::zorimel::labelTab, &Ui::zorimel::imgTab},
    {explosionwaves::capsLockKey, &Ui::zorimel::bgCapsLock, &Ui::zorimel::labelCapsLock, &Ui::zorimel::imgCapsLock},
    {explosionwaves::enterKey, &Ui::zorimel::bgEnter, &Ui::zorimel::labelEnter, &Ui::zorimel::imgEnter},
    {explosionwaves::leftShiftKey, &Ui::zorimel::bgShiftLeft, &Ui::zorimel::labelShiftLeft, &Ui::zorimel::imgShiftLeft},
    {explosionwaves::rightShiftKey, &Ui::zorimel::bgShiftRight, &Ui::zorimel::labelShiftRight, &Ui::zorimel::imgShiftRight},
    {explosionwaves::spaceBarKey, &Ui::zorimel::bgSpacebar, &Ui::zorimel::labelSpacebar, &Ui::zorimel::imgSpacebar},
};

static_assert(rowsInOrder(specialKeys, &SpecialKey::key, explosionwaves::backspaceKey));

const SpecialKey &specialKey(int key)
{
    return specialKeys[key - explosionwaves::backspaceKey];
}

const QString remark = QStringLiteral("\n\"What a Mess.\n\nWait for it.\"");

} // namespace

void zorimel::runWave(WaveAction action, int key)
{
    switch (action) {
    case WaveAction::Pulse:
        playPulse(key);
        break;
    case WaveAction::ExplodeSpecial:
        explosionOther(key);
        break;
    case WaveAction::Remark:
        whatAMess();
        break;
    case WaveAction::WholeKeyboard:
        gameAllIn();
        break;
    }
}

// A letter or Number Line wave, its steps as far apart as the pulse
// interval says.
template <std::size_t N>
void zorimel::runScaledWave(const explosionwaves::WaveStep (&wave)[N])
{
    for (const explosionwaves::WaveStep &step : wave) {
        const int delay = step.delayMs * pulseInterval / explosionwaves::basePulseIntervalMs;
        const WaveAction action = step.action;
        const int key = step.number;
        explosionSteps.after(delay, [this, action, key] { runWave(action, key); });
    }
}

// A key whose movie has nothing to play is only made whole at the end.
void zorimel::playPulse(int key)
{
    QMovie *movie = keyMovies.at(key - 1);
    if (canPlay(*movie))
        playOnPulseLabel(key, movie);
    explosionSteps.after(explosionwaves::explosionMs, [this, key] { hidePulseShowKey(key); });
}

// The key is whole again, its picture overlay at home (and a special key's
// shown while the keys carry a picture).
void zorimel::hidePulseShowKey(int key)
{
    pulsateLabels.at(key - 1)->hide();
    if (key >= explosionwaves::backspaceKey) {
        const SpecialKey &special = specialKey(key);
        (ui->*special.face)->show();
        (ui->*special.caption)->show();
        keyMovies.at(key - 1)->stop();
        restoreKeysPicture(ui->*special.picture);
        return;
    }
    showKeyLayers(key);
    keyMovies.at(key - 1)->stop();
    keyImages.at(key - 1)->move(explosionwaves::overlayHome(key));
}

void zorimel::endGame1_52()
{
    runScaledWave(explosionwaves::letterWave);
}

void zorimel::endGame53_94()
{
    runScaledWave(explosionwaves::numberLineWave);
}

void zorimel::endGame94_53()
{
    runScaledWave(explosionwaves::numberLineReverseWave);
}

void zorimel::gameAllIn()
{
    explosionSteps.run(explosionwaves::wholeKeyboardWave, [this](WaveAction action, int key) { runWave(action, key); });
}

// The special key vanishes and stays away until the whole-keyboard wave
// (unless its movie has nothing to play).
void zorimel::explosionOther(int key)
{
    QMovie *movie = keyMovies.at(key - 1);
    if (!canPlay(*movie)) {
        soundOutput->play(sounds.pulsePath);
        return;
    }
    const SpecialKey &special = specialKey(key);
    (ui->*special.face)->hide();
    (ui->*special.caption)->hide();
    playOnPulseLabel(key, movie);
    explosionSteps.after(explosionwaves::explosionMs, [this, key] { explosionHidePulseOther(key); });
    soundOutput->play(sounds.pulsePath);
    (ui->*special.picture)->hide();
}

void zorimel::explosionHidePulseOther(int key)
{
    pulsateLabels.at(key - 1)->hide();
    keyMovies.at(key - 1)->stop();
}

void zorimel::whatAMess()
{
    ui->display2->clear();
    ui->display2->setText(remark);
}

void zorimel::hidePulse()
{
    for (int k = 0; k < 33; ++k)
        pulsateLabels.at(k)->hide();
}
