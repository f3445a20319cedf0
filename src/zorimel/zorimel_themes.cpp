// Theme files: the four buttons of the "Save and Themes" page save the look
// of the keyboard (colours, gradients, widths, text colours, fonts) and the
// paint colours as theme files, and open them again.
//
// The file side (line tables, checks, writing) is themes:: in src/core. Here
// the window's members are copied into a theme's settings and back, and an
// opened theme is put on screen. A file that fails any check is refused as a
// whole before anything changes: the message says why, the look and the
// theme's name stay as they were. A save writes the whole file or nothing and
// says so when it fails.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "filechooser.h"
#include "restyle.h"
#include "stylequote.h"
#include "themecodec.h"

namespace {

using themes::KeyboardTheme;
using themes::PaintTheme;
using Area = zorimelState::GradientArea;

const char *const themeFilter = "Text Files (*.txt)";

// The gradient types and stop positions travel in the files as the texts of
// levelTexts: entry 5 * kind + area, the areas in the order below (the four
// key areas in the keyboard theme, the paint area in the paint theme).
Area zorimelState::GradientAreas::*const numberedAreas[] = {
    &zorimelState::GradientAreas::key, &zorimelState::GradientAreas::keypress,
    &zorimelState::GradientAreas::mouseover, &zorimelState::GradientAreas::highlight,
    &zorimelState::GradientAreas::paint,
};
constexpr int paintArea = 4;

struct NumberKind
{
    int Area::*value;
    bool gradientType; // else a stop position
};
const NumberKind numberKinds[] = {
    {&Area::borderGradType, true},
    {&Area::bgGradType, true},
    {&Area::bgStopPos, false},
    {&Area::borderStopPos, false},
};

constexpr int firstStopKind = 2;

template <class Visit>
void forEachNumber(zorimelState &s, int firstArea, int lastArea, int firstKind, int lastKind, Visit visit)
{
    for (int kind = firstKind; kind <= lastKind; ++kind)
        for (int area = firstArea; area <= lastArea; ++area)
            visit(s.levelTexts[5 * kind + area], s.areas.*numberedAreas[area].*numberKinds[kind].value,
                  numberKinds[kind].gradientType);
}

// The ints into their texts, for a save. Every type is written, the solid
// type 0 too, so that a saved theme brings back the type it was saved with.
void numbersToTexts(zorimelState &s, int firstArea, int lastArea)
{
    forEachNumber(s, firstArea, lastArea, 0, 3,
                  [](QString &text, int &value, bool) { text = themes::numberText(value); });
}

// The texts back into ints (the gradient types, kinds 0 and 1, or the stop
// positions, kinds 2 and 3); an empty text (older files leave a solid type
// empty) keeps the int as it is.
void textsToNumbers(zorimelState &s, int firstArea, int lastArea, int firstKind, int lastKind)
{
    forEachNumber(s, firstArea, lastArea, firstKind, lastKind, [](QString &text, int &value, bool gradientType) {
        const std::optional<int> number =
            gradientType ? themes::gradientType(text) : themes::stopPosition(text);
        if (number)
            value = *number;
    });
}

// Pairs each setting of a keyboard theme with the window member it is saved
// from and opened into; `pair(themeText, member)` copies one way or the other.
template <class Pair>
void pairKeyboard(zorimelState &s, KeyboardTheme &t, Pair pair)
{
    auto &a = s.areas;
    pair(t.keyboardFileMarker, s.themeFile.keyboardMarker);
    pair(t.languageMarker, s.themeFile.languageMarker);
    // Areas with a background and a border.
    // Per area: background gradient and main colour, border main and
    // gradient colour, stop, background and border style, the four colour
    // names, border width; null where the file does not carry it.
    struct AreaTexts
    {
        Area *area;
        QString *texts[12];
    };
    const AreaTexts areas[] = {
        {&a.key, {&t.keyBgGradColor, &t.keyBgColor, &t.keyBorderColor, &t.keyBorderGradColor, &t.keyStop,
                  &t.keyBgStyle, &t.keyBorderStyle, &t.keyBgColorName, &t.keyBgGradColorName,
                  &t.keyBorderColorName, &t.keyBorderGradColorName, &t.keyBorderWidth}},
        {&a.keypress, {&t.keypressBgGradColor, &t.keypressBgColor, &t.keypressBorderColor,
                       &t.keypressBorderGradColor, &t.keypressStop, &t.keypressBgStyle, &t.keypressBorderStyle,
                       &t.keypressBgColorName, &t.keypressBgGradColorName, &t.keypressBorderColorName,
                       &t.keypressBorderGradColorName, &t.keypressBorderWidth}},
        {&a.mouseover, {&t.mouseoverBgGradColor, &t.mouseoverBgColor, &t.mouseoverBorderColor,
                        &t.mouseoverBorderGradColor, &t.mouseoverStop, &t.mouseoverBgStyle,
                        &t.mouseoverBorderStyle, &t.mouseoverBgColorName, &t.mouseoverBgGradColorName,
                        &t.mouseoverBorderColorName, &t.mouseoverBorderGradColorName, &t.mouseoverBorderWidth}},
        {&a.highlight, {&t.highlightBgGradColor, &t.highlightBgColor, &t.highlightBorderColor,
                        &t.highlightBorderGradColor, &t.highlightStop, &t.highlightBgStyle,
                        &t.highlightBorderStyle, &t.highlightBgColorName, &t.highlightBgGradColorName,
                        &t.highlightBorderColorName, &t.highlightBorderGradColorName, nullptr}},
        {&a.wallpaper, {&t.wallpaperBgGradColor, &t.wallpaperBgColor, nullptr, nullptr, &t.wallpaperStop,
                        &t.wallpaperBgStyle, &t.wallpaperBorderStyle, &t.wallpaperBgColorName,
                        &t.wallpaperBgGradColorName, &t.wallpaperBorderColorName,
                        &t.wallpaperBorderGradColorName, nullptr}},
        {&a.paint, {&t.paintBgGradColor, &t.paintBgColor, &t.paintBorderColor, &t.paintBorderGradColor,
                    &t.paintStop, nullptr, nullptr, &t.paintBgColorName, &t.paintBgGradColorName,
                    &t.paintBorderColorName, &t.paintBorderGradColorName, &t.paintBorderWidth}},
        {&a.gamePlay, {&t.gamePlayBgGradColor, &t.gamePlayBgColor, &t.gamePlayBorderColor,
                       &t.gamePlayBorderGradColor, &t.gamePlayStop, &t.gamePlayBgStyle, &t.gamePlayBorderStyle,
                       &t.gamePlayBgColorName, &t.gamePlayBgGradColorName, &t.gamePlayBorderColorName,
                       &t.gamePlayBorderGradColorName, nullptr}},
    };
    for (const AreaTexts &area : areas) {
        Area &m = *area.area;
        QString *const members[] = {&m.bgGradColor, &m.bgColor, &m.borderColor, &m.borderGradColor, &m.stop,
                                    &m.bgStyle, &m.borderStyle, &m.bgColorName, &m.bgGradColorName,
                                    &m.borderColorName, &m.borderGradColorName, &m.borderWidth};
        for (int i = 0; i < 12; ++i)
            if (area.texts[i])
                pair(*area.texts[i], *members[i]);
    }
    pair(t.finishedBgGradColor, a.finished.bgGradColor);
    pair(t.finishedBgColor, a.finished.bgColor);
    pair(t.finishedStop, a.finished.stop);
    pair(t.finishedBgStyle, a.finished.bgStyle);
    pair(t.finishedBgColorName, a.finished.bgColorName);
    pair(t.finishedBgGradColorName, a.finished.bgGradColorName);
    pair(t.lineHighRowGradColor, a.lineHigh.rowGradColor);
    pair(t.lineHighRowColor, a.lineHigh.rowColor);
    pair(t.lineHighStop, a.lineHigh.stop);
    pair(t.lineHighRowColorName, a.lineHigh.rowColorName);
    pair(t.lineHighRowGradColorName, a.lineHigh.rowGradColorName);
    pair(t.lineHighColumnColorName, a.lineHigh.columnColorName);
    pair(t.lineHighColumnGradColorName, a.lineHigh.columnGradColorName);
    pair(t.spareColorName1, s.spareColorName1);
    pair(t.spareColorName2, s.spareColorName2);
    // Text colours and fonts.
    const std::pair<QString *, QString *> texts[] = {
        {&t.upperColor, &s.upperColor}, {&t.lowerColor, &s.lowerColor},
        {&t.keypressUpperColor, &s.keypressUpperColor}, {&t.keypressLowerColor, &s.keypressLowerColor},
        {&t.mouseoverUpperColor, &s.mouseoverUpperColor}, {&t.mouseoverLowerColor, &s.mouseoverLowerColor},
        {&t.finishedColor, &s.finishedColor}, {&t.highlightLowerColor, &s.highlightLowerColor},
        {&t.highlightUpperColor, &s.highlightUpperColor}, {&t.matchTextColor, &s.matchTextColor},
        {&t.userTextColor, &s.userTextColor}, {&t.lowerFont, &s.lowerFont}, {&t.upperFont, &s.upperFont},
        {&t.lowerFontName, &s.themeFile.lowerFontName}, {&t.upperFontName, &s.themeFile.upperFontName},
    };
    for (const auto &text : texts)
        pair(*text.first, *text.second);
    // Gradient types and stop positions of the four key areas.
    QString *const numbers[] = {
        &t.keyBorderGradType, &t.keypressBorderGradType, &t.mouseoverBorderGradType, &t.highlightBorderGradType,
        nullptr, &t.keyBgGradType, &t.keypressBgGradType, &t.mouseoverBgGradType, &t.highlightBgGradType,
        nullptr, &t.keyBgStopPos, &t.keypressBgStopPos, &t.mouseoverBgStopPos, &t.highlightBgStopPos,
        nullptr, &t.keyBorderStopPos, &t.keypressBorderStopPos, &t.mouseoverBorderStopPos,
        &t.highlightBorderStopPos, nullptr,
    };
    for (int i = 0; i < zorimelState::levelTextCount; ++i)
        if (numbers[i])
            pair(*numbers[i], s.levelTexts[i]);
}

template <class Pair>
void pairPaint(zorimelState &s, PaintTheme &t, Pair pair)
{
    auto &p = s.paint;
    pair(t.paintFileMarker, s.themeFile.paintMarker);
    pair(t.languageMarker, s.themeFile.languageMarker);
    for (int i = 0; i < themes::paintCharacterCount; ++i)
        pair(t.charPaintColor[i], p.charColor[i]);
    for (int i = 0; i < themes::paintSpecialKeyCount; ++i)
        pair(t.specialKeyPaintColor[i], p.specialKeyColor[i]);
    for (int i = 0; i < themes::paintKeyCount; ++i) {
        pair(t.keyPaintBackground[i], p.keyBackground[i]);
        pair(t.keyPaintBorder[i], p.keyBorder[i]);
    }
    const std::pair<QString *, QString *> texts[] = {
        {&t.rainbowExtraText, &p.rainbowExtraText}, {&t.rainbowUppercaseText, &p.rainbowUppercaseText},
        {&t.rainbowLowercaseText, &p.rainbowLowercaseText}, {&t.rainbowBackgroundText, &p.rainbowBackgroundText},
        {&t.rainbowBorderText, &p.rainbowBorderText}, {&t.paintGradChosenText, &p.gradChosenText},
        {&t.paintBorderGradType, &s.levelTexts[4]}, {&t.paintBgGradType, &s.levelTexts[9]},
        {&t.paintBgStopPos, &s.levelTexts[14]}, {&t.paintBorderStopPos, &s.levelTexts[19]},
        {&t.keyBorderWidth, &s.areas.key.borderWidth}, {&t.paintBorderWidth, &s.areas.paint.borderWidth},
        {&t.upperColor, &s.upperColor}, {&t.lowerColor, &s.lowerColor},
        {&t.underScoreLeftPaintColor, &p.underScoreLeftColor}, {&t.underScoreRightPaintColor, &p.underScoreRightColor},
        {&t.lowerFont, &s.lowerFont}, {&t.upperFont, &s.upperFont},
        {&t.lowerFontName, &s.themeFile.lowerFontName}, {&t.upperFontName, &s.themeFile.upperFontName},
    };
    for (const auto &text : texts)
        pair(*text.first, *text.second);
}

const auto intoFile = [](QString &fileText, QString &member) { fileText = member; };
const auto fromFile = [](QString &fileText, QString &member) { member = fileText; };

} // namespace

