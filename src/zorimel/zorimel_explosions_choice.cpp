// The end-of-key animation in the key-located effects panel: one of four
// supplied animations, an uploaded GIF or "None"; its size, its speed and
// whether the uploaded sound replaces its own; and the 94 key movies that
// play it. The movies are created once with the window and reused: a choice
// stops, renames, rescales or re-speeds them, never creates one.
//
// A supplied animation is only recorded when chosen; the key movies take its
// file when the options frame closes (loadBrillornKeyboardGame) or a size
// radio is clicked. Fire Ball gives it to the first movie at once. An
// uploaded GIF goes to all 94 movies at once; a movie given another
// animation lets go of the one it played and of the last frame it showed,
// and every movie lets go of the upload once "Clear" forgets it. Closing
// the frame also gives the keys the speed a game plays them at: the
// animation's own times the speed radio's.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "mediacheck.h"
#include "shownmovies.h"
#include "zorimel_media.h"

#include <QBuffer>

#include <algorithm>
#include <iterator>

using keyanimations::Animation;

namespace {

const char *const gifFilter = "Images(*.gif)";

// The animation radios with the sound each brings; "Use Uploaded" and
// "None" bring none.
struct AnimationRadio
{
    QRadioButton *Ui::zorimel::*radio;
    Animation animation;
};

const AnimationRadio animationRadios[] = {
    {&Ui::zorimel::angryE, Animation::AngryEmoticon},
    {&Ui::zorimel::birdsdancing, Animation::BirdsDancing},
    {&Ui::zorimel::butterfly, Animation::Butterfly},
    {&Ui::zorimel::explosion, Animation::FireBall},
};

QRadioButton *Ui::zorimel::*const speedRadios[] = {&Ui::zorimel::speed1, &Ui::zorimel::speed2,
                                                   &Ui::zorimel::speed3};

// `movie` lets go of what it plays and of the frame it shows: it is
// stopped with no frame of it left, and keeps its scaled size.
void dropShownFrame(QMovie &movie, frames::Feed &feed)
{
    const QSize scaled = movie.scaledSize();
    media::dropFrame(movie, feed);
    movie.setScaledSize(scaled);
}

// Where `movie` plays the upload through `feed`, it lets go of it.
void dropUpload(QMovie &movie, frames::Feed &feed)
{
    if (feed.hasBytes())
        dropShownFrame(movie, feed);
}

// Whether `feed` plays these very bytes (shared, not compared: an upload
// may be large, and 94 movies look).
bool playsBytes(const frames::Feed &feed, const QByteArray &bytes)
{
    return feed.hasBytes() && feed.bytes().constData() == bytes.constData() && feed.bytes().size() == bytes.size();
}

// A preview starts where it has something to play: once "Clear" has
// forgotten the upload it has no file (opening none, the toolkit warns).
void startPreview(QMovie &preview)
{
    if (media::hasPicture(preview))
        preview.start();
}

} // namespace

// The panel's controls, all on their click (code that checks a radio runs
// no slot); the 94 key movies.
void zorimel::connectExplosions()
{
    connect(ui->setToFitBK, &QRadioButton::clicked, this, &zorimel::setToFitBK_function);
    connect(ui->normalSizeBK, &QRadioButton::clicked, this, &zorimel::normalSizeBK_function);
    connect(ui->openImageFinished, &QPushButton::clicked, this, &zorimel::openImageFinished_Function);
    for (QRadioButton *Ui::zorimel::*speed : speedRadios)
        connect(ui->*speed, &QRadioButton::clicked, this, &zorimel::setMovieSpeed);
    connect(ui->finishedNone, &QRadioButton::clicked, this, &zorimel::clearMovies);
    connect(ui->explosion, &QRadioButton::clicked, this, &zorimel::finishedExplosion);
    connect(ui->useUploaded, &QRadioButton::clicked, this, &zorimel::finishedUploaded);
    connect(ui->butterfly, &QRadioButton::clicked, this, &zorimel::finishedButterfly);
    connect(ui->angryE, &QRadioButton::clicked, this, &zorimel::finishedAngryE);
    connect(ui->birdsdancing, &QRadioButton::clicked, this, &zorimel::finishedBirdsDancing);
    connect(ui->applyAudioToPulse, &QCheckBox::clicked, this, &zorimel::applyAudioToPulse_function);
    // The previews of an uploaded animation play only while their panel
    // shows them (the one that only measures the frames stops at once).
    shownmovies::pauseWhileUnseen(ui->tnCurrentImage, &finishedPreviewMovie);
    shownmovies::pauseWhileUnseen(ui->tnCurrentImage, &finishedPreviewFitMovie);

    // Correct entries explode their keys; every new game, and Stop, begins
    // from a whole keyboard.
    connect(&gameModel, &typinggame::GameModel::judged, this, &zorimel::explodeCorrectEntry);
    connect(&gameModel, &typinggame::GameModel::started, this, &zorimel::dropExplosions);
    connect(ui->stop, &QPushButton::clicked, this, &zorimel::dropExplosions);
}

