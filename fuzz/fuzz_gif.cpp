// The still GIF decoder on any bytes.
#include "stilldecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QImage image;
    stilldecode::gif(bytes, [] { return true; }, image);
    return 0;
}
