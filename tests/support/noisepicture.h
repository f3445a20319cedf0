#pragma once
// Pictures of noise for tests, which compress poorly: a JPEG of one is
// mostly entropy-coded data.

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace noisepicture {

inline QImage noise(const QSize &size, quint32 seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            row[x] = 0xFF000000 | seed >> 8;
        }
    }
    return picture;
}

// A JPEG of `picture`, baseline or progressive (several scans).
inline QByteArray jpeg(const QImage &picture, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

} // namespace noisepicture
