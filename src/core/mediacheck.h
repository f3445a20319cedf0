#pragma once
// Checks of the pictures and sounds that the user picks for the keys, the
// wallpaper and the keystroke and effect sounds, before anything changes:
// a file that is not there, cannot be read or is not of the right kind is
// refused with a short message, and the previous choice stays.

#include <QByteArray>
#include <QString>

namespace mediacheck {

enum class Verdict { Usable, Missing, NotAFile, Unreadable, WrongKind };

// Whether the file exists, is a regular file (not a folder, a pipe or a
// device) and can be opened for reading.
Verdict access(const QString &path);

// True when the first bytes are those of a RIFF WAVE file.
bool isWaveHeader(const QByteArray &head);

// Access, then the WAVE header.
Verdict sound(const QString &path);

enum class Kind { Picture, Sound };

// The message the panel shows for a refused file; empty for a usable one.
QString refusal(Verdict verdict, Kind kind);

} // namespace mediacheck
