// The controls that feed the colour areas: type sliders, stop sliders, swap
// buttons, background/border radios and border-width sliders with their spin
// boxes; and the two periodic looks, the pulsation of the game-play boxes and
// the rotation of the instructor picture.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "gradientengine.h"
#include "restyle.h"

#include <QTimerEvent>
#include <QTransform>

#include <utility>

void zorimel::connectColours()
{
    areaControls = {
        {1, ui->hoSlider1, ui->slider1, ui->swapGradient1, ui->backgroundLeft, ui->borderLeft,
         ui->sliderBorderWidth1, ui->spinBox1, 99},
        {2, ui->hoSlider2, ui->slider2, ui->swapGradient2, ui->backgroundCenter, ui->borderCenter,
         ui->sliderBorderWidth2, ui->spinBox2, 99},
        {3, ui->hoSlider3, ui->slider3, ui->swapGradient3, ui->backgroundRight, ui->borderRight,
         ui->sliderBorderWidth3, ui->spinBox3, 99},
        {4, ui->hoSlider4, ui->slider4, ui->swapGradient4, ui->backgroundHi, ui->borderHi,
         ui->sliderBorderWidth4, ui->spinBox4, 99},
        {5, ui->hoSlider5, ui->slider5, ui->swapGradient5, nullptr, nullptr, nullptr, nullptr, 0},
        // The line highlight's halves are chosen by its three bar radios.
        {6, ui->hoSlider6, ui->slider6, ui->swapGradient6, nullptr, nullptr, nullptr, nullptr, 0},
        {7, ui->hoSlider7, ui->slider7, ui->swapGradient7, ui->backgroundWallpaper, ui->borderWallpaper,
         ui->sliderBorderWidth5, ui->spinBox5, 1500},
        {8, ui->hoSlider8, ui->slider8, ui->swapGradient8, ui->rainbowBackground, ui->rainbowBorder,
         ui->sliderBorderWidth8, ui->spinBox8, 99},
        {27, ui->hoSlider27, ui->slider27, ui->swapGradient27, ui->backgroundGamePlay, ui->borderGamePlay,
         ui->sliderBorderWidth27, ui->spinBox27, 199},
    };

    for (const AreaControls &c : qAsConst(areaControls)) {
        const int area = c.area;
        connect(c.swap, &QPushButton::clicked, this, [this, area] { swapFlag_function(area); });
        connect(c.stop, &QSlider::valueChanged, this, [this, area](int v) { slider_function(area, v); });
        connect(c.type, &QSlider::valueChanged, this, [this, area] { gradMain(area); });
        if (area == 1)
            connect(ui->slider1, &QSlider::sliderReleased, this, &zorimel::bgColorLoops2);
        if (area == 5)
            connect(ui->slider5, &QSlider::sliderReleased, this, &zorimel::bgColorLoops5);
        if (!c.widthSlider)
            continue;
        const auto width = [this, area](int v) { sliderBorderWidth_function(area, v); };
        connect(c.widthSlider, &QSlider::valueChanged, this, width);
        if (area == 1)
            connect(ui->sliderBorderWidth1, &QSlider::sliderReleased, this, &zorimel::sliderBorderWidth1_loops);
        connect(c.widthSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, width);
    }

    // The highlight's radios only choose the half; they move no slider.
    const std::pair<QAbstractButton *, int> modeRadios[] = {
        {ui->backgroundLeft, 1}, {ui->borderLeft, 1},
        {ui->backgroundCenter, 2}, {ui->borderCenter, 2},
        {ui->backgroundRight, 3}, {ui->borderRight, 3},
        {ui->backgroundWallpaper, 7}, {ui->borderWallpaper, 7},
        {ui->backgroundGamePlay, 27}, {ui->borderGamePlay, 27},
    };
    for (const auto &radio : modeRadios) {
        const int area = radio.second;
        const bool border = radio.first == controls(area).borderRadio;
        connect(radio.first, &QAbstractButton::clicked, this, [this, area, border] { areaMode_function(area, border); });
    }

    connect(ui->pulsateOnGamePlay, &QAbstractButton::clicked, this, &zorimel::startPulsate);
    connect(ui->pulsateOffGamePlay, &QAbstractButton::clicked, this, &zorimel::stopPulsate);
}

void zorimel::slider_function(int area, int position)
{
    const AreaControls &c = controls(area);
    AreaView v = areaView(area);
    // Positions 1 to 10 are remembered for the chosen half; 0 is not.
    if (position >= 1 && position <= 10 && v.background.stopPos) {
        if (c.backgroundRadio->isChecked())
            *v.background.stopPos = position;
        if (c.borderRadio->isChecked())
            *v.border.stopPos = position;
    }
    *v.stop = gradient::stopText(position);
    grad(area);
    if (area == 1) {
        restyleKeysPreviews();
        restyleKeysArea();
    } else if (area == 5) {
        // Completed characters follow at every step only at the keys' two
        // outer stops; otherwise on the slider's release.
        if ((areas.key.stop == QLatin1String("1") || areas.key.stop == QLatin1String(".1"))
            && game.correctCount != 0) {
            if (ui->rbForward_2->isChecked())
                forwardIsKeyPressed_CSS();
            if (ui->rbReverse_2->isChecked())
                reverseIsKeyPressed_CSS();
        }
    }
}

