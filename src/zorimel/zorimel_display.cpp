// What the keys show: nothing (blank covers, for touch typing), only the
// unshifted characters ("Lowercase"), only the shifted ones ("Uppercase"),
// or both; and the show/hide toggles of the side instructions and the key
// map. The captions of the seven special keys stay in every mode; in mode
// None their covers lie over them too.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "restyle.h"


void zorimel::phantomLablesShow()
{
    for (QLabel *cover : qAsConst(displayNoneLabels))
        cover->show();
}

void zorimel::phantomLablesHide()
{
    for (QLabel *cover : qAsConst(displayNoneLabels))
        cover->hide();
}

// Every mode runs all its steps, also when it is active already. None only
// covers the keys; the other three uncover them, set the captions and
// repaint the keyboard in its resting look.
void zorimel::applyDisplayMode(DisplayMode mode)
{
    if (mode == DisplayMode::None)
        phantomLablesShow();
    else
        phantomLablesHide();

    display.noneOn = mode == DisplayMode::None;
    display.zorimelOn = mode == DisplayMode::Lowercase;
    display.englishOn = mode == DisplayMode::Uppercase;
    display.bothOn = mode == DisplayMode::Both;

    if (mode != DisplayMode::None) {
        const bool lower = mode != DisplayMode::Uppercase;
        const bool upper = mode != DisplayMode::Lowercase;
        for (int k = 0; k < charmodel::characterKeyCount; ++k) {
            keyLowerLabels.at(k)->setVisible(lower);
            keyUpperLabels.at(k)->setVisible(upper);
        }
        allChangeColorBack();
    }

    const std::pair<QLabel *, DisplayMode> marks[] = {
        {ui->checkNone, DisplayMode::None},
        {ui->checkRussian, DisplayMode::Lowercase},
        {ui->checkEnglish, DisplayMode::Uppercase},
        {ui->checkBoth, DisplayMode::Both},
    };
    for (const auto &mark : marks)
        mark.first->setVisible(mark.second == mode);
}

void zorimel::displayNone()
{
    applyDisplayMode(DisplayMode::None);
}

void zorimel::displayZorimel()
{
    applyDisplayMode(DisplayMode::Lowercase);
}

void zorimel::displayEnglish()
{
    applyDisplayMode(DisplayMode::Uppercase);
}

void zorimel::displayBoth()
{
    applyDisplayMode(DisplayMode::Both);
}

// Brings back the active mode's check mark after the marks were hidden with
// the other widgets of the game screen.
void zorimel::displayFlags()
{
    if (display.bothOn)
        ui->checkBoth->show();
    if (display.englishOn)
        ui->checkEnglish->show();
    if (display.zorimelOn)
        ui->checkRussian->show();
    if (display.noneOn)
        ui->checkNone->show();
}

namespace {

const QString shownCaption = QStringLiteral("<");
const QString hiddenCaption = QStringLiteral(">>>");

// Shows or hides a side panel; its button reads "<" while the panel shows
// and ">>>" while it is hidden.
void togglePanel(bool &shown, QPushButton *button, std::initializer_list<QWidget *> panel)
{
    shown = !shown;
    for (QWidget *w : panel)
        w->setVisible(shown);
    button->setText(shown ? shownCaption : hiddenCaption);
}

} // namespace

void zorimel::hideInsLeft()
{
    togglePanel(insLeftShown, ui->buttonInstructionsLeft, {ui->labelInstructionsLeft});
}

void zorimel::hideInsRight()
{
    togglePanel(insRightShown, ui->buttonInstructionsRight, {ui->labelInstructionsRight});
}

void zorimel::aKeysMap_function()
{
    togglePanel(aKeysMapShown, ui->aKeysMap,
                {ui->aKeysMapNormal, ui->aKeysMapShift, ui->aKeysMapText, ui->aKeysMap3, ui->aKeysMap4,
                 ui->aKeysMap5});
}

void zorimel::otherKeys()
{
    for (QLabel *caption : {ui->labelCapsLock, ui->labelSpacebar, ui->labelEnter, ui->labelBackSpace,
                            ui->labelTab, ui->labelShiftLeft, ui->labelShiftRight})
        restyle(caption, upperColor);
    restyle(ui->underScoreLeft, lowerColor);
    restyle(ui->underScoreRight, lowerColor);
}
