#pragma once
// What the style lines of a theme file may hold: exactly the fragments the
// program composes, as grammars (stylegrammar.h) built from the composers
// themselves. The gradient engine, the colour dialogs' text forms, the font
// quoting, the presets' fixed looks and the key shapes are asked for their
// texts with markers in place of their variables (a colour, a stop, a width,
// a family), so a change of a composer changes what the reader takes.
//
// The variables take only what the program writes into them:
//   colour  a colour name, "#" and six hex digits, "rgb(R, G, B)" or the
//           colour dialogs' "rgba(R, G, B, A ) "; one blank may lead a name
//           (the line highlight's " transparent")
//   stop    "0", "1", or a decimal point and up to nine digits, "0." or "."
//           first, at most 1 (the stop sliders' ".5", the pulsation's
//           "0.839999")
//   width   0 to 9999 pixels, no leading zero
//   family  a family text (stylequote::familyText) of one to longestFamily
//           characters; bare in an older file's font fragment, letters,
//           digits, marks, blanks and "-_.&+,()[]", at most
//           longestBareFamily characters, no blank first or last
//
// The window joins lines into one sheet (a key's background and border, a
// text colour and a font); composedSheets lists those joins for a theme, each
// with the form the joined sheet must have.

#include "stylegrammar.h"
#include "themelines.h"

#include <vector>

namespace themegrammar {

using stylegrammar::Grammar;

constexpr int longestFamily = 256;     // UTF-16 units of the family itself
constexpr int longestBareFamily = 100;

const Grammar &colour();          // a Colour line, and every colour inside a fragment
const Grammar &stop();            // a Stop line, and the stops inside gradients
const Grammar &textColour();      // "color: " or " color: ", a colour, ";" or "; "
const Grammar &background();      // the background fragments
const Grammar &border();          // the border fragments, the empty one included
const Grammar &quotedFont();      // "font-family: '<family text>';" as the font slots write it
const Grammar &bareFont();        // "font-family: <family>;" as older files have it
const Grammar &family();          // a family text alone (a font box's text)

// A family that may stand unquoted in a sheet: words of ASCII letters,
// digits, "_" and "-", each starting with a letter or "_".
bool isPlainWords(const QString &family);

// The longest line the program writes, and the longest line a reader takes:
// twice that, so that no file under the size limit holds a line the window
// needs long to parse.
int longestWrittenLine();
int maxLineLength();

// One sheet the window composes from lines of a theme: the sheet, the first
// of its lines, and the form it must have.
struct ComposedSheet
{
    QString sheet;
    int firstLine;
    const Grammar *form;
};

std::vector<ComposedSheet> composedSheets(const themes::KeyboardTheme &theme);
std::vector<ComposedSheet> composedSheets(const themes::PaintTheme &theme);

} // namespace themegrammar
