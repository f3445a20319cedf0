#pragma once
// Reading a WAV sound the user chose, once.
//
// The file is opened once, without waiting (chosenfile::open: a pipe or a
// device is refused at once), its header checked (mediacheck::waveLayout,
// within mediacheck::maxSoundBytes), and the player's plain PCM copy of its
// samples written from that same opened file. So the copy holds the bytes
// that were checked: a file renamed, replaced or changed after it was
// opened does not reach the player. The copy also plays PCM in a form the
// effects refuse (an extensible header, a pad byte after a chunk of odd
// size). The user's file is only read.
//
// Not for the window's thread: even opening a file can wait on a slow disk.

#include "mediacheck.h"

#include <QString>

#include <functional>

namespace chosensound {

struct Read
{
    // Usable, or why the sound is refused: Missing, NotAFile or Unreadable
    // from its opening, WrongKind, Unplayable, TooLarge or Cut from its
    // header, NotCopied where its copy was asked for and could not be
    // written whole (no part of it is left), Abandoned for a read no longer
    // wanted.
    mediacheck::WaveLayout layout;
    // The plain PCM copy written, or empty: none was asked for, or the sound
    // is refused.
    QString copy;
};

// Where the plain copy of a sound is written: into `folder`, or nowhere
// (its header is only checked) where that is empty. A type of its own, so
// the file read and the folder written cannot be passed the wrong way round.
struct CopyInto
{
    QString folder;
};

// Reads `path` as above, its copy written as `copies` says. `stillWanted`
// is asked between the pieces of the copy (a megabyte each).
Read read(const QString &path, const CopyInto &copies, const std::function<bool()> &stillWanted = {});

} // namespace chosensound