void zorimel::connectThemeFiles()
{
    connect(ui->saveKeyboard, &QPushButton::clicked, this, &zorimel::saveKeyboard_Function);
    connect(ui->openKeyboard, &QPushButton::clicked, this, &zorimel::openKeyboard_Function);
    connect(ui->savePaint, &QPushButton::clicked, this, &zorimel::savePaint_Function);
    connect(ui->openPaint, &QPushButton::clicked, this, &zorimel::openPaint_Function);
}

void zorimel::showThemeMessage(QLabel *label, const QString &message)
{
    label->setText(message);
    label->show();
}

void zorimel::fontNamesFromBoxes()
{
    themeFile.lowerFontName = stylequote::familyText(ui->fontComboBoxLowercase->currentText());
    themeFile.upperFontName = stylequote::familyText(ui->fontComboBoxUppercase->currentText());
}

void zorimel::writeThemeFile(const QString &path, const QByteArray &content, QLabel *message)
{
    const themes::SaveResult result = themes::saveTheme(path, content);
    if (result.ok)
        message->hide();
    else
        showThemeMessage(message, QStringLiteral("Not saved: ") + result.error);
}

void zorimel::saveKeyboard_Function()
{
    const QString path = filechooser::saveFile(this, QStringLiteral("Save Keyboard"),
                                               QStringLiteral("./Keyboard Theme.txt"),
                                               QLatin1String(themeFilter));
    numbersToTexts(*this, 0, paintArea - 1);
    fontNamesFromBoxes();
    if (path.isEmpty() || !fontsCanBeSaved(ui->keyboardTheme_3))
        return;
    KeyboardTheme theme;
    pairKeyboard(*this, theme, intoFile);
    writeThemeFile(path, themes::themeText(theme), ui->keyboardTheme_3);
}

