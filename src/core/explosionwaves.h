#pragma once
// The timetables of the key explosions: when a range of characters ends,
// which keys come back or which closing wave follows; the closing waves of
// pulses over the letters, the Number Line keys and the whole keyboard; the
// closing sequence of a game over all characters; and the home positions of
// the key picture overlays, which an explosion moves out of the window.
//
// Keys are numbered as pulse keys: 1-47 the character keys (see
// charactermodel.h), 48-54 Backspace, Tab, Caps Lock, Enter, left Shift,
// right Shift and space bar. Characters are numbered c = index + 1 (1-94).

#include "gamemodel.h"
#include "stepscheduler.h"

#include <QPoint>

namespace explosionwaves {

constexpr int backspaceKey = 48;
constexpr int tabKey = 49;
constexpr int capsLockKey = 50;
constexpr int enterKey = 51;
constexpr int leftShiftKey = 52;
constexpr int rightShiftKey = 53;
constexpr int spaceBarKey = 54;

// An explosion or a pulse shows its animation this long.
constexpr int explosionMs = 900;
// A closing wave starts this long after the last explosion of its set ended.
constexpr int waveAfterRangeEndMs = 2000;
// The letter and Number Line waves below are laid out at this interval
// between two pulses; they are scaled to the window's pulse interval.
constexpr int basePulseIntervalMs = 100;

enum class WaveAction {
    Pulse,          // the key's pulse: its animation plays, then the key is whole
    ExplodeSpecial, // a special key explodes and stays away
    Remark,         // the instructor's remark on the blown-away keyboard
    WholeKeyboard,  // the whole-keyboard wave begins
};

using WaveStep = TimedStep<WaveAction>;

// Keys a to z in alphabetical order.
constexpr WaveStep letterWave[] = {
    {100, WaveAction::Pulse, 1},   {200, WaveAction::Pulse, 2},   {300, WaveAction::Pulse, 3},
    {400, WaveAction::Pulse, 4},   {500, WaveAction::Pulse, 5},   {600, WaveAction::Pulse, 6},
    {700, WaveAction::Pulse, 7},   {800, WaveAction::Pulse, 8},   {900, WaveAction::Pulse, 9},
    {1000, WaveAction::Pulse, 10}, {1100, WaveAction::Pulse, 11}, {1200, WaveAction::Pulse, 12},
    {1300, WaveAction::Pulse, 13}, {1400, WaveAction::Pulse, 14}, {1500, WaveAction::Pulse, 15},
    {1600, WaveAction::Pulse, 16}, {1700, WaveAction::Pulse, 17}, {1800, WaveAction::Pulse, 18},
    {1900, WaveAction::Pulse, 19}, {2000, WaveAction::Pulse, 20}, {2100, WaveAction::Pulse, 21},
    {2200, WaveAction::Pulse, 22}, {2300, WaveAction::Pulse, 23}, {2400, WaveAction::Pulse, 24},
    {2500, WaveAction::Pulse, 25}, {2600, WaveAction::Pulse, 26},
};

// The 21 Number Line keys, roughly left to right across the number row and
// the punctuation keys ...
constexpr WaveStep numberLineWave[] = {
    {100, WaveAction::Pulse, 27},  {200, WaveAction::Pulse, 28},  {300, WaveAction::Pulse, 29},
    {400, WaveAction::Pulse, 30},  {500, WaveAction::Pulse, 31},  {600, WaveAction::Pulse, 32},
    {700, WaveAction::Pulse, 33},  {800, WaveAction::Pulse, 34},  {900, WaveAction::Pulse, 35},
    {1000, WaveAction::Pulse, 45}, {1100, WaveAction::Pulse, 36}, {1200, WaveAction::Pulse, 46},
    {1300, WaveAction::Pulse, 37}, {1400, WaveAction::Pulse, 43}, {1500, WaveAction::Pulse, 47},
    {1600, WaveAction::Pulse, 38}, {1700, WaveAction::Pulse, 40}, {1800, WaveAction::Pulse, 44},
    {1900, WaveAction::Pulse, 39}, {2000, WaveAction::Pulse, 41}, {2100, WaveAction::Pulse, 42},
};

// ... and the same keys in exactly the opposite order.
constexpr WaveStep numberLineReverseWave[] = {
    {100, WaveAction::Pulse, 42},  {200, WaveAction::Pulse, 41},  {300, WaveAction::Pulse, 39},
    {400, WaveAction::Pulse, 44},  {500, WaveAction::Pulse, 40},  {600, WaveAction::Pulse, 38},
    {700, WaveAction::Pulse, 47},  {800, WaveAction::Pulse, 43},  {900, WaveAction::Pulse, 37},
    {1000, WaveAction::Pulse, 46}, {1100, WaveAction::Pulse, 36}, {1200, WaveAction::Pulse, 45},
    {1300, WaveAction::Pulse, 35}, {1400, WaveAction::Pulse, 34}, {1500, WaveAction::Pulse, 33},
    {1600, WaveAction::Pulse, 32}, {1700, WaveAction::Pulse, 31}, {1800, WaveAction::Pulse, 30},
    {1900, WaveAction::Pulse, 29}, {2000, WaveAction::Pulse, 28}, {2100, WaveAction::Pulse, 27},
};

// All 54 keys, column by column from the left edge of the keyboard to the
// right; its timetable is fixed, whatever the pulse interval.
constexpr WaveStep wholeKeyboardWave[] = {
    {2000, WaveAction::Pulse, 27}, {2000, WaveAction::Pulse, tabKey},
    {2000, WaveAction::Pulse, capsLockKey}, {2000, WaveAction::Pulse, leftShiftKey},
    {2100, WaveAction::Pulse, 28}, {2100, WaveAction::Pulse, 17}, {2100, WaveAction::Pulse, 1},
    {2100, WaveAction::Pulse, 26},
    {2200, WaveAction::Pulse, 29}, {2200, WaveAction::Pulse, 23}, {2200, WaveAction::Pulse, 19},
    {2200, WaveAction::Pulse, 24},
    {2300, WaveAction::Pulse, 30}, {2300, WaveAction::Pulse, 5}, {2300, WaveAction::Pulse, 4},
    {2300, WaveAction::Pulse, 3}, {2300, WaveAction::Pulse, spaceBarKey},
    {2400, WaveAction::Pulse, 31}, {2400, WaveAction::Pulse, 18}, {2400, WaveAction::Pulse, 6},
    {2400, WaveAction::Pulse, 22},
    {2500, WaveAction::Pulse, 32}, {2500, WaveAction::Pulse, 20}, {2500, WaveAction::Pulse, 7},
    {2500, WaveAction::Pulse, 2},
    {2600, WaveAction::Pulse, 33}, {2600, WaveAction::Pulse, 25}, {2600, WaveAction::Pulse, 8},
    {2600, WaveAction::Pulse, 14},
    {2700, WaveAction::Pulse, 34}, {2700, WaveAction::Pulse, 21}, {2700, WaveAction::Pulse, 10},
    {2700, WaveAction::Pulse, 13},
    {2800, WaveAction::Pulse, 35}, {2800, WaveAction::Pulse, 9}, {2800, WaveAction::Pulse, 11},
    {2800, WaveAction::Pulse, 45},
    {2900, WaveAction::Pulse, 36}, {2900, WaveAction::Pulse, 15}, {2900, WaveAction::Pulse, 12},
    {2900, WaveAction::Pulse, 46},
    {3000, WaveAction::Pulse, 37}, {3000, WaveAction::Pulse, 16}, {3000, WaveAction::Pulse, 43},
    {3000, WaveAction::Pulse, 47},
    {3100, WaveAction::Pulse, 38}, {3100, WaveAction::Pulse, 40}, {3100, WaveAction::Pulse, 44},
    {3100, WaveAction::Pulse, rightShiftKey},
    {3200, WaveAction::Pulse, 39}, {3200, WaveAction::Pulse, 41}, {3200, WaveAction::Pulse, enterKey},
    {3300, WaveAction::Pulse, backspaceKey}, {3300, WaveAction::Pulse, 42},
};

// After the last entry of a forward or reverse game over all characters:
// the special keys explode in a circuit along the edge of the keyboard, the
// instructor remarks on the mess, and the whole-keyboard wave puts it back.
constexpr WaveStep allCharactersClosing[] = {
    {3000, WaveAction::ExplodeSpecial, tabKey},
    {3200, WaveAction::ExplodeSpecial, capsLockKey},
    {3400, WaveAction::ExplodeSpecial, leftShiftKey},
    {3600, WaveAction::ExplodeSpecial, spaceBarKey},
    {3800, WaveAction::ExplodeSpecial, rightShiftKey},
    {4000, WaveAction::ExplodeSpecial, enterKey},
    {4200, WaveAction::ExplodeSpecial, backspaceKey},
    {7000, WaveAction::Remark, 0},
    {8000, WaveAction::WholeKeyboard, 0},
};

// What the end of a character's explosion does besides taking its pulse
// label down.
enum class RangeEnd {
    None,
    LetterWave,            // the letter wave, waveAfterRangeEndMs later
    NumberLineWave,        // the Number Line wave, left to right, likewise
    NumberLineReverseWave, // the Number Line wave, right to left, likewise
    RestoreLetters,        // keys 1-26 come back at once
    RestoreLettersAndPictures, // ... with their picture overlays shown
    RestoreNumberRow,      // keys 27-39 come back at once
    RestorePunctuation,    // keys 40-47 come back at once
};

// What ends the explosion of character c in a game of this order over this
// set: the closing wave of the set's last character, or the restore of a
// key group that the rest of the set explodes again.
RangeEnd rangeEndOf(int c, typinggame::Order order, typinggame::CharacterSet set);

// A group of character keys that a range end restores.
struct KeyGroup
{
    int first;
    int last;
};

constexpr KeyGroup letterKeys{1, 26};
constexpr KeyGroup numberRowKeys{27, 39};
constexpr KeyGroup punctuationKeys{40, 47};

// The place of character key k's picture overlay (and face) in the window.
QPoint overlayHome(int key);

} // namespace explosionwaves
