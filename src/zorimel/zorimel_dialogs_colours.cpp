// What the colour of a dialog does: the live preview while the user points
// at colours, and the final colour on OK. Area colours go through the area's
// engine; text colours into their fragments and the labels that show them;
// shadow colours into the checked shadow settings.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "colourdialogs.h"
#include "gradientengine.h"
#include "restyle.h"

#include <QColorDialog>

namespace {

using colourdialogs::Forms;

QString text(const colourdialogs::TextForm &form, const QColor &c)
{
    return colourdialogs::colourText(form, c.red(), c.green(), c.blue(), c.alpha());
}

const QLatin1String transparent("background-color: transparent;");

// The drop-shadow settings a shadow colour reaches, in the order they take it.
using shadowsettings::Setting;
const Setting keyboardShadows[] = {Setting::UpperCaptions, Setting::LowerCaptions, Setting::AbcUpper,
                                   Setting::AbcLower,      Setting::OddFaces,      Setting::EvenFaces,
                                   Setting::AbcBgUpper,    Setting::AbcBgLower};
const Setting gamePlayShadows[] = {Setting::MatchText, Setting::MatchBox, Setting::EntryText, Setting::EntryBox};

// Runs `apply` on each setting of role 26 (the keyboard's) or 30 (the game
// play boxes').
template <typename Apply>
void forRoleShadows(int role, const Apply &apply)
{
    if (role == 26) {
        for (Setting s : keyboardShadows)
            apply(s);
    } else {
        for (Setting s : gamePlayShadows)
            apply(s);
    }
}

} // namespace

bool zorimel::paintBackgroundSide() const
{
    return ui->rainbowBackground->isChecked() || ui->rainbowEnglish->isChecked()
        || ui->rainbowLowercase->isChecked() || ui->rainbowUppercase->isChecked();
}

// The half of an area a dialog colour goes into, by the area's radios; null
// when none of them is checked.
zorimel::GradientHalf *zorimel::colourHalf(int area, AreaView &view)
{
    switch (area) {
    case 5:
        return &view.background;
    case 6:
    case 8:
        if (halfOn(area, true))
            return &view.border;
        if (area == 6 ? halfOn(6, false) : paintBackgroundSide())
            return &view.background;
        return nullptr;
    default:
        if (controls(area).borderRadio->isChecked())
            return &view.border;
        if (controls(area).backgroundRadio->isChecked())
            return &view.background;
        return nullptr;
    }
}

void zorimel::setAreaColour(const colourdialogs::AreaColour &rule, const QColor &colour)
{
    AreaView view = areaView(rule.area);
    GradientHalf *half = colourHalf(rule.area, view);
    if (!half)
        return;
    // Only the form the area's current type reads, where the role asks so.
    const Forms byType = controls(rule.area).type->value() == 4 ? Forms::Name : Forms::Rgba;
    const auto write = [&](QString *rgba, QString *name, Forms forms) {
        if (forms == Forms::ByType)
            forms = byType;
        if (forms == Forms::Rgba || forms == Forms::Both)
            *rgba = gradient::rgbaText(colour.red(), colour.green(), colour.blue(), colour.alpha());
        if (forms == Forms::Name || forms == Forms::Both)
            *name = colour.name();
    };
    if (rule.gradient) {
        write(half->gradColor, half->gradColorName, rule.forms);
        return;
    }
    write(half->color, half->colorName, rule.forms);
    if (!*view.gradChosen)
        write(half->gradColor, half->gradColorName, rule.copyToGradient);
}

// The area's engine after one of its colours changed, and what the role
// restyles or refreshes beyond it.
void zorimel::afterAreaColour(int role, bool final)
{
    const colourdialogs::AreaColour *rule = colourdialogs::areaColour(colourdialogs::previewAreaColours, role);
    if (!rule)
        rule = colourdialogs::areaColour(colourdialogs::finalAreaColours, role);
    if (!rule)
        return;
    grad(rule->area);
    if (rule->area == 1) {
        restyleKeysArea();
        if (final && role == 3)
            allChangeColorBack();
    }
    if (final && (role == 11 || role == 20))
        bgColorLoops();
}