void zorimel::savePaint_Function()
{
    const QString path = filechooser::saveFile(this, QStringLiteral("Save Paint"),
                                               QStringLiteral("./Paint Theme.txt"),
                                               QLatin1String(themeFilter));
    paint.rainbowLowercaseText = themes::flagText(paint.rainbowLowercaseOn);
    paint.rainbowUppercaseText = themes::flagText(paint.rainbowUppercaseOn);
    paint.rainbowBackgroundText = themes::flagText(paint.rainbowBackgroundOn);
    paint.rainbowBorderText = themes::flagText(paint.rainbowBorderOn);
    numbersToTexts(*this, paintArea, paintArea);
    paint.gradChosenText = themes::flagText(areas.paint.gradChosen);
    fontNamesFromBoxes();
    if (path.isEmpty() || !fontsCanBeSaved(ui->paintTheme_3))
        return;
    PaintTheme theme;
    pairPaint(*this, theme, intoFile);
    writeThemeFile(path, themes::themeText(theme), ui->paintTheme_3);
}

void zorimel::openKeyboard_Function()
{
    openThemeFile(themes::ThemeKind::Keyboard);
}

void zorimel::openPaint_Function()
{
    openThemeFile(themes::ThemeKind::Paint);
}

// Either kind: the file is read and checked as a whole first, off the
// window's thread (themefile.h); the window answers meanwhile, and the
// newest file opened wins over one still being read. Cancelled, the
// theme's name shows the name of the theme opened last; refused, the
// message says why; neither changes anything else. A theme read is shown by
// its name and caption, the other kind's labels go, and it is applied.
void zorimel::openThemeFile(themes::ThemeKind kind)
{
    const bool keyboard = kind == themes::ThemeKind::Keyboard;
    const QString path = filechooser::openFile(
        this, keyboard ? QStringLiteral("Open Keyboard Theme") : QStringLiteral("Open Paint Theme"),
        QStringLiteral("."), QLatin1String(themeFilter));
    if (path.isEmpty()) {
        themeFile.name = themeFile.previousName;
        (keyboard ? ui->keyboardTheme : ui->paintTheme)->setText(themeFile.name);
        (keyboard ? ui->keyboardTheme_3 : ui->paintTheme_3)->hide();
        return;
    }
    themeReads.start(path, kind, this, [this, path](const themefile::Read &read) { takeThemeFile(path, read); });
}

