#pragma once
// A limit on the size of the files this process writes, for tests of writes
// that fail as on a full disk, where no small disk can be mounted (a
// limit applies to root as well).

#include <csignal>
#include <sys/resource.h>

namespace filesizelimit {

// Where no disk can be mounted: files of this process may not grow past a
// few bytes, and the signal such a write raises is ignored, so that the
// write fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
            return;
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    bool isActive() const { return active; }

private:
    rlimit previous{};
    void (*previousSignal)(int) = nullptr;
    bool active = false;
};

} // namespace filesizelimit
