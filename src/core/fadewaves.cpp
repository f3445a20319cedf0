/*
 * Builds the keys' fade timetables as compile-time step arrays (delay in ms, fade, key), mostly
 * generated from a grid or a delay rule, and hands them out through wave(). runEnd() picks the
 * wave that follows a character for a game's mode, set and order; column() gives a key's place in
 * the keyboard sweep; returnsAfterStop() lists which keys fade back after a stopped game, keeping
 * only keys whose characters are marked completed.
 */
#include "fadewaves.h"

#include "charactermodel.h"

namespace fadewaves {

namespace {

using typinggame::CharacterSet;
using typinggame::Order;

constexpr Fade In = Fade::In;
constexpr Fade Out = Fade::Out;

// --- the letter grid: ten columns of three rows read column by column, top
// row first; position p = 3 x column + row. Positions 23, 26, 28 and 29 hold
// no letter.
constexpr int letterCount = 26;
// Entry i is the key at grid position letterPosition[i]: entry 0 is key 17 at position 0, entry 23
// key 15 at position 24, past the empty 23.
constexpr int letterKeys[letterCount] = {17, 1, 26, 23, 19, 24, 5, 4, 3, 18, 6, 22, 20,
                                         7, 2, 25, 8, 14, 21, 10, 13, 9, 11, 15, 12, 16};
constexpr int letterPosition[letterCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                             13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 27};

// The letters in grid order (or its reverse), each at delay(p, j): p the grid
// position, j the place in the list.
template <typename Delay>
constexpr std::array<Step, letterCount> letterWave(bool descending, Fade fade, Delay delay)
{
    std::array<Step, letterCount> steps{};
    for (int j = 0; j < letterCount; ++j) {
        // Descending reads both lists from the end: j = 0 takes entry 25, key 16 at position 27.
        const int i = descending ? letterCount - 1 - j : j;
        // Tables time by grid position p, which pauses at the gaps, or by list place j, which does
        // not.
        steps[j] = Step{delay(letterPosition[i], j), fade, letterKeys[i]};
    }
    return steps;
}

// Outs fill entries 0..N-1 and ins N..2N-1, each step keeping its own delay.
template <std::size_t N>
constexpr std::array<Step, 2 * N> outThenIn(const std::array<Step, N> &outs, const std::array<Step, N> &ins)
{
    std::array<Step, 2 * N> steps{};
    for (std::size_t j = 0; j < N; ++j) {
        steps[j] = outs[j];
        steps[N + j] = ins[j];
    }
    return steps;
}

// Fade-ins of keys first..last (ascending or descending), entry j at delay(key, j).
template <std::size_t N, typename Delay>
constexpr std::array<Step, N> keyRun(int first, int step, Delay delay)
{
    std::array<Step, N> steps{};
    // Entry j is key first + step * j, so step -1 counts down: keyRun<21>(47, -1, ...) covers keys
    // 47 to 27.
    for (int j = 0; j < int(N); ++j)
        steps[j] = Step{delay(first + step * j, j), In, first + step * j};
    return steps;
}

// --- "Fade Out": waves that bring a group back

constexpr auto forwardLetters = letterWave(false, In, [](int p, int) { return 500 + 50 * p; });
// Delay falls with grid position: key 16 (p = 27) comes first at 2000 - 1350 = 650 ms, key 17 (p =
// 0) last at 2000 ms.
constexpr auto reverseLetters = letterWave(true, In, [](int p, int) { return 2000 - 50 * p; });
// Timed by list place, so no gaps: 650 ms for j = 0 up to 650 + 50 x 25 = 1900 ms.
constexpr auto shortReverseLetters = letterWave(true, In, [](int, int j) { return 650 + 50 * j; });

constexpr auto forwardNumberRow = keyRun<13>(27, 1, [](int k, int) { return 500 + 50 * (k - 27); });

constexpr Step reverseNumberRow[] = {
    {600, In, 39},  {650, In, 38},  {700, In, 37},  {750, In, 36},  {800, In, 35},
    {850, In, 34},  {900, In, 33},  {950, In, 32},  {1000, In, 31}, {1050, In, 30},
    {1100, In, 29}, {1150, In, 28}, {1150, In, 27},
};

constexpr Step forwardPunctuation[] = {
    {500, In, 45}, {550, In, 46}, {600, In, 43}, {650, In, 47}, {700, In, 40},
    {750, In, 43}, {800, In, 44}, {850, In, 41}, {900, In, 42},
};

constexpr Step reversePunctuation[] = {
    {500, In, 42}, {550, In, 41}, {600, In, 44}, {650, In, 40}, {700, In, 43},
    {750, In, 47}, {800, In, 43}, {850, In, 46}, {900, In, 45},
};

// The number line's 21 delays: the sixth entry comes before the fifth, the
// eighth before the seventh.
constexpr int numberLineDelay[21] = {550,  600,  650,  700,  750,  700,  850,  800,  900,  950, 1000,
                                     1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500};
// Delays follow list place j, not the key: key 27 opens at 550 ms, and key 32 (j = 5) at 700 ms
// goes before key 31 (j = 4) at 750 ms.
constexpr auto forwardNumberLine = keyRun<21>(27, 1, [](int, int j) { return numberLineDelay[j]; });
// Counts down from 47 on the same delays: key 47 at 550 ms, key 42 (j = 5) at 700 ms.
constexpr auto reverseNumberLine = keyRun<21>(47, -1, [](int, int j) { return numberLineDelay[j]; });

// The 47 character keys along the diagonals of the staggered keyboard, with
// the delays of the forward wave and of the reverse wave (which takes the
// list from its end).
struct DiagonalPlace
{
    int key;
    int forwardMs;
    int reverseMs;
};
// Forward delays are 500 + 50 j up to key 9 (j = 29, 1950 ms); from key 11 on they run 50 ms
// later, key 39 at 2850 ms.
constexpr DiagonalPlace diagonal[47] = {
    {27, 500, 2900},  {28, 550, 2850},  {17, 600, 2800},  {1, 650, 2750},   {26, 700, 2700},
    {29, 750, 2600},  {23, 800, 2600},  {19, 850, 2550},  {24, 900, 2500},  {5, 950, 2350},
    {4, 1000, 2300},  {30, 1050, 2250}, {3, 1100, 2200},  {18, 1150, 2150}, {6, 1200, 2100},
    {31, 1250, 2050}, {22, 1300, 2000}, {20, 1350, 1950}, {7, 1400, 1900},  {32, 1450, 1850},
    {2, 1500, 1800},  {25, 1550, 1750}, {8, 1600, 1700},  {33, 1650, 1650}, {14, 1700, 1600},
    {21, 1750, 1550}, {10, 1800, 1500}, {34, 1850, 1450}, {13, 1900, 1400}, {9, 1950, 1350},
    {11, 2050, 1300}, {35, 2100, 1200}, {45, 2150, 1150}, {15, 2200, 1100}, {12, 2250, 1050},
    {36, 2300, 1000}, {46, 2350, 950},  {16, 2400, 900},  {43, 2450, 850},  {37, 2500, 800},
    {47, 2550, 750},  {40, 2600, 700},  {44, 2650, 650},  {38, 2700, 600},  {41, 2750, 550},
    {42, 2800, 500},  {39, 2850, 450},
};

constexpr std::array<Step, 47> diagonalWave(bool reverse)
{
    std::array<Step, 47> steps{};
    for (int j = 0; j < 47; ++j) {
        // Reverse takes row 46 - j with its reverse delay, so entry 0 is key 39 at 450 ms and
        // entry 46 key 27 at 2900 ms.
        const DiagonalPlace &place = diagonal[reverse ? 46 - j : j];
        steps[j] = Step{reverse ? place.reverseMs : place.forwardMs, In, place.key};
    }
    return steps;
}
constexpr auto diagonalForward = diagonalWave(false);
constexpr auto diagonalReverse = diagonalWave(true);

// --- "Fade Out/In": closing waves

constexpr auto forwardLettersClosing =
    outThenIn(letterWave(false, Out, [](int p, int) { return 2500 + 50 * p; }),
              letterWave(false, In, [](int p, int) { return 3500 + 50 * p; }));
// Out at 4000 - 50 p and back in 1000 ms later: key 16 (p = 27) goes first, out at 2650 ms and in
// at 3650 ms.
constexpr auto reverseLettersClosing =
    outThenIn(letterWave(true, Out, [](int p, int) { return 4000 - 50 * p; }),
              letterWave(true, In, [](int p, int) { return 5000 - 50 * p; }));

// The fade-outs of a number-line closing wave as {key, ms}; its fade-ins take
// the same keys in the same order, entry j at 3500 + 50 j ms.
struct KeyAt
{
    int key;
    int ms;
};
// Builds 2N steps from N fade-outs: out j at its own ms, in j at 3500 + 50 j; the 21 forward keys
// return from 3500 to 4500 ms.
template <std::size_t N>
constexpr std::array<Step, 2 * N> numberLineClosing(const KeyAt (&outs)[N])
{
    std::array<Step, 2 * N> steps{};
    for (int j = 0; j < int(N); ++j) {
        steps[j] = Step{outs[j].ms, Out, outs[j].key};
        steps[N + j] = Step{3500 + 50 * j, In, outs[j].key};
    }
    return steps;
}
constexpr KeyAt forwardNumberLineOuts[] = {
    {27, 2450}, {28, 2500}, {29, 2550}, {30, 2600}, {31, 2650}, {32, 2650}, {33, 2700},
    {34, 2750}, {35, 2800}, {45, 2850}, {36, 2850}, {46, 2900}, {37, 2950}, {43, 3000},
    {47, 3050}, {38, 3100}, {40, 3150}, {44, 3200}, {39, 3250}, {40, 3300}, {41, 3350},
};
// Out times do not follow list order; its 22 entries give 44 steps, fade-ins up to 3500 + 50 x 21
// = 4550 ms.
constexpr KeyAt reverseNumberLineOuts[] = {
    {42, 2450}, {39, 2550}, {41, 2500}, {38, 2600}, {40, 2450}, {44, 2500}, {37, 2650}, {43, 2450},
    {47, 2500}, {36, 2700}, {46, 2450}, {47, 2500}, {35, 2750}, {45, 2450}, {34, 2800}, {33, 2850},
    {32, 2900}, {31, 2950}, {30, 3000}, {29, 3050}, {28, 3100}, {27, 3100},
};
constexpr auto forwardNumberLineClosing = numberLineClosing(forwardNumberLineOuts);
constexpr auto reverseNumberLineClosing = numberLineClosing(reverseNumberLineOuts);

// The 54 keys by column from the left edge, each column's keys from the
// number row down to the space bar.
constexpr int columnCount = 14;
constexpr int keysPerColumnMax = 5;
// Rows shorter than five are padded with zeros, which keyboardWave() and column() skip; the 14
// columns hold 54 keys.
constexpr int columns[columnCount][keysPerColumnMax] = {
    {27, tabKey, capsLockKey, shiftLeftKey},
    {28, 17, 1, 26},
    {29, 23, 19, 24},
    {30, 5, 4, 3, spaceBarKey},
    {31, 18, 6, 22},
    {32, 20, 7, 2},
    {33, 25, 8, 14},
    {34, 21, 10, 13},
    {35, 9, 11, 45},
    {36, 15, 12, 46},
    {37, 16, 43, 47},
    {38, 40, 44, shiftRightKey},
    {39, 41, enterKey},
    {backspaceKey, 42},
};

// Every key out at 2000 + 100 g ms and in at 3000 + 100 g ms, g its column's
// place in the sweep; all fade-outs first.
constexpr std::array<Step, 108> keyboardWave(bool fromRight)
{
    std::array<Step, 108> steps{};
    int n = 0;
    for (Fade fade : {Out, In}) {
        for (int place = 0; place < columnCount; ++place) {
            // fromRight walks the columns from the last while the delay still uses place: key 42
            // and Backspace leave first at 2000 ms and return at 3000 ms.
            const int g = fromRight ? columnCount - 1 - place : place;
            for (int key : columns[g]) {
                if (key != 0)
                    steps[n++] = Step{(fade == Out ? 2000 : 3000) + 100 * place, fade, key};
            }
        }
    }
    return steps;
}
constexpr auto keyboardForward = keyboardWave(false);
constexpr auto keyboardReverse = keyboardWave(true);

// Key 27, the letters and keys 40-46 at their columns' times, key 42 with
// column 12.
constexpr std::array<Step, 68> testLettersWave()
{
    // The sweep's columns without the special keys, padded to three with zeros; their 34 keys give
    // 34 outs and 34 ins.
    constexpr int rows[13][3] = {{27}, {17, 1, 26}, {23, 19, 24}, {5, 4, 3}, {18, 6, 22},
                                 {20, 7, 2}, {25, 8, 14}, {21, 10, 13}, {9, 11, 45}, {15, 12, 46},
                                 {16, 43}, {40, 44}, {41, 42}};
    std::array<Step, 68> steps{};
    int n = 0;
    for (Fade fade : {Out, In}) {
        for (int g = 0; g < 13; ++g) {
            for (int key : rows[g]) {
                // Column g goes out at 2000 + 100 g and comes in 1000 ms later, e.g. keys 41 and
                // 42 at 3200 and 4200 ms.
                if (key != 0)
                    steps[n++] = Step{(fade == Out ? 2000 : 3000) + 100 * g, fade, key};
            }
        }
    }
    return steps;
}
constexpr auto testLetters = testLettersWave();

// Wraps a std::array or plain array as data pointer and count; every table passed here is static.
template <typename Steps>
Wave view(const Steps &steps)
{
    return Wave{std::data(steps), int(std::size(steps))};
}

// --- after a stopped game

enum class Test { EitherCompleted, Unshifted, Shifted };
// A candidate return: the delay, the key, and which of the key's characters must be completed for
// it to come back.
struct ReturnStep
{
    int delayMs;
    int key;
    Test test;
};

bool holds(const ReturnStep &step, const std::array<bool, 94> &completed)
{
    switch (step.test) {
    case Test::EitherCompleted:
        return completed[charmodel::unshiftedIndexOfKey(step.key)] || completed[charmodel::shiftedIndexOfKey(step.key)];
    case Test::Unshifted:
        return completed[charmodel::unshiftedIndexOfKey(step.key)];
    case Test::Shifted:
        return completed[charmodel::shiftedIndexOfKey(step.key)];
    }
    return false;
}

// Appends {delay, key} only when the test holds, so the output keeps call order, not time order.
void addIf(std::vector<Return> &out, const ReturnStep &step, const std::array<bool, 94> &completed)
{
    if (holds(step, completed))
        out.push_back({step.delayMs, step.key});
}

// The all-characters returns take the diagonal order; the reverse schedule
// climbs from 450 ms but leaves out 1250 and 2550 ms.
constexpr int allCharactersReverseMs[47] = {
    2800, 2750, 2700, 2650, 2600, 2500, 2500, 2450, 2400, 2350, 2300, 2250, 2200, 2150, 2100, 2050,
    2000, 1950, 1900, 1850, 1800, 1750, 1700, 1650, 1600, 1550, 1500, 1450, 1400, 1350, 1300, 1200,
    1150, 1100, 1050, 1000, 950,  900,  850,  800,  750,  700,  650,  600,  550,  500,  450,
};

void allCharacterReturns(bool reverse, const std::array<bool, 94> &completed, std::vector<Return> &out)
{
    for (int j = 0; j < 47; ++j) {
        const int place = reverse ? 46 - j : j;
        // Forward uses 450 + 50 place along the diagonal, key 27 at 450 ms; reverse reads the
        // table from place 46, so key 39 also comes at 450 ms.
        const int ms = reverse ? allCharactersReverseMs[place] : 450 + 50 * place;
        addIf(out, {ms, diagonal[place].key, Test::EitherCompleted}, completed);
    }
}

void letterReturns(bool reverse, const std::array<bool, 94> &completed, std::vector<Return> &out)
{
    for (int j = 0; j < letterCount; ++j) {
        const int place = reverse ? letterCount - 1 - j : j;
        // Reverse times by list place, so gaps make no pause: key 16 (place 25) at 1700 - 1250 =
        // 450 ms; forward keeps the gaps, key 16 at 500 + 50 x 27 = 1850 ms.
        const int ms = reverse ? 1700 - 50 * place : 500 + 50 * letterPosition[place];
        addIf(out, {ms, letterKeys[place], Test::EitherCompleted}, completed);
    }
}

// A pass of the number-line returns; skipped whole when its guard character
// is completed.
void pass(int guard, int first, int last, Test test, int (*delay)(int key),
          const std::array<bool, 94> &completed, std::vector<Return> &out)
{
    // guard is a character index and -1 means none; e.g. forward with '=' (64) completed skips the
    // unshifted pass over keys 27-38.
    if (guard >= 0 && completed[guard])
        return;
    const int step = first <= last ? 1 : -1;
    for (int key = first; key != last + step; key += step)
        addIf(out, {delay(key), key, test}, completed);
}

void numberLineReturns(bool reverse, const std::array<bool, 94> &completed, std::vector<Return> &out)
{
    constexpr int equalsSign = 64, slash = 85, leftBrace = 86, tilde = 65;
    const auto fromGrave = [](int key) { return 450 + 50 * (key - 27); };
    const auto alternating = [](int key) { return key % 2 == 0 ? 500 : 550; };
    const auto fromSlash = [](int key) { return 500 + 50 * (47 - key); };
    const auto fromEquals = [](int key) { return 500 + 50 * (39 - key); };
    // The shifted passes have no guard, so a key whose two characters are both completed can be
    // added by both passes.
    if (!reverse) {
        pass(equalsSign, 27, 38, Test::Unshifted, fromGrave, completed, out);
        pass(-1, 27, 39, Test::Shifted, fromGrave, completed, out);
        pass(slash, 40, 46, Test::Unshifted, alternating, completed, out);
        pass(-1, 40, 47, Test::Shifted, alternating, completed, out);
    } else {
        // Reverse: keys 47 down to 41 at 500 + 50 (47 - key) ms, key 47 at 500 and key 41 at 800
        // ms.
        pass(leftBrace, 47, 41, Test::Shifted, fromSlash, completed, out);
        // Key 46 shares 500 ms with key 47; the rest follow the slash rule, key 40 at 850 ms.
        pass(-1, 47, 40, Test::Unshifted,
             [](int key) { return key == 46 ? 500 : 500 + 50 * (47 - key); }, completed, out);
        pass(tilde, 39, 28, Test::Shifted, fromEquals, completed, out);
        pass(-1, 39, 27, Test::Unshifted, fromEquals, completed, out);
    }
}

} // namespace

// Hands out the table for id; None, and any value the switch does not name, give an empty Wave.
Wave wave(WaveId id)
{
    switch (id) {
    case WaveId::None: return {};
    case WaveId::ForwardLetters: return view(forwardLetters);
    case WaveId::ReverseLetters: return view(reverseLetters);
    case WaveId::ShortReverseLetters: return view(shortReverseLetters);
    case WaveId::ForwardNumberRow: return view(forwardNumberRow);
    case WaveId::ReverseNumberRow: return view(reverseNumberRow);
    case WaveId::ForwardPunctuation: return view(forwardPunctuation);
    case WaveId::ReversePunctuation: return view(reversePunctuation);
    case WaveId::ForwardNumberLine: return view(forwardNumberLine);
    case WaveId::ReverseNumberLine: return view(reverseNumberLine);
    case WaveId::DiagonalForward: return view(diagonalForward);
    case WaveId::DiagonalReverse: return view(diagonalReverse);
    case WaveId::ForwardLettersClosing: return view(forwardLettersClosing);
    case WaveId::ReverseLettersClosing: return view(reverseLettersClosing);
    case WaveId::ForwardNumberLineClosing: return view(forwardNumberLineClosing);
    case WaveId::ReverseNumberLineClosing: return view(reverseNumberLineClosing);
    case WaveId::KeyboardForward: return view(keyboardForward);
    case WaveId::KeyboardReverse: return view(keyboardReverse);
    case WaveId::TestLetters: return view(testLetters);
    }
    return {};
}

// Returns the column 0-13 in left-to-right sweep order, e.g. 3 for the space bar and 13 for key
// 42, or -1 for a key in no column; padding zeros never match.
int column(int key)
{
    for (int g = 0; g < columnCount; ++g) {
        for (int k : columns[g]) {
            if (k == key && k != 0)
                return g;
        }
    }
    return -1;
}

// Picks what follows character index c - 1 in a game of this mode, set and order: a wave that
// brings a group back in FadeOut, a closing wave in FadeOutIn.
RunEnd runEnd(Mode mode, CharacterSet set, Order order, int index)
{
    const bool forward = order == Order::Forward;
    const bool reverse = order == Order::Reverse;
    const bool all = set == CharacterSet::All;
    const bool lower = set == CharacterSet::Lowercase;
    const bool upper = set == CharacterSet::Uppercase;
    const bool numberLine = set == CharacterSet::NumberLine;
    constexpr int a = 0, z = 25, A = 26, Z = 51, grave = 52, equals = 64, tilde = 65, slash = 85,
                  leftBrace = 86, question = 93;

    if (mode == Mode::FadeOut) {
        // The rows that test only the order fire wherever their character
        // comes in that order, also in the middle of the All set.
        switch (index) {
        // Reverse over All closes with the diagonal wave, reverse lowercase with the short letter
        // wave; other games pass a without one.
        case a:
            if (reverse && all)
                return {WaveId::DiagonalReverse};
            if (reverse && lower)
                return {WaveId::ShortReverseLetters};
            break;
        case z:
            if (forward)
                return {WaveId::ForwardLetters};
            break;
        case A:
            if (reverse)
                return {WaveId::ReverseLetters};
            break;
        case Z:
            if (upper && forward)
                return {WaveId::ForwardLetters};
            break;
        case grave:
            if (numberLine && reverse)
                return {WaveId::ReverseNumberLine};
            break;
        case equals:
            if (forward)
                return {WaveId::ForwardNumberRow};
            break;
        case tilde:
            if (reverse)
                return {WaveId::ReverseNumberRow};
            break;
        case slash:
            if (forward)
                return {WaveId::ForwardPunctuation};
            break;
        case leftBrace:
            if (reverse)
                return {WaveId::ReversePunctuation};
            break;
        // Forward All closes with the diagonal wave and forward Number Line with its own wave; the
        // first test wins.
        case question:
            if (all && forward)
                return {WaveId::DiagonalForward};
            if (forward && numberLine)
                return {WaveId::ForwardNumberLine};
            break;
        default:
            break;
        }
        // Any other character, or a rule whose set or order does not fit, gives an empty RunEnd.
        return {};
    }

    if (mode == Mode::FadeOutIn) {
        // Every rule names its set: the closing waves come only at the true
        // end of a run.
        WaveId id = WaveId::None;
        if (index == a && all && reverse)
            id = WaveId::KeyboardReverse;
        else if (index == a && lower && reverse)
            id = WaveId::ReverseLettersClosing;
        else if (index == z && lower && forward)
            id = WaveId::ForwardLettersClosing;
        else if (index == A && upper && reverse)
            id = WaveId::ReverseLettersClosing;
        else if (index == Z && upper && forward)
            id = WaveId::ForwardLettersClosing;
        else if (index == grave && reverse && numberLine)
            id = WaveId::ReverseNumberLineClosing;
        else if (index == question && all && forward)
            id = WaveId::KeyboardForward;
        else if (index == question && forward && numberLine)
            id = WaveId::ForwardNumberLineClosing;
        return {id, id != WaveId::None};
    }
    return {};
}

// Lists the returns after a stopped game by running each schedule that fits the set and order,
// passing completed to each.
std::vector<Return> returnsAfterStop(CharacterSet set, Order order, const std::array<bool, 94> &completed)
{
    const bool forward = order == Order::Forward;
    const bool reverse = order == Order::Reverse;
    // Random runs all three forward schedules whatever the set, so a key can be listed more than
    // once.
    const bool random = order == Order::Random;
    const bool letters = set == CharacterSet::Lowercase || set == CharacterSet::Uppercase;
    const bool all = set == CharacterSet::All;
    const bool numberLine = set == CharacterSet::NumberLine;

    std::vector<Return> out;
    if (reverse && all)
        allCharacterReturns(true, completed, out);
    if ((all && forward) || random)
        allCharacterReturns(false, completed, out);
    if (reverse && letters)
        letterReturns(true, completed, out);
    if ((forward && letters) || random)
        letterReturns(false, completed, out);
    if (numberLine && reverse)
        numberLineReturns(true, completed, out);
    if ((numberLine && forward) || random)
        numberLineReturns(false, completed, out);
    // Entries keep schedule call order, not time order; an empty vector means no key returns.
    return out;
}

} // namespace fadewaves