void zorimel::swapFlag_function(int area)
{
    AreaView v = areaView(area);
    GradientHalf *half = nullptr;
    if (area == 5)
        half = &v.background;
    else if (area == 6)
        half = halfOn(6, true) ? &v.border : halfOn(6, false) ? &v.background : nullptr;
    else
        half = controls(area).backgroundRadio->isChecked() ? &v.background : &v.border;
    if (half) {
        std::swap(*half->color, *half->gradColor);
        std::swap(*half->colorName, *half->gradColorName);
    }
    grad(area);
    if (area == 1)
        swapGradient1_function();
    else if (area == 5)
        swapGradient5_function();
}

void zorimel::sliderBorderWidth_function(int area, int value)
{
    // The nested run of a slider or spin box this slot moves has nothing to
    // add: the outer run ends with the engine on the final width.
    if (syncingWidth)
        return;
    const AreaControls &c = controls(area);
    if (area == 8)
        paint.borderWidthValue = value;
    *areaView(area).width = gradient::widthText(value, c.widthLimit);
    syncingWidth = true;
    if (value >= 0 && value <= c.widthSlider->maximum()) {
        c.widthSpin->setValue(value);
        c.widthSlider->setValue(value);
    } else if (value > c.widthSlider->maximum()) {
        // The slider first: the spin box keeps the larger width.
        c.widthSlider->setValue(c.widthSlider->maximum());
        c.widthSpin->setValue(value);
    }
    syncingWidth = false;
    grad(area);
    switch (area) {
    case 1:
        restyleKeysDemoLabels();
        // While the slider is dragged the 54 faces wait for its release;
        // every other change (the spin box, a click on the groove, the
        // wheel, the "Border" radio) reaches them at once.
        if (!c.widthSlider->isSliderDown())
            sliderBorderWidth1_loops();
        break;
    case 8:
        restyleKeysDemoLabels();
        break;
    default:
        break;
    }
}

void zorimel::areaMode_function(int area, bool border)
{
    const AreaControls &c = controls(area);
    AreaView v = areaView(area);
    (border ? c.borderRadio : c.backgroundRadio)->setChecked(true);
    const GradientHalf &half = border ? v.border : v.background;
    // Type first, so the stop slider's handler rebuilds last with both.
    c.type->setValue(*half.type);
    c.stop->setValue(*half.stopPos);
    if (area != 1)
        return;
    if (border) {
        if (paint.rainbowBorderOn) {
            ui->sliderBorderWidth1->setValue(paint.borderWidthValue);
            ui->spinBox1->setValue(paint.borderWidthValue);
        }
        // A colour theme applied since the last visit hands its border
        // preset to the border half's controls once.
        const std::pair<QString *, int> presets[] = {{&theme1BorderPending, 5}, {&theme2BorderPending, 4}};
        for (const auto &preset : presets) {
            if (*preset.first != QLatin1String("0"))
                continue;
            *preset.first = QStringLiteral("1");
            ui->slider1->setValue(8);
            areas.key.stop = QStringLiteral(".8");
            areas.key.borderGradType = preset.second;
            ui->hoSlider1->setValue(preset.second);
        }
    } else if (paint.rainbowBackgroundOn) {
        // The keys take the paint background's stop position.
        ui->slider1->setValue(areas.paint.bgStopPos);
    }
}

// --- pulsation of the game-play boxes

void zorimel::startPulsate()
{
    // One timer: starting again restarts it.
    pulsateTimer.start(pulseInterval, this);
    ui->pulsateOnGamePlay->setChecked(true);
}

void zorimel::stopPulsate()
{
    pulsateTimer.stop();
    ui->pulsateOffGamePlay->setChecked(true);
}

void zorimel::pulseTick()
{
    GradientArea &a = areas.gamePlay;
    a.stop = gradient::pulseStopText(pulsateLevel);
    gradient::pulseStep(pulsateLevel, pulsateFalling);
    runEngine(27);
    if (ui->animateGradientBothGamePlay->isChecked()) {
        // Both halves pulse, each with the type last built in it.
        const gradient::Colours border{a.borderColor, a.borderGradColor, a.borderColorName, a.borderGradColorName};
        const gradient::Colours background{a.bgColor, a.bgGradColor, a.bgColorName, a.bgGradColorName};
        const QString borderStyle = gradient::pulseBorder(a.borderGradType, border, a.stop, a.borderWidth);
        if (!borderStyle.isNull())
            a.borderStyle = borderStyle;
        const QString bgStyle = gradient::fragment(gradient::Form::Background, a.bgGradType, background, a.stop,
                                                   a.borderWidth);
        if (!bgStyle.isNull())
            a.bgStyle = bgStyle;
    }
    restyleGamePlayBoxes(a.bgStyle + a.borderStyle, false);
}

// --- rotation of the instructor picture

void zorimel::startRotate()
{
    const QPixmap shown = ui->piclabel1->pixmap(Qt::ReturnByValue);
    if (shown.isNull())
        return;
    // A picture set since the last turn starts a new rotation from upright;
    // otherwise the turns go on from the angle reached.
    if (shown.cacheKey() != rotateShownKey) {
        rotateOriginal = shown;
        rotateAngle = 0;
    }
    rotateTimer.start(animationStepMs, this);
}

void zorimel::stopRotate()
{
    rotateTimer.stop();
    rotateSteps = 0;
}

void zorimel::rotateTick()
{
    // The original turned by the whole angle: the canvas stays the bounding
    // box of one turn and the picture stays sharp.
    rotateAngle = (rotateAngle + 45) % 360;
    ++rotateSteps;
    ui->piclabel1->setPixmap(rotateOriginal.transformed(QTransform().rotate(rotateAngle), Qt::FastTransformation));
    rotateShownKey = ui->piclabel1->pixmap(Qt::ReturnByValue).cacheKey();
    if (rotateSteps == 5)
        stopRotate();
}
