// The key image targets: a picture or animation of the user's on every key
// at rest (Keys), on the key just pressed (Keypress), on the gold-highlighted
// key (Highlight) and on the key under the mouse (Mouseover). One movie per
// target drives every label that shows it, so all keys animate in step and
// a file is decoded once. The keyboard's own handlers show a target's movie
// on a key while the target is in use; this source loads, clears and sizes
// the targets.
#include "zorimel_media.h"

#include "charactermodel.h"
#include "mediacheck.h"

namespace {

// The width the targets fit a picture to.
constexpr int keyWidth = 54;

const char *const selectedBorder = "border: 1px solid blue;";
const char *const unselectedBorder = "border: 1px solid black;";

// The picture labels wider than a key's 54 pixels: the seven special keys
// (entries 47-53 of keyImages) and the backslash key.
constexpr int wideKeyImages[] = {47, 48, 49, 50, 51, 52, 53, 41};

} // namespace

zorimelState::PictureTarget &zorimel::imageTarget(int target)
{
    static PictureTarget Pictures::*const members[media::targetCount] = {
        &Pictures::keys, &Pictures::keypress, &Pictures::highlight, &Pictures::mouseover};
    return pictures.*members[target];
}

void zorimel::showMouseoverPicture(QLabel *picture)
{
    if (!media::flagOn(pictures.mouseover.on)) {
        picture->hide();
        return;
    }
    if (picture->movie() != &pictures.mouseover.movie)
        picture->setMovie(&pictures.mouseover.movie);
    picture->show();
}

void zorimel::markOpenedTarget(int target)
{
    for (int t = 0; t < media::targetCount; ++t)
        (ui->*media::targets[t].lineRight)->setVisible(t == target);
    for (const media::TargetWidgets &w : media::targets)
        (ui->*w.lineUp)->hide();
    (ui->*media::targets[target].lineRight)->setStyleSheet(QLatin1String(selectedBorder));
    for (int t = 0; t < media::targetCount; ++t)
        (ui->*media::targets[t].display)
            ->setStyleSheet(QLatin1String(t == target ? selectedBorder : unselectedBorder));
}

// The target's movie on its preview and, for Keys, on all 54 keys; then it
// runs.
void zorimel::showTargetMovie(int target)
{
    PictureTarget &p = imageTarget(target);
    QLabel *display = ui->*media::targets[target].display;
    if (display->movie() != &p.movie)
        display->setMovie(&p.movie);
    if (target == KeysTarget) {
        for (QLabel *picture : qAsConst(keyImages)) {
            if (picture->movie() != &p.movie)
                picture->setMovie(&p.movie);
        }
        for (QLabel *picture : qAsConst(keyImages))
            picture->show();
    }
    if (!p.movie.fileName().isEmpty())
        p.movie.start();
}

// A picture of the user's for the target. Presets give way to it ("None" is
// checked afterwards). A cancelled dialog leaves the Keys target as it is;
// the other three take the transparent blank picture and are no longer in
// use. A file that is missing or no picture is refused and changes nothing.
void zorimel::openImage_Function(int target)
{
    bool refused = false;
    const QString file = chooseMediaFile(ui->framePhotos, media::pictureFilter(), true, &refused, keyWidth);
    if (refused || (file.isEmpty() && target == KeysTarget))
        return;

    markOpenedTarget(target);
    PictureTarget &p = imageTarget(target);
    p.on = file.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");

    QLabel *display = ui->*media::targets[target].display;
    display->clear();
    p.movie.stop();
    p.path = file.isEmpty() ? media::blankPicture() : file;

    // The picture's size, scaled to the keys' width of 54 with its aspect
    // kept, gives the fit size; the movie reads its frames at that size.
    const QSize fit = mediacheck::fittedToWidth(media::headerSize(p.path), keyWidth);
    p.fitWidth = fit.width();
    p.fitHeight = fit.height();

    p.movie.setFileName(p.path);
    p.movie.setScaledSize(fit);
    showTargetMovie(target);
    if (target == HighlightTarget && goldHighlightOn)
        goldHighOn();

    ui->radioNone->setChecked(true);
}

void zorimel::clearImage_function(int target)
{
    PictureTarget &p = imageTarget(target);
    (ui->*media::targets[target].display)->clear();
    p.path.clear();
    media::dropFrame(p.movie);
    switch (target) {
    case KeysTarget:
        p.on = QStringLiteral("0");
        for (QLabel *picture : qAsConst(keyImages))
            picture->hide();
        break;
    case HighlightTarget:
        goldHighOff();
        p.on = QStringLiteral("0");
        if (goldHighlightOn)
            goldHighOn();
        if (!matchGameOn)
            restoreGameEndKey();
        break;
    default:
        p.on = QStringLiteral("0");
        break;
    }
}

// The character on which a game of the chosen set and order ends gets its
// resting look back: a highlight picture may have been left on it.
void zorimel::restoreGameEndKey()
{
    int n = 0;
    if (ui->rbForward_2->isChecked()) {
        if (ui->rbVarious->isChecked())
            n = 26;
        else if (ui->rbConsonants->isChecked())
            n = 52;
        else if (ui->rbAll->isChecked() || ui->rbNumberLine->isChecked())
            n = 94;
    } else if (ui->rbReverse_2->isChecked()) {
        if (ui->rbVarious->isChecked() || ui->rbAll->isChecked())
            n = 1;
        else if (ui->rbConsonants->isChecked())
            n = 27;
        else if (ui->rbNumberLine->isChecked())
            n = 53;
    }
    if (n > 0)
        changeColorBack(n);
}

namespace {
const QSize naturalSize(-1, -1);
}

void zorimel::normalSize_function()
{
    for (int t = 0; t < media::targetCount; ++t) {
        PictureTarget &p = imageTarget(t);
        if (!media::flagOn(p.on))
            continue;
        p.movie.setScaledSize(naturalSize);
        showTargetMovie(t);
    }
}

void zorimel::setToFit_function()
{
    for (int t = 0; t < media::targetCount; ++t) {
        PictureTarget &p = imageTarget(t);
        if (!media::flagOn(p.on))
            continue;
        p.movie.setScaledSize(QSize(p.fitWidth, p.fitHeight));
        showTargetMovie(t);
    }
}

void zorimel::stfOn()
{
    for (int entry : wideKeyImages)
        keyImages.at(entry)->setScaledContents(true);
}

void zorimel::stfOff()
{
    for (int entry : wideKeyImages)
        keyImages.at(entry)->setScaledContents(false);
}
