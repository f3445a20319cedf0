#pragma once
// The files of tests on chosen sounds: written, put in place of another as a
// program that saves anew does, read back, the plain PCM copy the player
// should make of a sound, and the player's copies counted.

#include "mediacheck.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace soundfiles {

inline QString write(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// `bytes` put in place of `path` at once: the old file is unlinked, and
// whoever has it open keeps it.
inline void replace(const QTemporaryDir &folder, const QString &path, const QByteArray &bytes)
{
    const QString next = write(folder, QStringLiteral("replacement"), bytes);
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename over %s", qPrintable(path));
}

// The bytes of a file, empty where it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plain PCM copy of a usable WAV file's bytes.
inline QByteArray plainCopyOf(const QByteArray &file)
{
    const mediacheck::WaveLayout layout = mediacheck::waveLayout(file, file.size());
    QByteArray copy = mediacheck::plainWaveHeader(layout) + file.mid(int(layout.dataAt), int(layout.dataBytes));
    return layout.dataBytes % 2 ? copy + '\0' : copy;
}

// The player's copies of sounds under `folder`, at any depth.
inline int copiesUnder(const QString &folder)
{
    int copies = 0;
    QDirIterator it(folder, {QStringLiteral("sound-*.wav")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++copies;
    }
    return copies;
}

// Temporary files go into `folder` while this lives (where the player makes
// its folder of copies, on its first choice).
class TemporaryFilesIn
{
public:
    explicit TemporaryFilesIn(const QString &folder) : before(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFilesIn() { before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before); }
    TemporaryFilesIn(const TemporaryFilesIn &) = delete;
    TemporaryFilesIn &operator=(const TemporaryFilesIn &) = delete;

private:
    QByteArray before;
};

} // namespace soundfiles
