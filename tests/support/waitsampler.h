#pragma once
// Where a thread of the test's process waits, as the system shows it. A
// thread of the sampler's own looks at the watched thread about every
// millisecond and, whenever it is off a processor by its own doing (asleep
// or blocked), notes the kernel functions it waits in
// (/proc/self/task/<id>/stack, readable by a privileged user; the number
// of its system call otherwise) and, for a sleep, a lock or an
// uninterruptible wait, the functions it was called from. A long wait then
// tells its cause: the test's own sleep (a nanosleep from QTest::qSleep),
// the event loop (a poll), a lock of the program's or of a library's (a
// futex), or the system's (the address space's, for a mapping, a heap or a
// page fault), or a file.
//
// The sampler takes no lock the watched thread may hold or wait for: it
// reads the system's files into buffers of its own and allocates nothing
// (a thread blocked in the allocator would stop it too), and its samples
// go round a buffer of fixed size that the watched thread reads without a
// lock. The functions are named when the samples are told. Linux alone.

#include "threadtimes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

class WaitSampler
{
public:
    // Made on the thread it watches.
    WaitSampler() : m_thread(threadtimes::thisThread()), m_samples(capacity)
    {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void *low = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
                m_stackLow = reinterpret_cast<quintptr>(low);
                m_stackHigh = m_stackLow + size;
            }
            pthread_attr_destroy(&attributes);
        }
        m_sampler = std::thread([this] { run(); });
    }
    ~WaitSampler()
    {
        m_stop = true;
        m_sampler.join();
    }
    WaitSampler(const WaitSampler &) = delete;
    WaitSampler &operator=(const WaitSampler &) = delete;

    // What the thread waited in between two readings of the monotonic clock
    // (threadtimes::wallNs()) within the last few seconds: each wait with
    // the number of samples that found it there, the most first.
    QString between(qint64 fromNs, qint64 toNs) const
    {
        const qint64 count = m_count.load(std::memory_order_acquire);
        QHash<QByteArray, int> waits;
        // The oldest samples are left alone: the sampler may be writing
        // over them.
        for (qint64 i = count - 1; i >= 0 && i > count - (capacity - 64); --i) {
            const Sample &s = m_samples[size_t(i % capacity)];
            if (s.wallNs < fromNs)
                break;
            if (s.wallNs <= toNs)
                ++waits[told(s)];
        }
        QVector<QPair<int, QByteArray>> sorted;
        for (auto it = waits.cbegin(); it != waits.cend(); ++it)
            sorted.append({it.value(), it.key()});
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList parts;
        for (const auto &w : qAsConst(sorted))
            parts << QStringLiteral("%1 x %2").arg(w.first).arg(QString::fromLatin1(w.second));
        return parts.isEmpty() ? QStringLiteral("no wait sampled") : parts.join(QStringLiteral(", "));
    }

