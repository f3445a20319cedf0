// Labels that act as buttons. A press on a label travels on to the game
// window; the press handler walks the click map (clickmap.h) and runs the
// action of every entry whose label is under the mouse, in table order. The
// label under the mouse is the one the press landed on, or one of its
// parents, as the toolkit's under-mouse state has it: a label covered by
// another widget is not under the mouse.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "clickmap.h"

#include <QMouseEvent>

namespace {

bool isUnder(const QWidget *label, const QWidget *hit)
{
    return label && hit && (label == hit || label->isAncestorOf(hit));
}

} // namespace

void zorimel::mousePressEvent(QMouseEvent *event)
{
    // Only a press of the left button alone.
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint at = event->pos();
    QWidget *hit = childAt(at);
    for (int i = 0; i < int(clickmap::entryCount); ++i) {
        const bool under = isUnder(clickLabels.at(i), hit) || isUnder(clickAlsoLabels.at(i), hit);
        if (under != clickmap::runsWhenUnderMouse(clickmap::entries[i].kind))
            continue;
        runClickAction(i);
        // An action may show, hide or move widgets: look again.
        hit = childAt(at);
    }
}

void zorimel::runClickAction(int entry)
{
    using clickmap::Kind;
    const clickmap::Entry &e = clickmap::entries[entry];
    const int n = e.number;
    switch (e.kind) {
    case Kind::LinePosition:
        if (n == 1)
            lineHighlightLower();
        else
            lineHighlightRaise();
        break;
    case Kind::ShadowPreset:
        shadowTh(n);
        break;
    case Kind::FinishedAnimation: {
        // The thumbnail chooses its animation but leaves the radio as it was.
        using Choice = void (zorimel::*)();
        static constexpr Choice choices[] = {&zorimel::finishedAngryE, &zorimel::finishedBirdsDancing,
                                             &zorimel::finishedButterfly, &zorimel::finishedExplosion};
        (this->*choices[n - 1])();
        break;
    }
    case Kind::OpenSound:
        openAudio_Function();
        break;
    case Kind::ColourDialog:
        enableColor(n);
        break;
    case Kind::ShadowCorner:
        // The label stands for its corner radio, also when it is checked
        // already: the setting's shadows are renewed.
        static_cast<QAbstractButton *>(clickRadios.at(entry))->setChecked(true);
        runShadowSetting(shadowsettings::Setting(n));
        break;
    case Kind::ColourTheme:
        // A swatch of theme 1 or 2 runs its border and background halves and
        // arms its border preset for the keys area's border radio.
        if (n == 1) {
            theme1_Border_function();
            theme1_Background_function();
            theme1BorderPending = QStringLiteral("0");
        } else if (n == 2) {
            theme2_Border_function();
            theme2_Background_function();
            theme2BorderPending = QStringLiteral("0");
        } else {
            theme3_Background_function();
        }
        break;
    case Kind::Tab:
        selectTab(n);
        break;
    case Kind::Align:
        // The label stands for its alignment radio.
        static_cast<QAbstractButton *>(clickRadios.at(entry))->setChecked(true);
        mainAlign();
        break;
    case Kind::OpenPicture:
        if (n == int(clickmap::PictureTarget::Wallpaper))
            openImageMain_Function();
        else
            openImage_Function(n - 1);
        break;
    case Kind::PictureTarget:
        radioTarget_function(n - 1);
        break;
    case Kind::PaintPicker:
        // By the paint target: background or border; each slot checks its
        // own target, so at most one runs. A character target does nothing.
        if (ui->rainbowBackground->isChecked()) {
            if (n == 1)
                rainbowBackgroundGradient();
            else
                rainbowBackground();
        }
        if (ui->rainbowBorder->isChecked()) {
            if (n == 1)
                rainbowBorderGradient_function();
            else
                rainbowBorder_function();
        }
        break;
    case Kind::FontFocusAway:
        (n == 1 ? ui->fontComboBoxUppercase : ui->fontComboBoxLowercase)->clearFocus();
        break;
    case Kind::FontFocusHere:
        (n == 1 ? ui->fontComboBoxUppercase : ui->fontComboBoxLowercase)->setFocusPolicy(Qt::WheelFocus);
        break;
    case Kind::TypeSample:
        chooseGradientType(clickmap::typeSampleArea(n), clickmap::typeSampleType(n));
        break;
    case Kind::PresetAnimation:
        movie(n);
        break;
    case Kind::DisplayMode: {
        using Mode = void (zorimel::*)();
        static constexpr Mode modes[] = {&zorimel::displayNone, &zorimel::displayZorimel,
                                         &zorimel::displayEnglish, &zorimel::displayBoth};
        (this->*modes[n - 1])();
        break;
    }
    }
}

// The colour panel's tabs: the chosen page, the wallpaper's colour controls
// on the Wallpaper tab only, the chosen tab label in gold and the others at
// rest, odd ones red and even ones blue.
void zorimel::selectTab(int tab)
{
    ui->tabWidget->setCurrentIndex(tab - 1);
    constexpr int wallpaperTab = 6;
    if (tab == wallpaperTab) {
        ui->frameWallpaper->show();
        ui->frameWallpaper->raise();
        ui->swapGradient7->show();
        ui->swapGradient7->raise();
    } else {
        ui->frameWallpaper->hide();
        ui->swapGradient7->hide();
    }
    tabLabels.at(tab - 1)->setStyleSheet(tabStyle.selected);
    for (int i = 0; i < settingsTabCount; ++i)
        tabSelected[i] = i == tab - 1 ? QStringLiteral("1") : QStringLiteral("0");
    for (int parity : {1, 0}) {
        for (int t = 1; t <= settingsTabCount; ++t) {
            if (t != tab && t % 2 == parity)
                tabLabels.at(t - 1)->setStyleSheet(parity ? tabStyle.red : tabStyle.blue);
        }
    }
}
