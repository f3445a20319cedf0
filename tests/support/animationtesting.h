#pragma once
// What the tests of animations share: the process's CPU clock (every
// thread's time: the window's, the workers', the toolkit's pool) and a
// folder of the files they choose.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <ctime>

namespace animationtesting {

inline qint64 processCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Files written for a test, gone with it.
class Folder
{
public:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace animationtesting
