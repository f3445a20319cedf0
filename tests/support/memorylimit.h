#pragma once
// Work of a test run in a child process whose memory is bounded and
// measured, so that a fault that allocates what a file declares fails the
// test, at once, instead of taking the machine's memory. The child is the
// test's executable run again with one argument
// (BRILLORN_TEST_MAIN_WITH_CHILD, testsupport.h), given its work on its
// standard input; it answers on its standard output.
//
// The brake (brakeBytes) stops a runaway: in a plain build the child limits
// its own address space to what it has mapped and the brake more
// (limitChild()), so that an allocation past that fails. Under
// AddressSanitizer, which maps terabytes for itself, no such limit can
// hold; there the child is started with the sanitizer's allocator refusing
// any one allocation over the brake, and killed once it holds more than
// twice the brake.
//
// Below the brake an allocation succeeds, and is seen (Peak): a library
// that meets an allocation it cannot have may go on without it and give the
// expected outcome, which would hide the fault.

#include "peakmemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <atomic>

#include <sys/resource.h>

#ifdef BRILLORN_MEMORYLIMIT_ASAN
#define BRILLORN_MEMORYLIMIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRILLORN_MEMORYLIMIT_ASAN 1
#endif
#endif
#ifdef BRILLORN_MEMORYLIMIT_ASAN
// The sanitizer's allocator's own calls (sanitizer/allocator_interface.h,
// which not every compiler ships).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void *, size_t),
                                              void (*freed)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *block);
}
#endif

namespace memorylimit {

// Past this the child's allocations fail (or it is killed): 2 GB.
constexpr qint64 brakeBytes = qint64(2) << 30;

// A field of /proc/self/status given in kB, in bytes; -1 where it cannot
// be read.
inline qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// In the child, before its work: in a plain build, no more address space
// than is mapped now and the brake. False where the limit could not be set
// (the child should then say so and fail).
inline bool limitChild()
{
    if (!peakmemory::exact)
        return true; // set by the parent, through the sanitizer's options
    const qint64 mapped = statusBytes("VmSize");
    if (mapped < 0)
        return false;
    const rlimit limit{rlim_t(mapped + brakeBytes), rlim_t(mapped + brakeBytes)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

#ifdef BRILLORN_MEMORYLIMIT_ASAN
namespace detail {
// The bytes allocated and not yet freed since the hooks were installed,
// and the most of them at once.
inline std::atomic<qint64> live{0};
inline std::atomic<qint64> most{0};
inline void allocated(const volatile void *, size_t size)
{
    const qint64 now = live += qint64(size);
    for (qint64 seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
}
inline void freed(const volatile void *block)
{
    if (block)
        live -= qint64(__sanitizer_get_allocated_size(block));
}
} // namespace detail
#endif

// The most memory the process takes more, from its making on: what it maps
// (under AddressSanitizer: what it allocates), and what it holds resident
// (-1 there, where that says nothing of the work).
class Peak
{
public:
    Peak()
    {
#ifdef BRILLORN_MEMORYLIMIT_ASAN
        __sanitizer_install_malloc_and_free_hooks(detail::allocated, detail::freed);
        detail::most = detail::live.load();
        start_ = detail::live;
#else
        resident_ = peakmemory::peakResident(true);
        start_ = statusBytes("VmSize");
        oldPeak_ = statusBytes("VmPeak");
#endif
    }
    // -1 where it cannot be read. In a plain build, what is mapped below
    // the process's peak so far is not seen: the child starts with its peak
    // under 2 MB over what it maps.
    qint64 mapped() const
    {
#ifdef BRILLORN_MEMORYLIMIT_ASAN
        return detail::most - start_;
#else
        const qint64 peak = statusBytes("VmPeak");
        return start_ < 0 || oldPeak_ < 0 || peak < 0 ? -1 : peak > oldPeak_ ? peak - start_ : 0;
#endif
    }
    qint64 resident() const
    {
        if (!peakmemory::exact || resident_ < 0)
            return -1;
        const qint64 now = peakmemory::peakResident(false);
        return now < 0 ? -1 : now - resident_;
    }

private:
    qint64 start_ = -1;
    qint64 oldPeak_ = -1;
    qint64 resident_ = -1;
};

// Runs the test's executable with `argument` alone, `input` on its standard
// input, and gives what it wrote on its standard output. Fails the test
// where the child did not end normally with status 0 (what it wrote on its
// standard error is the message).
inline void run(const char *argument, const QByteArray &input, QByteArray &output)
{
    QProcess child;
    if (!peakmemory::exact) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=%1"
                                                    ":hard_rss_limit_mb=%2")
                                         .arg(brakeBytes >> 20)
                                         .arg(2 * brakeBytes >> 20));
        child.setProcessEnvironment(environment);
    }
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument)});
    QVERIFY(child.waitForStarted(60000));
    child.write(input);
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(600000));
    const QByteArray said = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, said.constData());
    QVERIFY2(child.exitCode() == 0, said.constData());
    output = child.readAllStandardOutput();
}

} // namespace memorylimit
