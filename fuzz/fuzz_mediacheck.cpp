// The checks of a chosen file's bytes on any bytes: the blocks of a JPEG,
// a GIF or a BMP, the bytes a picture's file may need (for a size taken
// from the first eight bytes, which may be negative or huge), a JPEG's
// frame, a GIF's canvas and a WAV's layout.
#include "mediacheck.h"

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
    mediacheck::gifCanvas(bytes);
    mediacheck::waveLayout(bytes, bytes.size());
    if (size >= 4)
        mediacheck::waveLayout(bytes, bytes.size() + qFromLittleEndian<quint32>(data));
    return 0;
}