void zorimel::setRandomDraw(typinggame::GameModel::Generator generator)
{
    gameModel.setGenerator(std::move(generator));
}

void zorimel::loadMovieArray()
{
    for (QMovie &movie : explosionMovie)
        keyMovies.append(&movie);
}

void zorimel::stopAllMovies()
{
    for (QMovie *movie : qAsConst(keyMovies))
        movie->stop();
}

// --- the choice

void zorimel::chooseAnimation(Animation which)
{
    const keyanimations::AnimationRow &row = keyanimations::animation(which);
    finishedMovieFile = QLatin1String(row.file);
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->stop();
        movie->setScaledSize(QSize(row.width, row.height));
    }
    sounds.pulsePath = ui->applyAudioToPulse->isChecked() ? sounds.uploadedPulse.first()
                                                          : QLatin1String(row.sound);
    explosionSpeed = row.explosionSpeed;
    keyAnimationSpeed = row.explosionSpeed;
    if (which == Animation::FireBall) {
        QMovie &first = explosionMovie[0];
        dropUpload(first, explosionPlayed[0]);
        first.stop();
        first.setFileName(finishedMovieFile);
        first.setSpeed(explosionSpeed);
        first.start();
    }
    finishedMovieOn = true;
    // No fade with an explosion.
    ui->effectNone->setChecked(true);
}

void zorimel::finishedAngryE()
{
    chooseAnimation(Animation::AngryEmoticon);
}

void zorimel::finishedBirdsDancing()
{
    chooseAnimation(Animation::BirdsDancing);
}

void zorimel::finishedButterfly()
{
    chooseAnimation(Animation::Butterfly);
}

void zorimel::finishedExplosion()
{
    chooseAnimation(Animation::FireBall);
}

// The uploaded GIF on all 94 key movies at once, 96 pixels wide; the
// movies' speed stays as it is. A game plays it at its own speed: the clear
// delay that Fire Ball left (explosionSpeed) is no speed of the upload's.
void zorimel::finishedUploaded()
{
    if (selectedGifFiles.isEmpty())
        selectedGifFiles.append(QLatin1String(keyanimations::blankAnimation));
    stopAllMovies();
    sounds.pulsePath = ui->applyAudioToPulse->isChecked() ? sounds.uploadedPulse.first()
                                                          : QLatin1String(keyanimations::silentSound);
    finishedMovieFile = selectedGifFiles.first();
    // A still picture is fitted already; an animation's preview without a
    // frame (nothing measured yet) keeps the last size.
    const bool still = showsUpload() && finishedUpload.movie.isEmpty();
    const QSize fitted = still ? finishedUpload.fittedSize
                               : mediacheck::fittedToWidth(finishedPreviewFitMovie.currentImage().size(),
                                                              keyanimations::pulseWidth);
    if (!fitted.isEmpty()) {
        explosionMovieFitWidth = fitted.width();
        explosionMovieFitHeight = fitted.height();
    }
    playFinishedOnKeys(false, QSize(explosionMovieFitWidth, explosionMovieFitHeight));
    keyAnimationSpeed = 100;
    finishedMovieOn = true;
    ui->effectNone->setChecked(true);
}

