/*
 * Holds the help window's click map as data: the stacking table of the Map page's children, with
 * their page rectangles and explanation indexes, and the rich-text explanations, kept untranslated
 * until shown. A click is resolved in two steps. layerAt walks the stacking table from top to
 * bottom and returns the first child whose rectangle holds the point. entryAt then turns that
 * layer into an explanation index, giving -1 for the picture and the other labels that explain
 * nothing. entryText translates the chosen explanation under the same "instructions" context the
 * help pages use.
 */
#include "helpmap.h"

#include <QCoreApplication>

namespace helpmap {

// Stacking, bottom to top. The form lays the frames down in one order; the
// window then raises the small buttons and the alphabet-bar rows so that they
// win wherever they overlap a larger frame. This table is the result.
const MapLayer layers[layerCount] = {
    {"map", QRect(88, 16, 767, 467), -1},
    {"labelGames", QRect(206, 18, 135, 81), 3},
    {"labelGames_2", QRect(354, 18, 127, 81), 4},
    {"labelGames_3", QRect(492, 18, 135, 81), 5},
    {"labelGames_4", QRect(634, 18, 85, 81), 6},
    {"mgDisplay", QRect(106, 480, 730, 109), -1},
    {"labelCorrect45", QRect(92, 96, 56, 60), 20},
    {"advancedKeyboardOptions", QRect(722, 42, 65, 47), 8},
    {"labelLettersDisplayed", QRect(716, 96, 137, 61), 22},
    {"labelAnimation", QRect(304, 122, 69, 65), 17},
    {"labelMatchThis", QRect(380, 106, 67, 73), 29},
    {"labelCheb", QRect(620, 98, 101, 75), 35},
    {"labelArrowInsRight", QRect(780, 348, 75, 95), 26},
    {"labelArrowInsLeft", QRect(88, 354, 79, 95), 25},
    {"labelQuit", QRect(90, 456, 30, 26), 27},
    {"labelHelp", QRect(794, 456, 63, 27), 28},
    {"labelCurrentGame", QRect(208, 98, 101, 89), 18},
    {"labelIncorrect45", QRect(148, 96, 56, 60), 21},
    {"labelYourEntry", QRect(462, 108, 67, 73), 30},
    {"labelChebMessages", QRect(534, 104, 85, 63), 36},
    {"label", QRect(4, 154, 75, 109), -1},
    {"labelTimeyTim", QRect(100, 68, 93, 21), 19},
    {"label_2", QRect(862, 154, 75, 109), -1},
    {"keyShape", QRect(790, 34, 63, 57), 13},
    {"everything", QRect(88, 170, 91, 41), 12},
    {"keyboard", QRect(176, 278, 589, 163), 7},
    {"hideNonVitals", QRect(714, 454, 46, 27), 1},
    {"labelHinHin_2", QRect(682, 68, 38, 22), 32},
    {"labelLettersDisplayed_2", QRect(718, 156, 135, 55), 0},
    {"labelStart", QRect(366, 60, 49, 33), 33},
    {"labelStop", QRect(412, 60, 53, 33), 34},
    {"labelHinHin", QRect(636, 68, 44, 22), 31},
    {"labelGoldenHighlight", QRect(642, 50, 73, 22), 37},
    {"reverse", QRect(210, 54, 42, 37), 14},
    {"random", QRect(252, 54, 42, 37), 15},
    {"forward", QRect(294, 54, 42, 37), 16},
    {"labelDifficulitySoft", QRect(562, 16, 51, 22), 24},
    {"labelDifficulityStrict", QRect(562, 34, 51, 22), 23},
    {"catManDo", QRect(782, 266, 71, 71), 2},
    {"various", QRect(88, 264, 91, 41), 10},
    {"various_2", QRect(210, 210, 480, 22), 10},
    {"consonants", QRect(88, 216, 91, 41), 9},
    {"consonants_2", QRect(210, 190, 480, 22), 9},
    {"numberLine", QRect(88, 310, 91, 41), 11},
    {"numberLine_2", QRect(176, 236, 545, 41), 11},
};

namespace {

// Explanations, in the order in which the click rule tests them. Three pairs of
// frames share one text (the game choice at the left and its alphabet-bar row).
const char *const entrySources[entryCount] = {
    QT_TRANSLATE_NOOP("instructions", "<b>Keypress Color Timer </b><br>How long the pressed key will hold the down color."),
    QT_TRANSLATE_NOOP("instructions", "<b>Hide Non-Vitals </b><br>Hides and Shows the non-vital parts of the screen for easier playing."),
    QT_TRANSLATE_NOOP("instructions", "<b>A Key's Map </b><br>Displays how to access a characer on the keyboard;<br>which other, if any, key is required."),
    QT_TRANSLATE_NOOP("instructions", "<b>First step in starting the tutorials.</b><br>Select a tutorial from below, left with the arrows pointing below them.<br>Default is Forward + Everything !!<br>"),
    QT_TRANSLATE_NOOP("instructions", "<b>Second step in starting the tutorials.</b><br>Start and stop buttons"),
    QT_TRANSLATE_NOOP("instructions", "<b> Third step (optional)</b><br>Select a difficulty setting. Default is soft."),
    QT_TRANSLATE_NOOP("instructions", "<b>Fourth step (optional)</b><br>If character cannot be located, use either method to locate the character."),
    QT_TRANSLATE_NOOP("instructions", "<b>Keyboard</b><br>Keyboard reflects what the user strikes on their own computer.<br>Mousing over a key will cause all the characters attached to that key<br>to light up in red on both the English Alphabet Bar and the keyboard.<br>Colors can be changed using the Advanced Options.<br>"),
    QT_TRANSLATE_NOOP("instructions", "<b>Advanced Options</b><br>Opens a new display with options on changing the keyboard’s colors, fonts how to include images,<br>keypress audio, and a few games."),
    QT_TRANSLATE_NOOP("instructions", "<b>Uppercase</b><br>Uppercase letters.<Br>Requires either of the Shift keys<br>"),
    QT_TRANSLATE_NOOP("instructions", "<b>Lowercase</b><br>Lowercase letters."),
    QT_TRANSLATE_NOOP("instructions", "<b>Number Line Plus+</b><br>First is normal, then those requiring the Shift key.<br>Then are the four special charcters located on the keyboard below."),
    QT_TRANSLATE_NOOP("instructions", "<b>Everything !!</b><br>Lowercase, Uppercase, then Numer Line.<br>"),
    QT_TRANSLATE_NOOP("instructions", "<b>Key Shape</b><br>Changes the shape of the Keys from square to circle."),
    QT_TRANSLATE_NOOP("instructions", "<b>Reverse</b><br>Runs the tutorials in reverse order.<br>Click the buttons under the tutorial / games below to the left. "),
    QT_TRANSLATE_NOOP("instructions", "<b>Random</b><br>Runs the tutorials in a random order. Stops at 200 correct entries.<br>Click the buttons under the tutorial / games below to the left."),
    QT_TRANSLATE_NOOP("instructions", "<b>Forward</b><br>Runs the tutorials in forward order.<br>Click the buttons under the tutorial / games below to the left."),
    QT_TRANSLATE_NOOP("instructions", "<b>Animation On/Off</b><br>Turns on or off the animated English Alphabet Bar while selecting which tutorial / game to play."),
    QT_TRANSLATE_NOOP("instructions", "<b>Current Game</b><br>Displays the current game selection. Direction is on top, and under this is the type of keys <br>to be played. Below this is the range of the keys in a graphical representation. "),
    QT_TRANSLATE_NOOP("instructions", "<b>Timer </b><br>When the <b>Start</b> button is pressed with the mouse, the timer will begin. This can be turned off<br>at any time if it is found to be distracting."),
    QT_TRANSLATE_NOOP("instructions", "<b>Correct </b><br>Displays the number of correct entries."),
    QT_TRANSLATE_NOOP("instructions", "<b>Incorrect </b><br>Displays the number of incorrect entries."),
    QT_TRANSLATE_NOOP("instructions", "<b> Letters Displayed </b><br>To make the games easier (or more difficult), the letters on the on-screen keyboard <br>can be changed to display: &nbsp;  &nbsp;     1. Uppercase and lowercase  &nbsp;  &nbsp;  &nbsp;  2. Uppercase <br> &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp;3. Lowercase  &nbsp;  &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp;4. None "),
    QT_TRANSLATE_NOOP("instructions", "<b>Strict Difficulty </b><br>Upon pressing <b>any</b> key, that entry is made into the game. So the player needs to be careful which <br>key is pressed. There is no changing the mind."),
    QT_TRANSLATE_NOOP("instructions", "<b>Soft Difficulty </b><br>Make a selection with the computer's keyboard, and then press the <b>Space Bar</b> with thumb(s)<br>to enter the selection for judging. Before the <b>Space Bar</b> is pressed, if the incorrect key<br>is pressed, the player can change their selection at any time."),
    QT_TRANSLATE_NOOP("instructions", "<b>Keyboard Arrow (left) </b><br>Instructions describing a key press. <br>Click arrow above to hide or show them."),
    QT_TRANSLATE_NOOP("instructions", "<b>Mouse Arrow (right)</b><br>Instructions describing a mouseover<br>Click arrow above to hide or show them."),
    QT_TRANSLATE_NOOP("instructions", "<b>Quit  </b><br>Terminates the game. Closes all windows. "),
    QT_TRANSLATE_NOOP("instructions", "<b>Help  </b><br>Will display the main menu again in a separate window."),
    QT_TRANSLATE_NOOP("instructions", "<b>Match This </b><br>The letter or character displayed from the computer to be matched from the player's <br>computer keyboard."),
    QT_TRANSLATE_NOOP("instructions", "<b>Your Entry </b><br>The letter or character entered by the user using Linetheir computer's<br>keyboard. This will only be activated once the <b>Start</b> button has been pressed."),
    QT_TRANSLATE_NOOP("instructions", "<b>Lines </b><br>Displays a horizontal and vertical line intersecting at the letter to be found.<Br>These lines can be above or below the keyboard. <br>Both lines can have their color changed."),
    QT_TRANSLATE_NOOP("instructions", "<b>Options </b><br>Opens the options for Lines.<br>Zirur Ezozozo and a line position selection are available."),
    QT_TRANSLATE_NOOP("instructions", "<b>Start  </b><br>Starts the game and clear any previous scores. <br>Deactivates the English Alphabet Bar’s Animation On/ Off buttons. "),
    QT_TRANSLATE_NOOP("instructions", "<b>Stop  </b><br>Stops the game and timer.<br>Reactivates the English Alphabet Bar’s Animation On/ Off buttons. "),
    QT_TRANSLATE_NOOP("instructions", "<b>Virtural Instructor  </b><br>Gives various messages throughout the tutorial / game."),
    QT_TRANSLATE_NOOP("instructions", "<b>Messages</b><br>Message center from the Virtural Instructor."),
    QT_TRANSLATE_NOOP("instructions", "<b>Highlight</b><br>Highlights the current letter's background to be matched with the color gold on the <br>on-screen keyboard. Can be changed under Advanced Options -> Zirur Ezozozo.<br>This can be used for beginners, as it is easier to find the golden colored key on the player's<br>computer keyboard."),
};

} // namespace

// Gives the raw source text of one explanation, the same string that QT_TRANSLATE_NOOP marked, so
// it also serves as the lookup key for translation.
const char *entrySource(int entry)
{
    // Indexes outside 0..entryCount-1, including the -1 that entryAt returns for non-frames, yield
    // an empty string instead of reading past either end of the table.
    if (entry < 0 || entry >= entryCount)
        return "";
    // In range, the index maps straight to the table position: entry 14, for example, is the
    // Reverse explanation.
    return entrySources[entry];
}

// Resolves an explanation to the text the user sees. The help window's mousePressEvent calls it
// with whatever entryAt returned, once that is non-negative.
QString entryText(int entry)
{
    // The context must stay "instructions": QT_TRANSLATE_NOOP recorded the texts under that
    // context, and a different one would find no translation. With no translation installed,
    // QCoreApplication::translate hands back the source text itself.
    return QCoreApplication::translate("instructions", entrySource(entry));
}

// Hit test on the stacking table. Because the table runs bottom to top, the last layer holding the
// point is the one drawn on top, and that is the one the user clicked.
int layerAt(const QPoint &pagePoint)
{
    // Scanning from the end means the first match is the topmost layer, so the loop can stop
    // there. Example: at (220, 60) the picture, labelGames and reverse all contain the point; the
    // scan meets reverse (layer 33) first and returns it, so the Reverse text wins over the
    // game-choice frame under it.
    for (int i = layerCount - 1; i >= 0; --i) {
        // QRect::contains counts the border pixels as inside: QRect(210, 54, 42, 37) covers x
        // 210..251 and y 54..90.
        if (layers[i].frame.contains(pagePoint))
            return i;
    }
    // Only points outside every child reach this, e.g. (40, 20), left of the picture and above the
    // side captions.
    return -1;
}

// Turns a click position into an explanation index. The point must already be in page coordinates;
// the help window's mousePressEvent maps it from the window before calling.
int entryAt(const QPoint &pagePoint)
{
    // A miss (-1) has to be caught before indexing layers, since layers[-1] would be out of
    // bounds.
    const int layer = layerAt(pagePoint);
    // A layer whose entry is -1 gives -1 here too, so a click whose topmost child is the picture,
    // the display box or a side caption shows nothing new. For example, (300, 520) lands on
    // mgDisplay (layer 5) and returns -1. Frames that share a text, such as consonants and
    // consonants_2 (both 9), give the same index.
    return layer < 0 ? -1 : layers[layer].entry;
}

} // namespace helpmap
