// The JPEG decoder on any bytes: the whole picture at its own size, then,
// from the bytes after the first eight, a small part at a small size, let
// go of after as many questions as the eighth byte says.
#include "stilldecode.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QImage image;
    stilldecode::jpeg(bytes, QRect(), QSize(), [] { return true; }, image);
    if (size < 8)
        return 0;
    const QRect clip(qFromLittleEndian<quint16>(data), qFromLittleEndian<quint16>(data + 2), data[4] + 1,
                     data[5] % 128 + 1);
    const QSize scaled(data[6] % 128, data[6] / 2);
    int answers = data[7] == 0xFF ? -1 : data[7];
    const stilldecode::Going going = [&answers] { return answers < 0 || answers-- > 0; };
    stilldecode::jpeg(bytes.mid(8), clip, scaled, going, image);
    return 0;
}
