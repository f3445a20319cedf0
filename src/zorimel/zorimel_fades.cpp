// Key fades: one key's layers fading out and back in, the drop shadows a
// key gets back after a fade-in, the fade of each correctly typed key with
// the waves at the ends of passes, the keyboard-wide waves, the return of
// faded keys after a stopped game, the effect radios and the fade preview of
// the key-located effects panel. The schedules are data (fadewaves.h).
#include "zorimel.h"
#include "ui_zorimel.h"

#include "fadewaves.h"
#include "layerfade.h"
#include "shadowsettings.h"
#include "shownmovies.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

using fadewaves::Fade;
using fadewaves::WaveId;

namespace {

constexpr int fadeOutMs = 1000;
constexpr int specialFadeInMs = 1000;
constexpr int backInAfterMs = 1100;          // "Fade Out/In": the key comes back
constexpr int boxShadowAfterMs = 1100;       // after a character key's fade-in
constexpr int specialShadowAfterMs = 1000;   // after a special key's fade-in
constexpr int shadowBoostAfterMs = 2300;     // before a closing wave
constexpr int shadowBoostForMs = 7500;
constexpr int previewIntervalMs = 5000;
constexpr int previewBackInMs = 1100;

bool isSpecial(int key)
{
    return key > charmodel::characterKeyCount;
}

// The special keys by key number 48-54: caption, face, picture overlay.
struct SpecialKeyLayers
{
    QLabel *Ui::zorimel::*caption;
    QLabel *Ui::zorimel::*face;
    QLabel *Ui::zorimel::*picture;
};
const SpecialKeyLayers specialKeys[charmodel::keyCount - charmodel::characterKeyCount] = {
    {&Ui::zorimel::labelBackSpace, &Ui::zorimel::bgBackSpace, &Ui::zorimel::imgBackSpace},
    {&Ui::zorimel::labelTab, &Ui::zorimel::bgTab, &Ui::zorimel::imgTab},
    {&Ui::zorimel::labelCapsLock, &Ui::zorimel::bgCapsLock, &Ui::zorimel::imgCapsLock},
    {&Ui::zorimel::labelEnter, &Ui::zorimel::bgEnter, &Ui::zorimel::imgEnter},
    {&Ui::zorimel::labelShiftLeft, &Ui::zorimel::bgShiftLeft, &Ui::zorimel::imgShiftLeft},
    {&Ui::zorimel::labelShiftRight, &Ui::zorimel::bgShiftRight, &Ui::zorimel::imgShiftRight},
    {&Ui::zorimel::labelSpacebar, &Ui::zorimel::bgSpacebar, &Ui::zorimel::imgSpacebar},
};

const SpecialKeyLayers &special(int key)
{
    return specialKeys[key - charmodel::characterKeyCount - 1];
}

fadewaves::Mode fadeMode(const Ui::zorimel *ui)
{
    if (ui->fadeOut->isChecked())
        return fadewaves::Mode::FadeOut;
    if (ui->fadeOutIn->isChecked())
        return fadewaves::Mode::FadeOutIn;
    return fadewaves::Mode::None;
}

} // namespace

void zorimel::connectFades()
{
    connect(ui->effectNone, &QRadioButton::clicked, this, &zorimel::clearFade);
    connect(ui->fadeOut, &QRadioButton::clicked, this, &zorimel::fadeOut_function);
    connect(ui->fadeOutIn, &QRadioButton::clicked, this, &zorimel::fadeInOut_function);
    // The key of each correct entry fades while the expected field still
    // shows it; a new game begins with every key whole.
    connect(&gameModel, &typinggame::GameModel::judged, this, [this](bool correct, int) {
        if (correct && (ui->fadeOut->isChecked() || ui->fadeOutIn->isChecked()))
            startGraphicsEffects();
    });
    connect(&gameModel, &typinggame::GameModel::started, this, &zorimel::restoreFadedKeys);
}

// --- one key

