#pragma once
// How many bytes this process has read so far, as the system counts what
// its read calls returned: a check that reads a file's header and one that
// reads the whole file differ by the file's size. -1 where the system does
// not say (it does on Linux).

#include <QFile>

namespace bytesread {

// The bytes read as one of the system's io files counts them.
inline qint64 counted(const QString &file)
{
    QFile io(file);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

inline qint64 soFar()
{
    return counted(QStringLiteral("/proc/self/io"));
}

// The bytes the calling thread alone has read so far: what a thread that
// decodes a file reads, whatever the others do meanwhile.
inline qint64 byThisThread()
{
    return counted(QStringLiteral("/proc/thread-self/io"));
}

// The bytes read while `work` ran; -1 where the system does not say.
template<typename Work>
qint64 during(Work work)
{
    const qint64 before = soFar();
    work();
    const qint64 after = soFar();
    return before < 0 || after < 0 ? -1 : after - before;
}

} // namespace bytesread
