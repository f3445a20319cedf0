#pragma once
// The processor time of picture reads, for tests that let go of a read part
// of the way through it. How long a read takes depends on the machine, the
// build and the decoders of the day (some kinds read several times faster
// than others), so a test measures each picture's read once, undisturbed,
// and drops it at a share of that: never at a fixed time that a faster
// decoder has already passed.

#include "mediacheck.h"
#include "picturereader.h"
#include "threadclock.h"

#include <QMap>
#include <QString>

namespace readcpu {

// The processor time the process has spent outside the calling thread, in
// milliseconds: the reading threads' time, while the test's thread only
// waits.
inline qint64 readingMs()
{
    return (threadclock::processNs() - threadclock::nowNs()) / 1'000'000;
}

// What each picture's read takes when no one drops it, measured once for
// each name the test gives a picture.
class WholeReads
{
public:
    // The processor time `request` takes to read when no one drops it, in
    // milliseconds, read on the calling thread the first time `name` is
    // asked for; -1 when it does not read as a usable picture.
    qint64 ms(const QString &name, const picturereader::Request &request)
    {
        if (!m_ms.contains(name)) {
            const qint64 before = threadclock::nowNs();
            const picturereader::Result whole = picturereader::read(request);
            if (whole.verdict != mediacheck::Verdict::Usable)
                return -1;
            m_ms.insert(name, (threadclock::nowNs() - before) / 1'000'000);
        }
        return m_ms.value(name);
    }

private:
    QMap<QString, qint64> m_ms;
};

} // namespace readcpu
