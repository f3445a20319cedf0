// Explosions of the keys of correctly typed characters. With an end-of-key
// animation chosen, the key of a correct entry vanishes (face, hover cover,
// both captions, a home-row mark on f and j) and its pulse label plays the
// animation over the empty place, with the effect sound, for 900 ms. A key
// whose movie has no file it can play (the panel's "Clear" empties the file
// the movies take when the options frame closes; a supplied animation
// reaches the movies only then) stays as it is: nothing would take its
// place. The rest of the step, its sound and timing, is the same.
//
// In the forward and reverse orders the key then stays away: its picture
// overlay is moved out of the window, and the key comes back only when its
// range of the set ends, in the closing wave of the set, or when the game is
// stopped. In the random order the key comes back when its animation ends.
//
// Every timed step belongs to its game (explosionSteps): Stop, a new game
// and "None" drop what is pending and bring the whole keyboard back.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "soundplayer.h"
#include "zorimel_media.h"

using explosionwaves::KeyGroup;
using explosionwaves::RangeEnd;
using typinggame::CharacterSet;
using typinggame::Order;

namespace {

// The home-row marks and the keys they lie on.
struct HomeRowMark
{
    int key;
    QLabel *Ui::zorimel::*mark;
};

const HomeRowMark homeRowMarks[] = {
    {6, &Ui::zorimel::underScoreLeft},
    {10, &Ui::zorimel::underScoreRight},
};

} // namespace

void zorimel::showHomeMark(int key, bool shown)
{
    for (const HomeRowMark &home : homeRowMarks) {
        if (home.key == key)
            (ui->*home.mark)->setVisible(shown);
    }
}

void zorimel::hideKeyLayers(int key)
{
    keyBackgrounds.at(key - 1)->hide();
    keyShields.at(key - 1)->hide();
    keyLowerLabels.at(key - 1)->hide();
    keyUpperLabels.at(key - 1)->hide();
    showHomeMark(key, false);
}

// The shifted caption comes back first, then the unshifted one.
void zorimel::showKeyLayers(int key)
{
    keyBackgrounds.at(key - 1)->show();
    keyShields.at(key - 1)->show();
    keyUpperLabels.at(key - 1)->show();
    keyLowerLabels.at(key - 1)->show();
    showHomeMark(key, true);
}

bool zorimel::canPlay(const QMovie &movie)
{
    // An empty name is looked at first: the toolkit warns on opening it.
    return media::hasPicture(movie) && movie.isValid();
}

void zorimel::playOnPulseLabel(int key, QMovie *movie)
{
    QLabel *pulse = pulsateLabels.at(key - 1);
    pulse->raise();
    pulse->show();
    if (pulse->movie() != movie)
        pulse->setMovie(movie);
    movie->start();
}

// --- the typing game's hooks

void zorimel::explodeCorrectEntry(bool correct, int)
{
    if (!correct || !finishedMovieOn)
        return;
    if (gameModel.order() == Order::Random) {
        explosionDone = false;
        gameOnRandom();
        return;
    }
    if (gameModel.correctCount() >= gameModel.endCount())
        return; // explodes with the end of the game, see explodeLastEntry()
    explosionDone = false;
    gameOn();
}

void zorimel::explodeLastEntry()
{
    if (!finishedMovieOn)
        return;
    explosionDone = false;
    gameOn();
    if (ui->rbAll->isChecked()) {
        explosionSteps.run(explosionwaves::allCharactersClosing,
                           [this](explosionwaves::WaveAction action, int key) { runWave(action, key); });
    }
}

// What the explosions took away comes back, whatever was pending: pulse
// labels down, faces, captions, hover covers and home-row marks shown, the
// picture overlays at home (shown while the keys carry a picture), the
// movies stopped.
void zorimel::dropExplosions()
{
    explosionSteps.beginGame();
    for (QLabel *pulse : qAsConst(pulsateLabels))
        pulse->hide();
    for (QLabel *face : qAsConst(keyBackgrounds))
        face->show();
    for (QLabel *caption : qAsConst(keyLowerLabels))
        caption->show();
    for (QLabel *caption : qAsConst(keyUpperLabels))
        caption->show();
    for (QLabel *shield : qAsConst(keyShields))
        shield->show();
    for (const HomeRowMark &home : homeRowMarks)
        (ui->*home.mark)->show();
    for (const KeyGroup &group : {explosionwaves::letterKeys, explosionwaves::numberRowKeys,
                                  explosionwaves::punctuationKeys})
        moveOverlaysHome(group);
    for (QLabel *picture : qAsConst(keyImages))
        restoreKeysPicture(picture);
    randomPulse.fill(false);
    stopAllMovies();
}

void zorimel::explosionOff()
{
    dropExplosions();
}

// --- forward and reverse orders

