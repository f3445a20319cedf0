// The key fonts: one typeface for the 47 unshifted characters and one for
// the 47 shifted characters, chosen in the two font boxes of the fonts panel.
// A choice restyles every label that shows a character of its case (keys,
// ABC bar, samples of the colour tabs, the key-map legend, the line-highlight
// samples and the theme swatches), then lays the game's looks over them
// again: the expected character, the completed characters and the gold
// highlight.
#include "zorimel_media.h"

#include "charactermodel.h"
#include "restyle.h"
#include "stylequote.h"
#include "themecodec.h"

namespace {

const QString transparent = QStringLiteral("background-color: transparent;");
const QString transparentBlank = QStringLiteral("background-color: transparent; ");

// A sample label of one case: its prefix, then its colour (in paint mode the
// paint colour of "a" or "A" where `paintEntry` is not -1), then its size
// fragment where it has one, then the font.
struct Sample
{
    QLabel *Ui::zorimel::*label;
    const QString *prefix;
    const QString zorimelState::*color; // null: always the paint colour
    int paintEntry;                      // -1: the colour in both modes
    const QString zorimelState::*size;  // null: no size fragment
};

using S = zorimelState;
constexpr int paintA = 26; // "A"
constexpr int painta = 0;  // "a"

// Samples whose colour follows the paint mode; restyled before the game's
// looks are laid over the keys again.
const Sample upperPaintSamples[] = {
    {&Ui::zorimel::demoLetter4English, &transparent, nullptr, paintA, &S::upperFontSize},
    {&Ui::zorimel::demoLetter1_Uppercase, &transparent, &S::upperColor, paintA, &S::upperFontSize},
    {&Ui::zorimel::aKeysMap4, &transparent, &S::upperColor, paintA, nullptr},
};
const Sample lowerPaintSamples[] = {
    {&Ui::zorimel::demoLetter1_Lowercase, &transparentBlank, &S::lowerColor, painta, &S::upperFontSize},
    {&Ui::zorimel::demoLetter4LowerCase, &transparent, &S::lowerColor, painta, &S::upperFontSize},
    {&Ui::zorimel::aKeysMap3, &transparent, &S::lowerColor, painta, nullptr},
    {&Ui::zorimel::linePosition1Lowercase, &transparent, &S::lowerColor, painta, nullptr},
    {&Ui::zorimel::linePosition2Lowercase, &transparent, &S::lowerColor, painta, nullptr},
};

// Samples of the pressed, mouse-over and highlighted looks; restyled after.
const Sample upperStateSamples[] = {
    {&Ui::zorimel::demoLetter1, &transparent, &S::keypressUpperColor, -1, &S::upperFontSize},
    {&Ui::zorimel::demoLetter1_3, &transparent, &S::mouseoverUpperColor, -1, &S::upperFontSize},
    {&Ui::zorimel::linePosition1Uppercase, &transparent, &S::upperColor, -1, nullptr},
    {&Ui::zorimel::linePosition2Uppercase, &transparent, &S::upperColor, -1, nullptr},
    {&Ui::zorimel::demoLetterHiE, &transparent, &S::highlightUpperColor, -1, &S::highlightFontSize},
};
const Sample lowerStateSamples[] = {
    {&Ui::zorimel::demoLetter3, &transparentBlank, &S::keypressLowerColor, -1, &S::upperFontSize},
    {&Ui::zorimel::demoLetter3_3, &transparent, &S::mouseoverLowerColor, -1, &S::upperFontSize},
    {&Ui::zorimel::demoLetterHiLowD, &transparent, &S::highlightLowerColor, -1, &S::highlightFontSize},
};

// The theme swatches keep the text colours of their themes.
struct Swatch
{
    QLabel *Ui::zorimel::*label;
    const QString *prefix;
    const char *color;
};

using Swatches = Swatch[3];
const Swatches upperSwatches = {
    {&Ui::zorimel::theme1_2, &transparent, "color: white;"},
    {&Ui::zorimel::theme2_2, &transparent, "color: yellow;"},
    {&Ui::zorimel::theme3_2, &transparent, "color: #65307f;"},
};
const Swatches lowerSwatches = {
    {&Ui::zorimel::theme1, &transparentBlank, "color: white;"},
    {&Ui::zorimel::theme2, &transparentBlank, "color: yellow;"},
    {&Ui::zorimel::theme3, &transparentBlank, "color: #00557f;"},
};

} // namespace

