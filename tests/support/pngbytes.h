#pragma once
// PNG files written byte by byte, for tests: pictures of one colour (black,
// or clear) of any size, whose pixels are a deflate stream of zeros, about
// a thousandth of their size, written in a moment whatever the picture's
// size.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace pngbytes {

// Bits in the order deflate packs them: from the lowest bit of each byte.
class BitWriter
{
public:
    void bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (value & (1u << i))
                current |= quint8(1u << filled);
            if (++filled == 8)
                flush();
        }
    }
    // A Huffman code goes out from its highest bit.
    void code(quint32 value, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bits((value >> i) & 1u, 1);
    }
    QByteArray finish()
    {
        if (filled > 0)
            flush();
        return out;
    }

private:
    void flush()
    {
        out.append(char(current));
        current = 0;
        filled = 0;
    }
    QByteArray out;
    quint8 current = 0;
    int filled = 0;
};

// A zlib stream of `count` zero bytes: one fixed-Huffman block of a literal
// zero and copies of 258 bytes from one byte back.
inline QByteArray zlibZeros(qint64 count)
{
    QByteArray stream("\x78\x01", 2);
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    const auto literalZero = [&w] { w.code(0x30, 8); };
    literalZero();
    qint64 left = count - 1;
    for (; left >= 258; left -= 258) {
        w.code(0xC5, 8); // length 258
        w.code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        literalZero();
    w.code(0, 7); // end of block
    stream += w.finish();
    // Adler-32 of zeros: the first sum stays 1, the second adds it per byte.
    const quint32 adler = (quint32(count % 65521) << 16) | 1u;
    char tail[4];
    qToBigEndian(adler, tail);
    return stream + QByteArray(tail, 4);
}

inline quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    char number[4];
    qToBigEndian(quint32(data.size()), number);
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk = QByteArray(number, 4) + body;
    qToBigEndian(crc32(body), number);
    return chunk + QByteArray(number, 4);
}

// A PNG of `width` x `height` pixels, all zero (black, or clear where
// there is alpha), of `bits` bits a sample and PNG colour type `colour`
// (0 grey, 2 RGB, 4 grey and alpha, 6 RGBA).
inline QByteArray blackPng(int width, int height, int bits = 8, int colour = 2)
{
    char header[13] = {};
    qToBigEndian(quint32(width), header);
    qToBigEndian(quint32(height), header + 4);
    header[8] = char(bits);
    header[9] = char(colour);
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const qint64 rows = qint64(height) * (1 + (qint64(width) * channels * bits + 7) / 8);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", QByteArray(header, 13))
           + pngChunk("IDAT", zlibZeros(rows)) + pngChunk("IEND", QByteArray());
}

// blackPng() written to `path`: black RGB by default, which Qt decodes to
// 4 bytes a pixel.
inline bool writeBlackPng(const QString &path, int width, int height, int bits = 8, int colour = 2)
{
    const QByteArray bytes = blackPng(width, height, bits, colour);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace pngbytes
