// The PNG decoder on any bytes. Each chunk's CRC is made right before the
// decode (where the chunk is whole), or almost every change the fuzzer
// makes would end at the first chunk's CRC: libpng checks it before it
// reads a field, and fuzzing would never reach past it.
#include "stilldecode.h"

#include <QtEndian>

#include <zlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // After the signature: a chunk's length, its type and data, its CRC.
    for (qint64 at = 8; at + 12 <= bytes.size();) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > bytes.size() - at - 12)
            break;
        const auto *typed = reinterpret_cast<const Bytef *>(bytes.constData() + at + 4);
        const quint32 crc = quint32(crc32(crc32(0, nullptr, 0), typed, uInt(length + 4)));
        qToBigEndian(crc, bytes.data() + at + 8 + length);
        at += 12 + length;
    }
    QImage image;
    stilldecode::png(bytes, [] { return true; }, image);
    return 0;
}