private:
    static constexpr int capacity = 1 << 14; // about 16 s of samples of a thread that waits throughout
    static constexpr int callerCount = 4;
    struct Sample
    {
        qint64 wallNs = 0;
        std::array<char, 96> kernel{}; // "D " for an uninterruptible wait, then its functions
        std::array<quintptr, callerCount> callers{};
    };

    // A sample as words: its wait, and the functions it was called from.
    static QByteArray told(const Sample &s)
    {
        QByteArray text(s.kernel.data());
        QByteArrayList names;
        for (quintptr caller : s.callers) {
            Dl_info info;
            if (caller == 0 || !dladdr(reinterpret_cast<void *>(caller), &info) || !info.dli_sname)
                continue;
            int status = 0;
            char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            QByteArray name(status == 0 && demangled ? demangled : info.dli_sname);
            std::free(demangled);
            name.truncate(name.indexOf('('));
            names << name;
        }
        if (!names.isEmpty())
            text += " from " + names.join(" < ");
        return text;
    }

    // The file of the watched thread in /proc, read whole into `buffer` as
    // a string; its length, or -1.
    int readTaskFile(const char *name, char *buffer, size_t size) const
    {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%d/%s", m_thread, name);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        size_t length = 0;
        for (ssize_t got; length + 1 < size && (got = ::read(fd, buffer + length, size - 1 - length)) > 0;)
            length += size_t(got);
        ::close(fd);
        buffer[length] = 0;
        return int(length);
    }

    // The state the system gives the thread: 'S' asleep, 'D' waiting
    // uninterruptibly, 'R' running or ready.
    char state() const
    {
        char stat[512];
        if (readTaskFile("stat", stat, sizeof stat) <= 0)
            return 0;
        const char *afterName = std::strrchr(stat, ')');
        return afterName && afterName[1] && afterName[2] ? afterName[2] : 0;
    }

    // The kernel functions the thread waits in, innermost first, past the
    // scheduler's own; its system call's number where the stack cannot be
    // read.
    void kernelWait(Sample &s, bool uninterruptible) const
    {
        char stack[2048];
        char *out = s.kernel.data();
        const char *const end = out + s.kernel.size() - 1;
        const auto put = [&](const char *text, size_t length) {
            while (length-- > 0 && out < end)
                *out++ = *text++;
        };
        if (uninterruptible)
            put("D ", 2);
        int found = 0;
        if (readTaskFile("stack", stack, sizeof stack) > 0) {
            // "[<0>] do_nanosleep+0x6b/0x180"
            for (char *line = stack; line && *line && found < 2;) {
                char *next = std::strchr(line, '\n');
                if (next)
                    *next++ = 0;
                const char *name = std::strstr(line, "] ");
                const char *plus = name ? std::strchr(name, '+') : nullptr;
                if (name && plus && !std::strstr(line, "schedule")) {
                    if (found++ > 0)
                        put("<", 1);
                    put(name + 2, size_t(plus - name - 2));
                }
                line = next;
            }
        }
        if (found == 0) {
            char call[256];
            put("system call ", 12);
            if (readTaskFile("syscall", call, sizeof call) > 0)
                put(call, std::strcspn(call, " \n"));
        }
        *out = 0;
    }

    // A word of the watched thread's stack as it is: the address sanitizer
    // would take the guards around its frames for a fault of the reader.
    __attribute__((no_sanitize("address"))) static quintptr wordAt(const quintptr *at) { return *at; }

    // The functions the thread's system call was made from: the words of its
    // stack that point into a function the dynamic linker knows, nearest
    // first. A scan, not an unwinding: a word left over from an earlier call
    // may show too. The stack is read in place, within its bounds, while the
    // thread waits in the call: reading it through the system would wait for
    // the address space's lock, which may be what the thread waits for.
    void callers(Sample &s) const
    {
        // "nr arg1 ... arg6 sp pc" while in a system call.
        char call[256];
        if (readTaskFile("syscall", call, sizeof call) <= 0)
            return;
        const char *fields[9] = {};
        int count = 0;
        char *rest = nullptr;
        for (char *field = strtok_r(call, " \n", &rest); field && count < 9; field = strtok_r(nullptr, " \n", &rest))
            fields[count++] = field;
        const quintptr sp = count == 9 ? std::strtoull(fields[7], nullptr, 16) : 0;
        if (sp < m_stackLow || sp >= m_stackHigh)
            return;
        const size_t words = std::min<size_t>(1024, (m_stackHigh - sp) / sizeof(quintptr));
        const auto *stack = reinterpret_cast<const quintptr *>(sp);
        int found = 0;
        for (size_t i = 0; i < words && found < callerCount; ++i) {
            const quintptr word = wordAt(stack + i);
            Dl_info info;
            if (!dladdr(reinterpret_cast<void *>(word), &info) || !info.dli_sname || !info.dli_saddr)
                continue;
            const quintptr start = reinterpret_cast<quintptr>(info.dli_saddr);
            if (word < start || word - start > 16384
                || std::find(s.callers.begin(), s.callers.begin() + found, start) != s.callers.begin() + found)
                continue;
            s.callers[size_t(found++)] = start;
        }
    }

    void run()
    {
        const timespec pause{0, 1'000'000};
        while (!m_stop.load(std::memory_order_relaxed)) {
            const char now = state();
            if (now == 'S' || now == 'D') {
                const qint64 i = m_count.load(std::memory_order_relaxed);
                Sample &s = m_samples[size_t(i % capacity)];
                s = Sample();
                s.wallNs = threadtimes::wallNs();
                kernelWait(s, now == 'D');
                // The event loop's waits are many and need no callers.
                if (now == 'D' || std::strstr(s.kernel.data(), "nanosleep") || std::strstr(s.kernel.data(), "futex"))
                    callers(s);
                m_count.store(i + 1, std::memory_order_release);
            }
            nanosleep(&pause, nullptr);
        }
    }

    const int m_thread;
    quintptr m_stackLow = 0; // the watched thread's stack
    quintptr m_stackHigh = 0;
    std::vector<Sample> m_samples;
    std::atomic<qint64> m_count{0};
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};
