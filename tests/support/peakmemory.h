#pragma once
// The most memory the test's process has held: what a read of a big picture
// may add to it is bounded by the tests.

#include <QByteArray>
#include <QFile>
#include <QList>

namespace peakmemory {

// AddressSanitizer's allocator keeps freed blocks aside before it reuses
// them, and shadows every block: what the process holds there says little
// of what a read held. Bounds near a read's own needs hold only without it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool exact = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool exact = false;
#else
constexpr bool exact = true;
#endif
#else
constexpr bool exact = true;
#endif

// The most memory the process has held, in bytes, after forgetting the
// peak so far when `reset`; -1 where that cannot be read.
inline qint64 peakResident(bool reset)
{
#ifdef Q_OS_LINUX
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
#else
    Q_UNUSED(reset)
#endif
    return -1;
}

// How much `run` raised the most memory the process has held, in bytes;
// -1 where that says nothing (it cannot be read, or the sanitizers'
// allocator holds what is freed aside).
template <typename Run>
qint64 grownDuring(Run run)
{
    const qint64 before = peakResident(true);
    run();
    const qint64 after = peakResident(false);
    return before < 0 || after < 0 || !exact ? -1 : after - before;
}

} // namespace peakmemory
