// The wallpaper picture: a picture or animation of the user's as the content
// of the window's background label, stretched or aligned, and on request
// tiled through the label's style sheet over the wallpaper's colours.
#include "zorimel_media.h"

#include "stylequote.h"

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
    bool refused = false;
    QString file = chooseMediaFile(ui->framePhotosMain, media::pictureFilter(), true, &refused);
    if (refused)
        return;
    // A name the style sheet cannot hold (a line break in it) could never be
    // tiled: refused as well.
    if (!file.isEmpty() && stylequote::url(file).isEmpty()) {
        showMediaMessage(ui->framePhotosMain, QStringLiteral("This file name cannot be used."));
        return;
    }
    // Cancelled: the transparent blank picture takes the place of a file.
    if (file.isEmpty())
        file = media::blankPicture();

    pictures.wallpaperMovie.stop();
    pictures.wallpaperPath = file;
    pictures.wallpaperStyle = pictureFragment(file);
    pictures.wallpaperMovie.setFileName(file);
    ui->wallpaper->setMovie(&pictures.wallpaperMovie);
    ui->radioLineMain->setStyleSheet(QStringLiteral("border: 1px solid blue;"));
    pictures.wallpaperMovie.start();
}

void zorimel::clearMainImage_function()
{
    ui->repeatNo->setChecked(true);
    mainRepeat();
    pictures.wallpaperPath.clear();
    // "Repeat" after a clear tiles nothing.
    pictures.wallpaperStyle = pictureFragment(pictures.wallpaperPath);
    ui->wallpaper->clear();
    media::dropFrame(pictures.wallpaperMovie);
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

void zorimel::mainStretchToFit()
{
    if (ui->stretchYes->isChecked())
        ui->wallpaper->setScaledContents(true);
    if (ui->stretchNo->isChecked())
        ui->wallpaper->setScaledContents(false);
}

// The alignment applies while the picture is not tiled; with "Repeat" the
// choice waits for "No repeat".
void zorimel::mainAlign()
{
    if (!ui->repeatNo->isChecked())
        return;
    for (const Alignment &a : alignments) {
        if ((ui->*a.radio)->isChecked())
            ui->wallpaper->setAlignment(a.alignment);
    }
}
