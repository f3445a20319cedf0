#pragma once
// WAV files written byte by byte, for tests: chunks, the format chunk plain
// and extensible, the RIFF around them; large files whose samples are a hole.

#include "littleendian.h"

#include <QFile>

namespace wavebytes {

using littleendian::le16;
using littleendian::le32;

inline QByteArray chunk(const char *id, const QByteArray &body)
{
    return QByteArray(id, 4) + le32(body.size()) + body;
}

inline QByteArray fmt(int format, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    return chunk("fmt ", le16(format) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block)
                             + le16(bits));
}

// WAVE_FORMAT_EXTENSIBLE around `subFormat` (1: PCM, 3: floating point).
inline QByteArray extensibleFmt(int subFormat, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71", 14);
    return chunk("fmt ", le16(0xFFFE) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block)
                             + le16(bits) + le16(22) + le16(bits) + le32(3) + le16(subFormat) + guidTail);
}

inline QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

inline QByteArray data(int bytes)
{
    return chunk("data", QByteArray(bytes, '\x10'));
}

// The bytes before the samples of a WAV of `format` (a "fmt " chunk) whose
// data chunk declares `dataBytes`.
inline QByteArray headerOf(const QByteArray &format, qint64 dataBytes)
{
    return "RIFF" + le32(4 + format.size() + 8 + dataBytes + dataBytes % 2) + "WAVE" + format + "data"
           + le32(dataBytes);
}

// A WAV file at `path` whose samples, `dataBytes` of them, are a hole that
// reads as zeros and takes no disk (a sparse file).
inline bool writeSparse(const QString &path, const QByteArray &format, qint64 dataBytes)
{
    QFile file(path);
    const QByteArray header = headerOf(format, dataBytes);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
           && file.resize(header.size() + dataBytes);
}

} // namespace wavebytes
