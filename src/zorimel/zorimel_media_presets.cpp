// The supplied animations of the pictures panel: eight presets that go on
// the selected key image target, "None" that takes the picture off it, the
// four display labels that select the target, and the animated thumbnails
// of the presets and of the end-of-key animations.
#include "zorimel_media.h"

#include "shownmovies.h"

#include <QMovie>

namespace {

// The thumbnails, in the order they start, with their speeds in percent.
struct Thumbnail
{
    QLabel *Ui::zorimel::*label;
    const char *file;
    int speed;
};

const Thumbnail thumbnails[] = {
    {&Ui::zorimel::tnAngryE, ":/new/prefix1/angryEmotion2.gif", 100},
    {&Ui::zorimel::tnBirdsDancing, ":/new/prefix1/birdsdance2.gif", 100},
    {&Ui::zorimel::tnButterfly, ":/new/prefix1/butterfly1.gif", 200},
    {&Ui::zorimel::tnExplode, ":/new/prefix1/explodeAll2.gif", 300},
    {&Ui::zorimel::tnSwirl1, ":/new/prefix1/swirl1.gif", 100},
    {&Ui::zorimel::tnKittyWalk, ":/new/prefix1/kittyWalk.gif", 100},
    {&Ui::zorimel::tnPulsingLight, ":/new/prefix1/pulsingLightSmall.gif", 100},
    {&Ui::zorimel::tnSnow, ":/new/prefix1/snowSmall.gif", 100},
    {&Ui::zorimel::tnRain, ":/new/prefix1/rain.gif", 100},
    {&Ui::zorimel::tnSheep, ":/new/prefix1/bouncingSheepSmall.gif", 100},
    {&Ui::zorimel::tnSnowFall, ":/new/prefix1/snowfall.gif", 100},
};

const char *const selectedBorder = "border: 1px solid blue;";
const char *const unselectedBorder = "border: 1px solid black;";

} // namespace

// Each thumbnail plays its animation from the first time its panel shows
// it, and only while it can be seen; the movie belongs to its label and goes
// with the window.
void zorimel::loadGifs()
{
    for (const Thumbnail &thumbnail : thumbnails) {
        QLabel *label = ui->*thumbnail.label;
        auto *movie = new QMovie(QLatin1String(thumbnail.file), QByteArray(), label);
        movie->setSpeed(thumbnail.speed);
        shownmovies::playWhenShown(label, movie);
    }
}

void zorimel::movie(int preset)
{
    const media::Preset &chosen = media::presets[preset - 1];
    for (int t = 0; t < media::targetCount; ++t) {
        if (!(ui->*media::targets[t].radio)->isChecked())
            continue;
        clearImage_function(t);
        PictureTarget &p = imageTarget(t);
        p.on = QStringLiteral("1");
        p.path = QLatin1String(chosen.file);
        p.movie.setFileName(p.path);
        p.movie.setScaledSize(QSize(chosen.width, chosen.height));
        showTargetMovie(t);
        for (int other = 0; other < media::targetCount; ++other)
            (ui->*media::targets[other].lineUp)->setVisible(other == t);
        if (t == HighlightTarget && goldHighlightOn)
            goldHighOn();
    }
    // Reached through the thumbnail, the radio is checked here; checking it
    // from code runs nothing again.
    (ui->*chosen.radio)->setChecked(true);
}

void zorimel::radioTarget_function(int target)
{
    // The target radios share their frame with the preset frame, whose
    // checked radio keeps them from excluding one another: the others are
    // unchecked here.
    (ui->*media::targets[target].radio)->setChecked(true);
    for (int t = 0; t < media::targetCount; ++t) {
        const media::TargetWidgets &w = media::targets[t];
        if (t != target)
            (ui->*w.radio)->setChecked(false);
        (ui->*w.lineUp)->setVisible(t == target);
        const QString border = QLatin1String(t == target ? selectedBorder : unselectedBorder);
        (ui->*w.lineUp)->setStyleSheet(border);
        (ui->*w.display)->setStyleSheet(border);
    }
    clearImage_function(target);

    PictureTarget &p = imageTarget(target);
    p.on = QStringLiteral("1");
    const media::Preset *checked = nullptr;
    for (const media::Preset &preset : media::presets) {
        if ((ui->*preset.radio)->isChecked())
            checked = &preset;
    }
    p.path = checked ? QLatin1String(checked->file) : QString();
    p.movie.setScaledSize(checked ? QSize(checked->width, checked->height) : QSize(-1, -1));
    p.movie.setFileName(p.path);
    showTargetMovie(target);
    if (target == KeysTarget)
        allChangeColorBack();
    if (target == MouseoverTarget && ui->radioNone->isChecked())
        clearImage_function(MouseoverTarget);
}

void zorimel::movieNone_function()
{
    for (int t = 0; t < media::targetCount; ++t) {
        if ((ui->*media::targets[t].radio)->isChecked())
            clearImage_function(t);
    }
}

// Nothing is chosen any more: a read under way is dropped, what the panel
// said of the animation goes, and so does the upload, from every movie.
void zorimel::clearBrillornKeyboardImage_function()
{
    pictureReads.cancel(FinishedSlot);
    dropMediaMessage(ui->frameFinishedImages, ui->openImageFinished);
    finishedMovieFile.clear();
    ui->tnCurrentImage->clear();
    dropFinishedUpload();
    finishedUpload = FinishedUpload();
    selectedGifFiles.clear();
}
