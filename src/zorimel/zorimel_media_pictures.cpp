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
    showTargetOn(picture, MouseoverTarget);
    picture->show();
}

void zorimel::showTargetOn(QLabel *label, int target)
{
    PictureTarget &p = imageTarget(target);
    if (p.still.isNull()) {
        if (label->movie() != &p.movie)
            label->setMovie(&p.movie);
        return;
    }
    const QPixmap &pixmap = label->hasScaledContents() ? p.stillStretched : p.still;
    // Setting the same picture again would repaint the label for nothing.
    if (label->movie() || label->pixmap(Qt::ReturnByValue).cacheKey() != pixmap.cacheKey())
        label->setPixmap(pixmap);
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

void zorimel::dropTargetFromKeys(int target)
{
    const PictureTarget &p = imageTarget(target);
    for (QLabel *picture : qAsConst(keyImages)) {
        const qint64 shown = picture->pixmap(Qt::ReturnByValue).cacheKey();
        const bool still = shown && (shown == p.still.cacheKey() || shown == p.stillStretched.cacheKey());
        if (still || picture->movie() == &p.movie)
            picture->clear();
    }
}

bool zorimel::keysCarryPicture() const
{
    return media::flagOn(pictures.keys.on);
}

void zorimel::restoreKeysPicture(QLabel *picture)
{
    picture->setVisible(keysCarryPicture());
}

// The target's picture on its preview and, for Keys, on all 54 keys; a
// movie then runs.
void zorimel::showTargetMovie(int target)
{
    PictureTarget &p = imageTarget(target);
    showTargetOn(ui->*media::targets[target].display, target);
    if (target == KeysTarget) {
        for (QLabel *picture : qAsConst(keyImages))
            showTargetOn(picture, target);
        for (QLabel *picture : qAsConst(keyImages))
            picture->show();
    }
    if (p.still.isNull() && media::hasPicture(p.movie))
        p.movie.start();
}

namespace {

// The size of the largest of `labels`: what a key picture shows at most.
QSize largest(const QList<QLabel *> &labels)
{
    QSize size;
    for (const QLabel *label : labels)
        size = size.expandedTo(label->size());
    return size;
}

} // namespace

void zorimel::readKeyPicture(int target, const QString &file, bool chosen)
{
    QList<QLabel *> wide;
    for (int entry : wideKeyImages)
        wide.append(keyImages.at(entry));
    const QSize box = largest(keyImages).expandedTo((ui->*media::targets[target].display)->size());
    using picturereader::View;
    picturereader::Request request;
    request.path = file;
    request.fitWidth = keyWidth;
    // A picture read again for another mode is read from the bytes its
    // first read checked: the file may have changed since.
    if (chosen)
        imageTarget(target).choosing = ChoiceRead{true, false};
    else
        request.bytes = imageTarget(target).file;
    // The keys at rest show the picture centred: fitted to their width, or
    // the part of it at its own size that the largest key holds. "Fill
    // Size" stretches it whole over the wide keys.
    request.views = {ui->normalSize->isChecked() ? View{View::Part, 0, box, Qt::AlignCenter}
                                                 : View{View::Fitted, keyWidth, box, Qt::AlignCenter},
                     View{View::Stretched, 0, largest(wide), Qt::AlignCenter}};
    // A change of layout asked for while a file just picked was read is
    // made once that read is over.
    std::function<void()> over;
    if (chosen) {
        over = [this, target] {
            if (imageTarget(target).choosing.end())
                relayKeyPicture(target);
        };
    }
    readPicture(
        target, request, ui->framePhotos,
        [this, target, file, chosen](const picturereader::Result &result) {
            takeKeyPicture(target, file, result, chosen);
        },
        over);
}

bool zorimel::relayKeyPicture(int target)
{
    PictureTarget &p = imageTarget(target);
    const bool still = media::flagOn(p.on) && !p.still.isNull();
    if (pictureReads.pending(target) && p.choosing.underWay)
        p.choosing.relayWanted = true;
    else if (still)
        readKeyPicture(target, p.path, false);
    return still;
}

void zorimel::takeKeyPicture(int target, const QString &file, const picturereader::Result &result, bool chosen)
{
    PictureTarget &p = imageTarget(target);
    if (chosen) {
        markOpenedTarget(target);
        p.on = QStringLiteral("1");
        ui->radioNone->setChecked(true);
    }
    p.path = file;
    // The picture's size, scaled to the keys' width of 54 with its aspect
    // kept, gives the fit size.
    const QSize fit = mediacheck::fittedToWidth(result.size, keyWidth);
    p.fitWidth = fit.width();
    p.fitHeight = fit.height();
    if (result.animated) {
        p.dropStill();
        p.file.clear();
        media::playBytes(p.movie, p.played, result.movie);
        p.movie.setScaledSize(ui->normalSize->isChecked() ? QSize(-1, -1) : fit);
    } else {
        media::dropFrame(p.movie, p.played);
        p.file = result.file;
        // Two views were asked for; a result without them shows nothing.
        p.still = QPixmap::fromImage(result.images.value(0));
        p.stillStretched = QPixmap::fromImage(result.images.value(1));
    }
    showTargetMovie(target);
    if (target == HighlightTarget && goldHighlightOn)
        goldHighOn();
}

// A picture of the user's for the target. Presets give way to it ("None" is
// checked afterwards). A cancelled dialog leaves the Keys target as it is;
// the other three take the transparent blank picture and are no longer in
// use. A file that is missing or no picture is refused and changes nothing;
// the target shows what it had until the new picture is read.
void zorimel::openImage_Function(int target)
{
    const QString file = chooseMediaFile(ui->framePhotos, ui->*media::targets[target].open, media::pictureFilter());
    if (file.isEmpty() && target == KeysTarget)
        return;
    if (!file.isEmpty()) {
        readKeyPicture(target, file, true);
        return;
    }

    pictureReads.cancel(target);
    imageTarget(target).choosing = ChoiceRead();
    markOpenedTarget(target);
    PictureTarget &p = imageTarget(target);
    p.on = QStringLiteral("0");
    (ui->*media::targets[target].display)->clear();
    dropTargetFromKeys(target);
    p.dropStill();
    media::dropFrame(p.movie, p.played);
    p.file.clear();
    p.path = media::blankPicture();
    const QSize fit = mediacheck::fittedToWidth(media::ownPictureSize(p.path), keyWidth);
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
    pictureReads.cancel(target);
    p.choosing = ChoiceRead();
    dropMediaMessage(ui->framePhotos, ui->*media::targets[target].open);
    (ui->*media::targets[target].display)->clear();
    dropTargetFromKeys(target);
    p.path.clear();
    p.file.clear();
    p.dropStill();
    media::dropFrame(p.movie, p.played);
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

// A still picture is read again at the size the mode shows it; a movie
// reads its frames at that size.
void zorimel::normalSize_function()
{
    for (int t = 0; t < media::targetCount; ++t) {
        PictureTarget &p = imageTarget(t);
        if (relayKeyPicture(t) || !media::flagOn(p.on))
            continue;
        frames::setShownSize(p.movie, QSize(-1, -1));
        showTargetMovie(t);
    }
}

void zorimel::setToFit_function()
{
    for (int t = 0; t < media::targetCount; ++t) {
        PictureTarget &p = imageTarget(t);
        if (relayKeyPicture(t) || !media::flagOn(p.on))
            continue;
        frames::setShownSize(p.movie, QSize(p.fitWidth, p.fitHeight));
        showTargetMovie(t);
    }
}

// The wide keys stretch their picture, or show it as the other keys do; a
// still picture has a piece of its own for each.
void zorimel::stretchWideKeys(bool stretch)
{
    for (int entry : wideKeyImages) {
        QLabel *label = keyImages.at(entry);
        label->setScaledContents(stretch);
        const qint64 shown = label->movie() ? 0 : label->pixmap(Qt::ReturnByValue).cacheKey();
        for (int t = 0; t < media::targetCount; ++t) {
            const PictureTarget &p = imageTarget(t);
            if (shown && !p.still.isNull() && (shown == p.still.cacheKey() || shown == p.stillStretched.cacheKey()))
                showTargetOn(label, t);
        }
    }
}

void zorimel::stfOn()
{
    stretchWideKeys(true);
}

void zorimel::stfOff()
{
    stretchWideKeys(false);
}