void zorimel::takeThemeFile(const QString &path, const themefile::Read &read)
{
    const bool keyboard = read.kind == themes::ThemeKind::Keyboard;
    QLabel *const name = keyboard ? ui->keyboardTheme : ui->paintTheme;
    QLabel *const caption = keyboard ? ui->keyboardTheme_2 : ui->paintTheme_2;
    QLabel *const message = keyboard ? ui->keyboardTheme_3 : ui->paintTheme_3;
    QLabel *const otherName = keyboard ? ui->paintTheme : ui->keyboardTheme;
    if (!read.result.ok()) {
        showThemeMessage(message, themes::refusalMessage(read.kind, read.result));
        return;
    }
    themeFile.name = themeFile.previousName = themes::themeNameOf(path);
    // The pairs copy from the theme into the window's members.
    KeyboardTheme keyboardTheme = read.keyboard;
    PaintTheme paintTheme = read.paint;
    if (keyboard)
        pairKeyboard(*this, keyboardTheme, fromFile);
    else
        pairPaint(*this, paintTheme, fromFile);
    name->setText(themeFile.name);
    name->show();
    caption->show();
    message->hide();
    for (QLabel *other : {otherName, keyboard ? ui->paintTheme_2 : ui->keyboardTheme_2,
                          keyboard ? ui->paintTheme_3 : ui->keyboardTheme_3})
        other->hide();
    otherName->clear();
    if (keyboard)
        loadKeyboard();
    else
        loadPaint1();
}

