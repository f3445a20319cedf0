// The end-of-key animation in the key-located effects panel: one of four
// supplied animations, an uploaded GIF or "None"; its size, its speed and
// whether the uploaded sound replaces its own; and the 94 key movies that
// play it. The movies are created once with the window and reused: a choice
// stops, renames, rescales or re-speeds them, never creates one.
//
// A supplied animation is only recorded when chosen; the key movies take its
// file when the options frame closes (loadBrillornKeyboardGame) or a size
// radio is clicked. Fire Ball gives it to the first movie at once. An
// uploaded GIF goes to all 94 movies at once.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "mediacheck.h"
#include "shownmovies.h"
#include "zorimel_media.h"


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
    if (which == Animation::FireBall) {
        QMovie *first = keyMovies.first();
        first->stop();
        first->setFileName(finishedMovieFile);
        first->setSpeed(explosionSpeed);
        first->start();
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

// The uploaded GIF on all 94 key movies at once, 96 pixels wide; the speed
// stays as it is.
void zorimel::finishedUploaded()
{
    if (selectedGifFiles.isEmpty())
        selectedGifFiles.append(QLatin1String(keyanimations::blankAnimation));
    stopAllMovies();
    sounds.pulsePath = ui->applyAudioToPulse->isChecked() ? sounds.uploadedPulse.first()
                                                          : QLatin1String(keyanimations::silentSound);
    // A preview without a frame (nothing measured yet) keeps the last size.
    const QSize fitted = mediacheck::fittedToWidth(finishedPreviewFitMovie.currentImage().size(),
                                                   keyanimations::pulseWidth);
    if (!fitted.isEmpty()) {
        explosionMovieFitWidth = fitted.width();
        explosionMovieFitHeight = fitted.height();
    }
    finishedMovieFile = selectedGifFiles.first();
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->setFileName(finishedMovieFile);
        movie->setScaledSize(QSize(explosionMovieFitWidth, explosionMovieFitHeight));
    }
    finishedMovieOn = true;
    ui->effectNone->setChecked(true);
}

// Only a file the toolkit reads as a picture with a size can be an
// animation: anything else would leave the keys with nothing to show and no
// size to fit. The size comes from the file's header; no frame is decoded.
bool zorimel::acceptsAnimation(const QString &file) const
{
    return !media::headerSize(file).isEmpty();
}

// A cancelled dialog uploads the blank animation. A file that cannot be
// played is refused with the panel's message, and the animation chosen
// before stays.
void zorimel::openImageFinished_Function()
{
    bool refused = false;
    // The key movies show it fitted to a pulse's width, wider than the
    // preview's.
    QString chosen = chooseMediaFile(ui->frameFinishedImages, QLatin1String(gifFilter), true, &refused,
                                     keyanimations::pulseWidth);
    if (refused)
        return;
    if (chosen.isEmpty())
        chosen = QLatin1String(keyanimations::blankAnimation);
    if (!acceptsAnimation(chosen)) {
        showMediaMessage(ui->frameFinishedImages,
                         mediacheck::refusal(mediacheck::Verdict::WrongKind, mediacheck::Kind::Picture));
        return;
    }
    selectedGifFiles = QStringList{chosen};
    finishedMovieFile = selectedGifFiles.first();

    // The preview at the frames' own size plays only once "Normal Size" is
    // chosen; until then it decodes nothing at full size.
    finishedPreviewMovie.stop();
    finishedPreviewMovie.setFileName(finishedMovieFile);
    const QSize preview = mediacheck::fittedToWidth(media::headerSize(finishedMovieFile),
                                                    keyanimations::previewWidth);
    if (!preview.isEmpty()) {
        finishedPreviewFitWidth = preview.width();
        finishedPreviewFitHeight = preview.height();
    }

    finishedPreviewFitMovie.stop();
    finishedPreviewFitMovie.setFileName(finishedMovieFile);
    finishedPreviewFitMovie.setScaledSize(QSize(finishedPreviewFitWidth, finishedPreviewFitHeight));
    ui->tnCurrentImage->setMovie(&finishedPreviewFitMovie);
    finishedPreviewFitMovie.start();

    ui->useUploaded->setEnabled(true);
    ui->useUploaded->setChecked(true);
    finishedUploaded();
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
    finishedPreviewMovie.start();
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->stop();
        movie->setFileName(finishedMovieFile);
        movie->setScaledSize(QSize());
    }
}

void zorimel::setToFitBK_function()
{
    finishedPreviewFitMovie.stop();
    finishedPreviewFitMovie.setScaledSize(QSize(finishedPreviewFitWidth, finishedPreviewFitHeight));
    ui->tnCurrentImage->setMovie(&finishedPreviewFitMovie);
    finishedPreviewFitMovie.start();
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->stop();
        movie->setFileName(finishedMovieFile);
        movie->setScaledSize(QSize(explosionMovieFitWidth, explosionMovieFitHeight));
    }
}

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
    finishedPreviewFitMovie.start();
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

void zorimel::loadBrillornKeyboardGame()
{
    for (QMovie *movie : qAsConst(keyMovies)) {
        movie->stop();
        movie->setFileName(finishedMovieFile);
        movie->setSpeed(explosionSpeed);
    }
}
