/*
 * Matches a text against a grammar by carrying the set of positions each alternative can have
 * reached. ends() runs every piece of an alternative over that set, and step() moves one position
 * through one piece, recursing into nested grammars through ends(). The set is sorted and
 * deduplicated after each piece, so it never holds more than the text's length plus one positions.
 * Pieces keep plain pointers to their terminals and grammars, which must outlive every grammar
 * that uses them. fromComposed() builds sequences by splitting a composer's output at marker
 * characters.
 */
#include "stylegrammar.h"

#include <algorithm>

namespace stylegrammar {

namespace {

void dedupe(std::vector<int> &positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

// Every end of `piece` from `from`, added to `out`.
void step(const Piece &piece, const QString &text, int from, std::vector<int> &out)
{
    // A grammar pointer wins over a terminal, and a terminal over the text. An empty fixed text
    // matches anywhere and gives back `from` itself.
    if (piece.grammar) {
        piece.grammar->ends(text, from, out);
    } else if (piece.terminal) {
        const int end = piece.terminal->scan(text, from);
        if (end >= 0)
            out.push_back(end);
    } else if (text.midRef(from).startsWith(piece.text)) {
        out.push_back(from + int(piece.text.size()));
    }
}

int longestOf(const Piece &piece)
{
    if (piece.grammar)
        return piece.grammar->longest();
    if (piece.terminal)
        return piece.terminal->longest;
    return int(piece.text.size());
}

} // namespace

Piece text(const QString &fixed)
{
    Piece p;
    p.text = fixed;
    return p;
}

Piece terminal(const Terminal &t)
{
    Piece p;
    p.terminal = &t;
    return p;
}

Piece grammar(const Grammar &g)
{
    Piece p;
    p.grammar = &g;
    return p;
}

Grammar &Grammar::add(Sequence sequence)
{
    alternatives.push_back(std::move(sequence));
    return *this;
}

Grammar &Grammar::add(const Grammar &other)
{
    alternatives.insert(alternatives.end(), other.alternatives.begin(), other.alternatives.end());
    return *this;
}

bool Grammar::matches(const QString &text) const
{
    std::vector<int> out;
    ends(text, 0, out);
    // Only an end equal to the text's length means the whole text matched: alternatives "a" and
    // "ab" on "ab" give the ends {1, 2}, and 2 matches.
    return std::find(out.begin(), out.end(), int(text.size())) != out.end();
}

void Grammar::ends(const QString &text, int from, std::vector<int> &out) const
{
    for (const Sequence &sequence : alternatives) {
        std::vector<int> reached{from};
        for (const Piece &piece : sequence) {
            std::vector<int> next;
            for (const int position : reached)
                step(piece, text, position, next);
            dedupe(next);
            reached.swap(next);
            // Once no position survives, the alternative is abandoned and adds nothing to out.
            if (reached.empty())
                break;
        }
        out.insert(out.end(), reached.begin(), reached.end());
    }
    dedupe(out);
}

int Grammar::longest() const
{
    int longest = 0;
    // Sums the longest run of each piece and takes the largest sum over the alternatives,
    // recursing into nested grammars.
    for (const Sequence &sequence : alternatives) {
        int length = 0;
        for (const Piece &piece : sequence)
            length += longestOf(piece);
        longest = std::max(longest, length);
    }
    return longest;
}

Sequence fromComposed(const QString &composed, const std::vector<Marker> &markers)
{
    Sequence sequence;
    QString fixed;
    // With the marker '#', the text "x:#;" gives text("x:"), the marker's piece, then text(";").
    // Two markers side by side give no empty text between them.
    for (const QChar c : composed) {
        const auto marker = std::find_if(markers.begin(), markers.end(),
                                         [c](const Marker &m) { return m.first == c; });
        if (marker == markers.end()) {
            fixed += c;
            continue;
        }
        if (!fixed.isEmpty())
            sequence.push_back(text(fixed));
        fixed.clear();
        sequence.push_back(marker->second);
    }
    if (!fixed.isEmpty())
        sequence.push_back(text(fixed));
    return sequence;
}

} // namespace stylegrammar