namespace {

// The styled areas whose type and stop sliders an opened keyboard theme
// sets, in this order, by their colour-panel numbers.
struct SliderArea
{
    int number;
    Area zorimelState::GradientAreas::*area;
};
const SliderArea keyboardSliderAreas[] = {
    {1, &zorimelState::GradientAreas::key},       {2, &zorimelState::GradientAreas::keypress},
    {3, &zorimelState::GradientAreas::mouseover}, {4, &zorimelState::GradientAreas::highlight},
    {7, &zorimelState::GradientAreas::wallpaper}, {8, &zorimelState::GradientAreas::paint},
    {27, &zorimelState::GradientAreas::gamePlay},
};
constexpr int paintAreaNumber = 8;

// The special keys in the order of the paint arrays (entries 47 to 53 of the
// key arrays, 0 to 6 of the caption colours).
struct SpecialKey
{
    QLabel *Ui::zorimel::*face;
    QLabel *Ui::zorimel::*caption;
};
const SpecialKey paintSpecialKeys[] = {
    {&Ui::zorimel::bgBackSpace, &Ui::zorimel::labelBackSpace},
    {&Ui::zorimel::bgTab, &Ui::zorimel::labelTab},
    {&Ui::zorimel::bgCapsLock, &Ui::zorimel::labelCapsLock},
    {&Ui::zorimel::bgEnter, &Ui::zorimel::labelEnter},
    {&Ui::zorimel::bgShiftLeft, &Ui::zorimel::labelShiftLeft},
    {&Ui::zorimel::bgShiftRight, &Ui::zorimel::labelShiftRight},
    {&Ui::zorimel::bgSpacebar, &Ui::zorimel::labelSpacebar},
};
constexpr int firstSpecialKeyEntry = 47;

bool isOn(const QString &flag)
{
    return flag == QLatin1String("1");
}

const char *const transparentBack = "background-color: transparent;";
const char *const headerLook = "background-color: transparent; font: 12pt 'MS Shell Dlg 2';";

} // namespace

