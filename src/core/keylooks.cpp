/*
 * Composes each look by joining fragments end to end with nothing between them. pressed() and
 * resting() first pick the shifted or unshifted colour and font, then apply the completed state
 * and the paint modes. homeMark() and spaceBarCaption() share one rule, and the caller passes
 * every fragment in.
 */
#include "keylooks.h"

namespace keylooks {

CharacterLook pressed(const PressedFragments &f, bool shifted, bool completed)
{
    const QString text = shifted ? f.upperColor + f.upperFont : f.lowerColor + f.lowerFont;
    CharacterLook look;
    // Only the cell tells a completed character apart; its text, caption and key face all show the
    // pressed look.
    look.cellBackground = f.charShape + (completed ? f.finishedBg : f.keypressBg);
    look.cellText = text;
    look.caption = text;
    look.keyFace = f.keyShape + f.keypressBg + f.keypressBorder;
    return look;
}

CharacterLook resting(const RestingFragments &f, const RestingCharacter &c)
{
    const bool painted = c.shifted ? f.paintUpper : f.paintLower;
    const QString &font = c.shifted ? f.upperFont : f.lowerFont;
    // The caption uses the character's paint colour while its case is painted, otherwise that
    // case's resting colour, followed by the font.
    const QString restingText = (painted ? c.paintColor : (c.shifted ? f.upperColor : f.lowerColor)) + font;

    CharacterLook look;
    if (c.completed) {
        look.cellBackground = f.charShape + f.finishedBg;
        // Completed cell text always takes finishedColor, whatever paint modes are on.
        look.cellText = f.finishedColor + font;
    } else {
        // The cell follows the paint background, never the paint border.
        look.cellBackground = f.charShape + (f.paintBackground ? c.keyPaintBackground : f.keyBg);
        look.cellText = restingText;
    }
    look.caption = restingText;
    // Either paint mode switches the whole face, so paintBorder alone also swaps in the key's
    // paint background.
    look.keyFace = (f.paintBackground || f.paintBorder)
                       ? f.keyShape + c.keyPaintBackground + c.keyPaintBorder
                       : f.keyShape + f.keyBg + f.keyBorder;
    return look;
}

QString homeMark(const RestingFragments &f, const QString &markPaintColor)
{
    return (f.paintLower ? markPaintColor : f.lowerColor) + f.lowerFont;
}

QString spaceBarCaption(const RestingFragments &f, const QString &captionPaintColor)
{
    return homeMark(f, captionPaintColor);
}

QString spaceBarFace(const RestingFragments &f, const QString &keyPaintBackground,
                     const QString &keyPaintBorder)
{
    return (f.paintBackground || f.paintBorder) ? f.keyShape + keyPaintBackground + keyPaintBorder
                                                : f.keyShape + f.keyBg + f.keyBorder;
}

QString uprightPrefix()
{
    return QStringLiteral("background-color: transparent;");
}

QString uprightSpacedPrefix()
{
    return QStringLiteral("background-color: transparent; ");
}

QString italicPrefix()
{
    return QStringLiteral("background-color: transparent; font-style: italic; ");
}

QString fieldStyle(const QString &prefix, const QString &font, const QString &color)
{
    return prefix + font + color + QStringLiteral(" font-size: 24pt; border: none;");
}

} // namespace keylooks