QList<QWidget *> zorimel::fadeLayers(int key) const
{
    if (isSpecial(key)) {
        const SpecialKeyLayers &s = special(key);
        return {ui->*s.caption, ui->*s.face, ui->*s.picture};
    }
    QList<QWidget *> layers{keyLowerLabels.at(key - 1), keyUpperLabels.at(key - 1), keyImages.at(key - 1),
                            keyBackgrounds.at(key - 1)};
    if (key == 6)
        layers.append(ui->underScoreLeft);
    if (key == 10)
        layers.append(ui->underScoreRight);
    return layers;
}

QLabel *zorimel::fadeShield(int key) const
{
    return isSpecial(key) ? nullptr : keyShields.at(key - 1);
}

// Every layer gets a new opacity effect driven by its own animation along
// the InCirc curve; the effect renders the layer once and blends that
// picture on each frame (layerfade.h), and starts with the picture of the
// layer's earlier fade when that one is still good. All animations start (setting the effects to `from`)
// before the first effect is installed; installing replaces and frees the
// layer's earlier effect, and an animation whose effect is freed stops with
// it. A finished fade-in takes its effect off again, so the key draws
// directly, as before the fade.
void zorimel::fadeWidgets(const QList<QWidget *> &layers, qreal from, qreal to, int durationMs)
{
    QList<LayerFade *> effects;
    for (QWidget *layer : layers) {
        auto *effect = new LayerFade(layer, this);
        if (auto *earlier = qobject_cast<LayerFade *>(layer->graphicsEffect()))
            effect->keepPictureOf(*earlier);
        auto *animation = new QPropertyAnimation(effect, "fade", effect);
        animation->setDuration(durationMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setEasingCurve(QEasingCurve::InCirc);
        if (to >= 1.0) {
            const QPointer<QWidget> target(layer);
            const QPointer<QGraphicsOpacityEffect> installed(effect);
            connect(animation, &QAbstractAnimation::finished, this, [target, installed] {
                // Later, outside the animation's own signal: the effect owns it.
                QTimer::singleShot(0, target, [target, installed] {
                    if (target && installed && target->graphicsEffect() == installed)
                        target->setGraphicsEffect(nullptr);
                });
            });
        }
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        effects.append(effect);
    }
    for (int i = 0; i < layers.size(); ++i)
        layers.at(i)->setGraphicsEffect(effects.at(i));
}

void zorimel::fadeOut(int key)
{
    if (QLabel *shield = fadeShield(key))
        shield->hide();
    fadeWidgets(fadeLayers(key), 1.0, 0.0, fadeOutMs);
}

void zorimel::fadeIn(int key)
{
    const bool specialKey = isSpecial(key);
    fadeWidgets(fadeLayers(key), 0.0, 1.0, specialKey ? specialFadeInMs : fadeDuration);
    if (QLabel *shield = fadeShield(key))
        shield->show();
    if (ui->shadow3dOn->isChecked()) {
        ++boxShadowsOwed[std::size_t(key)];
        fadeSteps.after(specialKey ? specialShadowAfterMs : boxShadowAfterMs, [this, key] {
            --boxShadowsOwed[std::size_t(key)];
            boxShadow(key);
        });
    }
}

// The shadows the shadow panel gives a key at rest: its captions' in
// "Upper" and "Lower", its face's in the group (and place in the row) that
// the panel's table of faces gives it, special keys alike. An unchecked
// setting still installs its shadow, in transparent.
void zorimel::boxShadow(int key)
{
    using shadowsettings::Setting;
    for (Setting s : {Setting::LowerCaptions, Setting::UpperCaptions, Setting::OddFaces, Setting::EvenFaces})
        shadowOnKey(s, key);
}

void zorimel::fadeInShadowAll()
{
    for (int key = 1; key <= 33; ++key)
        boxShadow(key);
}

// Takes the effects off the key faces, shields, unshifted captions (with
// the special keys' captions) and the home-row marks.
void zorimel::clearGraphicsEffects()
{
    for (int i = 0; i < charmodel::characterKeyCount; ++i) {
        keyBackgrounds.at(i)->setGraphicsEffect(nullptr);
        keyShields.at(i)->setGraphicsEffect(nullptr);
    }
    for (QLabel *caption : qAsConst(keyLowerLabels))
        caption->setGraphicsEffect(nullptr);
    ui->underScoreRight->setGraphicsEffect(nullptr);
    ui->underScoreLeft->setGraphicsEffect(nullptr);
}

// --- the game's fades

void zorimel::runFadeWave(int waveId)
{
    for (const fadewaves::Step &step : fadewaves::wave(WaveId(waveId))) {
        const int key = step.number;
        if (step.action == Fade::Out)
            fadeSteps.after(step.delayMs, [this, key] { fadeOut(key); });
        else
            fadeSteps.after(step.delayMs, [this, key] { fadeIn(key); });
    }
}

void zorimel::startGraphicsEffects()
{
    finishedMovieOn = false;
    graphicsEffectsOn = true;
    const int index = keyChars.indexOf(ui->leMatch->text());
    const fadewaves::Mode mode = fadeMode(ui);
    if (index < 0 || mode == fadewaves::Mode::None)
        return;
    // "Fade Out" leaves the random order alone; the game said so at its start.
    if (mode == fadewaves::Mode::FadeOut && ui->rbRandom_2->isChecked())
        return;
    const int key = charmodel::keyNumber(index);
    fadeOut(key);
    if (mode == fadewaves::Mode::FadeOutIn)
        fadeSteps.after(backInAfterMs, [this, key] { fadeIn(key); });

    const fadewaves::RunEnd end = fadewaves::runEnd(mode, gameModel.characterSet(), gameModel.order(), index);
    if (end.boostShadow && !ui->shadow3dOn->isChecked())
        fadeSteps.after(shadowBoostAfterMs, [this] { QMetaObject::invokeMethod(this, "shadow3dpart2"); });
    runFadeWave(int(end.wave));
}

void zorimel::allFadeIn()
{
    runFadeWave(int(WaveId::DiagonalForward));
}

void zorimel::allFadeInReverse()
{
    runFadeWave(int(WaveId::DiagonalReverse));
}

void zorimel::fadeAll()
{
    runFadeWave(int(WaveId::KeyboardForward));
}

void zorimel::fadeAllReverse()
{
    runFadeWave(int(WaveId::KeyboardReverse));
}

void zorimel::testLetters()
{
    runFadeWave(int(WaveId::TestLetters));
}

bool zorimel::keyHasFadeEffect(int key) const
{
    const QList<QWidget *> layers = fadeLayers(key);
    return std::any_of(layers.begin(), layers.end(), [](QWidget *layer) {
        return qobject_cast<QGraphicsOpacityEffect *>(layer->graphicsEffect()) != nullptr;
    });
}

QList<int> zorimel::dropGameFades()
{
    fadeSteps.beginGame();
    QList<int> owed;
    for (int key = 1; key <= charmodel::keyCount; ++key) {
        if (boxShadowsOwed[std::size_t(key)] > 0)
            owed.append(key);
    }
    boxShadowsOwed.fill(0);
    return owed;
}

// A game stopped before its end: the pending fades of the game are dropped
// and the keys of its completed characters fade back in, one after another
// in the order of its direction and set. Keys that a dropped wave left
// faded come back with the first of them; a key whose box shadows were
// dropped and that does not fade again gets them at once.
void zorimel::fadeOutReset()
{
    const QList<int> owed = dropGameFades();
    if (!ui->shadow3dOn->isChecked())
        shadow3dpart2();
    const std::vector<fadewaves::Return> returns =
        fadewaves::returnsAfterStop(gameModel.characterSet(), gameModel.order(), isKeyPressed);
    std::array<bool, charmodel::keyCount + 1> scheduled{};
    for (const fadewaves::Return &r : returns) {
        scheduled[r.key] = true;
        const int key = r.key;
        fadeSteps.after(r.delayMs, [this, key] { fadeIn(key); });
    }
    constexpr int firstReturnMs = 450;
    for (int key = 1; key <= charmodel::keyCount; ++key) {
        if (!scheduled[key] && keyHasFadeEffect(key))
            fadeSteps.after(firstReturnMs, [this, key] { fadeIn(key); });
    }
    for (int key : owed) {
        if (!scheduled[std::size_t(key)] && !keyHasFadeEffect(key))
            boxShadow(key);
    }
}

// A key whose box shadows were dropped with the steps gets them too,
// whether or not it still fades: they belong to a fade-in already made.
void zorimel::restoreFadedKeys()
{
    const QList<int> owed = dropGameFades();
    for (int key = 1; key <= charmodel::keyCount; ++key) {
        const bool faded = keyHasFadeEffect(key);
        if (faded) {
            for (QWidget *layer : fadeLayers(key)) {
                if (qobject_cast<QGraphicsOpacityEffect *>(layer->graphicsEffect()))
                    layer->setGraphicsEffect(nullptr);
            }
            if (QLabel *shield = fadeShield(key))
                shield->show();
        }
        if ((faded && ui->shadow3dOn->isChecked()) || owed.contains(key))
            boxShadow(key);
    }
}

// "Show Box Shadow" on for the keys of a closing wave, off again later
// whatever the user did meanwhile.
void zorimel::shadow3dpart2()
{
    ui->shadow3dOn->setChecked(true);
    fadeSteps.after(
        shadowBoostForMs, [this] { QMetaObject::invokeMethod(this, "shadow3dOnFalse_function"); },
        StepScheduler::Tag::Untagged);
}

void zorimel::shadow3dOnFalse_function()
{
    ui->shadow3dOn->setChecked(false);
}

// --- the effect radios

void zorimel::clearFade()
{
    ui->fadeOut->setChecked(false);
    ui->fadeOutIn->setChecked(false);
    ui->effectNone->setChecked(true);
}

void zorimel::fadeOut_function()
{
    ui->fadeOut->setChecked(true);
    ui->fadeOutIn->setChecked(false);
    ui->effectNone->setChecked(false);
    // A fade takes the place of the end-of-key animation.
    clearMovies();
}

void zorimel::fadeInOut_function()
{
    ui->fadeOut->setChecked(false);
    ui->fadeOutIn->setChecked(true);
    ui->effectNone->setChecked(false);
    // A fade takes the place of the end-of-key animation.
    clearMovies();
}

// --- the preview: both sample labels fade out and back in every 5 s while
// the key-located effects panel is open.

void zorimel::startFade()
{
    fadeExampleTimer.start(previewIntervalMs, Qt::CoarseTimer, this);
}

void zorimel::stopFade()
{
    fadeExampleTimer.stop();
}

void zorimel::fadeOutExample()
{
    // Nobody sees the preview (the window went back to the menu with the
    // panel open): it waits until the samples are painted again.
    if (!shownmovies::seen(ui->tnFadeExample)) {
        stopFade();
        shownmovies::onNextPaint(ui->tnFadeExample, this, [this] {
            if (!fadeExampleTimer.isActive())
                startFade();
        });
        return;
    }
    fadeWidgets({ui->tnFadeExample, ui->tnFadeExample_2}, 1.0, 0.0, fadeOutMs);
    // The preview is no game's: its second half always comes.
    fadeSteps.after(previewBackInMs, [this] { fadeInExample(); }, StepScheduler::Tag::Untagged);
}

void zorimel::fadeInExample()
{
    fadeWidgets({ui->tnFadeExample, ui->tnFadeExample_2}, 0.0, 1.0, fadeDuration);
}

// A sample of a key's box shadows that is never shown: it changes nothing,
// so it builds nothing.
void zorimel::fadeInShadowExample()
{
}

// Leaves the explosion label of key 6 at full opacity.
void zorimel::animationFadeOutIn()
{
    ui->pulsate6->setGraphicsEffect(nullptr);
}
