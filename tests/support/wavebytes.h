#pragma once
// WAV files written byte by byte, for tests: chunks, the format chunk plain
// and extensible, the RIFF around them.

#include "littleendian.h"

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

} // namespace wavebytes
