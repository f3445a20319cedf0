#pragma once
// Still pictures for the tests of the program's own decoders
// (stilldecode.h): each decoder called by the kind's name, JPEGs that
// libjpeg writes as other programs do (progressive, CMYK, every component
// at full resolution), and crafted files that declare far more than they
// hold.

#include "noisepicture.h"
#include "pngbytes.h"
#include "stilldecode.h"

#include <QByteArray>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <functional>

#include <jpeglib.h>

Q_DECLARE_METATYPE(stilldecode::Outcome)

namespace QTest {
// An outcome by its name, in a failure's message.
template <>
inline char *toString(const stilldecode::Outcome &outcome)
{
    static const char *const names[] = {"Decoded", "Stopped", "Cut", "Damaged", "TooLarge"};
    const int n = int(outcome);
    return qstrdup(n >= 0 && n < 5 ? names[n] : "?");
}
} // namespace QTest

namespace stillfiles {

using stilldecode::Outcome;

// A decode that is wanted to its end.
inline const stilldecode::Going always = [] { return true; };

// The decoder of `kind` ("PNG", "GIF", else JPEG's) on the whole picture.
inline Outcome decodeAs(const QString &kind, const QByteArray &bytes, const stilldecode::Going &going, QImage &image)
{
    if (kind == QLatin1String("PNG"))
        return stilldecode::png(bytes, going, image);
    if (kind == QLatin1String("GIF"))
        return stilldecode::gif(bytes, going, image);
    return stilldecode::jpeg(bytes, QRect(), QSize(), going, image);
}

// A JPEG that libjpeg writes of `size`, row y's samples given by
// `fill(y, row)`: RGB of 3 components a pixel, CMYK of 4 as photo
// editors write it (Adobe's, inverted), or grey of 1. Progressive where asked; every
// component at full resolution where `fullColour`, else as libjpeg's
// defaults sample them (colour halved both ways).
inline QByteArray libjpegFile(const QSize &size, int components, bool progressive, bool fullColour,
                              const std::function<void(int, uchar *)> &fill)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = components;
    info.in_color_space = components == 4 ? JCS_CMYK : components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    for (int c = 0; fullColour && c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    QByteArray row(size.width() * components, '\0');
    while (info.next_scanline < info.image_height) {
        fill(int(info.next_scanline), reinterpret_cast<uchar *>(row.data()));
        JSAMPROW rows[] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    free(out);
    return bytes;
}

// A progressive JPEG of 16 x 16 pixels of noise, `components` of them at
// full resolution, whose frame header then says it is `side` x `side`:
// libjpeg sets aside the coefficients of the size declared (two bytes for
// each sample of each component) before it decodes a row, at any scale.
inline QByteArray progressiveDeclaring(int side, int components)
{
    const QImage noise = noisepicture::noise({16, 16}, 4);
    QByteArray bytes = libjpegFile({16, 16}, components, true, true, [&noise, components](int y, uchar *row) {
        for (int x = 0; x < 16 * components; ++x)
            row[x] = uchar(noise.pixel(x / components, y) >> (8 * (x % components)));
    });
    const int frame = bytes.indexOf("\xFF\xC2");
    qToBigEndian(quint16(side), bytes.data() + frame + 5);
    qToBigEndian(quint16(side), bytes.data() + frame + 7);
    return bytes;
}

// A black grey progressive JPEG of `size` that libjpeg writes, whose last
// scan is then repeated `repeats` times more before its end-of-image
// marker. That scan refines every AC coefficient, and its data is a few
// end-of-band runs (42 bytes at 6000 x 4000): the library only warns of
// the progression gone wrong, and walks every coefficient of every block
// again at each repeat (about 40 ms of processor time at 6000 x 4000 on
// a busy machine of ours), while the file stays within every limit.
inline QByteArray repeatedRefinement(const QSize &size, int repeats)
{
    // The rows are left as they start: black.
    QByteArray bytes = libjpegFile(size, 1, true, true, [](int, uchar *) {});
    const int lastScan = bytes.lastIndexOf("\xFF\xDA");
    const int end = bytes.size() - 2; // the end-of-image marker
    const QByteArray scan = bytes.mid(lastScan, end - lastScan);
    bytes.chop(2);
    bytes.reserve(bytes.size() + repeats * scan.size() + 2);
    for (int i = 0; i < repeats; ++i)
        bytes += scan;
    return bytes + QByteArray("\xFF\xD9", 2);
}

// A PNG of 1 x 1 whose chunk after its header says it holds 0x3FFFFFFF
// bytes (1 GB) of `type`, then holds four, then IEND: 57 bytes.
inline QByteArray hugeChunkPng(const char *type)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(1), header.data());
    qToBigEndian(quint32(1), header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    char length[4];
    qToBigEndian(quint32(0x3FFFFFFF), length);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngbytes::pngChunk("IHDR", header) + QByteArray(length, 4) + type
           + QByteArray("k\0ab", 4) + pngbytes::pngChunk("IEND", QByteArray());
}

// A PNG whose header declares `width` x `height` of colour type `colour`
// at 8 bits (a palette of one colour for type 3), with a few bytes of data
// that stop long before the picture.
inline QByteArray declaredPng(quint32 width, quint32 height, int colour)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;
    header[9] = char(colour);
    const QByteArray palette = colour == 3 ? pngbytes::pngChunk("PLTE", QByteArray(3, '\0')) : QByteArray();
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngbytes::pngChunk("IHDR", header) + palette
           + pngbytes::pngChunk("IDAT", pngbytes::zlibZeros(64)) + pngbytes::pngChunk("IEND", QByteArray());
}

// A small JPEG whose frame header says it is `width` x `height`: the
// library reads that size from it, and the data of a 16 x 16 picture.
inline QByteArray declaring(int width, int height, bool grey = false)
{
    QImage picture = noisepicture::noise({16, 16}, 3);
    if (grey)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes = noisepicture::jpeg(picture);
    const int frame = bytes.indexOf("\xFF\xC0");
    qToBigEndian(quint16(height), bytes.data() + frame + 5);
    qToBigEndian(quint16(width), bytes.data() + frame + 7);
    return bytes;
}

} // namespace stillfiles
