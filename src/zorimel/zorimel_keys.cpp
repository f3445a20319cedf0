// Keyboard feedback: a typed character lights its ABC bar cell and its key
// on the on-screen keyboard and plays the keystroke sound; the resting look
// comes back after the flash delay or when the key is released, and the
// whole keyboard can be repainted at once.
//
// Characters are numbered n = 1..94 (the character index plus one). Each
// character has its own cell, cell background and caption; its key's face
// and picture are shared with the other character on the same key.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "keylooks.h"
#include "restyle.h"
#include "soundplayer.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

// The home-row marks lie on the faces of f (key 6) and j (key 10); the
// restores of the four characters of those keys restyle them too.
struct HomeMark
{
    int key;
    QLabel *Ui::zorimel::*mark;
    QString zorimelState::PaintState::*paintColor;
};

const HomeMark homeMarks[] = {
    {6, &Ui::zorimel::underScoreLeft, &zorimelState::PaintState::underScoreLeftColor},
    {10, &Ui::zorimel::underScoreRight, &zorimelState::PaintState::underScoreRightColor},
};

bool flagOn(const QString &flag)
{
    return flag == QLatin1String("1");
}

// The number of the space bar's caption in the special-key paint colours.
constexpr int spaceBarCaptionEntry = 6;

} // namespace

zorimel::CharacterView zorimel::characterView(int index) const
{
    const int keyEntry = charmodel::keyNumber(index) - 1;
    CharacterView view;
    view.cell = abcLabels.at(index);
    view.cellBackground = abcBgLabels.at(index);
    view.caption = charmodel::isShifted(index) ? keyUpperLabels.at(keyEntry) : keyLowerLabels.at(keyEntry);
    view.face = keyBackgrounds.at(keyEntry);
    view.picture = keyImages.at(keyEntry);
    return view;
}

void zorimel::key(int n)
{
    const int i = n - 1;
    const int keyNumber = charmodel::keyNumber(i);
    const bool shifted = charmodel::isShifted(i);

    // The letter number: a letter's place in the alphabet, the same for
    // both cases.
    if (i < 26)
        numToString();
    if (i >= 26 && i < 52) {
        letterNumberText = QString::number(keyNumber);
        letterOAlphabet();
    }

    keylooks::PressedFragments f;
    f.charShape = charShapeStyle;
    f.keyShape = keyShapeStyle;
    f.keypressBg = areas.keypress.bgStyle;
    f.keypressBorder = areas.keypress.borderStyle;
    f.finishedBg = areas.finished.bgStyle;
    f.lowerColor = keypressLowerColor;
    f.upperColor = keypressUpperColor;
    f.lowerFont = lowerFont;
    f.upperFont = upperFont;
    const keylooks::CharacterLook look = keylooks::pressed(f, shifted, isKeyPressed[i]);

    const CharacterView view = characterView(i);
    restyle(view.cellBackground, look.cellBackground);
    restyle(view.cell, look.cellText);
    restyle(view.caption, look.caption);
    restyle(view.face, look.keyFace);

    if (flagOn(pictures.keypress.on)) {
        view.picture->show();
        showTargetOn(view.picture, KeypressTarget);
    }

    if (goldHighlightOn)
        keyGoldHigh(n);

    if (ui->keyFlash->isChecked())
        QTimer::singleShot(flashDelay, Qt::PreciseTimer, this, [this, n] { changeColorBack(n); });

    // No keystroke sound for the expected character while an end-of-key
    // animation plays in the strict difficulty, nor for a completed character
    // while an animation or a fade effect marks it.
    const bool expectedAndAnimated = ui->leMatch->text() == keyChars.at(i) && finishedMovieOn
                                     && ui->strict->isChecked();
    const bool completedAndMarked = isKeyPressed[i] && (finishedMovieOn || !ui->effectNone->isChecked());
    soundOutput->play(expectedAndAnimated || completedAndMarked ? sounds.silencePath : sounds.keyPath);
}

void zorimel::restyleResting(int i, bool asCompleted)
{
    const int keyEntry = charmodel::keyNumber(i) - 1;

    keylooks::RestingFragments f;
    f.charShape = charShapeStyle;
    f.keyShape = keyShapeStyle;
    f.keyBg = areas.key.bgStyle;
    f.keyBorder = areas.key.borderStyle;
    f.finishedBg = areas.finished.bgStyle;
    f.finishedColor = finishedColor;
    f.lowerColor = lowerColor;
    f.upperColor = upperColor;
    f.lowerFont = lowerFont;
    f.upperFont = upperFont;
    f.paintBackground = paint.rainbowBackgroundOn;
    f.paintBorder = paint.rainbowBorderOn;
    f.paintLower = paint.rainbowLowercaseOn;
    f.paintUpper = paint.rainbowUppercaseOn;

    keylooks::RestingCharacter c;
    c.shifted = charmodel::isShifted(i);
    c.completed = asCompleted;
    c.paintColor = paint.charColor[i];
    c.keyPaintBackground = paint.keyBackground[keyEntry];
    c.keyPaintBorder = paint.keyBorder[keyEntry];
    const keylooks::CharacterLook look = keylooks::resting(f, c);

    const CharacterView view = characterView(i);
    restyle(view.cellBackground, look.cellBackground);
    restyle(view.cell, look.cellText);
    restyle(view.caption, look.caption);
    for (const HomeMark &home : homeMarks) {
        if (home.key == keyEntry + 1)
            restyle(ui->*home.mark, keylooks::homeMark(f, paint.*home.paintColor));
    }
    restyle(view.face, look.keyFace);
}

