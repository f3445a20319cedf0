#pragma once
// Tables shared by the sources of the key pictures and preset animations:
// the widgets of each key image target and the supplied animations.

#include "zorimel.h"
#include "ui_zorimel.h"

#include "mediacheck.h"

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

// The size a picture's frames are decoded at, read from its header without
// decoding the picture: the size the reader gives, or a GIF's canvas where
// that is larger. Invalid for a file the toolkit cannot read as a picture.
QSize headerSize(const QString &file);

// The message of a refused picture, which names the file; empty for a
// usable one.
QString pictureMessage(const QString &file, mediacheck::Verdict verdict);

// The message of a refused sound, which names the file and says what the
// player does not play; empty for a usable one. Reads the file's header.
QString soundMessage(const QString &file);

// `why` a file is refused, after its name, shortened in the middle where it
// is long; empty where `why` is.
QString fileMessage(const QString &file, const QString &why);

// Stops `movie` and lets go of the frame it shows. A QMovie keeps its last
// frame, at the size it was read, until it reads another; a new file name
// alone does not drop it. The movie is left with no file and no scaled
// size.
void dropFrame(QMovie &movie);

} // namespace media
