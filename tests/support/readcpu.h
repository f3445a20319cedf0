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

namespace readcpu {

// The processor time the process has spent outside the calling thread, in
// milliseconds: the reading threads' time, while the test's thread only
// waits.
inline qint64 readingMs()
{
    return (threadclock::processNs() - threadclock::nowNs()) / 1'000'000;
}

// The processor time `request` takes to read when no one drops it, in
// milliseconds, read on the calling thread; -1 when it does not read as a
// usable picture.
inline qint64 wholeReadMs(const picturereader::Request &request)
{
    const qint64 before = threadclock::nowNs();
    const picturereader::Result whole = picturereader::read(request);
    if (whole.verdict != mediacheck::Verdict::Usable)
        return -1;
    return (threadclock::nowNs() - before) / 1'000'000;
}

} // namespace readcpu
