#include "charactermodel.h"

namespace charmodel {

const char characters[characterCount + 1] =
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "`1234567890-="
    "~!@#$%^&*()_+"
    "[]\\;',./"
    "{}|:\"<>?";

namespace {

// Start index of each block of the character list and its key numbers.
struct Block {
    int first;      // first character index
    int count;      // characters in the block
    int firstKey;   // key number of the first character
    bool shifted;
};

constexpr Block blocks[] = {
    {0, 26, 1, false},  {26, 26, 1, true},   // letters
    {52, 13, 27, false}, {65, 13, 27, true}, // number row
    {78, 8, 40, false},  {86, 8, 40, true},  // punctuation
};

const Block &blockOf(int index)
{
    for (const Block &b : blocks) {
        if (index >= b.first && index < b.first + b.count)
            return b;
    }
    return blocks[0];
}

} // namespace

int indexOf(QChar c)
{
    if (c.unicode() > 126)
        return -1;
    for (int i = 0; i < characterCount; ++i) {
        if (characters[i] == c.toLatin1())
            return i;
    }
    return -1;
}

bool isShifted(int index)
{
    return blockOf(index).shifted;
}

int keyNumber(int index)
{
    const Block &b = blockOf(index);
    return b.firstKey + index - b.first;
}

int unshiftedIndexOfKey(int key)
{
    for (const Block &b : blocks) {
        if (!b.shifted && key >= b.firstKey && key < b.firstKey + b.count)
            return b.first + key - b.firstKey;
    }
    return -1;
}

int shiftedIndexOfKey(int key)
{
    const int lower = unshiftedIndexOfKey(key);
    return lower < 0 ? -1 : partner(lower);
}

int partner(int index)
{
    const Block &b = blockOf(index);
    const int offset = index - b.first;
    for (const Block &other : blocks) {
        if (other.firstKey == b.firstKey && other.shifted != b.shifted)
            return other.first + offset;
    }
    return index;
}

KeyPress keyPress(int keyCode, Qt::KeyboardModifiers modifiers)
{
    KeyPress press;
    if (keyCode == Qt::Key_Space) {
        press.kind = KeyPress::Space;
        return press;
    }
    if (keyCode >= Qt::Key_A && keyCode <= Qt::Key_Z) {
        const bool upper = modifiers == Qt::ShiftModifier;
        press.kind = KeyPress::Character;
        press.index = keyCode - Qt::Key_A + (upper ? 26 : 0);
        return press;
    }
    // Codes 97-122 never arrive for letter keys; like every code outside the
    // printable range they carry no character.
    if (keyCode < 33 || keyCode > 126 || (keyCode >= 97 && keyCode <= 122))
        return press;
    press.index = indexOf(QLatin1Char(char(keyCode)));
    press.kind = press.index < 0 ? KeyPress::None : KeyPress::Character;
    return press;
}

} // namespace charmodel
