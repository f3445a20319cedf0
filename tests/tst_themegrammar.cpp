// What each kind of theme-file line takes: the forms the program writes,
// from the composers themselves, and nothing else.
#include "testsupport.h"
#include "themecodec.h"
#include "themefile.h"

#include "colourdialogs.h"
#include "gradientengine.h"
#include "stylequote.h"
#include "themegrammar.h"
#include "themepresets.h"

#include <QColor>
#include <QFontDatabase>
#include <QLabel>
#include <QRandomGenerator>

using namespace themes;

Q_DECLARE_METATYPE(themes::LineKind)

class TestThemeGrammar : public QObject
{
    Q_OBJECT
private slots:
    // What each kind of line takes, and what it comes back as.
    void lines_data()
    {
        // Each row holds a line kind, the text handed to the reader, whether it is taken, and the
        // line it should come back as.
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        const auto row = [](const char *name, LineKind kind, const QString &text, bool accepted,
                            const QString &result = QString()) {
            // An accepted row with no result given expects its text back unchanged, so row("colour
            // name", Colour, "gold", true) expects "gold". A refused row keeps a null result,
            // which lines() never compares.
            QTest::newRow(name) << kind << text << accepted << (accepted && result.isNull() ? text : result);
        };
        // Colours as the program stores them: names, #rrggbb, the start
        // grey, the colour dialogs' rgba text (ending " ) ") and the line
        // highlight's " transparent".
        row("colour name", LineKind::Colour, "gold", true);
        row("transparent", LineKind::Colour, "transparent", true);
        // A leading blank is taken before "transparent" only; the same blank before an rgba form
        // is refused further down.
        row("transparent after a blank", LineKind::Colour, " transparent", true);
        row("rgb", LineKind::Colour, "rgb(115, 115, 115)", true);
        // The area dialogs' rgba text ends in " ) ". The key character dialogs' ending " );" is
        // refused as a bare colour, though a text colour line takes it.
        row("rgba of an area dialog", LineKind::Colour, "rgba(12, 34, 56, 255 ) ", true);
        row("rgba of an area dialog, see-through", LineKind::Colour, "rgba(0, 0, 255, 0 ) ", true);
        row("#rrggbb", LineKind::Colour, "#a0b1c2", true);
        row("colour name, capitals", LineKind::Colour, "DarkSlateGray", false);
        row("rgba of a key character dialog", LineKind::Colour, "rgba(255, 0, 0, 255 );", false);
        row("rgba, spaced out", LineKind::Colour, "rgba(0,0,255,      0.6      )", false);
        // Components are checked as numbers from 0 to 255 written without leading zeros, not just
        // as digit runs.
        row("rgba component above 255", LineKind::Colour, "rgba(256, 0, 0, 255 ) ", false);
        row("rgba component with a leading zero", LineKind::Colour, "rgba(07, 0, 0, 255 ) ", false);
        row("hsv percent", LineKind::Colour, "hsv(120, 50%, 75%)", false);
        row("#rgb", LineKind::Colour, "#abc", false);
        row("unknown name", LineKind::Colour, "notacolour", false);
        row("hex of five", LineKind::Colour, "#12345", false);
        row("rgb of two", LineKind::Colour, "rgb(1, 2)", false);
        row("rgb and more", LineKind::Colour, "rgb(1, 2, 3); color: red", false);
        row("rgba and a declaration", LineKind::Colour, "rgba(1, 2, 3, 255 ) ; color: red", false);
        row("rgba and a brace", LineKind::Colour, "rgba(1, 2, 3, 255 ) } * {", false);
        row("blank before rgba", LineKind::Colour, " rgba(1, 2, 3, 255 ) ", false);
        row("empty colour", LineKind::Colour, "", false);
        // Stops run from 0 to 1 inclusive and may drop the leading zero, as ".5" does.
        row("stop", LineKind::Stop, ".5", true);
        row("stop 0", LineKind::Stop, "0", true);
        row("stop 1", LineKind::Stop, "1", true);
        row("stop of the pulsation", LineKind::Stop, "0.839999", true);
        row("stop above 1", LineKind::Stop, "1.01", false);
        row("stop below 0", LineKind::Stop, "-.1", false);
        row("stop word", LineKind::Stop, "half", false);
        // A width line is bare digits and stops at 99; 100 and a unit are both refused.
        row("width 99", LineKind::Width, "99", true);
        row("width 100", LineKind::Width, "100", false);
        row("width with a unit", LineKind::Width, "3px", false);
        row("solid type", LineKind::GradientType, "0", true);
        row("repeating radial", LineKind::GradientType, "5", true);
        // An empty gradient type is taken as it stands, while the filled forms run from 0 to 5
        // with no blanks.
        row("type of older files, empty", LineKind::GradientType, "", true);
        row("type 6", LineKind::GradientType, "6", false);
        row("type with a blank", LineKind::GradientType, " 1", false);
        // Stop positions run from 0 to 10 and, like rgba components, refuse a leading zero.
        row("stop position 10", LineKind::StopPosition, "10", true);
        row("stop position 11", LineKind::StopPosition, "11", false);
        row("stop position 05", LineKind::StopPosition, "05", false);
        row("flag", LineKind::Flag, "1", true);
        row("flag true", LineKind::Flag, "true", false);
        // Text colours: the colour dialogs' three forms, the presets' names.
        row("text colour at start", LineKind::TextColour, "color: white;", true);
        row("text colour, spaced", LineKind::TextColour, " color: blue; ", true);
        row("text colour of the key characters", LineKind::TextColour, "color: rgba(0, 0, 255, 255 );;", true);
        row("text colour of the game fields", LineKind::TextColour, "color: rgba(0, 0, 255, 255 ) ;", true);
        row("text colour of completed keys", LineKind::TextColour, " color: rgba(0, 0, 255, 255 ) ; ", true);
        row("text colour of a colour theme", LineKind::TextColour, " color: #65307f;", true);
        // A text colour line holds exactly one lower-case color declaration with its semicolon.
        // Anything after it, capitals, another property or a tab is refused.
        row("text colour and a size", LineKind::TextColour, "color: white; font-size: 40pt;", false);
        row("text colour in capitals", LineKind::TextColour, "COLOR: white;", false);
        row("text colour without its semicolon", LineKind::TextColour, "color: white", false);
        row("text colour opening a string", LineKind::TextColour, "color: white; x: '\"' \"", false);
        row("text colour of a background", LineKind::TextColour, "background-color: white;", false);
        row("widget property", LineKind::TextColour, "qproperty-text: 'hello';", false);
        row("tab", LineKind::TextColour, "color:\twhite;", false);
        // Backgrounds: the engine's types, the presets' fixed ones.
        row("solid background", LineKind::Background, "background-color: black; ", true);
        row("background of a preset", LineKind::Background, "background-color: #ffff00;", true);
        row("vertical background", LineKind::Background,
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);", true);
        row("radial background", LineKind::Background,
            "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5, stop : 0 #ff0000, "
            "stop: .5  #000000);",
            true);
        row("background with a picture", LineKind::Background,
            "background-color: black; background-image: url(/any/file);", false);
        row("background with a property after", LineKind::Background, "background-color: black; qproperty", false);
        row("background missing its bracket", LineKind::Background,
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black;", false);
        // The only linear direction shown taken runs from y1: 0 to y2: 1 with x1 and x2 both 0, so
        // a diagonal x2: 1 is refused.
        row("background of an unknown direction", LineKind::Background,
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 black, stop: .5  black);", false);
        row("empty background", LineKind::Background, "", false);
        // Borders: none at all, the engine's types, no border, the presets'.
        row("no border text", LineKind::Border, "", true);
        row("no border", LineKind::Border, "border-style:none; border-width:0px;  border-color: transparent;", true);
        row("solid border", LineKind::Border, "border-style:solid; border-width: 4px; border-color: gold;", true);
        row("border none of a preset", LineKind::Border, "border: none;", true);
        row("game-play border at start", LineKind::Border, "border: 1px solid #6e6e6e;", true);
        row("border of a colour theme", LineKind::Border,
            "border-style:solid; border-width:10px; border-color: qradialgradient(spread:repeat, cx:  .5, cy:  .5, "
            "radius: .1,fx:0.5, fy:0.5,   stop : 0 #ffd700, stop: .8 black);",
            true);
        // The game-play border form is taken with 1px only; any other width in that shorthand is
        // refused.
        row("border of another width", LineKind::Border, "border: 3px solid #6e6e6e;", false);
        row("border ending a property", LineKind::Border, "-text: \"SPLIT\";", false);
        // Url, comment openers, braces and backslash escapes are refused in a border, whatever
        // declaration surrounds them.
        row("url", LineKind::Border, "border-image: URL(x.png) 0;", false);
        row("closing brace", LineKind::Border, "border: none; } * { color: blue;", false);
        row("comment", LineKind::Border, "border: none; /*", false);
        row("backslash", LineKind::Border, "border: n\\6f ne;", false);
        // Fonts: the font slots quote the family; older files have it bare.
        row("plain family", LineKind::FontFragment, "font-family: Calibri;", true);
        row("family of words", LineKind::FontFragment, "font-family: DejaVu Sans Mono;", true);
        row("quoted family", LineKind::FontFragment, "font-family: 'Old English Text MT';", true);
        row("family as the font slots write it", LineKind::FontFragment, "font-family: 'DejaVu Sans Light';", true);
        row("family of another script", LineKind::FontFragment, QStringLiteral("font-family: '文泉驿微米黑';"), true);
        row("family with its foundry", LineKind::FontFragment, "font-family: 'Nimbus Sans [UKWN]';", true);
        // This is the only row whose result differs from its text: a bare family is taken and
        // comes back quoted, in the form the font slots write.
        row("bare family of an older file", LineKind::FontFragment, "font-family: Modern No. 20;", true,
            "font-family: 'Modern No. 20';");
        row("family with a semicolon", LineKind::FontFragment, "font-family: Arial; color: red;", false);
        row("family with brackets", LineKind::FontFragment, "font-family: X} * {color: red;", false);
        // Families are quoted with single quotes only. An inner quote must be written as the
        // doubled-backslash escape below, not with a single backslash.
        row("family in double quotes", LineKind::FontFragment, "font-family: \"Modern No. 20\";", false);
        row("family with a quote, escaped", LineKind::FontFragment, "font-family: 'O\\'Brien';", false);
        row("family with a quote, bare", LineKind::FontFragment, "font-family: O'Brien;", false);
        row("open quote", LineKind::FontFragment, "font-family: 'Arial;", false);
        row("quoted family closing a string", LineKind::FontFragment,
            "font-family: '\" ; } * { qproperty-text: \"PWNED\"; } * { y: 1';", false);
        // Blanks inside the quotes belong to the family and are kept.
        row("family with a blank after", LineKind::FontFragment, "font-family: 'Arial ';", true);
        row("family with a sound mark", LineKind::FontFragment, QStringLiteral("font-family: 'モトヤLシータ゛3等幅';"),
            true);
        row("family outside the BMP", LineKind::FontFragment, QStringLiteral("font-family: '𝔄𝔅';"), true);
        // The family length limit counts characters between the quotes. Exactly longestFamily is
        // taken and one more is refused. Bare families have their own limit, longestBareFamily.
        row("family of the longest length", LineKind::FontFragment,
            "font-family: '" + QString(themegrammar::longestFamily, QLatin1Char('A')) + "';", true);
        row("family too long", LineKind::FontFragment,
            "font-family: '" + QString(themegrammar::longestFamily + 1, QLatin1Char('A')) + "';", false);
        row("bare family too long", LineKind::FontFragment,
            "font-family: " + QString(themegrammar::longestBareFamily + 1, QLatin1Char('A')) + ";", false);
        // Escapes: two backslashes and six lower-case hex digits of a unit
        // that cannot stand as it is; nothing else.
        row("family with a quote, as written", LineKind::FontFragment, "font-family: 'O\\\\000027Brien';", true);
        row("family with a character pair escaped", LineKind::FontFragment,
            "font-family: 'P\\\\00db80\\\\00dc01';", true);
        row("family with a quote, one backslash", LineKind::FontFragment, "font-family: 'O\\000027Brien';", false);
        row("escape in upper case", LineKind::FontFragment, "font-family: 'A\\\\00003A';", false);
        row("escape of five digits", LineKind::FontFragment, "font-family: 'A\\\\00003';", false);
        // Six digits naming more than one UTF-16 unit are refused.
        row("escape beyond a unit", LineKind::FontFragment, "font-family: 'A\\\\01f600';", false);
        // An escape is taken only for a unit that cannot stand as it is. Escaping a plain letter
        // is refused, which leaves each family one written form.
        row("escape of a letter", LineKind::FontFragment, "font-family: '\\\\000041rial';", false);
        row("escape of a sound mark", LineKind::FontFragment, "font-family: '\\\\00309b';", false);
        // Two halves that form a valid pair must stand unescaped, as in the row outside the BMP.
        // Only the pair escaped in the row above is taken, and a lone half is refused.
        row("escape of a letter pair", LineKind::FontFragment, "font-family: '\\\\00d835\\\\00dd04';", false);
        row("escape of half a pair", LineKind::FontFragment, "font-family: 'A\\\\00d835';", false);
        row("escape of NUL", LineKind::FontFragment, "font-family: 'A\\\\000000';", false);
        row("escape in a bare family", LineKind::FontFragment, "font-family: O\\\\000027Brien;", false);
        row("family with a colon", LineKind::FontFragment, "font-family: 'A:B';", false);
        row("family with a format character", LineKind::FontFragment, QStringLiteral("font-family: 'A\u200bB';"),
            false);
        row("no family", LineKind::FontFragment, "font-family: ;", false);
        row("empty family", LineKind::FontFragment, "font-family: '';", false);
        row("family alone", LineKind::FontFragment, "Calibri", false);
        // A font-name line holds the family text without the declaration around it, using the same
        // escapes. It may be empty, but it refuses raw quotes, semicolons, control characters and
        // a trailing half pair.
        row("font name", LineKind::FontName, "Modern No. 20", true);
        row("empty font name", LineKind::FontName, "", true);
        row("font name with a quote, as written", LineKind::FontName, "O\\\\000027Brien", true);
        row("font name with a sound mark", LineKind::FontName, QStringLiteral("モトヤLシータ゛3等幅"), true);
        row("font name ending in half a pair", LineKind::FontName, "A\\\\00d835", false);
        row("font name with a control character", LineKind::FontName, QStringLiteral("A\x01"), false);
        row("font name with a semicolon", LineKind::FontName, "A;B", false);
        row("font name with a quote", LineKind::FontName, "O'Brien", false);
    }
    void lines()
    {
        QFETCH(LineKind, kind);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        // An empty optional means the line is refused; otherwise it holds the line as the reader
        // keeps it, compared to the row's result only when accepted.
        const std::optional<QString> line = acceptLine(kind, text);
        QCOMPARE(line.has_value(), accepted);
        if (accepted)
            QCOMPARE(*line, result);
    }

    // Every colour name the toolkit knows is a colour here, and every name
    // taken here is one the toolkit knows.
    void colourNamesAgreeWithTheToolkit()
    {
        const QStringList names = QColor::colorNames();
        // The size check keeps the loop from passing vacuously on an empty list.
        QVERIFY(names.size() > 140);
        for (const QString &name : names)
            QVERIFY2(isStyleColour(name), qPrintable(name));
        // These names, used by the rows and composers here, are checked against the toolkit in the
        // other direction.
        for (const char *name : {"gold", "transparent", "grey", "lightgoldenrodyellow"})
            QVERIFY(QColor::isValidColor(QLatin1String(name)));
    }

    // Whatever the composers write is taken by the line of its kind: every
    // gradient type in both forms with each form of colour, stop and width
    // they write; the colour themes' borders; the presets' fixed looks and
    // text colours; the colour dialogs' text forms; the font slots' quoting.
    void composersWriteWhatTheReaderTakes()
    {
        // The rgba colour comes from the composer itself, so its exact spacing is whatever the
        // program writes, not a hand-typed copy.
        const QStringList colours = {QStringLiteral("black"), QStringLiteral("#a0b1c2"),
                                     QStringLiteral("rgb(115, 115, 115)"), gradient::rgbaText(255, 0, 128, 7),
                                     QStringLiteral(" transparent")};
        QStringList stops;
        // One stop text for each position the engine offers.
        for (int position = 0; position < gradient::stopPositions; ++position)
            stops << gradient::stopText(position);
        // Two hundred calls to pulseStep, which is handed level and falling to advance, collect
        // the stop texts the pulsation writes along its way.
        float level = 0.0f;
        bool falling = false;
        for (int tick = 0; tick < 200; ++tick) {
            stops << gradient::pulseStopText(level);
            gradient::pulseStep(level, falling);
        }
        // Four width texts from the composer; the 1500 pair is also the width lineLengthLimit uses
        // for the widest border.
        const QStringList widths = {gradient::widthText(0, 99), gradient::widthText(99, 99),
                                    gradient::widthText(1500, 1500), gradient::widthText(199, 199)};
        // A composer's output must be taken unchanged, so being accepted after normalisation is
        // not enough here.
        const auto accepts = [](LineKind kind, const QString &text) {
            const std::optional<QString> line = acceptLine(kind, text);
            return line && *line == text;
        };
        // Each type, colour pair, stop and width yields one background and one border. With five
        // colours and four widths that is 200 lines per stop per type.
        int checked = 0;
        for (int type = 0; type < gradient::typeCount; ++type)
            for (const QString &main : colours)
                for (const QString &grad : colours)
                    for (const QString &stop : qAsConst(stops))
                        for (const QString &width : widths) {
                            // The same main and gradient colours fill both colour pairs of a
                            // fragment.
                            const gradient::Colours c{main, grad, main, grad};
                            const QString background = gradient::fragment(gradient::Form::Background, type, c, stop, width);
                            const QString border = gradient::fragment(gradient::Form::Border, type, c, stop, width);
                            QVERIFY2(accepts(LineKind::Background, background), qPrintable(background));
                            QVERIFY2(accepts(LineKind::Border, border), qPrintable(border));
                            checked += 2;
                        }
        // The count guards against an empty stop list or zero types letting the loops pass without
        // checking anything.
        QVERIFY(checked > 10000);
        QVERIFY(accepts(LineKind::Border, gradient::noBorder()));
        // Colour themes may lack a border template. Where present it is filled with width "10" and
        // the theme's two border colours, as the themes write it.
        for (const themepresets::ColourTheme &theme : themepresets::colourThemes) {
            if (theme.borderTemplate)
                QVERIFY(accepts(LineKind::Border, QString::fromLatin1(theme.borderTemplate)
                                                      .arg(QStringLiteral("10"), QLatin1String(theme.borderGradColor),
                                                           QLatin1String(theme.borderColor))));
            QVERIFY2(accepts(LineKind::TextColour, QLatin1String(theme.upperColor)), theme.upperColor);
            QVERIFY2(accepts(LineKind::TextColour, QLatin1String(theme.lowerColor)), theme.lowerColor);
            // A theme's background colour is wrapped as a color declaration, so it must be a
            // colour form the text-colour line accepts.
            QVERIFY(accepts(LineKind::TextColour, QLatin1String("color: ") + QLatin1String(theme.bgColor) + QLatin1Char(';')));
        }
        // Each preset's area looks hold optional pieces; null pointers are skipped, and every
        // piece present must pass the line of its kind.
        for (const themepresets::Preset &preset : themepresets::presets) {
            QVERIFY2(accepts(LineKind::TextColour, QLatin1String(preset.characters)), preset.characters);
            for (const themepresets::AreaLook *look : {&preset.keys, &preset.wallpaper, &preset.gamePlay, &preset.pressed,
                                                       &preset.finished, &preset.mouseover, &preset.highlight}) {
                for (const char *text : {look->upper, look->lower})
                    if (text)
                        QVERIFY2(accepts(LineKind::TextColour, QLatin1String(text)), text);
                if (look->background.literal)
                    QVERIFY2(accepts(LineKind::Background, QLatin1String(look->background.literal)),
                             look->background.literal);
                if (look->border.literal)
                    QVERIFY2(accepts(LineKind::Border, QLatin1String(look->border.literal)), look->border.literal);
                for (const char *colour : {look->background.color, look->background.gradColor, look->background.colorName,
                                           look->border.color, look->border.gradColor, look->border.colorName})
                    if (colour)
                        QVERIFY2(accepts(LineKind::Colour, QLatin1String(colour)), colour);
            }
            QVERIFY2(accepts(LineKind::TextColour, QLatin1String(preset.fields.textColor)), preset.fields.textColor);
        }
        for (const colourdialogs::TextForm &form :
             {colourdialogs::keyCharacterForm, colourdialogs::plainForm, colourdialogs::spacedForm}) {
            // All three dialog forms are built from the same components, so only their punctuation
            // differs between the checks.
            const QString text = colourdialogs::colourText(form, 0, 128, 255, 64);
            QVERIFY2(accepts(LineKind::TextColour, text), qPrintable(text));
        }
        for (const QString &family : {QStringLiteral("Calibri"), QStringLiteral("Modern No. 20"),
                                       QStringLiteral("DejaVu Sans Light"), QStringLiteral("Nimbus Sans [UKWN]")}) {
            // The same family must pass as a quoted fragment and, bare, as a font-name line.
            QVERIFY(accepts(LineKind::FontFragment, stylequote::fontFamily(family)));
            QVERIFY(accepts(LineKind::FontName, family));
        }
    }

    // Every family this desktop's font boxes list, and families made to be
    // awkward, saved in whole theme files as the font slots and the font
    // boxes write them, open again as the same family: the quotes, braces,
    // backslashes and characters beyond ASCII that font names hold, and the
    // longest family taken. The captions' sheets give a label that family.
    void familiesOpenAgain_data()
    {
        QTest::addColumn<QString>("family");
        // Installed families differ from desktop to desktop, so the row set varies by machine. An
        // empty list fails rather than leaving only the crafted rows.
        const QStringList installed = QFontDatabase().families();
        QVERIFY(!installed.isEmpty());
        for (const QString &family : installed)
            QTest::newRow(qPrintable(QLatin1String("installed ") + family)) << family;
        // The colon family of the longest length needs every character escaped, giving the longest
        // fragment the font slots can write.
        const QString crafted[] = {
            QStringLiteral("モトヤLシータ゛3等幅"), QStringLiteral("It's Mine"), QStringLiteral("It’s Mine"),
            QStringLiteral("Wow!"), QStringLiteral("A/B"), QStringLiteral("Font: Bold"),
            QStringLiteral("Math 𝔄𝔅"), QString(200, QLatin1Char('W')),
            QString(themegrammar::longestFamily, QLatin1Char(':')),
            QStringLiteral("Say \"Hi\""), QStringLiteral("back\\slash \\41"), QStringLiteral("Evil; color: red"),
            QStringLiteral("X} * {color: red"), QStringLiteral("{"), QStringLiteral("url(/any/file)"),
            QStringLiteral("\" ; } * { qproperty-text: \"PWNED\"; } * { y: 1"), QStringLiteral(" Wide ")};
        // Row names are cut to 40 characters so the 200-character family gives a readable name.
        for (const QString &family : crafted)
            QTest::newRow(qPrintable(family.left(40))) << family;
    }
    void familiesOpenAgain()
    {
        QFETCH(QString, family);
        // font is the quoted declaration for the fragment fields; name is the font-name text that
        // familyOf turns back into the family.
        const QString font = stylequote::fontFamily(family);
        const QString name = stylequote::familyText(family);
        KeyboardTheme keyboard;
        PaintTheme paint;
        // The fixture files supply complete, valid themes, so only the font fields set next differ
        // from a file the reader already takes.
        QVERIFY(themefile::read(QFINDTESTDATA("data/themes/keyboard.txt"), keyboard).ok());
        QVERIFY(themefile::read(QFINDTESTDATA("data/themes/paint.txt"), paint).ok());
        keyboard.lowerFont = paint.upperFont = font;
        keyboard.upperFontName = paint.lowerFontName = name;
        KeyboardTheme keyboardBack;
        PaintTheme paintBack;
        // Writing each theme with themeText and parsing it back must end with no refusal; the
        // comparisons below then check the font fields survived.
        QCOMPARE(int(parseTheme(themeText(keyboard), keyboardBack).refusal), int(Refusal::None));
        QCOMPARE(int(parseTheme(themeText(paint), paintBack).refusal), int(Refusal::None));
        QCOMPARE(keyboardBack.lowerFont, font);
        QCOMPARE(paintBack.upperFont, font);
        // Font-name fields are compared through familyOf, so the check is on the family recovered,
        // not on the escaped text.
        QCOMPARE(stylequote::familyOf(keyboardBack.upperFontName), family);
        QCOMPARE(stylequote::familyOf(paintBack.lowerFontName), family);
        // The quotes hold the whole family: the declaration after it counts.
        QLabel label(QStringLiteral("a"));
        label.setStyleSheet(keyboardBack.lowerFont + QStringLiteral("color: rgb(1, 2, 3);"));
        // ensurePolished applies the style sheet now, so font() and palette() reflect it when
        // read.
        label.ensurePolished();
        QCOMPARE(label.font().family(), family);
        // The colour proves the declaration after the family was applied, so the quotes ended
        // where the fragment ends.
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(1, 2, 3));
    }

