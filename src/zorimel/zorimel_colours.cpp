// The nine colour areas on screen: each area's engine run (the rule lives in
// gradientengine), the previews it restyles, and the keys restyle and the game
// and highlight refresh that follow a change of the keyboard's colours.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "gradientengine.h"
#include "restyle.h"

namespace {

// Builds a caption style for area 8's letters by putting a transparent background before the
// colour, size and font fragments, which are appended exactly as given.
QString transparentText(const QString &color, const QString &size, const QString &font)
{
    return QLatin1String("background-color: transparent;") + color + size + font;
}

} // namespace

// Finds an area's controls by a linear search of areaControls, which connectColours fills, so it
// must run first. An area number outside 1 to 8 and 27 falls through to Q_UNREACHABLE.
const zorimel::AreaControls &zorimel::controls(int area) const
{
    for (const AreaControls &c : areaControls) {
        if (c.area == area)
            return c;
    }
    Q_UNREACHABLE();
}

// Gathers pointers into the stored fields of one area, so callers can read and write either half
// the same way. For an area number with no case, the view is returned as it was constructed.
zorimel::AreaView zorimel::areaView(int area)
{
    AreaView v;
    // Areas 1 to 4, 7, 8 and 27 share the GradientArea layout, so one lambda fills both halves,
    // the width and the chosen-gradient flag.
    const auto halves = [&v](GradientArea &a) {
        v.background = {&a.bgColor, &a.bgGradColor, &a.bgColorName, &a.bgGradColorName, &a.bgStyle,
                        &a.bgGradType, &a.bgStopPos};
        v.border = {&a.borderColor, &a.borderGradColor, &a.borderColorName, &a.borderGradColorName,
                    &a.borderStyle, &a.borderGradType, &a.borderStopPos};
        v.stop = &a.stop;
        v.width = &a.borderWidth;
        v.gradChosen = &a.gradChosen;
    };
    switch (area) {
    case 1: halves(areas.key); break;
    case 2: halves(areas.keypress); break;
    case 3: halves(areas.mouseover); break;
    case 4: halves(areas.highlight); break;
    case 7: halves(areas.wallpaper); break;
    case 8: halves(areas.paint); break;
    case 27: halves(areas.gamePlay); break;
    // The finished area has a background half only, and neither it nor area 6 gets a width. Their
    // halves get no remembered type or stop position, and callers test for that before using them.
    case 5: {
        GradientBackground &f = areas.finished;
        v.background = {&f.bgColor, &f.bgGradColor, &f.bgColorName, &f.bgGradColorName, &f.bgStyle};
        v.stop = &f.stop;
        v.gradChosen = &f.gradChosen;
        break;
    }
    case 6: {
        LineHighlightArea &l = areas.lineHigh;
        v.background = {&l.rowColor, &l.rowGradColor, &l.rowColorName, &l.rowGradColorName, &l.rowStyle};
        v.border = {&l.columnColor, &l.columnGradColor, &l.columnColorName, &l.columnGradColorName,
                    &l.columnStyle};
        v.stop = &l.stop;
        v.gradChosen = &l.gradChosen;
        break;
    }
    default: break;
    }
    return v;
}

// Whether the background (or border) half of an area is the one its
// controls act on. The line highlight's halves are the row bars and the
// column bars; "Both" styles every bar from the column colours.
bool zorimel::halfOn(int area, bool border) const
{
    if (area == 6) {
        if (border)
            return ui->lhVerticalRadio->isChecked() || ui->lhBothRadio->isChecked();
        return ui->lhHorizontalRadio->isChecked();
    }
    // Areas 5 and 6 have null radios in areaControls, so area 5 reports neither half on.
    const AreaControls &c = controls(area);
    QAbstractButton *radio = border ? c.borderRadio : c.backgroundRadio;
    return radio && radio->isChecked();
}

