// Theme presets and colour themes: one click gives the whole keyboard a look.
// Both write what their tables say into the same members and controls a user
// changes: shadow settings through their check boxes, sliders, corners and
// runs; colour areas through their members and the colour editor's sliders,
// whose handlers run as when the user moves them. The panels therefore show
// the new values afterwards. A running game keeps its completed characters
// and the gold highlight: their refresh comes last.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "gradientengine.h"
#include "restyle.h"

#include <QSlider>

using themepresets::AreaLook;
using themepresets::HalfLook;
using themepresets::keep;

namespace {

const QString transparentBg = QStringLiteral("background-color: transparent;");

QString text(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

// --- the theme presets

void zorimel::shadowTh(int n)
{
    // Presets are numbered from 1, so n selects entry n - 1. at() throws std::out_of_range for any
    // n outside the table, including 0, which wraps to the largest size_t.
    const themepresets::Preset &p = themepresets::presets.at(std::size_t(n - 1));
    // The preset's steps are a zero-terminated string of letters, run left to right. The letter
    // order is the order of side effects, so a restyle step shows only what earlier letters have
    // already written. A letter not handled below reaches Q_UNREACHABLE.
    for (const char *step = p.steps; *step; ++step) {
        switch (*step) {
        // Turns off rainbow painting for the background, lowercase, border and uppercase parts
        // alike, so the uniform look written by the later steps is what the keys show.
        case 'P':
            paint.rainbowBackgroundOn = false;
            paint.rainbowLowercaseOn = false;
            paint.rainbowBorderOn = false;
            paint.rainbowUppercaseOn = false;
            break;
        case 'S': applyPresetShadows(n); break;
        // One preset colour serves both cases of the characters.
        case 'C':
            upperColor = text(p.characters);
            lowerColor = text(p.characters);
            break;
        // The area number passed to applyAreaLook selects both the member set (areaView) and the
        // slider controls (controls) that the look is written into.
        case 'K': applyAreaLook(1, p.keys); break;
        case 'W':
            applyAreaLook(7, p.wallpaper);
            // The wallpaper widget is restyled straight from the members that applyAreaLook has
            // just filled. Its background and border styles are concatenated.
            restyle(ui->wallpaper, areas.wallpaper.bgStyle + areas.wallpaper.borderStyle);
            break;
        case 'E': restyleKeySamples(); break;
        // Only the member changes here. The keys show the missing border once a later 'E' or 'L'
        // step restyles them.
        case 'B': areas.key.borderStyle = QStringLiteral("border: none;"); break;
        case 'G': applyAreaLook(27, p.gamePlay); break;
        case 'R':
            // The pressed-key text colours are set before the area look, so the demo restyle below
            // combines them with the new background and border.
            keypressUpperColor = text(p.pressed.upper);
            keypressLowerColor = text(p.pressed.lower);
            applyAreaLook(2, p.pressed);
            restyle(ui->demoLetterCenterBG,
                    demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
            break;
        case 'F':
            // Finished characters get a single colour, which is taken from the upper half of the
            // preset's look.
            finishedColor = text(p.finished.upper);
            applyAreaLook(5, p.finished);
            set_dem_StyleSheet();
            break;
        case 'M':
            mouseoverUpperColor = text(p.mouseover.upper);
            mouseoverLowerColor = text(p.mouseover.lower);
            applyAreaLook(3, p.mouseover);
            restyle(ui->demoLetterRightBg,
                    demoLetterShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
            // The right-hand demo letters show the mouseover colours with the usual font sizes
            // over a transparent background, so the mouseover key face drawn behind them shows
            // through.
            restyle(ui->demoLetter1_3, transparentBg + mouseoverUpperColor + upperFontSize + upperFont);
            restyle(ui->demoLetter3_3, transparentBg + mouseoverLowerColor + lowerFontSize + lowerFont);
            break;
        case 'H':
            highlightUpperColor = text(p.highlight.upper);
            highlightLowerColor = text(p.highlight.lower);
            applyAreaLook(4, p.highlight);
            restyle(ui->demoLetterHiBg,
                    demoLetterShapeStyle + areas.highlight.bgStyle + areas.highlight.borderStyle);
            // The gold highlight uses the full key shape rather than the demo-letter shape,
            // combined with the highlight background and upper text colour.
            restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
            restyle(ui->demoLetterHiE, transparentBg + highlightUpperColor + upperFontSize + upperFont);
            restyle(ui->demoLetterHiLowD, transparentBg + highlightLowerColor + highlightFontSize + lowerFont);
            break;
        case 'T': applyPresetFields(p.fields); break;
        case 'L': restyleWholeKeyboard(); break;
        case 'U':
            // Both home-row underscore marks take the lowercase colour and font.
            for (QLabel *mark : {ui->underScoreRight, ui->underScoreLeft})
                restyle(mark, transparentBg + lowerColor + lowerFont);
            break;
        case 'X': bgColorLoops(); break;
        default: Q_UNREACHABLE();
        }
    }
    // Runs after every preset, whatever its letters, so the paint area and the per-key paint
    // entries always match the keys' new look.
    paintFromKeys();
}

// For every shadow setting, the preset's input is looked up by the setting's number. A field equal
// to Keep (or keep) leaves its control untouched, but the colour is always overwritten. Setting
// controls from code does not emit clicked, so nothing runs here until the listed runs further
// down.
void zorimel::applyPresetShadows(int n)
{
    using shadowsettings::Setting;
    const themepresets::Preset &p = themepresets::presets.at(std::size_t(n - 1));
    for (const shadowsettings::Descriptor &d : shadowsettings::descriptors) {
        const themepresets::ShadowInput &in = p.shadows.at(std::size_t(shadowsettings::number(d.setting)));
        const ShadowControls &c = shadowControls(d.setting);
        if (in.box != themepresets::Box::Keep)
            c.checkBox->setChecked(in.box == themepresets::Box::On);
        if (in.position != keep)
            c.slider->setSliderPosition(in.position);
        // in.corner is an index into the setting's corner radios, and the selected radio is
        // checked.
        if (in.corner != keep)
            c.corners.at(std::size_t(in.corner))->setChecked(true);
        shadowGroup(d.setting).color = text(in.colour);
    }
    // Both "Include Header" boxes are set together, and only when the preset does not say Keep.
    const auto setHeaders = [this, &p] {
        if (p.includeHeader == themepresets::Box::Keep)
            return;
        ui->matchThisCb->setChecked(p.includeHeader == themepresets::Box::On);
        ui->yourEntryCb->setChecked(p.includeHeader == themepresets::Box::On);
    };
    // includeHeaderAfter decides when the header boxes change. With 0 they change before any run;
    // with i they change just before run i. Example: value 2 with runCount 4 means runs 0 and 1
    // see the old boxes and runs 2 and 3 the new ones. A nonzero value at or beyond runCount never
    // sets them.
    if (p.includeHeaderAfter == 0)
        setHeaders();
    // A tricks slider that moves re-runs its face setting by itself.
    if (p.tricks != keep) {
        // Both tricks sliders move to the same position.
        ui->sliderTricks->setSliderPosition(p.tricks);
        ui->sliderTricks_2->setSliderPosition(p.tricks);
    }
    // Runs execute in table order. Each one reads the controls set above and installs that
    // setting's shadows.
    for (int i = 0; i < p.runCount; ++i) {
        if (i > 0 && i == p.includeHeaderAfter)
            setHeaders();
        runShadowSetting(p.runs.at(std::size_t(i)));
    }
    // Swatches are restyled last, from the group colours the loop above wrote, including settings
    // whose runs were not listed.
    for (const shadowsettings::Descriptor &d : shadowsettings::descriptors)
        restyle(shadowControls(d.setting).swatch, shadowsettings::swatchStyle(shadowGroup(d.setting).color));
}

// A null member pointer in the view means the area has no such field. A null value in the look
// means the field is kept. Either one skips the write.
void zorimel::applyAreaLook(int area, const AreaLook &look)
{
    AreaView v = areaView(area);
    const AreaControls &c = controls(area);
    const auto write = [](const HalfLook &h, GradientHalf &half) {
        const auto set = [](QString *member, const char *value) {
            if (member && value)
                *member = QString::fromLatin1(value);
        };
        set(half.gradColor, h.gradColor);
        set(half.color, h.color);
        set(half.gradColorName, h.gradColorName);
        set(half.colorName, h.colorName);
        if (h.type != keep && half.type)
            *half.type = h.type;
    };
    // The gradient stop is written before any slider moves, so the handlers triggered below
    // already see it.
    if (look.stop)
        *v.stop = text(look.stop);

    // Each half is written just before the type slider moves to it: the
    // slider's handler stores its type in whichever half the colour page
    // edits, so a half written earlier could take the other half's type.
    const auto writeHalf = [&](bool border) {
        if (!border) {
            write(look.background, v.background);
            return;
        }
        // The width is written only when both the look and the area have one.
        if (look.width && v.width)
            *v.width = text(look.width);
        write(look.border, v.border);
    };
    const auto moveType = [&c](const HalfLook &h) {
        if (h.typeSlider != keep)
            c.type->setSliderPosition(h.typeSlider);
    };
    // Order of steps: the first half, then its type slider, then the width slider, then the second
    // half and its type slider, and last the stop slider. Example with borderFirst true: the
    // border is written and the slider moves to border.typeSlider, then the background is written
    // and the slider moves to background.typeSlider.
    writeHalf(look.borderFirst);
    moveType(look.borderFirst ? look.border : look.background);
    if (look.widthSlider != keep)
        c.widthSlider->setSliderPosition(look.widthSlider);
    writeHalf(!look.borderFirst);
    moveType(look.borderFirst ? look.background : look.border);
    if (look.stopSlider != keep)
        c.stop->setSliderPosition(look.stopSlider);

    // Styles are built after all slider handlers have run, so they reflect the final members. A
    // literal style wins over a form. With neither, the style stays as the handlers left it. Areas
    // without a width pass an empty width.
    const auto style = [&v](const HalfLook &h, const GradientHalf &half, gradient::Form form) {
        if (h.literal) {
            *half.style = QString::fromLatin1(h.literal);
        } else if (h.form != keep) {
            const gradient::Colours colours{*half.color, *half.gradColor, *half.colorName, *half.gradColorName};
            *half.style = gradient::fragment(form, h.form, colours, *v.stop, v.width ? *v.width : QString());
        }
    };
    style(look.background, v.background, gradient::Form::Background);
    style(look.border, v.border, gradient::Form::Border);
}

// Refreshes the panel's sample labels from the key area. The two demo letter backgrounds take only
// the background, without the border, while the last three samples take both.
void zorimel::restyleKeySamples()
{
    const GradientArea &keys = areas.key;
    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + keys.bgStyle);
    restyle(ui->demoLetter4Bg, demoLetterShapeStyle + keys.bgStyle);
    restyle(ui->aKeysMap4, upperColor + upperFont);
    restyle(ui->linePosition1Uppercase, transparentBg + upperColor + upperFont);
    restyle(ui->linePosition2Uppercase, transparentBg + upperColor + upperFont);
    restyle(ui->aKeysMap3, lowerColor + lowerFont);
    restyle(ui->linePosition1Lowercase, transparentBg + lowerColor + lowerFont);
    restyle(ui->linePosition2Lowercase, transparentBg + lowerColor + lowerFont);
    for (QLabel *sample : {ui->aKeysMap5, ui->linePosition1BG, ui->linePosition2BG})
        restyle(sample, keyShapeStyle + keys.bgStyle + keys.borderStyle);
}

// Both game fields get the preset's single text colour.
void zorimel::applyPresetFields(const themepresets::FieldsLook &f)
{
    ui->gamePlayCb->setChecked(f.includeHeader);
    matchTextColor = text(f.textColor);
    userTextColor = text(f.textColor);
    // With the match radio checked, only the match field is restyled. With the entry radio
    // checked, only the entry field is. With neither, both are.
    if (ui->matchThisCm->isChecked()) {
        set_Match_StyleSheet();
    } else if (ui->yourEntryCm->isChecked()) {
        set_User_StyleSheet();
    } else {
        set_Match_StyleSheet();
        set_User_StyleSheet();
    }
    // The boxes keep the key shape.
    const GradientArea &box = areas.gamePlay;
    restyle(ui->leMatchBg, gamePlayShapeStyle + box.bgStyle + box.borderStyle);
    restyle(ui->leUserBg, gamePlayShapeStyle + box.bgStyle + box.borderStyle);
    // A caption without its own preset style is built from the match text colour plus the shared
    // caption tail. The caption backgrounds fall back to the box background.
    const QString fromColour = matchTextColor + QLatin1String(themepresets::captionTail);
    restyle(ui->matchThis, f.matchCaption ? text(f.matchCaption) : fromColour);
    restyle(ui->yourEntry, f.entryCaption ? text(f.entryCaption) : fromColour);
    const QString captionBg = f.captionBackground ? text(f.captionBackground) : box.bgStyle;
    restyle(ui->matchThisBg, captionBg);
    restyle(ui->yourEntryBg, captionBg);
}

// Every key face, cell and character in its resting look, whatever the paint
// mode and whether a character is completed.
void zorimel::restyleWholeKeyboard()
{
    // The cells behind the characters take the key background without the border.
    const GradientArea &keys = areas.key;
    for (QLabel *face : qAsConst(keyBackgrounds))
        restyle(face, keyShapeStyle + keys.bgStyle + keys.borderStyle);
    for (QLabel *cell : qAsConst(abcBgLabels))
        restyle(cell, charShapeStyle + keys.bgStyle);
    // This loop covers every unshifted caption, special keys included. The loop below covers only
    // the character keys.
    for (QLabel *caption : qAsConst(keyLowerLabels))
        restyle(caption, lowerColor + lowerFont);
    for (int i = 0; i < charmodel::characterKeyCount; ++i) {
        restyle(abcUpperLabels.at(i), upperColor + upperFont);
        restyle(abcLowerLabels.at(i), lowerColor + lowerFont);
        restyle(keyUpperLabels.at(i), upperColor + upperFont);
    }
}

// --- the colour themes

void zorimel::runThemeSteps(const themepresets::Step *steps, int count)
{
    using themepresets::Op;
    // Move ops move a keys-area slider, so that slider's handler runs as if the user had moved it.
    // The other ops write the key members directly and trigger nothing. Steps run in table order,
    // and an op not listed here does nothing.
    GradientArea &keys = areas.key;
    for (int i = 0; i < count; ++i) {
        const themepresets::Step &s = steps[i];
        switch (s.op) {
        case Op::MoveStop: ui->slider1->setSliderPosition(s.value); break;
        case Op::MoveType: ui->hoSlider1->setSliderPosition(s.value); break;
        case Op::MoveWidth: ui->sliderBorderWidth1->setSliderPosition(s.value); break;
        case Op::Stop: keys.stop = text(s.text); break;
        case Op::BorderType: keys.borderGradType = s.value; break;
        case Op::BackgroundType: keys.bgGradType = s.value; break;
        case Op::BorderWidth: keys.borderWidth = text(s.text); break;
        }
    }
}

// Clears every shadow first, then writes the border colours, using each value as both the colour
// and its name.
void zorimel::themeBorder(int n)
{
    const themepresets::ColourTheme &t = themepresets::colourThemes.at(std::size_t(n - 1));
    GradientArea &keys = areas.key;
    shadowThClear();
    paint.rainbowBorderOn = false;
    keys.borderGradColor = keys.borderGradColorName = text(t.borderGradColor);
    keys.borderColor = keys.borderColorName = text(t.borderColor);
    runThemeSteps(t.borderSteps.data(), t.borderStepCount);
    // In a template, %1 receives the width, %2 the gradient colour name and %3 the colour name.
    // Without a template, the border comes from gradient form 4.
    if (t.borderTemplate) {
        keys.borderStyle = text(t.borderTemplate).arg(keys.borderWidth, keys.borderGradColorName, keys.borderColorName);
    } else {
        const gradient::Colours colours{keys.borderColor, keys.borderGradColor, keys.borderColorName,
                                        keys.borderGradColorName};
        keys.borderStyle = gradient::fragment(gradient::Form::Border, 4, colours, keys.stop, keys.borderWidth);
    }
    // The paint area's border and the per-key rainbow borders are refilled from the new key
    // border. Unlike the preset path, this does not run paintFromKeys.
    areas.paint.borderStyle = keys.borderStyle;
    fillRainbowBorder();
}

// Touches neither the shadows nor the rainbow border, so a border theme applied earlier stays in
// place.
void zorimel::themeBackground(int n)
{
    const themepresets::ColourTheme &t = themepresets::colourThemes.at(std::size_t(n - 1));
    paint.rainbowBackgroundOn = false;
    paint.rainbowLowercaseOn = false;
    paint.rainbowUppercaseOn = false;
    runThemeSteps(t.bgSteps.data(), t.bgStepCount);
    applyThemeLooks(t);
}

void zorimel::theme3_Background_function()
{
    // Index 2 holds theme 3, since themes are numbered from 1. This path clears the shadows, turns
    // off all four rainbows, and runs the background and border steps in that order.
    const themepresets::ColourTheme &t = themepresets::colourThemes.at(2);
    GradientArea &keys = areas.key;
    shadowThClear();
    paint.rainbowBackgroundOn = false;
    paint.rainbowLowercaseOn = false;
    paint.rainbowBorderOn = false;
    paint.rainbowUppercaseOn = false;
    runThemeSteps(t.bgSteps.data(), t.bgStepCount);
    keys.bgGradColor = keys.bgGradColorName = text(t.bgGradColor);
    keys.bgColor = keys.bgColorName = text(t.bgColor);
    keys.borderGradColor = keys.borderGradColorName = text(t.borderGradColor);
    keys.borderColor = keys.borderColorName = text(t.borderColor);
    runThemeSteps(t.borderSteps.data(), t.borderStepCount);
    const gradient::Colours border{keys.borderColor, keys.borderGradColor, keys.borderColorName,
                                   keys.borderGradColorName};
    keys.borderStyle = gradient::fragment(gradient::Form::Border, 4, border, keys.stop, keys.borderWidth);
    areas.paint.borderStyle = keys.borderStyle;
    fillRainbowBorder();
    applyThemeLooks(t);
}

// The background and what shows the new look: characters, samples, the game
// fields' members, the keyboard; theme 3's wallpaper; the per-key paint
// colours reset to the uniform look; completed keys and the gold highlight.
void zorimel::applyThemeLooks(const themepresets::ColourTheme &t)
{
    GradientArea &keys = areas.key;
    keys.bgGradColor = keys.bgGradColorName = text(t.bgGradColor);
    keys.bgColor = keys.bgColorName = text(t.bgColor);
    const gradient::Colours bg{keys.bgColor, keys.bgGradColor, keys.bgColorName, keys.bgGradColorName};
    // The background form comes from the theme, and the border width is passed along with it.
    keys.bgStyle = gradient::fragment(gradient::Form::Background, t.bgForm, bg, keys.stop, keys.borderWidth);

    upperColor = text(t.upperColor);
    restyle(ui->demoLetter1_Uppercase, transparentBg + upperColor + upperFontSize + upperFont);
    for (QLabel *sample : {ui->aKeysMap4, ui->linePosition1Uppercase, ui->linePosition2Uppercase})
        restyle(sample, transparentBg + upperColor + upperFont);
    lowerColor = text(t.lowerColor);
    for (QLabel *mark : {ui->underScoreLeft, ui->underScoreRight})
        restyle(mark, lowerColor + lowerFont);
    for (QLabel *sample : {ui->linePosition1Lowercase, ui->linePosition2Lowercase})
        restyle(sample, transparentBg + lowerColor + lowerFont);

    GradientArea &box = areas.gamePlay;
    // The game-play boxes become transparent using form 1, and both field texts turn black.
    box.bgGradColor = box.bgColor = QStringLiteral("transparent");
    box.bgStyle = gradient::fragment(gradient::Form::Background, 1,
                                     {box.bgColor, box.bgGradColor, box.bgColorName, box.bgGradColorName}, box.stop,
                                     box.borderWidth);
    matchTextColor = userTextColor = QStringLiteral("color: black;");
    // Captions are restyled only while the "Include Header" box is checked, and only for the
    // fields just restyled: match only, entry only, or both when neither radio is checked.
    const bool headers = ui->gamePlayCb->isChecked();
    if (ui->matchThisCm->isChecked()) {
        set_Match_StyleSheet();
        if (headers)
            restyle(ui->matchThis, QStringLiteral("background-color: transparent;  font: 12pt 'MS Shell Dlg 2';")
                                       + matchTextColor);
    } else {
        const QString caption = QStringLiteral("background-color: transparent; font: 12pt 'MS Shell Dlg 2';");
        const bool both = !ui->yourEntryCm->isChecked();
        if (both)
            set_Match_StyleSheet();
        set_User_StyleSheet();
        if (headers && both)
            restyle(ui->matchThis, caption + matchTextColor);
        if (headers)
            restyle(ui->yourEntry, caption + userTextColor);
    }
    box.borderStyle = QStringLiteral("border: 1px solid #6e6e6e;");

    for (QLabel *sample : {ui->demoLetter1_Lowercase, ui->demoLetter4LowerCase})
        restyle(sample, transparentBg + lowerColor + lowerFontSize + lowerFont);
    restyle(ui->aKeysMap3, transparentBg + lowerColor + lowerFont);
    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + keys.bgStyle + keys.borderStyle);
    for (QLabel *sample : {ui->aKeysMap5, ui->linePosition1BG, ui->linePosition2BG})
        restyle(sample, keyShapeStyle + keys.bgStyle + keys.borderStyle);
    restyleWholeKeyboard();

    // Only themes flagged with a wallpaper change it. The wallpaper type slider is moved to 1 to
    // match the stored gradient type.
    if (t.wallpaper) {
        GradientArea &wall = areas.wallpaper;
        wall.bgGradColor = wall.bgGradColorName = text(themepresets::themeWallpaperGrad);
        wall.bgColor = wall.bgColorName = text(themepresets::themeWallpaper);
        wall.stop = text(themepresets::themeWallpaperStop);
        wall.bgGradType = 1;
        ui->hoSlider7->setSliderPosition(1);
        wall.bgStyle = gradient::fragment(gradient::Form::Background, 1,
                                          {wall.bgColor, wall.bgGradColor, wall.bgColorName, wall.bgGradColorName},
                                          wall.stop, wall.borderWidth);
        restyle(ui->wallpaper, wall.bgStyle + wall.borderStyle);
    }

    // bgColorLoops runs last, so completed characters and the gold highlight are painted over the
    // uniform look.
    paintFromKeys();
    bgColorLoops();
}

// Painting starts again from the keys' new uniform look: every key's paint
// background and border are the keys' own (not those the paint area kept
// from an earlier look), every character's paint colour that of its case,
// and the special keys' captions and the home-row marks take the unshifted
// colour they show. A paint theme saves these entries, and opening one
// makes key 1's entries every key's resting look and gives the special keys
// theirs: they must be the look the keys show.
void zorimel::paintFromKeys()
{
    areas.paint.bgStyle = areas.key.bgStyle;
    areas.paint.borderStyle = areas.key.borderStyle;
    // Each fill copies the paint area's entry, or the case colour for characters, to every key.
    fillRainbowBg();
    fillRainbowBorder();
    fillRainbowLow();
    fillRainbowUp();
    // All special keys and both underscore marks take the lowercase colour.
    paint.specialKeyColor.fill(lowerColor);
    paint.underScoreLeftColor = paint.underScoreRightColor = lowerColor;
}
