// The plain view and the two X-ray views: "Hide" at the bottom of the game
// window, the X-ray radios of the colours panel and the X-ray button of the
// pictures panel hide the secondary widgets of the game screen (the
// non-vitals), so that the keyboard, the ABC bar and the game fields stand
// alone; the X-ray views also clear most of their own panel and the options
// frame's extras. Any hide stops the on-screen demo for good.
//
// And the small touches of the option widgets: the Fusion style, the tab
// labels' shadows and the two bridge bands of the Paint tab.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "nonvitals.h"

#include <QGraphicsDropShadowEffect>
#include <QStyleFactory>

namespace {

template <std::size_t N>
void setShown(QWidget *root, const char *const (&names)[N], bool shown)
{
    for (const char *name : names)
        root->findChild<QWidget *>(QLatin1String(name))->setVisible(shown);
}

} // namespace

// Hides the non-vitals and the check marks, or shows the non-vitals with
// the current mode's check mark and the caption of the difficulty in use
// (the two captions lie on top of each other); the shield covers end
// hidden.
void zorimel::setNonVitalsShown(bool shown)
{
    for (QWidget *w : qAsConst(nonVitalWidgets))
        w->setVisible(shown);
    if (shown) {
        displayFlags();
        const bool strict = gameModel.difficulty() == typinggame::Difficulty::Strict;
        ui->displaySoft->setVisible(!strict);
        ui->displayStrict->setVisible(strict);
        hideShields();
        return;
    }
    setShown(centralWidget(), nonvitals::checkMarks, false);
    demoOff = true;
    hideDemo();
}

void zorimel::xNonVitalsOff_function()
{
    setNonVitalsShown(false);
}

void zorimel::xNonVitalsOn_function()
{
    setNonVitalsShown(true);
}

void zorimel::xNonVitalsOff2_function()
{
    setNonVitalsShown(false);
    setShown(centralWidget(), nonvitals::frameExtras, false);
    setShown(centralWidget(), nonvitals::colourPanelExtras, false);
}

void zorimel::xNonVitalsOn2_function()
{
    setNonVitalsShown(true);
    setShown(centralWidget(), nonvitals::frameExtras, true);
    setShown(centralWidget(), nonvitals::colourPanelExtras, true);
}

void zorimel::xNonVitalsOffPhotos_function()
{
    setNonVitalsShown(false);
    setShown(centralWidget(), nonvitals::frameExtras, false);
}

void zorimel::xNonVitalsOnPhotos_function()
{
    setNonVitalsShown(true);
    setShown(centralWidget(), nonvitals::frameExtras, true);
}

void zorimel::hideNonVitals_function()
{
    if (nonVitalsHidden) {
        xNonVitalsOn_function();
        nonVitalsHidden = false;
        ui->hideNonVitals->setText(QStringLiteral("Hide"));
    } else {
        xNonVitalsOff_function();
        nonVitalsHidden = true;
        ui->hideNonVitals->setText(QStringLiteral("Show"));
    }
}

// The pictures panel keeps its wallpaper frame and the X-ray button itself,
// so the same button ends the view.
void zorimel::xRayVisionPhotos()
{
    const bool xRay = ui->xRayVision->isChecked();
    setShown(centralWidget(), nonvitals::picturePanelExtras, !xRay);
    setShown(centralWidget(), nonvitals::frameExtras, !xRay);
    if (xRay)
        xNonVitalsOffPhotos_function();
    else
        xNonVitalsOnPhotos_function();
}

// --- widget touches

// One Fusion style object, owned by the window, serves every widget in it.
void zorimel::makeFusion()
{
    if (!fusionStyle) {
        fusionStyle = QStyleFactory::create(QStringLiteral("Fusion"));
        fusionStyle->setParent(this);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->menuAudio, ui->menuFonts, ui->menuShadows, ui->menuBrillornKeyboard, ui->sliderKeyShape,
             ui->sliderTextShadowKeyboardBg_2, ui->sliderTricks_2, ui->sliderTricks,
             ui->sliderTextShadowKeyboardBg, ui->sliderTextShadowAbcBg, ui->sliderTextShadowLowAbcBg,
             ui->sliderTextShadowZorAbc, ui->sliderTextShadowZorLowAbc, ui->sliderTextShadowZorKey,
             ui->sliderTextShadowZorLowKey, ui->sliderTsGpText, ui->sliderTsGpBg, ui->sliderTsGpText_2,
             ui->sliderTsGpBg_2, ui->menuGamePlay, ui->menuColorMadness, ui->menuPhotos, ui->closeX,
             ui->goldenHighlight})
        w->setStyle(fusionStyle);
}

void zorimel::colorMadnessTabsShadow()
{
    for (QLabel *tab : qAsConst(tabLabels)) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setOffset(4, 4);
        tab->setGraphicsEffect(shadow);
    }
}

void zorimel::bridgeTop_function()
{
    if (ui->bridgeTop->isChecked()) {
        ui->bridge1->show();
        ui->bridge1->raise();
    } else {
        ui->bridge1->hide();
    }
}

void zorimel::bridgeBottom_function()
{
    if (ui->bridgeBottom->isChecked()) {
        ui->bridge2->raise();
        ui->bridge2->show();
    } else {
        ui->bridge2->hide();
    }
}