void zorimel::restyleUpperCharacters()
{
    restyle(ui->demoLetter1_Uppercase, transparent + upperColor + upperFontSize + upperFont);
    for (QLabel *label : {ui->aKeysMap4, ui->linePosition1Uppercase, ui->linePosition2Uppercase})
        restyle(label, transparent + upperColor + upperFont);
    for (int i = 0; i < abcUpperLabels.size(); ++i) {
        restyle(abcUpperLabels.at(i), upperColor + upperFont);
        restyle(keyUpperLabels.at(i), transparent + upperColor + upperFont);
    }
}

void zorimel::restyleLowerCharacters()
{
    const QString look = lowerColor + lowerFont;
    for (QLabel *label : qAsConst(abcLowerLabels))
        restyle(label, look);
    for (QLabel *label : qAsConst(keyLowerLabels))
        restyle(label, look);
    restyle(ui->underScoreRight, look);
    restyle(ui->underScoreLeft, look);
    restyle(ui->demoLetter1_Lowercase, transparent + lowerColor + lowerFontSize + lowerFont);
    restyle(ui->aKeysMap3, transparent + look);
    restyle(ui->demoLetter4LowerCase, transparent + lowerColor + lowerFontSize + lowerFont);
    restyle(ui->linePosition1Lowercase, transparent + look);
    restyle(ui->linePosition2Lowercase, transparent + look);
    // Completed characters keep their look during a game line.
    if (game.correctCount != 0) {
        if (ui->rbForward_2->isChecked())
            forwardIsKeyPressed_CSS();
        if (ui->rbReverse_2->isChecked())
            reverseIsKeyPressed_CSS();
    }
}

// The text colour of the game fields, by the field radios; "Include Header"
// colours their captions too.
void zorimel::gameFieldColour(const QColor &colour, bool preview)
{
    const QString f = text(colourdialogs::plainForm, colour);
    const QString caption = QStringLiteral("background-color: transparent; font: 12pt 'MS Shell Dlg 2';");
    const bool headers = ui->gamePlayCb->isChecked();
    if (ui->matchThisCm->isChecked()) {
        matchTextColor = f;
        set_Match_StyleSheet();
        if (headers)
            restyle(ui->matchThis, QStringLiteral("background-color: transparent;  font: 12pt 'MS Shell Dlg 2';")
                                       + matchTextColor);
    } else if (ui->yourEntryCm->isChecked()) {
        userTextColor = f;
        set_User_StyleSheet();
        // While the user still chooses, the caption keeps the expected
        // character's colour; OK gives it the entry's colour.
        if (headers)
            restyle(ui->yourEntry, caption + (preview ? matchTextColor : userTextColor));
    } else {
        matchTextColor = f;
        userTextColor = f;
        set_Match_StyleSheet();
        set_User_StyleSheet();
        if (headers) {
            restyle(ui->matchThis, caption + matchTextColor);
            restyle(ui->yourEntry, caption + userTextColor);
        }
    }
}

// The colour of every checked shadow setting of the role (26 the keyboard's,
// 30 the game-play boxes'), shown on its swatch; `rebuild` runs the setting
// again with it.
void zorimel::shadowColours(int role, const QColor &colour, bool rebuild)
{
    const auto apply = [&](Setting s) {
        const ShadowControls &c = shadowControls(s);
        if (!c.checkBox->isChecked())
            return;
        ShadowGroup &group = shadowGroup(s);
        group.color = colour.name();
        restyle(c.swatch, QLatin1String("background-color: ") + group.color + QLatin1String(";"));
        if (rebuild)
            runShadowSetting(s);
    };
    forRoleShadows(role, apply);
}

