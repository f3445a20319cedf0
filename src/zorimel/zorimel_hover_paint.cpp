// Painting with the mouse: while a paint colour dialog is open, every key,
// special key and ABC bar character the mouse enters takes the current paint
// (background, border or text colour, as the paint targets say) into its
// paint entries and shows it at once. Leaving changes nothing, so the mouse
// leaves a trail of painted keys. Through its shield or its special-key
// caption a key is painted whole (paintKey, with the colour dialogs); through
// an ABC bar cell a character paints its key and its own text only.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "restyle.h"

namespace {

const char *const sampleCaptionPrefix = "background-color: transparent;";

// Key 1 (a, A) has copies that take its paint too: the key-map legend and
// the two sample keys of the crosshair options.
QLabel *Ui::zorimel::*const keyOneFaces[] = {&Ui::zorimel::aKeysMap5, &Ui::zorimel::linePosition1BG,
                                            &Ui::zorimel::linePosition2BG};
QLabel *Ui::zorimel::*const keyOneLowerCaptions[] = {&Ui::zorimel::aKeysMap3, &Ui::zorimel::linePosition1Lowercase,
                                                    &Ui::zorimel::linePosition2Lowercase};
QLabel *Ui::zorimel::*const keyOneUpperCaptions[] = {&Ui::zorimel::aKeysMap4, &Ui::zorimel::linePosition1Uppercase,
                                                    &Ui::zorimel::linePosition2Uppercase};

} // namespace

bool zorimel::paintsKeyBackground() const
{
    return ui->rainbowBoth->isChecked() || ui->rainbowBackground->isChecked();
}

// The cell backgrounds of character key `key` and key 1's copies show the
// key's paint entries (the face shows them already).
void zorimel::showKeyPaintCopies(int key)
{
    const std::size_t k = std::size_t(key - 1);
    if (paintsKeyBackground()) {
        for (int index : {charmodel::unshiftedIndexOfKey(key), charmodel::shiftedIndexOfKey(key)})
            restyle(abcBgLabels.at(index), charShapeStyle + paint.keyBackground[k]);
    }
    const bool keyPainted = paintsKeyBackground() || ui->rainbowBorder->isChecked();
    if (key == 1 && keyPainted) {
        for (QLabel *Ui::zorimel::*copy : keyOneFaces)
            restyle(ui->*copy, keyShapeStyle + paint.keyBackground[k] + paint.keyBorder[k]);
    }
}

// The captions of key 1's copies follow the paint colour of a or A.
void zorimel::showKeyOneCaptionPaint(int index)
{
    const bool shifted = index == charmodel::shiftedIndexOfKey(1);
    const QString look = QLatin1String(sampleCaptionPrefix) + paint.charColor[std::size_t(index)]
                         + (shifted ? upperFont : lowerFont);
    for (QLabel *Ui::zorimel::*copy : shifted ? keyOneUpperCaptions : keyOneLowerCaptions)
        restyle(ui->*copy, look);
}

void zorimel::paintSpecialKey(int j)
{
    paintKey(charmodel::characterKeyCount + 1 + j);
}

// Through its shield: the whole key, its cells, on f and j the home-row
// mark, on key 1 its copies.
void zorimel::paintKeyThroughShield(int key)
{
    paintKey(key);
    showKeyPaintCopies(key);
    if (ui->rainbowLowercase->isChecked() && (key == 6 || key == 10)) {
        QString &color = key == 6 ? paint.underScoreLeftColor : paint.underScoreRightColor;
        color = lowerColor;
        restyle(key == 6 ? ui->underScoreLeft : ui->underScoreRight, color + lowerFont);
    }
    if (key == 1) {
        if (ui->rainbowLowercase->isChecked())
            showKeyOneCaptionPaint(charmodel::unshiftedIndexOfKey(1));
        if (ui->rainbowUppercase->isChecked())
            showKeyOneCaptionPaint(charmodel::shiftedIndexOfKey(1));
    }
}

// Through its cell: the key's background or border, and the character's
// own text colour, never the other character's.
void zorimel::paintCharacter(int n)
{
    const int index = n - 1;
    const int key = charmodel::keyNumber(index);
    const std::size_t k = std::size_t(key - 1);
    const bool both = ui->rainbowBoth->isChecked();
    if (both || ui->rainbowBorder->isChecked())
        paint.keyBorder[k] = areas.paint.borderStyle;
    if (paintsKeyBackground())
        paint.keyBackground[k] = areas.paint.bgStyle;
    if (paintsKeyBackground() || ui->rainbowBorder->isChecked())
        restyle(keyBackgrounds.at(key - 1), keyShapeStyle + paint.keyBackground[k] + paint.keyBorder[k]);
    showKeyPaintCopies(key);

    const bool shifted = charmodel::isShifted(index);
    if (!(shifted ? ui->rainbowUppercase : ui->rainbowLowercase)->isChecked())
        return;
    QString &color = paint.charColor[std::size_t(index)];
    color = shifted ? upperColor : lowerColor;
    const QString look = color + (shifted ? upperFont : lowerFont);
    const CharacterView view = characterView(index);
    restyle(view.cell, look);
    restyle(view.caption, look);
    if (key == 1)
        showKeyOneCaptionPaint(index);
}
