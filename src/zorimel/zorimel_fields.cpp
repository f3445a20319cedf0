// The looks of the two game fields: the expected character (leMatch) and the
// character the user typed (leUser). Each look is one of three openings, the
// font of the character's case, the field's own text colour and a fixed
// size; a change of font or colour reaches the fields when these run again.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "keylooks.h"
#include "restyle.h"

const QString &zorimel::fontOf(int index) const
{
    return charmodel::isShifted(index) ? upperFont : lowerFont;
}

void zorimel::styleBothFields(const QString &prefix, const QString &font)
{
    restyle(ui->leMatch, keylooks::fieldStyle(prefix, font, matchTextColor));
    restyle(ui->leUser, keylooks::fieldStyle(prefix, font, userTextColor));
}

void zorimel::set_Match_StyleSheet()
{
    const int index = keyChars.indexOf(ui->leMatch->text());
    if (index >= 0)
        restyle(ui->leMatch, keylooks::fieldStyle(keylooks::uprightPrefix(), fontOf(index), matchTextColor));
}

// The typed field's font follows the order and the set: the tests do not
// exclude one another, a later one replaces an earlier one's style.
void zorimel::set_User_StyleSheet()
{
    const auto styleUser = [this](const QString &prefix, const QString &font) {
        restyle(ui->leUser, keylooks::fieldStyle(prefix, font, userTextColor));
    };
    if (ui->rbForward_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbConsonants->isChecked() || ui->rbNumberLine->isChecked())
            styleUser(keylooks::uprightPrefix(), upperFont);
        if (ui->rbVarious->isChecked())
            styleUser(keylooks::uprightPrefix(), lowerFont);
    }
    if (ui->rbReverse_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbVarious->isChecked() || ui->rbNumberLine->isChecked())
            styleUser(keylooks::uprightSpacedPrefix(), lowerFont);
        if (ui->rbConsonants->isChecked())
            styleUser(keylooks::uprightSpacedPrefix(), upperFont);
    }
    if (ui->rbRandom_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbNumberLine->isChecked())
            set_Match_StyleSheet_italic();
        if (ui->rbVarious->isChecked())
            styleUser(keylooks::uprightSpacedPrefix(), lowerFont);
        if (ui->rbConsonants->isChecked())
            styleUser(keylooks::uprightSpacedPrefix(), upperFont);
    }
}

void zorimel::set_User_StyleSheet_Uppercase()
{
    if (matchGameOn)
        restyle(ui->leUser, keylooks::fieldStyle(keylooks::uprightPrefix(), upperFont, userTextColor));
}

void zorimel::set_User_StyleSheet_Lowercase()
{
    if (matchGameOn)
        restyle(ui->leUser, keylooks::fieldStyle(keylooks::uprightPrefix(), lowerFont, userTextColor));
}

void zorimel::set_Match_StyleSheet_italic()
{
    const int index = keyChars.indexOf(ui->leMatch->text());
    if (index >= 0)
        styleBothFields(keylooks::italicPrefix(), fontOf(index));
}

// The end-of-game look: both fields italic, in the font of the character on
// which a game of the chosen order and set ends.
void zorimel::set_final_match_stylesheet()
{
    const QString italic = keylooks::italicPrefix();
    if (ui->rbForward_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbConsonants->isChecked() || ui->rbNumberLine->isChecked())
            styleBothFields(italic, upperFont);
        if (ui->rbVarious->isChecked())
            styleBothFields(italic, lowerFont);
    }
    if (ui->rbReverse_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbVarious->isChecked() || ui->rbNumberLine->isChecked())
            styleBothFields(italic, lowerFont);
        if (ui->rbConsonants->isChecked())
            styleBothFields(italic, upperFont);
    }
    if (ui->rbRandom_2->isChecked()) {
        if (ui->rbAll->isChecked() || ui->rbNumberLine->isChecked())
            set_Match_StyleSheet_italic();
        if (ui->rbVarious->isChecked())
            styleBothFields(italic, lowerFont);
        if (ui->rbConsonants->isChecked())
            styleBothFields(italic, upperFont);
    }
}