void zorimel::newFontLowercase()
{
    applyKeyFont(false);
}

void zorimel::newFontUppercase()
{
    applyKeyFont(true);
}

void zorimel::applyKeyFont(bool shifted)
{
    const QFontComboBox *box = shifted ? ui->fontComboBoxUppercase : ui->fontComboBoxLowercase;
    QString &font = shifted ? upperFont : lowerFont;
    font = stylequote::fontFamily(box->currentText());
    const bool paintMode = shifted ? paint.rainbowUppercaseOn : paint.rainbowLowercaseOn;
    const QString &caseColor = shifted ? upperColor : lowerColor;

    set_Match_StyleSheet();

    // Every character of the case in its plain look: the captions, then the
    // cells. The game's looks come back below.
    const auto plain = [&](int i) { return (paintMode ? paint.charColor[i] : caseColor) + font; };
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (charmodel::isShifted(i) == shifted)
            restyle(characterView(i).caption, plain(i));
    }
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (charmodel::isShifted(i) == shifted)
            restyle(abcLabels.at(i), plain(i));
    }

    const auto restyleSample = [&](const Sample &s) {
        const bool painted = s.paintEntry >= 0 && (paintMode || !s.color);
        const QString &color = painted ? paint.charColor[s.paintEntry] : this->*s.color;
        restyle(ui->*s.label, *s.prefix + color + (s.size ? this->*s.size : QString()) + font);
    };
    if (shifted) {
        for (const Sample &s : upperPaintSamples)
            restyleSample(s);
    } else {
        // The special keys and the home-row marks take the unshifted font.
        for (int k = 0; k < specialKeyCount; ++k)
            restyle(keyLowerLabels.at(charmodel::characterKeyCount + k),
                    (paintMode ? paint.specialKeyColor[k] : lowerColor) + font);
        restyle(ui->underScoreLeft, (paintMode ? paint.underScoreLeftColor : lowerColor) + font);
        restyle(ui->underScoreRight, (paintMode ? paint.underScoreRightColor : lowerColor) + font);
        for (const Sample &s : lowerPaintSamples)
            restyleSample(s);
    }

    bgColorLoops();

    if (shifted) {
        for (const Sample &s : upperStateSamples)
            restyleSample(s);
    } else {
        restyle(ui->demoLetterCenterBG, demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
        restyleSample(lowerStateSamples[0]);
        restyle(ui->demoLetter1Bg, demoLetterShapeStyle + areas.key.bgStyle + areas.key.borderStyle);
        restyleSample(lowerStateSamples[1]);
        restyle(ui->demoLetterRightBg, demoLetterShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
        restyleSample(lowerStateSamples[2]);
    }

    set_dem_StyleSheet();

    for (const Swatch &s : shifted ? upperSwatches : lowerSwatches)
        restyle(ui->*s.label, *s.prefix + font + QLatin1String(s.color));
}

// A theme file holds each font twice: the fragment the captions wear and the
// box's family as its family text. Both must read back as they were saved;
// a family the reader does not take (longer than it takes) stops the save.
bool zorimel::fontsCanBeSaved(QLabel *message)
{
    const auto opensAgain = [](const QString &font, const QString &name, const QFontComboBox *box) {
        return themes::acceptLine(themes::LineKind::FontFragment, font).has_value()
            && themes::acceptLine(themes::LineKind::FontName, name).has_value()
            && stylequote::familyOf(name) == box->currentText();
    };
    if (opensAgain(lowerFont, themeFile.lowerFontName, ui->fontComboBoxLowercase)
        && opensAgain(upperFont, themeFile.upperFontName, ui->fontComboBoxUppercase))
        return true;
    showThemeMessage(message, QStringLiteral("Not saved: a chosen font's name cannot be saved"));
    return false;
}