// Areas that gradient::rule does not know change nothing. Otherwise the engine gets the type
// slider's value, which halves are on, copies of both halves' colours, the stop and the width when
// the area has one.
void zorimel::runEngine(int area)
{
    const gradient::AreaRule *rule = gradient::rule(area);
    if (!rule)
        return;
    AreaView v = areaView(area);
    // A half without colour pointers, such as area 5's border, sends default Colours.
    const auto colours = [](const GradientHalf &h) {
        gradient::Colours c;
        if (h.color)
            c = {*h.color, *h.gradColor, *h.colorName, *h.gradColorName};
        return c;
    };
    gradient::AreaInput in;
    in.type = controls(area).type->value();
    in.backgroundOn = halfOn(area, false);
    in.borderOn = halfOn(area, true);
    in.background = colours(v.background);
    in.border = colours(v.border);
    in.stop = *v.stop;
    if (v.width)
        in.width = *v.width;
    // Only the halves the engine reports as built are written back, and the type is kept only when
    // the rule asks for it.
    const gradient::AreaOutput out = gradient::build(*rule, in);
    if (out.borderBuilt) {
        *v.border.style = out.border;
        if (rule->remembersType)
            *v.border.type = in.type;
    }
    if (out.backgroundBuilt) {
        *v.background.style = out.background;
        if (rule->remembersType)
            *v.background.type = in.type;
    }
}

