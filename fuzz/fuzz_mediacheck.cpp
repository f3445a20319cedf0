// The checks of a chosen file's bytes on any bytes: the blocks of a JPEG,
// a GIF, a BMP or a PNG, the bytes a picture's file may need (for a size
// taken from the first eight bytes, which may be negative or huge), a
// picture's kind and header, a JPEG's frame and EXIF orientation, a GIF's
// canvas and frames, and a WAV's layout.
#include "gifwalk.h"
#include "mediacheck.h"
#include "picturekind.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    int asks = 0;
    mediacheck::contents(bytes, [&asks] { return ++asks < 3; });
    mediacheck::contents(bytes);
    const QSize declared = size >= 8 ? QSize(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4))
                                     : QSize();
    for (const char *format : {"bmp", "jpeg", "png", "gif", "xpm"}) {
        const qint64 needed = mediacheck::neededFileBytes(format, bytes, declared);
        if (needed < 0 || needed >= mediacheck::maxPictureFileBytes)
            __builtin_trap();
    }
    mediacheck::jpegFrameEnd(bytes);
    const mediacheck::PictureHeader header = mediacheck::pictureHeader(bytes);
    // Only a whole header of a known kind can be decoded.
    if (header.decodable && (header.more || header.kind == mediacheck::PictureKind::None))
        __builtin_trap();
    const int orientation = mediacheck::jpegOrientation(bytes);
    if (orientation < 0 || orientation > 8)
        __builtin_trap();
    mediacheck::gifFrames(bytes);
    mediacheck::gifCanvas(bytes);
    mediacheck::waveLayout(bytes, bytes.size());
    if (size >= 4)
        mediacheck::waveLayout(bytes, bytes.size() + qFromLittleEndian<quint32>(data));
    return 0;
}
