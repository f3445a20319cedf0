#pragma once
// Work of a test run in a child process whose memory is limited, so that a
// fault that allocates without bound fails the test at once instead of
// taking the machine's memory. The child is the test's executable run
// again with one argument (BRILLORN_TEST_MAIN_WITH_CHILD, testsupport.h),
// given its work on its standard input; it answers on its standard output.
//
// In a plain build the child limits its own address space to what it has
// mapped when it starts, and `headroom` more (limitChild()): an allocation
// past that fails. Under AddressSanitizer, which maps terabytes for itself,
// no such limit can hold; there the child is started with the sanitizer's
// allocator refusing any one allocation over the headroom, and the child
// killed once it holds more than a few gigabytes.

#include "peakmemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <sys/resource.h>

namespace memorylimit {

// The address space the process has mapped, in bytes; -1 where it cannot
// be read.
inline qint64 mappedBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// In the child, before its work: in a plain build, no more than `headroom`
// bytes of address space past what is mapped now. False where the limit
// could not be set (the child should then say so and fail).
inline bool limitChild(qint64 headroom)
{
    if (!peakmemory::exact)
        return true; // set by the parent, through the sanitizer's options
    const qint64 mapped = mappedBytes();
    if (mapped < 0)
        return false;
    const rlimit limit{rlim_t(mapped + headroom), rlim_t(mapped + headroom)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs the test's executable with `argument` alone, `input` on its standard
// input, and gives what it wrote on its standard output. Fails the test
// where the child did not end normally with status 0 (what it wrote on its
// standard error is the message).
inline void run(const char *argument, const QByteArray &input, qint64 headroom, QByteArray &output)
{
    QProcess child;
    if (!peakmemory::exact) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           options + QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=%1"
                                                    ":hard_rss_limit_mb=4096")
                                         .arg(headroom >> 20));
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
