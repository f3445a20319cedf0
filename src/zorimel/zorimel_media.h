#pragma once
// Tables shared by the sources of the key pictures and preset animations:
// the widgets of each key image target and the supplied animations.

#include "zorimel.h"
#include "ui_zorimel.h"

#include "mediacheck.h"

#include "frames.h"

namespace media {

// The widgets of one key image target, by ImageTarget.
struct TargetWidgets
{
    QLabel *Ui::zorimel::*display;     // preview in the pictures panel
    QLabel *Ui::zorimel::*lineUp;      // connector to the presets: target of presets
    QLabel *Ui::zorimel::*lineRight;   // connector to the folder icon: target of the last file
    QRadioButton *Ui::zorimel::*radio; // hidden radio holding the selected target
    QPushButton *Ui::zorimel::*open;
    QPushButton *Ui::zorimel::*clear;
};

constexpr int targetCount = 4;

extern const TargetWidgets targets[targetCount];

// The supplied animations, preset 1 to 8.
struct Preset
{
    QRadioButton *Ui::zorimel::*radio;
    QLabel *Ui::zorimel::*thumbnail;
    const char *file;
    int width;  // scaled size of the target's movie; -1 x -1 keeps the frames' size
    int height;
};

constexpr int presetCount = 8;

extern const Preset presets[presetCount];

inline bool flagOn(const QString &flag)
{
    return flag == QLatin1String("1");
}

const QString &blankPicture();

// The filter of every picture dialog.
const QString &pictureFilter();

// The size of a picture of the program's own (a resource): what a target
// fits when it shows nothing of the user's.
QSize ownPictureSize(const QString &resource);

// The message of a refused picture, which names the file; empty for a
// usable one.
QString pictureMessage(const QString &file, mediacheck::Verdict verdict);

// `why` a file is refused, after its name, shortened in the middle where it
// is long; empty where `why` is.
QString fileMessage(const QString &file, const QString &why);

// Plays `bytes` on `movie` from memory, through `feed`: the checked bytes
// of a user's animation, or a piece of a user's still picture. The file
// chosen is never opened again, however often the movie loops; its frames
// are decoded and scaled off the window's thread, once for all the movies
// that play the same bytes (frames.h). The feed must outlive the movie's
// use of it; the movie is stopped here, and lets go of the feed when it is
// next given a file (dropFrame).
void playBytes(QMovie &movie, frames::Feed &feed, const QByteArray &bytes);

// Whether `movie` has something to play: bytes in memory or a file of the
// program's own.
bool hasPicture(const QMovie &movie);

// Stops `movie` and lets go of the frame it shows. A QMovie keeps its last
// frame, at the size it was read, until it reads another; a new file name
// alone does not drop it. The movie is left with no file and no scaled
// size; `feed`, its bytes in memory, lets go of them and their frames.
void dropFrame(QMovie &movie, frames::Feed &feed);

} // namespace media
