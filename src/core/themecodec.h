#pragma once
// Reading, checking and writing the two theme files (line tables in
// themelines.h).
//
// Writing gives the file the program has always written: one text per line,
// each line ended by a line end (a carriage return and line feed on Windows,
// a line feed elsewhere), UTF-8 without a byte-order mark.
//
// Reading is all or nothing: every check runs on a fresh settings struct and
// the caller's struct is replaced only when all of them pass, so a refused
// file changes nothing. A file is refused when it is not a regular file, is
// larger than maxFileSize, cannot be read (these three are told by the
// platform's themefile.h, which opens it), is not text, has the wrong kind or
// language marker, has fewer lines than its kind, or has a line that is not
// one of the forms the program writes for its setting (acceptLine). Line feeds, carriage returns and both together end
// lines alike; a UTF-8 byte-order mark and lines after the last one counted
// are ignored.

#include "themelines.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace themegrammar {
struct ComposedSheet;
}

namespace themes {

enum class ThemeKind { Keyboard, Paint };

constexpr qint64 maxFileSize = 1024 * 1024;

enum class Refusal {
    None,
    NotAFile,      // a folder, a pipe, a device, or nothing at all
    TooLarge,      // more than maxFileSize bytes
    Unreadable,    // the file cannot be opened or read
    NotText,       // binary content
    WrongKind,     // line 1 is not this kind's marker
    WrongLanguage, // line 2 is not "0"
    TooFewLines,   // `line` holds the number of lines found
    BadLine,       // `line` holds the first line that is not what its setting takes
};

struct ReadResult
{
    Refusal refusal = Refusal::None;
    int line = 0;
    bool ok() const { return refusal == Refusal::None; }
};

// The text shown in the theme's message label for a refused file.
QString refusalMessage(ThemeKind kind, const ReadResult &result);

// The checks of a file's content; `theme` is replaced only when the result
// is ok. The file itself is opened and read by the platform's themefile.h,
// which gives the refusals of the file as a whole (NotAFile, TooLarge,
// Unreadable).
ReadResult parseTheme(const QByteArray &content, KeyboardTheme &theme);
ReadResult parseTheme(const QByteArray &content, PaintTheme &theme);

// The file's content, every line ended by "\n".
QByteArray themeText(const KeyboardTheme &theme);
QByteArray themeText(const PaintTheme &theme);

// Writes `content` to `path` as a whole or not at all: an existing file is
// replaced only once the new one is complete on disk. `error` says why a
// save failed.
struct SaveResult
{
    bool ok = false;
    QString error;
};
SaveResult saveTheme(const QString &path, const QByteArray &content);

// The theme's name as the open dialogs show it: the file name without its
// last four characters (".txt").
QString themeNameOf(const QString &path);

// What a line of `kind` holds once accepted; nothing when the text is not
// one of the forms the program writes for the kind (themegrammar.h) or is
// longer than themegrammar::maxLineLength(). A font fragment of an older
// file, whose family stands bare and is not plain words, comes back with the
// family quoted as the font slots quote it; every other accepted text comes
// back unchanged. A file is accepted only when, beyond each line, every
// sheet the window joins from several of its lines has its known form.
std::optional<QString> acceptLine(LineKind kind, const QString &text);

// The first line of a joined sheet that has lost its known form: the
// smallest first line among those sheets, whatever their order in `sheets`
// (a paint theme lists its sheets by key, not by line); 0 when every sheet
// keeps its form. A file whose every line is accepted joins only known
// forms today; the check stands against a form that ever stops doing so.
int firstDamagedJoin(const std::vector<themegrammar::ComposedSheet> &sheets);

// A colour as the program stores one in a colour area: a colour name, "#"
// and six hex digits, "rgb(R, G, B)" or the colour dialogs' "rgba(R, G, B,
// A ) "; a name may follow one blank.
bool isStyleColour(const QString &text);

// Numbers and flags of the files. numberText is the decimal text; the
// readers give nothing for an empty text, the value for a text in range.
QString numberText(int value);
std::optional<int> gradientType(const QString &text); // "0" (solid) to "5"
std::optional<int> stopPosition(const QString &text); // "0" to "10"
QString flagText(bool on);                            // "1" or "0"

} // namespace themes
