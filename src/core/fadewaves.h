#pragma once
// Key fades as data: which key fades when.
//
// A fade wave is a fixed list of {delayMs, Fade::In or Fade::Out, key}; the
// window starts every step of a list in one go, each delay counting from the
// start. Keys are numbered as in charactermodel.h: 1-47 the character keys,
// 48-54 Backspace, Tab, Caps Lock, Enter, left Shift, right Shift, space bar.
//
// Also here: which wave a correct entry starts at the end of a pass over a
// group of keys, and which keys come back after a game stopped early.

#include "gamemodel.h"
#include "stepscheduler.h"

#include <array>
#include <vector>

namespace fadewaves {

enum class Fade { Out, In };
using Step = TimedStep<Fade>;

constexpr int backspaceKey = 48;
constexpr int tabKey = 49;
constexpr int capsLockKey = 50;
constexpr int enterKey = 51;
constexpr int shiftLeftKey = 52;
constexpr int shiftRightKey = 53;
constexpr int spaceBarKey = 54;

// A read-only view of one wave.
struct Wave
{
    const Step *steps = nullptr;
    int count = 0;
    const Step *begin() const { return steps; }
    const Step *end() const { return steps + count; }
};

// The waves a fade run can start.
enum class WaveId {
    None,
    // "Fade Out": bring a group back
    ForwardLetters,
    ReverseLetters,
    ShortReverseLetters,
    ForwardNumberRow,
    ReverseNumberRow,
    ForwardPunctuation,
    ReversePunctuation,
    ForwardNumberLine,
    ReverseNumberLine,
    DiagonalForward, // all 47 character keys, diagonal by diagonal
    DiagonalReverse,
    // "Fade Out/In": fade a group out and in once more
    ForwardLettersClosing,
    ReverseLettersClosing,
    ForwardNumberLineClosing,
    ReverseNumberLineClosing,
    KeyboardForward, // all 54 keys, column by column from the left
    KeyboardReverse, // from the right
    // The narrow letter wave that nothing in the game starts.
    TestLetters,
};

Wave wave(WaveId id);

// The effect modes of the key-located effects panel.
enum class Mode { None, FadeOut, FadeOutIn };

// What the end of a pass starts after the typed character's own fade.
struct RunEnd
{
    WaveId wave = WaveId::None;
    // "Fade Out/In" switches the box shadow on for the closing wave when it
    // is off ("boost").
    bool boostShadow = false;
};

// The run-end rule for character `index` (0-93) typed correctly in a game
// of `set` and `order`.
RunEnd runEnd(Mode mode, typinggame::CharacterSet set, typinggame::Order order, int index);

// The keys that fade back in after a game stopped before its end, with
// their delays, in the order they are scheduled. `completed` holds the
// completed flags by character index.
struct Return
{
    int delayMs;
    int key;
    bool operator==(const Return &o) const { return delayMs == o.delayMs && key == o.key; }
};
std::vector<Return> returnsAfterStop(typinggame::CharacterSet set, typinggame::Order order,
                                     const std::array<bool, 94> &completed);

// The column (0-13) of a key in the keyboard-wide waves.
int column(int key);

} // namespace fadewaves
