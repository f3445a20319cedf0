// The BMP decoder on any bytes.
#include "stilldecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QImage image;
    stilldecode::bmp(bytes, [] { return true; }, image);
    return 0;
}
