// The options frame and its seven option panels. "Show Advanced Options"
// slides the white shield down over the top band, the table of contents and
// the close button in from the right, the arrows and the hint texts after
// them; each menu button of the table opens its panel over the shield and
// closes the one before ("Open one will close one"); "Close Advanced
// Options" closes every panel at once and slides the frame out. The menu
// buttons act only while the frame is open or opening.
//
// The slides and their timing are the tables of optionsframe.h. One timeline
// runs at a time: opening or closing drops the steps the other one has not
// started yet, and a new slide on a widget replaces the one running there,
// so the frame never ends up half open, and no animation outlives its slide.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "clickmap.h"
#include "nonvitals.h"
#include "optionsframe.h"

#include <QPropertyAnimation>

namespace {

const QString openText = QStringLiteral("Open");
const QString closeText = QStringLiteral("Close");

} // namespace

// The frame's buttons, the menu buttons, the views and the bridge boxes.
void zorimel::connectOptions()
{
    connect(ui->options, &QPushButton::clicked, this, &zorimel::showFrame);
    connect(ui->closeX, &QPushButton::clicked, this, &zorimel::hideFrame);
    connect(ui->menuColorMadness, &QPushButton::clicked, this, &zorimel::showColorMadness);
    connect(ui->menuPhotos, &QPushButton::clicked, this, &zorimel::showPhotos);
    connect(ui->menuShadows, &QPushButton::clicked, this, &zorimel::showShadows);
    connect(ui->menuGamePlay, &QPushButton::clicked, this, &zorimel::showGamePlay);
    connect(ui->menuFonts, &QPushButton::clicked, this, &zorimel::showFonts);
    connect(ui->menuBrillornKeyboard, &QPushButton::clicked, this, &zorimel::showBrillornKeyboard);
    connect(ui->menuAudio, &QPushButton::clicked, this, &zorimel::showAudio);
    connect(ui->xRayVision, &QPushButton::clicked, this, &zorimel::xRayVisionPhotos);
    connect(ui->bridgeTop, &QCheckBox::clicked, this, &zorimel::bridgeTop_function);
    connect(ui->bridgeBottom, &QCheckBox::clicked, this, &zorimel::bridgeBottom_function);
    connect(ui->xRayColorMadnessOn, &QRadioButton::clicked, this, &zorimel::xNonVitalsOn2_function);
    connect(ui->xRayColorMadnessOff, &QRadioButton::clicked, this, &zorimel::xNonVitalsOff2_function);
    connect(ui->hideNonVitals, &QPushButton::clicked, this, &zorimel::hideNonVitals_function);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &zorimel::startRotate);
}

// The widgets that the frame's slides, the views and the click map name,
// found once by object name.
void zorimel::resolveOptionWidgets()
{
    QHash<QString, QWidget *> byName;
    const QList<QWidget *> all = centralWidget()->findChildren<QWidget *>();
    byName.reserve(all.size());
    for (QWidget *w : all)
        byName.insert(w->objectName(), w);
    const auto find = [&byName](const char *name) -> QWidget * {
        return name ? byName.value(QLatin1String(name)) : nullptr;
    };

    for (const optionsframe::SlideSpec &s : optionsframe::slides)
        frameSlideWidgets.append(find(s.widget));
    for (const char *name : nonvitals::widgets)
        nonVitalWidgets.append(find(name));
    for (const clickmap::Entry &e : clickmap::entries) {
        clickLabels.append(find(e.label));
        clickAlsoLabels.append(find(e.alsoLabel));
        clickRadios.append(find(e.radio));
    }
    for (int n = 1; n <= settingsTabCount; ++n)
        tabLabels.append(qobject_cast<QLabel *>(find(QStringLiteral("labelTab%1").arg(n).toLatin1().constData())));
}

void zorimel::returnFocusToGame()
{
    clearFocusEverywhere();
    setFocus();
}

// --- the frame

void zorimel::showFrame()
{
    if (panels.tocShown)
        return;
    panels.tocShown = true;
    menusActive = true;
    ui->optionsShield->raise();
    ui->optionsShield->show();
    for (QWidget *w : {static_cast<QWidget *>(ui->tableOfContents), static_cast<QWidget *>(ui->optionsArrow1),
                       static_cast<QWidget *>(ui->optionsArrow2), static_cast<QWidget *>(ui->optionsArrow3),
                       static_cast<QWidget *>(ui->optionsText1), static_cast<QWidget *>(ui->optionsText2)})
        w->raise();

    frameSteps.beginGame(); // the closing's pending slides are dropped
    frameSteps.run(optionsframe::opening, [this](optionsframe::Step step, int n) { runFrameStep(int(step), n); });
    ui->letterOfAlphabet2->setStyleSheet(QStringLiteral("color: white;   font: 10pt 'MS Shell Dlg 2';"));
}

