#pragma once
// Pictures written by the tests themselves, in the forms a user's files
// come in: a phone photo stored on its side with an EXIF orientation, BMPs
// stored top-down (a negative height), bottom-up or run-length coded,
// pictures of two colours whose halves tell which way up and which part of
// them a label shows.

#include "littleendian.h"

#include <QByteArray>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtEndian>

namespace picturefiles {

// A picture whose left half is `left` and right half `right`.
inline QImage halves(const QSize &size, const QColor &left, const QColor &right,
                     QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, format);
    picture.fill(right);
    QPainter(&picture).fillRect(QRect(0, 0, size.width() / 2, size.height()), left);
    return picture;
}

// A picture of four quarters: top left red, top right green, bottom left
// blue, bottom right yellow.
inline QImage quarters(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, w, h), Qt::red);
    p.fillRect(QRect(w, 0, size.width() - w, h), Qt::green);
    p.fillRect(QRect(0, h, w, size.height() - h), Qt::blue);
    p.fillRect(QRect(w, h, size.width() - w, size.height() - h), Qt::yellow);
    return picture;
}

// `picture` as a JPEG whose EXIF block says how to turn it upright
// (1 to 8; 6: turn a quarter clockwise, as a phone held upright stores it).
inline QByteArray jpegWithOrientation(const QImage &picture, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    // APP1: "Exif", a big-endian TIFF header, one IFD of one entry.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2a\0\0\0\x08", 8);
    exif += QByteArray("\0\x01", 2);                       // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);     // Orientation, SHORT, 1 value
    exif += char(0) + QByteArray(1, char(orientation)) + QByteArray(2, '\0');
    exif += QByteArray(4, '\0');                            // no next IFD
    char length[2];
    qToBigEndian(quint16(exif.size() + 2), length);
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + QByteArray(length, 2) + exif;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A BMP header of 24 bits a pixel for `width` x `height` pixels stored from
// the bottom up; its rows follow.
inline QByteArray bmpHeader(qint64 width, int height)
{
    using littleendian::le16;
    using littleendian::le32;
    const qint64 pixels = (width * 3 + 3) / 4 * 4 * height;
    return QByteArray("BM") + le32(54 + pixels) + le32(0) + le32(54) + le32(40) + le32(width) + le32(height) + le16(1)
           + le16(24) + le32(0) + le32(pixels) + QByteArray(16, '\0');
}

// `picture` as the toolkit writes a BMP: 24 bits a pixel, from the bottom up.
inline QByteArray savedBmp(const QImage &picture)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bmp;
}

// A BMP of `width` x `height` pixels of 8 bits in red (0) and blue (1),
// run-length coded as `runs` spell them.
inline QByteArray runLengthCoded(int width, int height, const QByteArray &runs)
{
    using littleendian::le16;
    using littleendian::le32;
    const QByteArray palette("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8); // red, blue
    const int offset = 54 + palette.size();
    return QByteArray("BM") + le32(offset + runs.size()) + le32(0) + le32(offset) + le32(40) + le32(width)
           + le32(height) + le16(1) + le16(8) + le32(1) + le32(runs.size()) + le32(0) + le32(0) + le32(2) + le32(0)
           + palette + runs;
}

// A BMP of 4 x 2 pixels of 8 bits, run-length coded: a run of red, a run
// of blue, each row ended; `end` follows (the end-of-picture code, or none).
inline QByteArray runLengthBmp(const QByteArray &end)
{
    return runLengthCoded(4, 2, QByteArray("\x04\x00\x00\x00\x04\x01\x00\x00", 8) + end);
}

// `picture` as a 32-bit BMP stored from its top row down: the header gives
// a negative height.
inline QByteArray topDownBmp(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    const quint32 pixels = quint32(w * h * 4);
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
        return out;
    };
    QByteArray bmp("BM");
    bmp += le(54 + pixels, 4) + le(0, 4) + le(54, 4);          // file size, reserved, pixel offset
    bmp += le(40, 4) + le(quint32(w), 4) + le(quint32(-h), 4); // info header; height < 0: top-down
    bmp += le(1, 2) + le(32, 2) + le(0, 4) + le(pixels, 4);    // planes, bits, no compression
    bmp += le(0, 4) + le(0, 4) + le(0, 4) + le(0, 4);          // resolution, colours
    for (int y = 0; y < h; ++y)
        bmp.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), w * 4);
    return bmp;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file of `size` bytes that starts with `head`, the rest a hole the file
// system keeps no blocks for (read as zeros).
inline bool sparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}

// Whether `colour` is near `expected`, as a JPEG gives colours back.
inline bool near(const QColor &colour, const QColor &expected, int tolerance = 48)
{
    return qAbs(colour.red() - expected.red()) <= tolerance && qAbs(colour.green() - expected.green()) <= tolerance
        && qAbs(colour.blue() - expected.blue()) <= tolerance;
}

} // namespace picturefiles