// Explodes the key of the character that leMatch shows.
void zorimel::gameOn()
{
    const int i = keyChars.indexOf(ui->leMatch->text());
    if (i < 0 || explosionDone)
        return;
    const int c = i + 1;
    const int k = charmodel::keyNumber(i);
    // The key's pulse label plays the character's movie.
    QMovie *movie = keyMovies.at(i);
    const bool plays = canPlay(*movie);
    if (plays) {
        hideKeyLayers(k);
        playOnPulseLabel(k, movie);
    }
    explosionSteps.after(explosionwaves::explosionMs, [this, c] { explosionHidePulse(c); });
    soundOutput->play(sounds.pulsePath);
    if (plays) {
        const QPoint home = explosionwaves::overlayHome(k);
        keyImages.at(k - 1)->move(-home.x(), home.y());
    }
}

void zorimel::explosionHidePulse(int c)
{
    const int i = c - 1;
    pulsateLabels.at(charmodel::keyNumber(i) - 1)->hide();
    explosionDone = true;
    keyMovies.at(i)->stop();

    Order order = Order::Random;
    if (ui->rbForward_2->isChecked())
        order = Order::Forward;
    else if (ui->rbReverse_2->isChecked())
        order = Order::Reverse;
    CharacterSet set = CharacterSet::All;
    if (ui->rbVarious->isChecked())
        set = CharacterSet::Lowercase;
    else if (ui->rbConsonants->isChecked())
        set = CharacterSet::Uppercase;
    else if (ui->rbNumberLine->isChecked())
        set = CharacterSet::NumberLine;
    runRangeEnd(explosionwaves::rangeEndOf(c, order, set));
}

void zorimel::runRangeEnd(RangeEnd action)
{
    const auto waveLater = [this](void (zorimel::*wave)()) {
        explosionSteps.after(explosionwaves::waveAfterRangeEndMs, [this, wave] { (this->*wave)(); });
    };
    switch (action) {
    case RangeEnd::None:
        break;
    case RangeEnd::LetterWave:
        waveLater(&zorimel::endGame1_52);
        break;
    case RangeEnd::NumberLineWave:
        waveLater(&zorimel::endGame53_94);
        break;
    case RangeEnd::NumberLineReverseWave:
        waveLater(&zorimel::endGame94_53);
        break;
    case RangeEnd::RestoreLetters:
        restoreKeyGroup(explosionwaves::letterKeys, false);
        break;
    case RangeEnd::RestoreLettersAndPictures:
        restoreKeyGroup(explosionwaves::letterKeys, true);
        break;
    case RangeEnd::RestoreNumberRow:
        restoreKeyGroup(explosionwaves::numberRowKeys, false);
        break;
    case RangeEnd::RestorePunctuation:
        restoreKeyGroup(explosionwaves::punctuationKeys, false);
        break;
    }
}

// The keys of a range come back at once, so the rest of the set can
// explode them again; the home-row marks stay as they are.
void zorimel::restoreKeyGroup(KeyGroup group, bool withPictures)
{
    for (int k = group.first; k <= group.last; ++k) {
        keyBackgrounds.at(k - 1)->show();
        keyShields.at(k - 1)->show();
        if (withPictures)
            restoreKeysPicture(keyImages.at(k - 1));
    }
    moveOverlaysHome(group);
    for (int k = group.first; k <= group.last; ++k) {
        keyUpperLabels.at(k - 1)->show();
        keyLowerLabels.at(k - 1)->show();
    }
}

void zorimel::moveOverlaysHome(KeyGroup group)
{
    for (int k = group.first; k <= group.last; ++k)
        keyImages.at(k - 1)->move(explosionwaves::overlayHome(k));
}

void zorimel::move_1_27_back()
{
    moveOverlaysHome(explosionwaves::letterKeys);
}

void zorimel::move_27_39_back()
{
    moveOverlaysHome(explosionwaves::numberRowKeys);
}

void zorimel::move_40_47_back()
{
    moveOverlaysHome(explosionwaves::punctuationKeys);
}

// --- random order

// Explodes the key of the character that leMatch shows; the key comes back
// when the animation ends. Its picture overlay is hidden meanwhile, also by
// the resting-look restores, which read the character's pulse flag.
void zorimel::gameOnRandom()
{
    const int i = keyChars.indexOf(ui->leMatch->text());
    if (i < 0 || explosionDone)
        return;
    const int k = charmodel::keyNumber(i);
    QMovie *movie = keyMovies.at(k - 1);
    if (!canPlay(*movie)) {
        soundOutput->play(sounds.pulsePath);
        return;
    }
    randomPulse[i] = true;
    keyImages.at(k - 1)->hide();
    hideKeyLayers(k);
    // The key's pulse label plays the key's movie.
    playOnPulseLabel(k, movie);
    explosionSteps.after(explosionwaves::explosionMs, [this, k] { hidePulseShowKey_Ran(k); });
    soundOutput->play(sounds.pulsePath);
}

void zorimel::hidePulseShowKey_Ran(int key)
{
    randomPulse[charmodel::shiftedIndexOfKey(key)] = false;
    randomPulse[charmodel::unshiftedIndexOfKey(key)] = false;
    pulsateLabels.at(key - 1)->hide();
    showKeyLayers(key);
    keyMovies.at(key - 1)->stop();
    restoreKeysPicture(keyImages.at(key - 1));
}
