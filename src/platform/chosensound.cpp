#include "chosensound.h"

#include "chosenfile.h"

#include <QDir>
#include <QTemporaryFile>

namespace chosensound {

namespace {

using mediacheck::Verdict;

// Copies `bytes` bytes from `from` to the player's `copy`, a piece at a
// time, while `wanted`.
bool copyBytes(QFile &from, QTemporaryFile &copy, qint64 bytes, const std::function<bool()> &wanted)
{
    constexpr qint64 piece = 1 << 20;
    while (bytes > 0) {
        if (!wanted())
            return false;
        const QByteArray read = from.read(qMin(bytes, piece));
        if (read.isEmpty() || copy.write(read) != read.size())
            return false;
        bytes -= read.size();
    }
    return true;
}

// A plain PCM copy of the samples `layout` finds in `from`, written into
// `folder`; empty where it cannot be written whole.
QString plainCopy(QFile &from, const mediacheck::WaveLayout &layout, const QString &folder,
                  const std::function<bool()> &wanted)
{
    QTemporaryFile copy(QDir(folder).filePath(QStringLiteral("sound-XXXXXX.wav")));
    if (!copy.open() || !from.seek(layout.dataAt))
        return QString();
    const QByteArray header = mediacheck::plainWaveHeader(layout);
    if (copy.write(header) != header.size() || !copyBytes(from, copy, layout.dataBytes, wanted))
        return QString();
    if (layout.dataBytes % 2 == 1 && copy.write("", 1) != 1)
        return QString();
    if (!copy.flush())
        return QString();
    copy.setAutoRemove(false);
    return copy.fileName();
}

} // namespace

Read read(const QString &path, const CopyInto &copies, const std::function<bool()> &stillWanted)
{
    const auto wanted = [&stillWanted] { return !stillWanted || stillWanted(); };
    Read result;
    const chosenfile::Opened opened = chosenfile::open(path);
    if (opened.verdict != Verdict::Usable) {
        result.layout.verdict = opened.verdict;
        return result;
    }
    result.layout = mediacheck::waveLayout(opened.file->read(mediacheck::waveHeadBytes), opened.size);
    if (result.layout.verdict != Verdict::Usable || copies.folder.isEmpty())
        return result;
    result.copy = plainCopy(*opened.file, result.layout, copies.folder, wanted);
    if (!wanted()) {
        if (!result.copy.isEmpty())
            QFile::remove(result.copy);
        result.copy.clear();
        result.layout.verdict = Verdict::Abandoned;
    } else if (result.copy.isEmpty()) {
        // The player plays only the copy: a sound without one would play
        // nothing.
        result.layout.verdict = Verdict::NotCopied;
    }
    return result;
}

} // namespace chosensound