void zorimel::rerunShadows(int role)
{
    forRoleShadows(role, [this](Setting s) {
        if (shadowControls(s).checkBox->isChecked())
            runShadowSetting(s);
    });
}

// The roles whose live preview and final colour do nearly the same; false
// for the others.
bool zorimel::sharedColour(int role, const QColor &colour, bool final)
{
    switch (role) {
    case 1:
        upperColor = text(colourdialogs::keyCharacterForm, colour);
        restyleUpperCharacters();
        // The preview resets the shifted characters' paint; OK the special
        // keys' and home-row marks' paint.
        if (final)
            fillRainbowE();
        else
            fillRainbowUp();
        return true;
    case 2:
        lowerColor = text(colourdialogs::keyCharacterForm, colour);
        restyleLowerCharacters();
        if (final)
            fillRainbowUp();
        fillRainbowLow();
        return true;
    case 26:
    case 30:
        // The keyboard's shadows follow on OK only; the game-play ones at once.
        shadowColours(role, colour, final || role == 30);
        return true;
    case 29:
        gameFieldColour(colour, !final);
        return true;
    default:
        return false;
    }
}

void zorimel::previewColor(int role, const QColor &colour)
{
    if (const auto *rule = colourdialogs::areaColour(colourdialogs::previewAreaColours, role)) {
        setAreaColour(*rule, colour);
        afterAreaColour(role, false);
        return;
    }
    if (sharedColour(role, colour, false))
        return;
    switch (role) {
    case 10:
        finishedColor = text(colourdialogs::spacedForm, colour);
        set_dem_StyleSheet();
        break;
    case 15:
        highlightLowerColor = text(colourdialogs::plainForm, colour);
        restyle(ui->demoLetterHiLowD, transparent + highlightLowerColor + highlightFontSize + lowerFont);
        break;
    case 25:
        highlightUpperColor = text(colourdialogs::plainForm, colour);
        restyle(ui->demoLetterHiE, transparent + highlightUpperColor + upperFontSize + upperFont);
        break;
    default:
        break;
    }
}

void zorimel::newColor(int role, const QColor &colour)
{
    if (const auto *rule = colourdialogs::areaColour(colourdialogs::finalAreaColours, role)) {
        setAreaColour(*rule, colour);
        afterAreaColour(role, true);
        return;
    }
    if (sharedColour(role, colour, true))
        return;
    switch (role) {
    case 4:
        keypressUpperColor = text(colourdialogs::keyCharacterForm, colour);
        restyle(ui->demoLetter1, QLatin1String("background-color: transparent; ") + keypressUpperColor
                                     + upperFontSize + upperFont);
        break;
    case 5:
        keypressLowerColor = text(colourdialogs::keyCharacterForm, colour);
        keypressLowerColorCopy = keypressLowerColor;
        restyle(ui->demoLetter3, transparent + keypressLowerColor + lowerFontSize + lowerFont);
        break;
    case 7:
        mouseoverUpperColor = text(colourdialogs::plainForm, colour);
        restyle(ui->demoLetter1_3, transparent + mouseoverUpperColor + upperFontSize + upperFont);
        break;
    case 8:
        mouseoverLowerColor = text(colourdialogs::plainForm, colour);
        restyle(ui->demoLetter3_3, transparent + mouseoverLowerColor + lowerFontSize + lowerFont);
        break;
    case 10:
        finishedColor = text(colourdialogs::spacedForm, colour);
        bgColorLoops();
        break;
    case 14:
    case 17:
    case 18:
    case 20:
        // The gradient colour is in place from the preview.
        afterAreaColour(role, true);
        break;
    case 15:
        highlightLowerColor = text(colourdialogs::spacedForm, colour);
        break;
    case 25:
        highlightUpperColor = text(colourdialogs::plainForm, colour);
        break;
    default:
        break;
    }
}