// A cancelled dialog uploads the blank animation. A file is read and
// checked off the window's thread; one that cannot be shown is refused with
// the panel's message, and the animation chosen before stays.
void zorimel::openImageFinished_Function()
{
    const QString chosen = chooseMediaFile(ui->frameFinishedImages, ui->openImageFinished, QLatin1String(gifFilter));
    if (chosen.isEmpty()) {
        pictureReads.cancel(FinishedSlot);
        finishedUpload = FinishedUpload();
        const QString blank = QLatin1String(keyanimations::blankAnimation);
        useFinishedPicture(blank, media::ownPictureSize(blank));
        return;
    }
    // The pulses show a still picture centred, fitted to their width or at
    // its own size: no more of it than a pulse holds is kept.
    using picturereader::View;
    const QSize pulse(keyanimations::pulseWidth, keyanimations::pulseWidth);
    picturereader::Request request;
    request.path = chosen;
    // The key movies show an animation fitted to a pulse's width, wider
    // than the preview's.
    request.fitWidth = keyanimations::pulseWidth;
    request.views = {View{View::Fitted, keyanimations::pulseWidth, pulse, Qt::AlignCenter},
                     View{View::Part, 0, pulse, Qt::AlignCenter}};
    readPicture(FinishedSlot, request, ui->frameFinishedImages,
                [this, chosen](const picturereader::Result &result) { takeFinishedPicture(chosen, result); });
}

namespace {

// A piece of a still picture as the bytes of a PNG, which a movie plays;
// empty for no piece.
QByteArray pngBytes(const QImage &piece)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    if (piece.isNull() || !out.open(QIODevice::WriteOnly) || !piece.save(&out, "PNG"))
        return QByteArray();
    return bytes;
}

} // namespace

void zorimel::takeFinishedPicture(const QString &file, const picturereader::Result &result)
{
    FinishedUpload upload{file, result.movie, {}, {}, {}};
    if (!result.animated) {
        // A still picture's pieces, upright, a few kilobytes each.
        upload.fitted = pngBytes(result.images.value(0));
        upload.natural = pngBytes(result.images.value(1));
        upload.fittedSize = result.images.value(0).size();
        if (upload.fitted.isEmpty() || upload.natural.isEmpty()) {
            showMediaMessage(ui->frameFinishedImages, media::pictureMessage(file, mediacheck::Verdict::Unreadable));
            return;
        }
    }
    finishedUpload = upload;
    useFinishedPicture(file, result.animated ? result.size : upload.fittedSize);
}

// The file taken as the uploaded animation, its frames measured at
// `measured`.
void zorimel::useFinishedPicture(const QString &file, const QSize &measured)
{
    selectedGifFiles = QStringList{file};
    finishedMovieFile = file;

    // The preview at the frames' own size plays only once "Normal Size" is
    // chosen; until then it decodes nothing at full size.
    playFinished(finishedPreviewMovie, finishedPreviewPlayed, true);
    const QSize preview = mediacheck::fittedToWidth(measured, keyanimations::previewWidth);
    if (!preview.isEmpty()) {
        finishedPreviewFitWidth = preview.width();
        finishedPreviewFitHeight = preview.height();
    }

    playFinished(finishedPreviewFitMovie, finishedPreviewFitPlayed, false);
    finishedPreviewFitMovie.setScaledSize(QSize(finishedPreviewFitWidth, finishedPreviewFitHeight));
    ui->tnCurrentImage->setMovie(&finishedPreviewFitMovie);
    finishedPreviewFitMovie.start();

    ui->useUploaded->setEnabled(true);
    ui->useUploaded->setChecked(true);
    finishedUploaded();
}

bool zorimel::showsUpload() const
{
    return !finishedUpload.source.isEmpty() && finishedMovieFile == finishedUpload.source;
}

