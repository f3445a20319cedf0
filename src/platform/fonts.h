#pragma once

// Fonts of the desktop.
//
// The form names Windows fonts: "MS Shell Dlg 2" for captions, "Calibri" for
// the keys, "arial unicode ms" for samples, and the symbol fonts "Wingdings",
// "Wingdings 2", "Wingdings 3" and "Webdings " whose letters draw as arrows,
// hands and marks. Where those fonts are missing, the text fonts are replaced
// by metric-compatible free ones, and the captions written in a symbol font
// are shown as the intended Unicode symbol in a free symbol font, so that the
// user sees an arrow, never a stray "Z", "sq" or "[".
//
// All functions need a QGuiApplication.

#include <QString>

class QWidget;

namespace fonts {

// True when the font database has a family of that name (case and blanks at
// either end do not matter).
bool isFontInstalled(const QString &family);

// For every named text font that is missing, makes the first installed of its
// free substitutes stand in for it (QFont::insertSubstitution). Adds the
// Tahoma of Debian's fonts-wine package to the program's fonts first, where
// the desktop has no Tahoma. Idempotent.
void installFontSubstitutes();

// True for "Wingdings", "Wingdings 2", "Wingdings 3" and "Webdings" (any
// case, blanks at either end ignored).
bool isSymbolFont(const QString &family);

// The intended symbol of one letter of a symbol font, or an empty string when
// the table has none. With `symbolFontInstalled` false the plainer symbol
// that common fonts carry is returned where the table has one.
QString symbolFor(const QString &family, QChar letter, bool symbolFontInstalled = true);

// The caption `caption` of symbol font `family` written in symbols, or a null
// string when the family is no symbol font or any letter has no symbol.
QString symbolCaption(const QString &family, const QString &caption,
                      bool symbolFontInstalled = true);

// The free font that draws the symbols ("Noto Sans Symbols2" when installed).
QString symbolFallbackFamily();

// Where a symbol font is missing: lets the free symbol font stand in for it
// and rewrites the captions of the labels and buttons under `root` (and of
// `root` itself) that are drawn in it into their symbols. Does nothing for
// symbol fonts that are installed. Returns the number of captions rewritten.
int applySymbolFontFallbacks(QWidget *root);

// The two halves of applySymbolFontFallbacks, for a caller that walks the
// widgets itself (start-up does it in slices): the first lets the free
// symbol font stand in for the missing symbol fonts and tells whether it
// draws the full symbols; the second polishes one label or button and
// rewrites its caption where it is drawn in a missing symbol font (true when
// it did).
bool installSymbolFontSubstitutes();
bool rewriteSymbolCaption(QWidget *widget, bool fullSymbols);

} // namespace fonts

using fonts::applySymbolFontFallbacks;
using fonts::installFontSubstitutes;