    // Seeded families of awkward characters, and their font fragments and
    // font-name lines with escapes, quotes and backslashes put in, taken out
    // or changed. What the reader takes is exactly what the writer writes
    // for some family, and Qt reads that family from it, with the quotes
    // closed where the reader saw them close.
    void mutatedFamiliesKeepTheirQuotes()
    {
        // The last character lies outside the BMP, so the alphabet ends in two surrogate units.
        const QString alphabet = QStringLiteral("aF0 9'\"\\{};:(*/\t\n゛’\u200d\ue000-") + QStringLiteral("𝔄");
        const QString snippets[] = {
            QStringLiteral("\\\\"), QStringLiteral("\\"), QStringLiteral("00"), QStringLiteral("27"),
            QStringLiteral("'"), QStringLiteral("\\\\000027"), QStringLiteral("\\000027"),
            QStringLiteral("\\\\00d835"), QStringLiteral("\\\\00dd04"), QStringLiteral("\\\\000041"),
            QStringLiteral("\\\\00003b"), QStringLiteral("\\\\00005c"), QStringLiteral("';"),
            QStringLiteral("; color: red; font-family: '"),
        };
        // A fixed seed makes every run draw the same 8000 lines.
        QRandomGenerator random(4102);
        const auto pick = [&](const QString &from) { return from.mid(int(random.bounded(from.size())), 1); };
        int accepted = 0;
        int refused = 0;
        int readByQt = 0;
        for (int i = 0; i < 8000; ++i) {
            QString family;
            for (int n = 1 + int(random.bounded(12)); n > 0; --n) {
                const QString c = pick(alphabet);
                // pick returns one UTF-16 unit, so a drawn surrogate is replaced by the whole
                // pair; a family never holds a lone half before mutation.
                family += c.at(0).isSurrogate() ? QStringLiteral("𝔄") : c;
            }
            // Even rounds test fragments and odd rounds font-name lines, so each kind gets 4000
            // lines.
            const bool asFragment = i % 2 == 0;
            QString line = asFragment ? stylequote::fontFamily(family) : stylequote::familyText(family);
            // One or two edits per line: inserting an escape, quote or declaration snippet,
            // removing one to three units, or replacing a unit.
            for (int m = 1 + int(random.bounded(2)); m > 0; --m) {
                const int at = int(random.bounded(line.size() + 1));
                switch (random.bounded(3)) {
                case 0:
                    line.insert(at, snippets[random.bounded(int(std::size(snippets)))]);
                    break;
                case 1:
                    line.remove(at, 1 + int(random.bounded(3)));
                    break;
                default:
                    line.replace(at, 1, pick(alphabet));
                    break;
                }
            }
            const std::optional<QString> taken =
                acceptLine(asFragment ? LineKind::FontFragment : LineKind::FontName, line);
            if (!taken) {
                ++refused;
                continue;
            }
            ++accepted;
            if (!asFragment) {
                // A taken font-name line must be one familyText writes: recovering its family and
                // writing it again reproduces it exactly.
                QCOMPARE(stylequote::familyText(stylequote::familyOf(*taken)), *taken);
                continue;
            }
            // The 14 characters of "font-family: '" and the closing "';" are cut off. For
            // "font-family: 'Arial';", 21 characters long, mid(14, 5) gives "Arial".
            const QString inner = taken->mid(14, taken->size() - 16);
            const QString read = stylequote::familyOf(inner);
            // An empty reading is tolerated only when the taken line does not begin with the
            // quoted prefix; otherwise the test fails, showing the line.
            QVERIFY2(!read.isEmpty() || !taken->startsWith(QLatin1String("font-family: '")), qPrintable(*taken));
            if (read.isEmpty())
                continue; // a bare family of an older file, quoted as the font slots quote it
            // The taken fragment must be exactly what fontFamily writes for the family read from
            // it.
            QCOMPARE(stylequote::fontFamily(read), *taken);
            QLabel label(QStringLiteral("a"));
            label.setStyleSheet(*taken + QStringLiteral("color: rgb(1, 2, 3);"));
            label.ensurePolished();
            QCOMPARE(label.font().family(), read);
            QCOMPARE(label.palette().color(QPalette::WindowText), QColor(1, 2, 3));
            ++readByQt;
        }
        // The counts are printed so a run shows how the mutations split.
        qInfo("%d mutated family lines accepted, %d refused; %d fragments read by Qt", accepted, refused, readByQt);
        // The thresholds make sure both outcomes occur often enough and the Qt check ran, so
        // passing is not vacuous.
        QVERIFY(accepted > 300);
        QVERIFY(refused > 300);
        QVERIFY(readByQt > 100);
    }