// A movie given another animation lets go of the one it played, and of its
// last frame: a QMovie keeps that frame, on the key's pulse label, until it
// reads one of the new animation, at the key's next explosion.
void zorimel::playFinished(QMovie &movie, frames::Feed &feed, bool natural)
{
    if (!showsUpload()) {
        if (feed.hasBytes() || (!movie.fileName().isEmpty() && movie.fileName() != finishedMovieFile))
            dropShownFrame(movie, feed);
        movie.stop();
        movie.setFormat(QByteArray());
        movie.setFileName(finishedMovieFile);
        return;
    }
    const FinishedUpload &u = finishedUpload;
    const QByteArray &bytes = !u.movie.isEmpty() ? u.movie : natural ? u.natural : u.fitted;
    if (!playsBytes(feed, bytes) && media::hasPicture(movie))
        dropShownFrame(movie, feed);
    media::playBytes(movie, feed, bytes);
}

void zorimel::playFinishedOnKeys(bool natural, const QSize &scaled)
{
    for (int c = 0; c < characterCount; ++c) {
        playFinished(explosionMovie[c], explosionPlayed[c], natural);
        explosionMovie[c].setScaledSize(scaled);
    }
}

// The upload forgotten: every movie that plays it lets go of it at once,
// the keys' included, which would be given no file when the options frame
// closes (and with no animation chosen are given none).
void zorimel::dropFinishedUpload()
{
    for (int c = 0; c < characterCount; ++c)
        dropUpload(explosionMovie[c], explosionPlayed[c]);
    media::dropFrame(finishedPreviewMovie, finishedPreviewPlayed);
    media::dropFrame(finishedPreviewFitMovie, finishedPreviewFitPlayed);
}

// No animation: the keyboard comes back whole at once.
void zorimel::clearMovies()
{
    finishedMovieOn = false;
    explosionOff();
    ui->finishedNone->setChecked(true);
}

// --- size, speed and sound

void zorimel::normalSizeBK_function()
{
    finishedPreviewMovie.stop();
    finishedPreviewMovie.setScaledSize(QSize());
    ui->tnCurrentImage->setMovie(&finishedPreviewMovie);
    startPreview(finishedPreviewMovie);
    playFinishedOnKeys(true, QSize());
}

void zorimel::setToFitBK_function()
{
    finishedPreviewFitMovie.stop();
    finishedPreviewFitMovie.setScaledSize(QSize(finishedPreviewFitWidth, finishedPreviewFitHeight));
    ui->tnCurrentImage->setMovie(&finishedPreviewFitMovie);
    startPreview(finishedPreviewFitMovie);
    playFinishedOnKeys(false, QSize(explosionMovieFitWidth, explosionMovieFitHeight));
}

// The preview and, until the options frame closes, the key movies play at
// the radio's speed; closing gives the keys the game's speed
// (loadBrillornKeyboardGame).
void zorimel::setMovieSpeed()
{
    for (int s = 0; s < int(std::size(speedRadios)); ++s) {
        if ((ui->*speedRadios[s])->isChecked()) {
            movieSpeed = keyanimations::speeds[s];
            break;
        }
    }
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->stop();
        movie->setSpeed(movieSpeed);
    }
    finishedPreviewFitMovie.stop();
    finishedPreviewFitMovie.setSpeed(movieSpeed);
    startPreview(finishedPreviewFitMovie);
}

// The sound of the checked animation radio, which after a thumbnail click
// may differ from the last choice.
QString zorimel::chosenAnimationSound() const
{
    for (const AnimationRadio &row : animationRadios) {
        if ((ui->*row.radio)->isChecked())
            return QLatin1String(keyanimations::animation(row.animation).sound);
    }
    return QLatin1String(keyanimations::silentSound);
}

void zorimel::applyAudioToPulse_function()
{
    sounds.pulsePath = ui->applyAudioToPulse->isChecked() ? sounds.uploadedPulse.first() : chosenAnimationSound();
}

// The speed a game plays the keys at: the animation's own (300 for Fire
// Ball, 100 for the other three and for an uploaded GIF, which plays at the
// delays of its frames) times the speed radio's, twice for Medium and three
// times for Fast.
void zorimel::loadBrillornKeyboardGame()
{
    const int speed = keyAnimationSpeed * movieSpeed / 100;
    for (int c = 0; c < characterCount; ++c) {
        playFinished(explosionMovie[c], explosionPlayed[c], ui->normalSizeBK->isChecked());
        explosionMovie[c].setSpeed(speed);
    }
}
