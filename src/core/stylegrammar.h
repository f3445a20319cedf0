#pragma once
// A small grammar for style-sheet fragments: a grammar is a set of
// alternatives, each a sequence of pieces, and a piece is a fixed text, a
// terminal (a number, a colour name, a family name, ...) or another grammar.
// The theme files are checked against grammars built from the very texts the
// style composer writes (themegrammar.h).
//
// Matching follows every alternative at once: the positions a sequence can
// have reached are carried from piece to piece, so a text costs about its
// length times the grammar's size, whatever the text holds. A terminal takes
// the longest run it can; every fixed text that follows a terminal in the
// program's fragments starts with a character the terminal does not take.

#include <QChar>
#include <QString>

#include <utility>
#include <vector>

namespace stylegrammar {

// A terminal: the end of the longest run it takes from `from` in `text`, or
// -1 when it takes nothing there. `longest` is the length of its longest run.
struct Terminal
{
    int (*scan)(const QString &text, int from);
    int longest;
};

class Grammar;

struct Piece
{
    QString text;                       // a fixed text, when the two below are null
    const Terminal *terminal = nullptr;
    const Grammar *grammar = nullptr;
};

Piece text(const QString &fixed);
Piece terminal(const Terminal &t);
Piece grammar(const Grammar &g);

using Sequence = std::vector<Piece>;

class Grammar
{
public:
    Grammar &add(Sequence sequence);
    Grammar &add(const Grammar &other); // every alternative of `other`

    // True when the whole text is one of the grammar's forms.
    bool matches(const QString &text) const;

    // Adds to `out` every position where a form that starts at `from` can end.
    void ends(const QString &text, int from, std::vector<int> &out) const;

    // The length of the longest text the grammar takes.
    int longest() const;

private:
    std::vector<Sequence> alternatives;
};

// A sequence from a text a composer built with marker characters in place of
// its variables: the texts between markers stay fixed, each marker becomes
// the piece paired with it. Asking the composer itself for its template keeps
// the grammar and the composer from drifting apart.
using Marker = std::pair<QChar, Piece>;
Sequence fromComposed(const QString &composed, const std::vector<Marker> &markers);

} // namespace stylegrammar
