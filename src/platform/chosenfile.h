#pragma once
// Opening a file the user chose. A chosen path may name anything: a pipe
// that an ordinary open waits on for ever, a device that never ends, or a
// file swapped for one of those between a check of its name and its
// opening. So a chosen file is opened once, without waiting, and its kind
// is taken from what was opened, never from its name again; whatever reads
// it afterwards reads that one opened file.
//
// Open chosen files off the window's thread: even a plain open can wait on
// a slow or hung disk.

#include "mediacheck.h"

#include <QFile>
#include <QString>

#include <memory>

namespace chosenfile {

struct Opened
{
    // Usable, Missing, NotAFile (a folder, a pipe, a socket, a device) or
    // Unreadable.
    mediacheck::Verdict verdict = mediacheck::Verdict::Missing;
    std::unique_ptr<QFile> file; // open for reading, when Usable
    qint64 size = 0;             // the file's size when it was opened
};

Opened open(const QString &path);

} // namespace chosenfile