// A moved slider stores its value as the type (stop position) of the half,
// background or border, that its area's radio buttons show, and rebuilds
// that half: it goes to that half's loaded value, so that the other half's
// loaded value is not overwritten.
void zorimel::setTypeSlider(int area, const zorimelState::GradientArea &values)
{
    controls(area).type->setSliderPosition(halfOn(area, true) ? values.borderGradType : values.bgGradType);
}

void zorimel::setStopSlider(int area, const zorimelState::GradientArea &values)
{
    controls(area).stop->setSliderPosition(halfOn(area, true) ? values.borderStopPos : values.bgStopPos);
}

void zorimel::fontBoxesFromTheme()
{
    ui->fontComboBoxLowercase->setCurrentText(stylequote::familyOf(themeFile.lowerFontName));
    ui->fontComboBoxUppercase->setCurrentText(stylequote::familyOf(themeFile.upperFontName));
}

void zorimel::loadKeyboard()
{
    const QString transparent = QLatin1String(transparentBack);
    const auto &key = areas.key;

    // The theme carries no shadows.
    shadowThClear();
    textsToNumbers(*this, 0, paintArea - 1, 0, 3);
    restyle(ui->wallpaper, areas.wallpaper.bgStyle + areas.wallpaper.borderStyle);
    // Each slider that moves runs its area's gradient engine or stop slot
    // on the members just read.
    for (const SliderArea &s : keyboardSliderAreas)
        setTypeSlider(s.number, areas.*s.area);
    for (const SliderArea &s : keyboardSliderAreas)
        setStopSlider(s.number, areas.*s.area);

    // Keys and the ABC bar.
    for (QLabel *face : qAsConst(keyBackgrounds))
        restyle(face, keyShapeStyle + key.bgStyle + key.borderStyle);
    for (QLabel *caption : qAsConst(keyLowerLabels))
        restyle(caption, lowerColor + lowerFont);
    for (QLabel *caption : qAsConst(keyUpperLabels))
        restyle(caption, upperColor + upperFont);
    for (QLabel *cell : qAsConst(abcBgLabels))
        restyle(cell, charShapeStyle + key.bgStyle);
    for (QLabel *cell : qAsConst(abcLowerLabels))
        restyle(cell, lowerColor + lowerFont);
    for (QLabel *cell : qAsConst(abcUpperLabels))
        restyle(cell, upperColor + upperFont);

    // Samples of the colour tabs, the key map and the line highlight.
    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + key.bgStyle + key.borderStyle);
    restyle(ui->aKeysMap5, keyShapeStyle + key.bgStyle + key.borderStyle);
    restyle(ui->demoLetter1_Uppercase, transparent + upperColor + upperFontSize + upperFont);
    restyle(ui->aKeysMap4, transparent + upperColor + upperFont);
    restyle(ui->demoLetter1_Lowercase, transparent + lowerColor + lowerFontSize + lowerFont);
    restyle(ui->aKeysMap3, transparent + lowerColor + lowerFont);
    for (QLabel *face : {ui->linePosition1BG, ui->linePosition2BG})
        restyle(face, keyShapeStyle + key.bgStyle + key.borderStyle);
    for (QLabel *upper : {ui->linePosition1Uppercase, ui->linePosition2Uppercase})
        restyle(upper, transparent + upperColor + upperFont);
    for (QLabel *lower : {ui->linePosition1Lowercase, ui->linePosition2Lowercase})
        restyle(lower, transparent + lowerColor + lowerFont);
    restyle(ui->demoLetterCenterBG, demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
    restyle(ui->demoLetter3, transparent + QLatin1Char(' ') + keypressLowerColor + upperFontSize + lowerFont);
    restyle(ui->demoLetter1, transparent + keypressLowerColor + lowerFontSize + upperFont);
    restyle(ui->demoLetterRightBg, demoLetterShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
    restyle(ui->demoLetter1_3, transparent + mouseoverUpperColor + upperFontSize + upperFont);
    restyle(ui->demoLetter3_3, transparent + mouseoverLowerColor + lowerFontSize + lowerFont);
    set_dem_StyleSheet();
    restyle(ui->demoLetter4Bg, demoLetterShapeStyle + paint.keyBackground[0] + areas.paint.borderStyle);
    restyle(ui->demoLetter4English, transparent + paint.charColor[26] + upperFontSize + upperFont);
    restyle(ui->demoLetter4LowerCase, transparent + paint.charColor[0] + lowerFontSize + lowerFont);
    restyle(ui->demoLetterHiBg, demoLetterShapeStyle + areas.highlight.bgStyle + areas.highlight.borderStyle);
    restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
    restyle(ui->demoLetterHiE, transparent + highlightUpperColor + upperFontSize + upperFont);
    restyle(ui->demoLetterHiLowD, transparent + highlightLowerColor + highlightFontSize + lowerFont);

    // The game-play boxes chosen on their panel, with their headers.
    const bool header = ui->gamePlayCb->isChecked();
    const QString box = gamePlayShapeStyle + areas.gamePlay.bgStyle + areas.gamePlay.borderStyle;
    if (ui->matchThisCm->isChecked()) {
        set_Match_StyleSheet();
        if (header) {
            restyle(ui->matchThis, QStringLiteral("background-color: transparent;  font: 12pt 'MS Shell Dlg 2';")
                                       + matchTextColor);
            restyle(ui->matchThisBg, areas.gamePlay.bgStyle);
        }
        restyle(ui->leMatchBg, box);
    } else if (ui->yourEntryCm->isChecked()) {
        set_User_StyleSheet();
        if (header) {
            restyle(ui->yourEntry, QLatin1String(headerLook) + userTextColor);
            restyle(ui->yourEntryBg, areas.gamePlay.bgStyle);
        }
        restyle(ui->leUserBg, box);
    } else {
        set_Match_StyleSheet();
        set_User_StyleSheet();
        restyle(ui->leUserBg, box);
        restyle(ui->leMatchBg, box);
        if (header) {
            restyle(ui->matchThis, QLatin1String(headerLook) + matchTextColor);
            restyle(ui->yourEntry, QLatin1String(headerLook) + userTextColor);
            restyle(ui->matchThisBg, areas.gamePlay.bgStyle);
            restyle(ui->yourEntryBg, areas.gamePlay.bgStyle);
        }
    }

    restyle(ui->underScoreRight, lowerColor + lowerFont);
    restyle(ui->underScoreLeft, lowerColor + lowerFont);
    fontBoxesFromTheme();
    bgColorLoops();
    restyle(ui->pbQuit, QStringLiteral("font: 16pt 'MS Shell Dlg 2';  color: rgb(85, 0, 0); background-color: transparent; "));
    restyle(ui->hideNonVitals,
            QStringLiteral("font: 10pt 'MS Shell Dlg 2';   color: rgb(85, 0, 0); background-color: transparent;"));
}

void zorimel::loadPaint1()
{
    const QString transparent = QLatin1String(transparentBack);
    areas.key.bgStyle = paint.keyBackground[0];
    areas.key.borderStyle = paint.keyBorder[0];
    shadowThClear();

    // The width controls clamp the number to their ranges; their slot keeps
    // them in step and runs the paint area's engine.
    const int width = areas.paint.borderWidth.toInt();
    ui->sliderBorderWidth8->setSliderPosition(width);
    ui->spinBox8->setValue(width);

    paint.rainbowLowercaseOn = isOn(paint.rainbowLowercaseText);
    paint.rainbowUppercaseOn = isOn(paint.rainbowUppercaseText);
    paint.rainbowBackgroundOn = isOn(paint.rainbowBackgroundText);
    paint.rainbowBorderOn = isOn(paint.rainbowBorderText);
    textsToNumbers(*this, paintArea, paintArea, 0, firstStopKind - 1);
    setTypeSlider(paintAreaNumber, areas.paint);
    areas.paint.gradChosen = paint.gradChosenText != QLatin1String("0");
    textsToNumbers(*this, paintArea, paintArea, firstStopKind, 3);
    setStopSlider(paintAreaNumber, areas.paint);

    // Samples in the paint looks of key 1 and of "a" and "A".
    const QString keyOne = paint.keyBackground[0] + paint.keyBorder[0];
    for (QLabel *face : {ui->linePosition1BG, ui->linePosition2BG})
        restyle(face, keyShapeStyle + keyOne);
    for (QLabel *upper : {ui->linePosition1Uppercase, ui->linePosition2Uppercase})
        restyle(upper, transparent + paint.charColor[26] + upperFont);
    for (QLabel *lower : {ui->linePosition1Lowercase, ui->linePosition2Lowercase})
        restyle(lower, transparent + paint.charColor[0] + lowerFont);
    restyle(ui->demoLetter4Bg, demoLetterShapeStyle + keyOne);
    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + keyOne);
    restyle(ui->aKeysMap5, keyShapeStyle + keyOne);
    restyle(ui->demoLetter1_Uppercase, transparent + paint.charColor[26] + upperFontSize + upperFont);
    restyle(ui->aKeysMap4, transparent + paint.charColor[26] + upperFont);
    restyle(ui->demoLetter4English, transparent + paint.charColor[26] + upperFontSize + upperFont);
    restyle(ui->demoLetter1_Lowercase, transparent + paint.charColor[0] + lowerFontSize + lowerFont);
    restyle(ui->aKeysMap3, transparent + paint.charColor[0] + lowerFont);
    restyle(ui->demoLetter4LowerCase, transparent + paint.charColor[0] + lowerFontSize + lowerFont);

    fontBoxesFromTheme();
    for (int i = 0; i < themes::paintSpecialKeyCount; ++i) {
        const int entry = firstSpecialKeyEntry + i;
        restyle(ui->*paintSpecialKeys[i].face, keyShapeStyle + paint.keyBackground[entry] + paint.keyBorder[entry]);
        restyle(ui->*paintSpecialKeys[i].caption, paint.specialKeyColor[i] + lowerFont);
    }
    allChangeColorBack();
    bgColorLoops();
}

// The paint colours on the ABC bar: each character its paint colour, each
// cell its key's paint background.
void zorimel::loadPaint2()
{
    for (int i = 0; i < charmodel::characterCount; ++i) {
        restyle(abcLabels.at(i), paint.charColor[i] + fontOf(i));
        restyle(abcBgLabels.at(i), charShapeStyle + paint.keyBackground[charmodel::keyNumber(i) - 1]);
    }
}

void zorimel::loadPaint3()
{
}
