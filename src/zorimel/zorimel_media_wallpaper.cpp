// The wallpaper picture: a picture or animation of the user's as the content
// of the window's background label, stretched or aligned, and on request
// tiled through the label's style sheet over the wallpaper's colours. A
// still picture is read off the window's thread and kept at most at the
// window's size: stretched to it, or the part the alignment shows; the sheet
// tiles a window's worth of it, written to a file of the window's own, for
// a picture smaller than the window (a larger one fills the label).
#include "zorimel_media.h"

#include "stylequote.h"
#include "wallpaperlayer.h"

#include <QFile>
#include <QStyle>

namespace {

// The alignment radios in the order they are tested, with the alignment each
// gives the wallpaper's content.
struct Alignment
{
    QRadioButton *Ui::zorimel::*radio;
    Qt::Alignment alignment;
};

const Alignment alignments[] = {
    {&Ui::zorimel::leftTop, Qt::AlignLeft},
    {&Ui::zorimel::middleTop, Qt::AlignHCenter | Qt::AlignTop},
    {&Ui::zorimel::rightTop, Qt::AlignRight | Qt::AlignTop},
    {&Ui::zorimel::alignLeft, Qt::AlignLeft | Qt::AlignVCenter},
    {&Ui::zorimel::alignCenter, Qt::AlignCenter},
    {&Ui::zorimel::alignRight, Qt::AlignRight | Qt::AlignVCenter},
    {&Ui::zorimel::leftBottom, Qt::AlignLeft | Qt::AlignBottom},
    {&Ui::zorimel::middleBottom, Qt::AlignHCenter | Qt::AlignBottom},
    {&Ui::zorimel::rightBottom, Qt::AlignRight | Qt::AlignBottom},
};

// The picture fragment of the wallpaper's style sheet. The path is written
// as a quoted string, so no file name can end the declaration early.
QString pictureFragment(const QString &path)
{
    return QLatin1String("background-image: ") + stylequote::url(path) + QLatin1Char(';');
}

} // namespace

void zorimel::openImageMain_Function()
{
    QString file = chooseMediaFile(ui->framePhotosMain, ui->openImageMain, media::pictureFilter());
    if (!file.isEmpty()) {
        readWallpaper(file, true);
        return;
    }
    // Cancelled: the transparent blank picture takes the place of a file.
    file = media::blankPicture();
    pictureReads.cancel(WallpaperSlot);
    pictures.wallpaperChoosing = ChoiceRead();
    picturereader::Result blank;
    blank.animated = true;
    QFile own(file);
    if (own.open(QIODevice::ReadOnly))
        blank.movie = own.readAll();
    takeWallpaper(file, blank, true);
}

void zorimel::readWallpaper(const QString &file, bool chosen)
{
    using picturereader::View;
    const QSize window = ui->wallpaper->size();
    picturereader::Request request;
    request.path = file;
    // Read again as the window now shows it: from the bytes checked first.
    if (!chosen)
        request.bytes = pictures.wallpaperFile;
    request.views = {ui->stretchYes->isChecked() ? View{View::Stretched, 0, window, Qt::AlignCenter}
                                                 : View{View::Part, 0, window, ui->wallpaper->alignment()}};
    if (chosen) {
        pictures.wallpaperChoosing = ChoiceRead{true, false};
        request.tileFile = newPictureFile(QStringLiteral("tile"));
        request.tileBox = window;
    }
    // A change of layout asked for while a file just picked was read is
    // made once that read is over.
    std::function<void()> over;
    if (chosen) {
        over = [this] {
            if (pictures.wallpaperChoosing.end())
                relayWallpaper();
        };
    }
    readPicture(
        WallpaperSlot, request, ui->framePhotosMain,
        [this, file, chosen](const picturereader::Result &result) { takeWallpaper(file, result, chosen); }, over);
}