// Runs the engine, then pushes the area's new styles to the widgets that preview it.
void zorimel::grad(int area)
{
    runEngine(area);
    switch (area) {
    case 1: {
        // Every run hands the keys' looks to the paint area and to every
        // painted key.
        areas.paint.bgStyle = areas.key.bgStyle;
        fillRainbowBg();
        areas.paint.borderStyle = areas.key.borderStyle;
        fillRainbowBorder();
        restyleKeysSamples();
        break;
    }
    case 2:
        restyle(ui->demoLetterCenterBG, demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
        break;
    case 3:
        restyle(ui->demoLetterRightBg, demoLetterShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
        break;
    case 4:
        restyle(ui->demoLetterHiBg, demoLetterShapeStyle + areas.highlight.bgStyle + areas.highlight.borderStyle);
        // The button shows the background only, whatever half is chosen.
        restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
        if (goldHighlightOn)
            goldHighOn();
        break;
    case 5:
        set_dem_StyleSheet();
        break;
    // Only the bars of the checked radio are restyled. Under "Both", rowStyle is overwritten with
    // the column style, so a later switch to horizontal starts from that look until the next
    // build.
    case 6: {
        LineHighlightArea &l = areas.lineHigh;
        if (ui->lhHorizontalRadio->isChecked()) {
            for (QLabel *bar : qAsConst(lineHighlightRows))
                restyle(bar, l.rowStyle);
            restyle(ui->liHordisplay, l.rowStyle);
            restyle(ui->lineScreen1, l.rowStyle);
        } else if (ui->lhVerticalRadio->isChecked()) {
            for (QLabel *bar : qAsConst(lineHighlightColumns))
                restyle(bar, l.columnStyle);
            restyle(ui->lhVertDisplay, l.columnStyle);
            restyle(ui->lineScreen2, l.columnStyle);
        } else if (ui->lhBothRadio->isChecked()) {
            for (QLabel *bar : qAsConst(lineHighlightRows))
                restyle(bar, l.columnStyle);
            for (QLabel *bar : qAsConst(lineHighlightColumns))
                restyle(bar, l.columnStyle);
            l.rowStyle = l.columnStyle;
            for (QLabel *label : {ui->liHordisplay, ui->lhVertDisplay, ui->lineScreen1, ui->lineScreen2})
                restyle(label, l.columnStyle);
        }
        break;
    }
    // The quit and hide buttons return to fixed text styles each time the wallpaper is restyled.
    case 7:
        restyle(ui->wallpaper, areas.wallpaper.bgStyle + areas.wallpaper.borderStyle);
        restyle(ui->pbQuit, QStringLiteral(
            "font: 16pt 'MS Shell Dlg 2';  color: rgb(85, 0, 0); background-color: transparent; "));
        restyle(ui->hideNonVitals, QStringLiteral(
            "font: 10pt 'MS Shell Dlg 2';   color: rgb(85, 0, 0); background-color: transparent;"));
        break;
    // The paint colour becomes the text colour of each letter case whose radio is checked. Both
    // demo letters are then restyled with the same face.
    case 8: {
        if (ui->rainbowUppercase->isChecked())
            upperColor = QLatin1String("color: ") + areas.paint.bgColor + QLatin1String(";");
        if (ui->rainbowLowercase->isChecked())
            lowerColor = QLatin1String("color: ") + areas.paint.bgColor + QLatin1String(";");
        const QString face = demoLetterShapeStyle + areas.paint.bgStyle + areas.paint.borderStyle;
        const QString upper = transparentText(upperColor, upperFontSize, upperFont);
        const QString lower = transparentText(lowerColor, lowerFontSize, lowerFont);
        restyle(ui->demoLetter4Bg, face);
        restyle(ui->demoLetter4English, upper);
        restyle(ui->demoLetter4LowerCase, lower);
        restyle(ui->demoLetter1Bg, face);
        restyle(ui->demoLetter1_Uppercase, upper);
        restyle(ui->demoLetter1_Lowercase, lower);
        break;
    }
    case 27:
        restyleGamePlayBoxes(gamePlayShapeStyle + areas.gamePlay.bgStyle + areas.gamePlay.borderStyle, true);
        break;
    default:
        break;
    }
}

// grad plus the keyboard-wide refresh. Area 1 restyles the previews and the whole keys area, then
// bgColorLoops restores completed characters and the gold key on top of them.
void zorimel::gradMain(int area)
{
    grad(area);
    switch (area) {
    case 1:
        restyleKeysPreviews();
        restyleKeysArea();
        bgColorLoops();
        break;
    case 2:
    case 5:
        bgColorLoops();
        break;
    case 4:
        if (goldHighlightOn)
            goldHighOn();
        break;
    default:
        break;
    }
}

// Setting the type slider emits valueChanged, which connectColours ties to gradMain, but only when
// the value changes. For areas 5 and 6 the explicit grad builds the old type, and the signal
// builds the new one. For areas 8 and 27 the explicit grad runs after the slider moves, so the
// area is built even when the type was already chosen.
void zorimel::chooseGradientType(int area, int type)
{
    const AreaControls &c = controls(area);
    switch (area) {
    case 5:
    case 6:
        // These two build the old type first, then the new one.
        grad(area);
        c.type->setValue(type);
        return;
    case 8:
    case 27:
        c.type->setValue(type);
        grad(area);
        return;
    default:
        break;
    }
    // The checked half remembers the type, where the area has radios and
    // remembered types.
    AreaView v = areaView(area);
    // A type is stored only for an area with a checked radio and a remembered-type field. For
    // example, area 1 with "Border" checked stores it in borderGradType.
    const auto remember = [type](const QAbstractButton *radio, int *remembered) {
        if (radio && remembered && radio->isChecked())
            *remembered = type;
    };
    remember(c.backgroundRadio, v.background.type);
    remember(c.borderRadio, v.border.type);
    c.type->setValue(type);
    gradMain(area);
}

// Checking "match this" restyles only the match box and checking "your entry" only the entry box;
// otherwise both are restyled. Headers get the background alone, and only when the caller asks and
// gamePlayCb is checked, which pulseTick never does.
void zorimel::restyleGamePlayBoxes(const QString &look, bool headers)
{
    const bool withHeader = headers && ui->gamePlayCb->isChecked();
    if (ui->matchThisCm->isChecked()) {
        restyle(ui->leMatchBg, look);
        if (withHeader)
            restyle(ui->matchThisBg, areas.gamePlay.bgStyle);
    } else if (ui->yourEntryCm->isChecked()) {
        restyle(ui->leUserBg, look);
        if (withHeader)
            restyle(ui->yourEntryBg, areas.gamePlay.bgStyle);
    } else {
        restyle(ui->leUserBg, look);
        restyle(ui->leMatchBg, look);
        if (withHeader) {
            restyle(ui->matchThisBg, areas.gamePlay.bgStyle);
            restyle(ui->yourEntryBg, areas.gamePlay.bgStyle);
        }
    }
}

// --- the keys area on screen

void zorimel::restyleKeyFaces()
{
    const QString face = keyShapeStyle + areas.key.bgStyle + areas.key.borderStyle;
    for (QLabel *label : qAsConst(keyBackgrounds))
        restyle(label, face);
}

// The 54 key faces and the 94 ABC bar cells in the plain keys look; the
// refresh that follows brings back completed characters and the gold key.
void zorimel::restyleKeysArea()
{
    restyleKeyFaces();
    // The bar cells take the keys' background without the border.
    const QString cell = charShapeStyle + areas.key.bgStyle;
    for (QLabel *label : qAsConst(abcBgLabels))
        restyle(label, cell);
}

// The demo letter uses the demo shape, and the three key previews use the key shape, each with
// both halves of the keys' look.
void zorimel::restyleKeysPreviews()
{
    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + areas.key.bgStyle + areas.key.borderStyle);
    const QString face = keyShapeStyle + areas.key.bgStyle + areas.key.borderStyle;
    for (QLabel *label : {ui->aKeysMap5, ui->linePosition1BG, ui->linePosition2BG})
        restyle(label, face);
}

// The samples of the keys' look, in the paint looks where a paint layer is on.
void zorimel::restyleKeysSamples()
{
    // With the background layer on, demoLetter4 shows painted key 0 with the paint border only if
    // that layer is also on. With only the border layer on, the previews take painted key 25's
    // background and border.
    if (paint.rainbowBackgroundOn) {
        const QString &border = paint.rainbowBorderOn ? areas.paint.borderStyle : areas.key.borderStyle;
        restyle(ui->demoLetter4Bg, demoLetterShapeStyle + paint.keyBackground[0] + border);
    } else if (paint.rainbowBorderOn) {
        restyle(ui->demoLetter1Bg, demoLetterShapeStyle + areas.key.bgStyle + areas.paint.borderStyle);
        const QString look = keyShapeStyle + paint.keyBackground[25] + paint.keyBorder[25];
        for (QLabel *label : {ui->aKeysMap5, ui->linePosition1BG, ui->linePosition2BG})
            restyle(label, look);
    } else {
        restyleKeysPreviews();
    }
}

void zorimel::restyleKeysDemoLabels()
{
    restyleKeysPreviews();
    // The uppercase captions are restyled so that a changed colour or font shows on every preview.
    restyle(ui->demoLetter1_Uppercase,
            QLatin1String("background-color: transparent; ") + upperColor + upperFontSize + upperFont);
    restyle(ui->aKeysMap4, upperColor + upperFont);
    const QString caption = QLatin1String("background-color: transparent;") + upperColor + upperFont;
    restyle(ui->linePosition1Uppercase, caption);
    restyle(ui->linePosition2Uppercase, caption);
}

// Completed characters are marked again only after at least one correct entry, in the order whose
// radio is checked. The gold key is applied last so that it ends on top.
void zorimel::bgColorLoops()
{
    if (game.correctCount != 0) {
        if (ui->rbForward_2->isChecked())
            forwardIsKeyPressed_CSS();
        if (ui->rbReverse_2->isChecked())
            reverseIsKeyPressed_CSS();
    }
    if (goldHighlightOn)
        goldHighOn();
}

void zorimel::bgColorLoops2()
{
    restyleKeysArea();
    bgColorLoops();
}

void zorimel::bgColorLoops5()
{
    bgColorLoops();
}

void zorimel::sliderBorderWidth1_loops()
{
    // The cells carry no border: only the faces change.
    restyleKeyFaces();
    if (goldHighlightOn)
        goldHighOn();
}

void zorimel::swapGradient1_function()
{
    restyleKeysArea();
    bgColorLoops();
}

void zorimel::swapGradient5_function()
{
    set_dem_StyleSheet();
    bgColorLoops5();
}

// Every painted key gets the same style, so any looks set per key are lost.
void zorimel::fillRainbowBg()
{
    paint.keyBackground.fill(areas.paint.bgStyle);
}

void zorimel::fillRainbowBorder()
{
    paint.keyBorder.fill(areas.paint.borderStyle);
}
