#pragma once
// The CPU time the calling thread has spent, its own and no other's: what a
// worker measures its work by. Wall time would count what other programs
// and threads take from it; a prediction from a file can be made to be
// anything.

#include <QtGlobal>

namespace threadclock {

// Nanoseconds of CPU time the calling thread has used since it started.
qint64 nowNs();

// Nanoseconds of CPU time the whole process (every thread of it) has used
// since it started.
qint64 processNs();

} // namespace threadclock