void zorimel::changeColorBack(int n)
{
    const RestyleBatch batch;
    const int i = n - 1;
    restyleResting(i, isKeyPressed[i]);

    const CharacterView view = characterView(i);
    QLabel *picture = view.picture;
    if (flagOn(pictures.keypress.on) || flagOn(pictures.mouseover.on))
        picture->hide();
    if (flagOn(pictures.keys.on)) {
        showTargetOn(picture, KeysTarget);
        picture->show();
    }
    if (randomPulse[i])
        picture->hide();

    if (goldHighlightOn)
        goldHighOn();
}

void zorimel::allChangeColorBack()
{
    for (int n = 1; n <= charmodel::characterCount; ++n)
        changeColorBack(n);
}

void zorimel::changeColorBackSpace()
{
    restyleRestingSpecial(spaceBarCaptionEntry, ui->bgSpacebar);
}

void zorimel::restyleRestingSpecial(int j, QLabel *face)
{
    keylooks::RestingFragments f;
    f.keyShape = keyShapeStyle;
    f.keyBg = areas.key.bgStyle;
    f.keyBorder = areas.key.borderStyle;
    f.lowerColor = lowerColor;
    f.lowerFont = lowerFont;
    f.paintBackground = paint.rainbowBackgroundOn;
    f.paintBorder = paint.rainbowBorderOn;
    f.paintLower = paint.rainbowLowercaseOn;
    const std::size_t entry = std::size_t(charmodel::characterKeyCount + j);
    restyle(keyLowerLabels.at(int(entry)), keylooks::spaceBarCaption(f, paint.specialKeyColor[std::size_t(j)]));
    restyle(face, keylooks::spaceBarFace(f, paint.keyBackground[entry], paint.keyBorder[entry]));
}

void zorimel::forwardIsKeyPressed_CSS()
{
    allChangeColorBack();
}

void zorimel::reverseIsKeyPressed_CSS()
{
    allChangeColorBack();
}

void zorimel::clearUser()
{
    ui->leUser->clear();
}

void zorimel::keySpace()
{
}

void zorimel::keyPressEvent(QKeyEvent *event)
{
    const RestyleBatch batch;
    const charmodel::KeyPress press = charmodel::keyPress(event->key(), event->modifiers());
    if (press.kind == charmodel::KeyPress::Character) {
        if (charmodel::isShifted(press.index))
            set_User_StyleSheet_Uppercase();
        else
            set_User_StyleSheet_Lowercase();
        currentCharIndex = press.index;
        heldKeys.set(std::size_t(press.index));
        key(press.index + 1);
        if (matchGameOn)
            ui->leUser->setText(keyChars.at(currentCharIndex));
    }
    // The game judges the entry: on the space bar in the soft difficulty,
    // on every key in the strict one.
    judgeKeystroke(press);
}

void zorimel::keyReleaseEvent(QKeyEvent *event)
{
    const RestyleBatch batch;
    // A held key sends repeated releases between its repeated presses; they
    // would make a key in the constant mode flicker.
    if (event->isAutoRepeat())
        return;
    const charmodel::KeyPress press = charmodel::keyPress(event->key(), event->modifiers());
    if (press.kind != charmodel::KeyPress::Character)
        return;
    heldKeys.reset(std::size_t(press.index));
    heldKeys.reset(std::size_t(charmodel::partner(press.index)));
    if (!ui->keyConstant->isChecked())
        return;
    changeColorBack(press.index + 1);
    changeColorBack(charmodel::partner(press.index) + 1);
}

// A key held down while the window loses the keyboard (Help clicked, another
// window activated) would never see its release: it gets its resting look
// back now.
void zorimel::focusOutEvent(QFocusEvent *event)
{
    QMainWindow::focusOutEvent(event);
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (!heldKeys.test(std::size_t(i)))
            continue;
        heldKeys.reset(std::size_t(i));
        if (ui->keyConstant->isChecked()) {
            changeColorBack(i + 1);
            changeColorBack(charmodel::partner(i) + 1);
        }
    }
}

// A keystroke repaints strips of the keyboard where a crosshair bar came or
// went and the keys whose look changed; every label under those areas is
// painted again. The key shields only take the mouse and draw nothing, so a
// repaint leaves them out altogether.
void zorimel::switchOffShieldRepaints()
{
    for (QLabel *shield : qAsConst(keyShields))
        shield->setUpdatesEnabled(false);
}

bool zorimel::focusNextPrevChild(bool)
{
    return false;
}
