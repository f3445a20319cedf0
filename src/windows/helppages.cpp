/*
 * Builds the four rich-text help pages as HTML strings, appending one paragraph at a time and then
 * handing the body to richtext::document. Each visible text is translated under the "instructions"
 * context and, unless it carries markup such as <b>, escaped before it is placed in a sized span.
 * That span is wrapped in a paragraph with margins and optional alignment. Pictures, captions,
 * bullet lists and side-by-side parts are built from the same span and paragraph pieces. The help
 * window sets each result as the HTML of one of its text tabs.
 */
#include "helppages.h"

#include "richtext.h"

#include <QCoreApplication>

#include <initializer_list>

namespace helppages {

namespace {

// The pages are typed documents: runs of spaces are kept (pre-wrap) and serve
// for indenting, pictures stand alone in centred paragraphs, most followed by
// a centred caption.

QString tr(const char *text)
{
    // Every visible text is looked up under the "instructions" context, the same one the map
    // explanations use; without an installed translation, the source text comes back unchanged.
    return QCoreApplication::translate("instructions", text);
}

using richtext::zeroMargins;

// Puts 12px above and below a paragraph. Step 4 of the start page and its picture use it to stand
// apart from the steps around them.
const char *const wideMargins =
    "margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;";

// Builds one paragraph. The align attribute appears only when align is given, so para(x) yields a
// plain styled <p> with zero margins, while para(x, zeroMargins, "center") adds align="center".
// Margins and align are inserted as given, so they must already be valid CSS and attribute text.
QString para(const QString &inner, const char *margins = zeroMargins, const char *align = nullptr)
{
    const QString alignment = align ? QStringLiteral(" align=\"%1\"").arg(QLatin1String(align)) : QString();
    return QStringLiteral("<p%1 style=\" %2\">%3</p>\n").arg(alignment, QLatin1String(margins), inner);
}

// `html` may hold inline markup (bold words); plain texts go through escaped().
QString span(const QString &html, int pointSize = 11, const QString &extra = QString())
{
    // The first arg fills only %1 with the size; the second fills %2 and %3 in one pass, so a
    // percent sign inside extra or html is never taken for a placeholder. Callers pass extra
    // starting with a space and ending in a semicolon, so it joins the font-size rule.
    return QStringLiteral("<span style=\" font-size:%1pt;%2\">%3</span>").arg(pointSize).arg(extra, html);
}

QString escaped(const char *text)
{
    // Translates first and escapes after, so the lookup key is the raw source text and any <, > or
    // & in a translation is shown literally.
    return tr(text).toHtmlEscaped();
}

QString text(const char *t, const char *margins = zeroMargins)
{
    // Plain paragraph: escaped, 11pt, with zero margins unless wideMargins is passed.
    return para(span(escaped(t)), margins);
}

QString richText(const char *t)
{
    // Unlike text, the translation is inserted unescaped so its <b> tags render; translations of
    // these strings must therefore be valid markup.
    return para(span(tr(t)));
}

QString heading(const char *t, bool underline = false, const char *family = nullptr)
{
    // Bold is weight 600; underline and a font family are added only when asked for.
    QString extra = QStringLiteral(" font-weight:600;");
    if (underline)
        extra += QStringLiteral(" text-decoration: underline;");
    if (family)
        extra += QStringLiteral(" font-family:'%1';").arg(QLatin1String(family));
    return para(span(escaped(t), 11, extra));
}

QString subHeading(const char *t)
{
    // Underlined but not bold, which sets each section of the Advanced Keyboard Options list apart
    // from the bold headings.
    return para(span(escaped(t), 11, QStringLiteral(" text-decoration: underline;")));
}

QString empty()
{
    return richtext::emptyParagraph();
}

QString image(const char *name)
{
    // Pictures come from the Qt resource prefix /new/prefix1. The file name is inserted unchanged,
    // so it must match the resource exactly, as with the upper-case extension of
    // hideNonVitals.PNG.
    return QStringLiteral("<img src=\":/new/prefix1/%1\" />").arg(QLatin1String(name));
}

QString picture(const char *name, const char *margins = zeroMargins)
{
    // A centred paragraph holding only the picture; captions follow as separate paragraphs.
    return para(image(name), margins, "center");
}

// A picture of parts side by side, equally wide, with a caption centred under
// each part.
QString pictureOfParts(const char *name, int width, std::initializer_list<const char *> captions)
{
    // captions must not be empty, since each cell's width is divided by this count.
    const int parts = int(captions.size());
    QString cells;
    // Widths are integer percentages: two captions give 50% each, three give 33% each.
    for (const char *c : captions)
        cells += QStringLiteral("<td width=\"%1%\" align=\"center\">%2</td>").arg(100 / parts).arg(span(escaped(c), 10));
    // Example: keyShape.png, 180, {Square, Circle} gives a 180-wide borderless table. Its first
    // row spans both columns with the picture, and its second row holds two 50% cells with 10pt
    // captions. The last arg fills %3 and %4 together, so the percent signs inside cells stay
    // untouched.
    return QStringLiteral("<table align=\"center\" width=\"%1\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"
                          "<tr><td colspan=\"%2\" align=\"center\">%3</td></tr><tr>%4</tr></table>\n")
        .arg(width)
        .arg(parts)
        .arg(image(name), cells);
}

QString caption(const QString &t)
{
    // Takes already translated text and only escapes it, so callers can pad a translation with
    // spaces that translators never see.
    return para(span(t.toHtmlEscaped(), 10), zeroMargins, "center");
}

QString caption(const char *t)
{
    // Translates, then hands over to the QString form.
    return caption(tr(t));
}

QString spaces(int n)
{
    // Plain spaces; they indent only because the pages keep runs of spaces instead of collapsing
    // them.
    return QString(n, QLatin1Char(' '));
}

QString nbsp(int n)
{
    // Uses entities rather than spaces, so the gap survives any whitespace handling; nbsp(3) gives
    // three &nbsp; in a row.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("&nbsp;");
    return s;
}

// A first-level item of the typed bullet lists: a dot in "Symbol", a gap of
// no-break spaces in "Times New Roman", then the item.
QString bullet(const char *t)
{
    // The dot is a literal bullet character set in Symbol, and eight &nbsp; plus one space make
    // the gap before the escaped item text.
    return para(span(QStringLiteral("•"), 11, QStringLiteral(" font-family:'Symbol';"))
                + span(nbsp(8) + QLatin1Char(' '), 11, QStringLiteral(" font-family:'Times New Roman';"))
                + span(escaped(t)));
}

// A second-level item: indented, an "o" in "Courier New", a short gap.
QString subBullet(const char *t)
{
    // Five plain spaces push the sub-item to the right of the first-level dot, before its "o"
    // marker and a gap of two &nbsp; plus a space.
    return para(span(spaces(5)) + span(QStringLiteral("o"), 11, QStringLiteral(" font-family:'Courier New';"))
                + span(nbsp(2) + QLatin1Char(' '), 11, QStringLiteral(" font-family:'Times New Roman';"))
                + span(escaped(t)));
}

QString numbered(const char *number, const char *t)
{
    // The number is neither translated nor escaped, so only literal markers such as "1." belong
    // here; six spaces separate it from the item.
    return para(span(QLatin1String(number))
                + span(spaces(6), 11, QStringLiteral(" font-family:'Times New Roman';"))
                + span(escaped(t)));
}

// The order buttons of the game window draw their captions as arrows; the
// help page shows the same arrows around the line on random order.
QString arrow(const char *symbol)
{
    // The symbol bytes are read as UTF-8 and are not translated; at 18pt the arrows stand out from
    // the 11pt text between them.
    return span(QString::fromUtf8(symbol), 18);
}

} // namespace

// Built top to bottom in reading order. Each step's picture sits between empty paragraphs, with
// its caption right under it.
QString startingTheGame()
{
    QString p;
    p += heading("How to start: ");
    p += empty();
    p += text("1. Select a direction from one of the four tutorials / game below. Reverse, Random, or Forward. "
              "The default is Everything !! + Forward. ");
    p += empty();
    p += picture("start1.png");
    p += caption("Tutorial / game selection buttons.");
    p += empty();
    p += text("Start with Forward to become accustomed to the keyboard. ");
    p += text("Progress to Reverse so you do to start remembering the pattern of the alphabet. ");
    // Arrows flank the Random line inside one paragraph; the three leading spaces of the text keep
    // a gap after the left arrow.
    p += para(arrow("\u27a1") + span(escaped("   Random simulates real world typing. ")) + arrow("\u2b05"));
    // Four leading spaces indent this note under the Random line.
    p += text("    Stops when there are 200 correct entries.");
    p += empty();
    p += text("2. Push the Start button. ");
    p += empty();
    p += picture("start2.png");
    p += caption("Start and stop buttons.");
    p += empty();
    p += text("3 (Optional). Select a difficulty setting. Soft waits for the Spacebar, so press it once you are "
              "satisfied with your choice. Strict enters the character as soon as its key is pressed, and the "
              "choice cannot be changed. Soft is recommended for beginners. The default is Soft.");
    p += empty();
    p += picture("start3.png");
    p += caption("Difficulity buttons.");
    p += empty();
    // Only this step and its picture use wideMargins, which adds 12px above and below each of
    // them.
    p += text("4 (Optional). At the beginning, the characters can be overwhelming, so use either the Highlight or "
              "Lines to find the character. Beginners will find this easier. ",
              wideMargins);
    p += picture("cantFindIt.png", wideMargins);
    p += caption("Highlight buttons.");
    p += empty();
    p += heading("Tutoiral / Game Play");
    // richText rather than text, so the bold box names render as markup.
    p += richText("The tutorial shows a letter in the <b>Match This</b> box. Pick the correct letter on your "
                  "computer's keyboard. Depending on the difficulty setting, your entry is placed in the box "
                  "labelled <b>Your Entry</b>.");
    p += empty();
    p += picture("gamePlay.png");
    // The 72 spaces are added outside the translation, so translators neither see nor change that
    // padding, and the caption overload escapes the whole result.
    p += caption(spaces(72) + tr("Computer enter this      Learner enters this"));
    p += empty();
    p += text("A correct response advances to the next letter or character and adds a point to the Correct score. ");
    p += text("That letter will then be shaded in gray on the English Alphabet Bar. ");
    p += text("An incorrect response keeps the current letter and adds a point to the Incorrect score. ");
    p += empty();
    p += picture("scoreboard.png");
    p += caption("Scoreboard with game in play");
    p += empty();
    // The finished body goes to richtext::document together with "12"; all four pages pass the
    // same value.
    return richtext::document(QStringLiteral("12"), p);
}

// Sections follow in order, most being a heading, a short text and a picture with caption. The
// Advanced Keyboard Options part uses an underlined sub-heading per area, followed by bullet and
// sub-bullet items.
QString buttons()
{
    QString p;
    p += heading("Current Game", true);
    p += text("Shows the current game selection. The direction is on top, under it the type of keys to be played, "
              "and below that the range of the keys as a graphic.");
    p += picture("currentGame.png");
    p += caption("Range of characters to be played.");
    p += empty();
    p += heading("Animation On/Off");
    p += text("Turns the animated English Alphabet Bar on or off while the game is being chosen.");
    p += picture("animation.png");
    p += caption("Animation buttons.");
    p += empty();
    p += heading("Timer");
    p += richText("The timer begins when the <b>Start</b> button is pressed with the mouse.");
    p += text("This can be turned off at any time if it is found to be distracting.");
    p += picture("scoreboard.png");
    p += caption("Timer, Correct, and Incorrect.");
    p += empty();
    p += heading("Correct");
    p += text("Displays the number of correct entries. ");
    p += empty();
    p += heading("Incorrect");
    p += text("Displays the number of incorrect entries. ");
    p += empty();
    p += heading("Revese / Random / Forward", true);
    p += text("These buttons choose the tutorial / game. Random stops when there are 200 correct entries.");
    p += picture("start1.png");
    p += caption("Reverse, Random, Forward.");
    p += caption("Make tutorial / game selection here.");
    p += empty();
    p += heading("Difficulty", true);
    // Two pictures side by side in one centred paragraph, separated by runs of spaces rather than
    // laid out in a table.
    p += para(span(spaces(5)) + image("start3.png") + span(spaces(7)) + image("strick.png"), zeroMargins, "center");
    p += caption("   Soft and strict difficulty.");
    p += richText("<b>Soft Difficulty</b> Choose with your computer's keyboard, then press the Space Bar with your "
                  "thumb to enter the choice for judging. Until then a wrong key can be replaced at any time.");
    p += richText("<b>Strict Difficulty </b> Any key pressed is entered at once. There is no changing the mind.");
    p += empty();
    p += heading("Keyboard Options", true);
    p += picture("options.png");
    p += caption("Changes the display.");
    p += empty();
    p += heading("Advanced Keyboard Options ");
    p += text("This is for customizing the keyboard in any color you want. It covers the following: ");
    p += subHeading("Zirur Ezozozo");
    p += bullet("Change the colors of the main keyboard's background and borders, with gradients.");
    p += bullet("The same for keypress, highlight, mouse-over and wallpaper.");
    p += bullet("Some \"found key\" color options for the English Alphabet Bar.");
    p += bullet("Paint your own keyboard.");
    p += subBullet("Every key can be a different color.");
    p += subBullet("Every key's character, uppercase and lowercase, and background with gradients can be set.");
    p += bullet("Paint can be saved to the computer together with the whole color keyboard.");
    p += bullet("Three installed color themes ");
    p += subHeading("Brillorn Keyboard");
    p += bullet("Add an effect for the moment the proper key has been found: show a larger picture while the key "
                "disappears.");
    p += subBullet("Sound effects can be added.");
    p += subBullet("Use the included pictures and audio or your own.");
    p += subBullet("File formats is gif for pictures and wav for audio");
    p += bullet("Fade a key out.");
    p += bullet("Fade a key out and back in.");
    p += bullet("Only one of these effects per game ");
    p += subHeading("Fonts");
    p += bullet("Change the font families of the uppercase and lowercase characters.");
    p += subHeading("Pictures");
    p += bullet("Add pictures to the main keyboard, keypress, highlight, mouse-over and wallpaper.");
    p += bullet("Use the included pictures or your own.");
    p += bullet("File formats are bmp, gif, jpg, and png ");
    p += subHeading("Shadows");
    p += bullet("Box shadows on the keys' backgrounds or characters.");
    p += bullet("The same for the English Alphabet Bar.");
    p += bullet("Alternating box shadows, up and down or side to side.");
    p += bullet("The main keyboard's shadows can be taught some \"tricks\".");
    p += subBullet("They can form \"Snakes\" or \"Moustaches\".");
    p += subHeading("Sound Effects");
    p += bullet("Keypress sound effects.");
    p += bullet("Use the included ones or your own.");
    p += bullet("File format is wav ");
    p += subHeading("Extra");
    p += bullet("The Game Play box can be colored with more Zirur Ezozozo and Shadows.");
    p += bullet("The text, background or header of the Match This and Your Entry boxes can be changed together or "
                "separately.");
    p += bullet("The Game Play box can get a shadow on its text, background or header.");
    p += empty();
    p += heading("Key's Shape");
    p += text("Change the keyboard's keys to either a square or a circle");
    // A two-part picture with one caption under each half, each cell 50% of the 180-wide table.
    p += pictureOfParts("keyShape.png", 180, {"Square", "Circle"});
    p += empty();
    p += heading("Letters Displayed");
    p += text("To make the games easier (or more difficult), the letters on the on-screen keyboard can be changed "
              "to display: ");
    p += numbered("1.", "Uppercase and lowercase");
    p += numbered("2.", "Uppercase");
    p += numbered("3.", "Lowercase");
    p += numbered("4.", "None");
    p += empty();
    p += heading("Keypress Color Timer");
    p += text("How long the pressed key will hold the down color.");
    p += empty();
    p += heading("On-screen Instructions", true);
    p += text("The arrow buttons next to the on-screen keyboard explain how to find a match from the English "
              "Alphabet Bar on the on-screen keyboard. Click them to hide or show the instructions.");
    p += empty();
    p += heading("Mouse Arrow (right) and A Key's Map");
    p += text("The instructions on the right describe a mouse-over and which characters need the Shift key. "
              "Click the arrow above them to hide or show them.");
    p += picture("insR.png");
    p += caption("        Mouseover instructions on the right, ");
    p += caption(" hide Non-Vitals, and a key's map.");
    p += empty();
    p += heading("Keyboard Arrow (Left) ");
    p += text("Instructions describing a key press. Click arrow above to hide or show them. ");
    p += picture("insLeft.png");
    p += caption("    Keyboard instructions on the left.");
    p += empty();
    p += heading("Quit");
    p += text("This button will terminate the game. ");
    p += picture("quit.png");
    p += empty();
    p += heading("Help");
    p += text("The Help button will display the main menu again in a separate window.   ");
    p += picture("help.png");
    p += empty();
    p += heading("Hide Non-Vitals");
    p += picture("hideNonVitals.PNG");
    p += richText("Hides the parts of the playfield that are not vital for playing, and shows only the keyboard "
                  "and the <b>Game Play</b> box.");
    p += empty();
    // This and the next two headings pass a font family, which heading adds after the bold style.
    p += heading("Can\u2019t Find It?", true, "MS Shell Dlg 2,sans-serif");
    p += picture("cantFindIt.png");
    p += caption("Help is on the way");
    p += empty();
    p += heading("Highlight", false, "MS Shell Dlg 2,sans-serif");
    // Built by hand instead of with text() so the body uses the same font family as its heading.
    p += para(span(escaped("The key of the current letter gets a gold background. This helps beginners find the key "
                           "on their own keyboard. The color can be changed on the tab \"Color Matching\" under "
                           "Keyboard Options -> Zirur Ezozozo."),
                   11, QStringLiteral(" font-family:'MS Shell Dlg 2,sans-serif';")));
    p += empty();
    p += heading("Lines", false, "MS Shell Dlg 2,sans-serif");
    p += text("Two crosshatch lines pinpoint the letter to be found. Their options are Zirur Ezozozo and placing "
              "the lines above or below the key.");
    p += empty();
    return richtext::document(QStringLiteral("12"), p);
}

QString virtualInstructor()
{
    QString p;
    p += text("Virtual instructors give the player feedback on how the tutorial / game is progressing. They are a "
              "learning tool used in many kinds of today's educational software and video games.");
    p += empty();
    p += text("The virtual instructor will become animated from time to time as the game progresses.");
    // A hand-written right-aligned empty paragraph, marked with Qt's -qt-paragraph-type:empty and
    // holding a <br />, leaves a blank line before the pictures.
    p += QStringLiteral("<p align=\"right\" style=\"-qt-paragraph-type:empty; %1\"><br /></p>\n")
             .arg(QLatin1String(zeroMargins));
    // Three pictures in one right-aligned paragraph, three spaces apart; the images and spaces are
    // inserted directly, not through span.
    p += para(image("chdown.png") + spaces(3) + image("chmiddle.png") + spaces(3) + image("chup.png") + spaces(1),
              zeroMargins, "right");
    p += empty();
    // A paragraph of two spaces with wideMargins closes the page with extra room above and below.
    p += para(spaces(2), wideMargins);
    return richtext::document(QStringLiteral("12"), p);
}

QString afterTheGame()
{
    QString p;
    // This heading is a bare bold span with no font size, unlike heading(), so it inherits the
    // surrounding size; its text is still translated and escaped.
    p += para(QStringLiteral("<span style=\" font-weight:600;\">%1</span>").arg(escaped("Highlight and Lines")));
    p += text("Both of these will be turned off when the game ends. ");
    return richtext::document(QStringLiteral("12"), p);
}

} // namespace helppages
