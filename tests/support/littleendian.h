#pragma once
// Little-endian fields of the files tests write byte by byte.

#include <QByteArray>
#include <QtEndian>

namespace littleendian {

inline QByteArray le16(int v)
{
    char b[2];
    qToLittleEndian(quint16(v), b);
    return QByteArray(b, 2);
}

inline QByteArray le32(qint64 v)
{
    char b[4];
    qToLittleEndian(quint32(v), b);
    return QByteArray(b, 4);
}

} // namespace littleendian