void zorimel::hideFrame()
{
    // The menu buttons stay in view while the frame slides out; from now on
    // they open nothing, so no panel is left over Start, Stop and Options.
    menusActive = false;
    panels.colorMadnessOpen = false;
    panels.shadowsOpen = false;
    panels.photosOpen = false;
    panels.fontsOpen = false;
    panels.brillornKeyboardOpen = false;
    panels.audioOpen = false;
    for (QPushButton *menu : {ui->menuColorMadness, ui->menuPhotos, ui->menuFonts, ui->menuBrillornKeyboard,
                              ui->menuShadows, ui->menuAudio})
        menu->setText(openText);

    frameSteps.beginGame(); // the opening's pending slides are dropped
    if (isVisible()) {
        frameSteps.run(optionsframe::closing,
                       [this](optionsframe::Step step, int n) { runFrameStep(int(step), n); });
    } else {
        // Nobody sees the window: its widgets go to their closed places now.
        for (const optionsframe::FrameStep &step : optionsframe::closing)
            runFrameStep(int(step.action), step.number);
    }
    // With an end-of-key animation chosen, its movies are reloaded once the
    // frame is out of the way; a reopening does not cancel this.
    if (finishedMovieOn)
        frameSteps.after(optionsframe::finishedMovieReloadMs, [this] { loadBrillornKeyboardGame(); },
                         StepScheduler::Tag::Untagged);
    ui->letterOfAlphabet2->setStyleSheet(QStringLiteral("color: #6e6e6e;   font: 10pt 'MS Shell Dlg 2';"));

    hideColorMadness();
    closeFontsPanel();
    ui->frameFonts->move(0, 1500);
    ui->fontComboBoxUppercase->move(308, 1500);
    ui->fontComboBoxLowercase->move(606, 1500);
    hideShadows();
    hideBrillornKeyboard();
    hidePhotos();
    // The game-play panel closes without bringing the shield back: the
    // shield is leaving with the frame.
    closeGamePlayPanel();
    hideAudio();
}

void zorimel::runFrameStep(int step, int number)
{
    switch (optionsframe::Step(step)) {
    case optionsframe::Step::Slide:
        slide(number);
        break;
    case optionsframe::Step::FrameClosed:
        panels.tocShown = false;
        break;
    }
}