    // The longest line a reader takes is twice the longest the program
    // writes: the font fragment of the longest family, every character of it
    // escaped. One character more is damaged, whatever it holds.
    void lineLengthLimit()
    {
        const int longest = themegrammar::longestWrittenLine();
        qInfo("longest line written: %d characters; longest read: %d", longest, themegrammar::maxLineLength());
        // The reader's limit is tied to the writer's longest line rather than set as its own
        // number.
        QCOMPARE(themegrammar::maxLineLength(), 2 * longest);
        const QString escapedFamily(themegrammar::longestFamily, QLatin1Char(':'));
        // A family of colons at the family limit, every colon escaped, writes a fragment of
        // exactly the longest written length.
        QCOMPARE(stylequote::fontFamily(escapedFamily).size(), longest);
        QVERIFY(acceptLine(LineKind::FontFragment, stylequote::fontFamily(escapedFamily)));
        QVERIFY(!acceptLine(LineKind::FontFragment, stylequote::fontFamily(escapedFamily + QLatin1Char(':'))));
        // The widest border combines the top gradient type with full rgba texts, the longest
        // colour name, the pulsation stop and width 1500. It must still fit within the escaped
        // family's fragment, so that fragment is the longest written.
        const gradient::Colours widest{gradient::rgbaText(255, 255, 255, 255), gradient::rgbaText(255, 255, 255, 255),
                                       QStringLiteral("lightgoldenrodyellow"), QStringLiteral("lightgoldenrodyellow")};
        const QString written = gradient::fragment(gradient::Form::Border, 5, widest, QStringLiteral("0.839999"),
                                                   QStringLiteral("1500"));
        QVERIFY(written.size() <= longest);
        // An unescaped family meets the same length limit, so the limit counts family characters,
        // not written ones.
        const QString family = QString(themegrammar::longestFamily, QLatin1Char('F'));
        QVERIFY(acceptLine(LineKind::FontFragment, stylequote::fontFamily(family)));
        QVERIFY(!acceptLine(LineKind::FontFragment, stylequote::fontFamily(family + QLatin1Char('F'))));
        // The padding pushes a taken border past maxLineLength, so the length check alone refuses
        // it.
        const QString padded = gradient::fragment(gradient::Form::Border, 0, widest, QString(), QStringLiteral("1"));
        QVERIFY(acceptLine(LineKind::Border, padded));
        QVERIFY(!acceptLine(LineKind::Border, padded + QString(themegrammar::maxLineLength(), QLatin1Char(' '))));
    }
};

BRILLORN_TEST_MAIN(TestThemeGrammar)
#include "tst_themegrammar.moc"
