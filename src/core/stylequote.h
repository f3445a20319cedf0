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

// The font fragment of a family name: "font-family: '" + name + "';", the
// name single-quoted with backslashes and single quotes escaped. Unquoted,
// the parser would read words such as "Light", "Bold", "Text" or "Base" in a
// family name as keywords and ask for another family ("DejaVu Sans Light"
// would become "DejaVu Sans 54"). The empty name gives "font-family: ;".
QString fontFamily(const QString &family);

} // namespace stylequote