// One slide: the widget jumps to the slide's start rectangle and moves to
// its end rectangle. A slide on a widget stops the one running there; while
// the window is hidden the widget goes to the end rectangle at once.
void zorimel::slide(int number)
{
    const optionsframe::SlideSpec &spec = optionsframe::slides[number];
    QWidget *widget = frameSlideWidgets.at(number);
    if (QPropertyAnimation *running = runningSlides.value(widget))
        running->stop();
    if (!isVisible()) {
        widget->setGeometry(spec.to);
        return;
    }
    widget->setGeometry(spec.from);
    auto *animation = new QPropertyAnimation(widget, QByteArrayLiteral("geometry"), widget);
    animation->setDuration(spec.ms);
    animation->setStartValue(spec.from);
    animation->setEndValue(spec.to);
    runningSlides.insert(widget, animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- the panels

bool &zorimel::panelOpen(Panel panel)
{
    switch (panel) {
    case Panel::ColorMadness: return panels.colorMadnessOpen;
    case Panel::BrillornKeyboard: return panels.brillornKeyboardOpen;
    case Panel::Fonts: return panels.fontsOpen;
    case Panel::Photos: return panels.photosOpen;
    case Panel::Shadows: return panels.shadowsOpen;
    case Panel::Audio: return panels.audioOpen;
    case Panel::GamePlay: break;
    }
    return panels.gamePlayOpen;
}

namespace {

// The panels each menu button closes after its own toggle, in this order;
// panels by their place in the Panel enumeration.
enum PanelIndex { CM, BK, FO, PH, SH, AU, GP };
constexpr PanelIndex closesAfter[7][6] = {
    /* colours */ {PH, FO, BK, SH, GP, AU},
    /* key-located effects */ {CM, PH, FO, SH, GP, AU},
    /* fonts */ {CM, PH, SH, BK, GP, AU},
    /* pictures */ {CM, SH, FO, BK, GP, AU},
    /* shadows */ {CM, PH, FO, BK, GP, AU},
    /* sounds */ {CM, PH, FO, SH, GP, BK},
    /* game play box */ {CM, FO, PH, BK, SH, AU},
};

} // namespace

void zorimel::switchPanel(Panel panel)
{
    if (!menusActive)
        return;
    if (!panelOpen(panel))
        openPanel(panel);
    else
        closePanel(panel);
    if (panel == Panel::Fonts) {
        // The Snow preset of the pictures panel comes to the top of its frame.
        ui->tnSnow->raise();
        ui->radioSnow->raise();
    }
    for (int other : closesAfter[int(panel)])
        closePanel(Panel(other));
}

void zorimel::showColorMadness() { switchPanel(Panel::ColorMadness); }
void zorimel::showBrillornKeyboard() { switchPanel(Panel::BrillornKeyboard); }
void zorimel::showFonts() { switchPanel(Panel::Fonts); }
void zorimel::showPhotos() { switchPanel(Panel::Photos); }
void zorimel::showShadows() { switchPanel(Panel::Shadows); }
void zorimel::showAudio() { switchPanel(Panel::Audio); }
void zorimel::showGamePlay() { switchPanel(Panel::GamePlay); }

void zorimel::hideColorMadness() { closePanel(Panel::ColorMadness); }
void zorimel::hideBrillornKeyboard() { closePanel(Panel::BrillornKeyboard); }
void zorimel::hideFonts() { closePanel(Panel::Fonts); }
void zorimel::hidePhotos() { closePanel(Panel::Photos); }
void zorimel::hideShadows() { closePanel(Panel::Shadows); }
void zorimel::hideAudio() { closePanel(Panel::Audio); }
void zorimel::hideGamePlay() { closePanel(Panel::GamePlay); }

namespace {

void showRaised(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        w->show();
        w->raise();
    }
}

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

} // namespace

void zorimel::openPanel(Panel panel)
{
    QPushButton *menu = nullptr;
    QLabel *marker = nullptr;
    switch (panel) {
    case Panel::ColorMadness:
        ui->tabWidget->move(0, 0);
        ui->frameWallpaper->move(383, 0);
        ui->frameTabShield->move(980, -3);
        ui->swapGradient7->move(503, 145);
        ui->tableOfContents->raise();
        showRaised({ui->tabWidget, ui->frameTabShield});
        // The wallpaper's colour controls belong to the Wallpaper tab.
        if (ui->tabWidget->currentIndex() == 5)
            showRaised({ui->frameWallpaper, ui->swapGradient7});
        menu = ui->menuColorMadness;
        marker = ui->markerCm;
        break;
    case Panel::BrillornKeyboard:
        // The fade preview of this panel runs while it is open.
        startFade();
        ui->frameBrillornKeyboard->move(0, 0);
        ui->openImageFinished->move(192, 132);
        ui->clearBrillornKeyboardImage->move(250, 132);
        ui->openAudioPulse->move(372, 106);
        showRaised({ui->frameBrillornKeyboard, ui->openImageFinished, ui->clearBrillornKeyboardImage});
        // Never hidden, only moved in and out.
        ui->openAudioPulse->raise();
        menu = ui->menuBrillornKeyboard;
        marker = ui->markerBk;
        break;
    case Panel::Fonts:
        ui->fontComboBoxUppercase->setEnabled(true);
        ui->fontComboBoxLowercase->setEnabled(true);
        ui->frameFonts->move(0, 0);
        ui->fontComboBoxLowercase->move(10, 82);
        ui->fontComboBoxUppercase->move(382, 82);
        showRaised({ui->frameFonts, ui->fontComboBoxUppercase, ui->fontComboBoxLowercase});
        menu = ui->menuFonts;
        marker = ui->markerFonts;
        break;
    case Panel::Photos: {
        ui->framePhotos->move(0, 0);
        const std::pair<QWidget *, QPoint> buttons[] = {
            {ui->openImageKeys, {394, 97}},       {ui->clearKeysImage, {482, 97}},
            {ui->openImageKeypress, {394, 136}},  {ui->clearKeypressImage, {482, 136}},
            {ui->openImageHighlight, {394, 187}}, {ui->clearHighlightImage, {482, 187}},
            {ui->openImageMouseover, {394, 224}}, {ui->clearMouseoverImage, {482, 224}},
            {ui->openImageMain, {800, 106}},      {ui->clearMainImage, {858, 106}},
            {ui->xRayVision, {983, 148}},
        };
        for (const auto &b : buttons)
            b.first->move(b.second);
        ui->framePhotosMain->move(756, 74);
        showRaised({ui->framePhotos, ui->framePhotosMain});
        for (const auto &b : buttons) {
            b.first->show();
            b.first->raise();
        }
        menu = ui->menuPhotos;
        marker = ui->markerPictures;
        break;
    }
    case Panel::Shadows:
        ui->frameShadows->move(0, 0);
        showRaised({ui->frameShadows});
        menu = ui->menuShadows;
        marker = ui->markerShadows;
        break;
    case Panel::Audio:
        ui->frameAudio->move(0, 0);
        ui->openAudio->move(334, 122);
        showRaised({ui->frameAudio, ui->openAudio});
        menu = ui->menuAudio;
        marker = ui->markerAudio;
        break;
    case Panel::GamePlay:
        ui->frameGamePlayS->move(0, 0);
        ui->frameGamePlayS_2->move(731, 0);
        ui->frameGamePlayCM->move(86, 352);
        ui->swapGradient27->move(572, 456);
        ui->spinBox27->setEnabled(true);
        showRaised({ui->frameGamePlayS, ui->frameGamePlayS_2, ui->frameGamePlayCM, ui->swapGradient27});
        // The game play boxes are tall: the shield steps aside while they show.
        ui->optionsShield->hide();
        menu = ui->menuGamePlay;
        marker = ui->markerExtra;
        break;
    }
    menu->setText(closeText);
    panelOpen(panel) = true;
    returnFocusToGame();
    marker->show();
}

void zorimel::closeFontsPanel()
{
    ui->frameFonts->hide();
    for (QFontComboBox *box : {ui->fontComboBoxUppercase, ui->fontComboBoxLowercase}) {
        box->setEnabled(false);
        box->hide();
    }
    ui->menuFonts->setText(openText);
    panels.fontsOpen = false;
    ui->markerFonts->hide();
}

void zorimel::closeGamePlayPanel()
{
    ui->spinBox27->clearFocus();
    ui->spinBox27->setEnabled(false);
    ui->menuGamePlay->setText(openText);
    panels.gamePlayOpen = false;
    hideAll({ui->frameGamePlayS, ui->frameGamePlayS_2, ui->frameGamePlayCM, ui->swapGradient27});
    ui->markerExtra->hide();
}

void zorimel::closePanel(Panel panel)
{
    switch (panel) {
    case Panel::ColorMadness:
        // The X-ray "On" choice gives the game screen back as the panel closes.
        if (ui->xRayColorMadnessOff->isChecked())
            xNonVitalsOn_function();
        ui->menuColorMadness->setText(openText);
        panels.colorMadnessOpen = false;
        hideAll({ui->tabWidget, ui->frameTabShield, ui->frameWallpaper, ui->swapGradient7, ui->bridge1,
                 ui->bridge2});
        ui->bridgeTop->setChecked(false);
        ui->bridgeBottom->setChecked(false);
        returnFocusToGame();
        ui->markerCm->hide();
        return;
    case Panel::BrillornKeyboard:
        stopFade();
        ui->menuBrillornKeyboard->setText(openText);
        panels.brillornKeyboardOpen = false;
        hideAll({ui->openImageFinished, ui->clearBrillornKeyboardImage, ui->frameBrillornKeyboard});
        ui->openAudioPulse->move(1500, 115);
        ui->frameBrillornKeyboard->move(1500, 305);
        ui->markerBk->hide();
        return;
    case Panel::Fonts:
        closeFontsPanel();
        return;
    case Panel::Photos:
        ui->framePhotos->hide();
        ui->menuPhotos->setText(openText);
        panels.photosOpen = false;
        hideAll({ui->framePhotosMain, ui->openImageKeys, ui->clearKeysImage, ui->openImageKeypress,
                 ui->clearKeypressImage, ui->openImageHighlight, ui->clearHighlightImage,
                 ui->openImageMouseover, ui->clearMouseoverImage, ui->openImageMain, ui->clearMainImage,
                 ui->xRayVision, ui->markerPictures});
        return;
    case Panel::Shadows:
        ui->frameShadows->hide();
        ui->menuShadows->setText(openText);
        panels.shadowsOpen = false;
        ui->markerShadows->hide();
        return;
    case Panel::Audio:
        panels.audioOpen = false;
        ui->frameAudio->hide();
        ui->menuAudio->setText(openText);
        ui->openAudio->hide();
        ui->openAudio->move(1500, 300);
        ui->frameAudio->move(1500, 405);
        ui->markerAudio->hide();
        return;
    case Panel::GamePlay:
        closeGamePlayPanel();
        ui->optionsShield->show();
        return;
    }
}
