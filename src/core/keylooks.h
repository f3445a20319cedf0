#pragma once
// The looks of a character on the keyboard and the ABC bar, and of the two
// game fields, composed from style fragments.
//
// A look is the plain concatenation of fragments, end to end, with nothing
// added between them: each fragment carries its own ";" (and sometimes
// blanks), and the theme files store the texts exactly as composed.
//
// One character shows in four places: its ABC bar cell (text) with the
// cell's background label, its caption on the key, and the face of its key,
// which it shares with the other character of the same key.

#include <QString>

namespace keylooks {

// What each of the four places of a character gets.
struct CharacterLook
{
    QString cellBackground; // rNbg
    QString cellText;       // rN
    QString caption;        // rN_2
    QString keyFace;        // bgK
};

// Fragments of the pressed look.
struct PressedFragments
{
    QString charShape;      // shape prefix of ABC bar cell backgrounds
    QString keyShape;       // shape prefix of key faces
    QString keypressBg;     // background of a pressed key and its cell
    QString keypressBorder; // border of a pressed key
    QString finishedBg;     // background of a completed character's cell
    QString lowerColor;     // pressed text colour, unshifted characters
    QString upperColor;     // pressed text colour, shifted characters
    QString lowerFont;
    QString upperFont;
};

// The pressed look of a character. A completed character's cell keeps its
// completed background; its text, caption and key face look pressed.
CharacterLook pressed(const PressedFragments &f, bool shifted, bool completed);

// Fragments of the resting look, and the paint ("rainbow") modes that swap
// in the per-key and per-character paint entries.
struct RestingFragments
{
    QString charShape;
    QString keyShape;
    QString keyBg;          // background of keys at rest, also of cells at rest
    QString keyBorder;      // border of keys at rest
    QString finishedBg;     // completed cell background
    QString finishedColor;  // completed cell text colour
    QString lowerColor;     // resting text colour, unshifted characters
    QString upperColor;     // resting text colour, shifted characters
    QString lowerFont;
    QString upperFont;
    bool paintBackground = false; // keys and cells take their key's paint background
    bool paintBorder = false;     // keys take their key's paint background and border
    bool paintLower = false;      // unshifted characters take their paint colour
    bool paintUpper = false;      // shifted characters take their paint colour
};

// One character's own entries in the resting look.
struct RestingCharacter
{
    bool shifted = false;
    bool completed = false;
    QString paintColor;          // the character's paint text colour
    QString keyPaintBackground;  // its key's paint background
    QString keyPaintBorder;      // its key's paint border
};

// The resting look of a character. Completion shows on the ABC bar cell
// only; the caption and the key face keep the resting (or paint) look.
CharacterLook resting(const RestingFragments &f, const RestingCharacter &c);

// The home-row mark on the f and j keys: always in the unshifted colour and
// font, or the mark's own paint colour while unshifted characters are painted.
QString homeMark(const RestingFragments &f, const QString &markPaintColor);

// The space bar at rest: its caption in the unshifted colour (or its paint
// colour while unshifted characters are painted), and its face.
QString spaceBarCaption(const RestingFragments &f, const QString &captionPaintColor);
QString spaceBarFace(const RestingFragments &f, const QString &keyPaintBackground,
                     const QString &keyPaintBorder);

// --- the game fields: the expected character (leMatch) and the typed one (leUser)

// Openings of a field style: upright, upright with a trailing blank (the
// typed field in the reverse and random orders), and italic.
QString uprightPrefix();
QString uprightSpacedPrefix();
QString italicPrefix();

// prefix + font + colour + " font-size: 24pt; border: none;"
QString fieldStyle(const QString &prefix, const QString &font, const QString &color);

} // namespace keylooks
