#pragma once
// Names that the user chooses (a picture's file name, a font family) go
// into style sheets. Written there as they stand, a name with a quote, a
// bracket, a brace or a semicolon would end the declaration early: the sheet
// then fails to parse, or the rest of the name is read as further style.
// These functions write such names as quoted strings the style-sheet parser
// reads back unchanged.

#include <QString>

namespace stylequote {

// The name as a double-quoted style-sheet string, with backslashes and
// double quotes escaped (a backslash before a hex digit in a form the
// parser's escape pass leaves whole). Empty when the name cannot be written
// as a string at all (a line break, carriage return or form feed in it).
QString quoted(const QString &name);

// "url(" + the quoted path + ")"; empty when the path cannot be quoted.
// The empty path gives "url()", which names no picture.
QString url(const QString &path);

// A font family as the font fragments hold it between their quotes and the
// theme files' font-name lines hold it: its "family text". Letters, digits,
// marks, the blank and "-_.&+,()[]" stand as they are, as families were
// always written, and so does every other visible character beyond ASCII
// (punctuation, symbols, spaces; those outside the Basic Multilingual Plane
// too), none of which the style-sheet parser reads as syntax. Any other
// character (a quote, a backslash, a brace, ":", "!", "/", a control or
// format character) is written as two backslashes and the six hex digits of
// each of its UTF-16 units, "\\00003a" for ":". Qt's parser turns "\" and six
// hex digits into the unit they number before it reads the sheet, so the
// pair leaves an escaped character ("\:") inside the string, which can never
// end the string; a lone "\00003a" would leave a bare quote for "'".
// Empty when the family is empty or cannot be written: a NUL, or half of a
// surrogate pair alone.
QString familyText(const QString &family);

// The length of one escaped UTF-16 unit in a family text.
constexpr int escapedUnitLength = 8;

// The end of the longest family text in `text` from `from` (`from` when
// there is none); `length`, where given, gets the length of the family it
// stands for. Only the family text familyText writes is taken: an escape of
// a character that stands as it is, or a character that is escaped standing
// as it is, ends it.
int familyTextEnd(const QString &text, int from, int *length = nullptr);

// The family a whole family text stands for; empty when `text` is not one.
QString familyOf(const QString &text);

// The font fragment around a family text: "font-family: '" + text + "';".
QString fontFragment(const QString &familyText);

// The font fragment of a family: its family text single-quoted. Unquoted,
// the parser would read words such as "Light", "Bold", "Text" or "Base" in a
// family name as keywords and ask for another family ("DejaVu Sans Light"
// would become "DejaVu Sans 54"). A family that has no family text gives
// "font-family: ;".
QString fontFamily(const QString &family);

} // namespace stylequote
