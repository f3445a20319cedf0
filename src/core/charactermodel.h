#pragma once
// The 94 characters of the English keyboard and its 54 keys.
//
// A character index runs from 0 to 93 in the order of the ABC bar: a-z,
// A-Z, the unshifted number row (` 1 ... 0 - =), the shifted number row
// (~ ! ... _ +), the unshifted punctuation ([ ] \ ; ' , . /) and the shifted
// punctuation ({ } | : " < > ?). A key number runs from 1 to 47 for the
// character keys (letters 1-26, number row 27-39, punctuation 40-47) and 48-54
// for Backspace, Tab, Caps Lock, Enter, left Shift, right Shift and space bar.

#include <QChar>
#include <QString>
#include <Qt>

namespace charmodel {

constexpr int characterCount = 94;
constexpr int characterKeyCount = 47;
constexpr int keyCount = 54;

// The characters in index order.
extern const char characters[characterCount + 1];

inline QChar character(int index) { return QLatin1Char(characters[index]); }

// Index of a character, or -1 when it is none of the 94.
int indexOf(QChar c);

// True for the shifted character of a key (A-Z, ~ ... +, { ... ?).
bool isShifted(int index);

// Key number (1-47) of the key that carries the character.
int keyNumber(int index);

// The other character on the same key ('a' <-> 'A', '1' <-> '!').
int partner(int index);

// The unshifted and shifted character indices on character key k (1-47).
int unshiftedIndexOfKey(int key);
int shiftedIndexOfKey(int key);

// What a key press means to the game window.
struct KeyPress {
    enum Kind { None, Space, Character };
    Kind kind = None;
    int index = -1; // the character, for Kind::Character
};

// Turns a key code and its modifiers into a character. Letters (codes 65-90,
// as the toolkit reports them whatever Shift and Caps Lock do) are uppercase
// exactly when the modifiers are Shift alone; other printable keys are the
// character whose code arrives (Shift+1 arrives as '!'; keypad keys as the
// characters they produce).
KeyPress keyPress(int keyCode, Qt::KeyboardModifiers modifiers);

} // namespace charmodel
