/*
 * Answers two fixed lookups for the explosion timetables: which range-end action follows a
 * character's explosion, found by scanning a table of rows in order, and where a character key's
 * picture overlay sits at home. Neither function keeps state; both read constant tables only.
 */
#include "explosionwaves.h"

namespace explosionwaves {

namespace {

using typinggame::CharacterSet;
using typinggame::Order;

struct RangeEndRow
{
    int character;
    Order order;
    // When true the row fits a game over any set, and its set field is not read.
    bool anySet; // the row holds whatever the set
    CharacterSet set;
    RangeEnd action;
};

// Tested in order; the first row that fits decides.
constexpr RangeEndRow rangeEnds[] = {
    {1, Order::Reverse, false, CharacterSet::Lowercase, RangeEnd::LetterWave},               // a
    {26, Order::Forward, false, CharacterSet::Lowercase, RangeEnd::LetterWave},              // z
    {26, Order::Forward, true, CharacterSet::All, RangeEnd::RestoreLettersAndPictures},      // z
    {27, Order::Reverse, false, CharacterSet::Uppercase, RangeEnd::LetterWave},              // A
    {27, Order::Reverse, false, CharacterSet::All, RangeEnd::RestoreLetters},                // A
    {52, Order::Forward, false, CharacterSet::Uppercase, RangeEnd::LetterWave},              // Z
    {53, Order::Reverse, false, CharacterSet::NumberLine, RangeEnd::NumberLineReverseWave},  // `
    {65, Order::Forward, true, CharacterSet::All, RangeEnd::RestoreNumberRow},               // =
    {66, Order::Reverse, true, CharacterSet::All, RangeEnd::RestoreNumberRow},               // ~
    {86, Order::Forward, true, CharacterSet::All, RangeEnd::RestorePunctuation},             // /
    {87, Order::Reverse, true, CharacterSet::All, RangeEnd::RestorePunctuation},             // {
    {94, Order::Forward, false, CharacterSet::NumberLine, RangeEnd::NumberLineWave},         // ?
};

// Home of the picture overlays of keys 1-47, as the form places them.
constexpr QPoint overlayHomes[] = {
    {274, 514}, {552, 574}, {428, 574}, {398, 514}, {366, 454}, {460, 514}, {522, 514}, // a-g
    {584, 514}, {676, 454}, {646, 514}, {708, 514}, {770, 514}, {676, 574}, {614, 574}, // h-n
    {738, 454}, {800, 454}, {242, 454}, {428, 454}, {336, 514}, {490, 454}, {614, 454}, // o-u
    {490, 574}, {304, 454}, {366, 574}, {552, 454}, {304, 574},                         // v-z
    {148, 394}, {210, 394}, {272, 394}, {334, 394}, {396, 394}, {458, 394}, {520, 394}, // ` 1-6
    {582, 394}, {644, 394}, {706, 394}, {768, 394}, {830, 394}, {892, 394},             // 7-0 - =
    {862, 454}, {924, 454}, {986, 454}, {832, 514}, {894, 514}, {738, 574}, {800, 574}, // [ ] \ ; ' , .
    {862, 574},                                                                         // /
};

// Guards the key - 1 indexing of overlayHome() against a missing or extra row.
static_assert(sizeof(overlayHomes) / sizeof(overlayHomes[0]) == 47, "one home per character key");

} // namespace

RangeEnd rangeEndOf(int c, Order order, CharacterSet set)
{
    for (const RangeEndRow &row : rangeEnds) {
        // Row order decides ties: character 26 forward in Lowercase meets the LetterWave row
        // before the anySet row, so only other sets reach RestoreLettersAndPictures.
        if (row.character == c && row.order == order && (row.anySet || row.set == set))
            return row.action;
    }
    // No row fits, e.g. character 2 in any game, so the explosion only takes its pulse label down.
    return RangeEnd::None;
}

QPoint overlayHome(int key)
{
    // Callers pass keys 1-47; key k reads entry k - 1.
    return overlayHomes[key - 1];
}

} // namespace explosionwaves