void zorimel::takeWallpaper(const QString &file, const picturereader::Result &result, bool chosen)
{
    if (result.animated) {
        pictures.wallpaperStill = QPixmap();
        pictures.wallpaperFile.clear();
        media::playBytes(pictures.wallpaperMovie, pictures.wallpaperPlayed, result.movie);
        sizeWallpaperMovie();
        ui->wallpaper->setMovie(&pictures.wallpaperMovie);
        wallpaperlayer::compose(ui->wallpaper, &pictures.wallpaperMovie);
        pictures.wallpaperMovie.start();
    } else {
        media::dropFrame(pictures.wallpaperMovie, pictures.wallpaperPlayed);
        pictures.wallpaperFile = result.file;
        // One view was asked for; a result without it shows nothing.
        pictures.wallpaperStill = QPixmap::fromImage(result.images.value(0));
        ui->wallpaper->setPixmap(pictures.wallpaperStill);
    }
    if (!chosen)
        return;
    pictures.wallpaperPath = file;
    dropPictureFile(pictures.wallpaperTile);
    pictures.wallpaperTile = result.tileFile;
    // The sheet tiles the read's tile; an animation of the program's own
    // (the blank one) itself; nothing for a picture that covers the
    // window, which shows no tile under it.
    const QString tiled = !result.tileFile.isEmpty() ? result.tileFile : result.animated ? file : QString();
    pictures.wallpaperStyle = pictureFragment(tiled);
    ui->radioLineMain->setStyleSheet(QStringLiteral("border: 1px solid blue;"));
    // A new picture under "Repeat" tiles at once, in place of the last one.
    if (ui->repeatYes->isChecked())
        mainRepeat();
}

// The picture goes first, with any read of it: laying the label out again
// for "No repeat" then has nothing to read again.
void zorimel::clearMainImage_function()
{
    pictureReads.cancel(WallpaperSlot);
    pictures.wallpaperChoosing = ChoiceRead();
    dropMediaMessage(ui->framePhotosMain, ui->openImageMain);
    pictures.wallpaperPath.clear();
    // "Repeat" after a clear tiles nothing.
    pictures.wallpaperStyle = pictureFragment(pictures.wallpaperPath);
    dropPictureFile(pictures.wallpaperTile);
    pictures.wallpaperStill = QPixmap();
    pictures.wallpaperFile.clear();
    ui->wallpaper->clear();
    media::dropFrame(pictures.wallpaperMovie, pictures.wallpaperPlayed);
    ui->repeatNo->setChecked(true);
    mainRepeat();
    ui->radioLineMain->setStyleSheet(QStringLiteral("border: 1px solid black;"));
}

void zorimel::mainRepeat()
{
    const QString colours = areas.wallpaper.bgStyle + areas.wallpaper.borderStyle;
    if (ui->repeatYes->isChecked())
        ui->wallpaper->setStyleSheet(colours + pictures.wallpaperStyle);
    if (ui->repeatNo->isChecked())
        ui->wallpaper->setStyleSheet(colours + QStringLiteral("background-repeat: no-repeat;"));
    mainAlign();
}

// A still wallpaper is read again as the window shows it now, from the
// bytes its choice checked, never from its file; while a file just picked
// is read, once that read is over.
void zorimel::relayWallpaper()
{
    if (pictureReads.pending(WallpaperSlot) && pictures.wallpaperChoosing.underWay)
        pictures.wallpaperChoosing.relayWanted = true;
    else if (!pictures.wallpaperStill.isNull())
        readWallpaper(pictures.wallpaperPath, false);
}

void zorimel::mainStretchToFit()
{
    if (ui->stretchYes->isChecked())
        ui->wallpaper->setScaledContents(true);
    if (ui->stretchNo->isChecked())
        ui->wallpaper->setScaledContents(false);
    sizeWallpaperMovie();
    relayWallpaper();
}

// A stretched animation's frames are made at the size the label shows
// them, off the window's thread: the label would otherwise scale each one
// as it paints it. At its own size, only the part the label shows is made,
// for the box and alignment the label paints it with: a frame larger than
// the window would cost the window a whole frame's conversion each time.
void zorimel::sizeWallpaperMovie()
{
    if (!pictures.wallpaperPlayed.hasBytes())
        return;
    QLabel *label = ui->wallpaper;
    if (label->hasScaledContents()) {
        frames::setShownSize(pictures.wallpaperMovie, label->contentsRect().size());
        return;
    }
    const int margin = label->margin();
    const QSize box = label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
    frames::setShownPart(pictures.wallpaperMovie, box,
                         QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
}

// The alignment applies while the picture is not tiled; with "Repeat" the
// choice waits for "No repeat".
void zorimel::mainAlign()
{
    if (!ui->repeatNo->isChecked())
        return;
    const Qt::Alignment before = ui->wallpaper->alignment();
    for (const Alignment &a : alignments) {
        if ((ui->*a.radio)->isChecked())
            ui->wallpaper->setAlignment(a.alignment);
    }
    if (ui->wallpaper->alignment() != before && !ui->stretchYes->isChecked()) {
        sizeWallpaperMovie();
        relayWallpaper();
    }
}
