#include "endsignals.h"

#include "frames.h"
#include "newestchoice.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace endsignals {

#if defined(Q_OS_UNIX)

namespace {

// The signal handler's end of the pair, and the event loop's.
int signalled[2] = {-1, -1};
// Set by the handler itself, on whichever thread the signal reaches: a
// request is known at once, whether or not an event loop has read the
// pair yet.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

constexpr int endRequests[] = {SIGTERM, SIGHUP, SIGINT};

// Runs in the signal's context, so it does only what is safe there: it sets
// a lock-free flag, writes a byte to the pair (dropped where the pair is
// full) and leaves errno as it found it.
extern "C" void requestEnd(int)
{
    requested.store(true);
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalled[0], &byte, 1);
    errno = saved;
}

bool ignored(int signal)
{
    struct sigaction now = {};
    return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

} // namespace

void takeEndRequests()
{
    if (signalled[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalled) != 0)
        return;
    // A full pair drops the byte rather than blocking the handler: one
    // request unread is enough.
    fcntl(signalled[0], F_SETFL, fcntl(signalled[0], F_GETFL) | O_NONBLOCK);
    for (const int signal : endRequests) {
        if (ignored(signal))
            continue;
        struct sigaction action = {};
        action.sa_handler = requestEnd;
        sigemptyset(&action.sa_mask);
        // The default comes back once the request is made: a second one
        // ends the process should the ending hang.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

void quitOnEndRequests()
{
    takeEndRequests();
    static bool watched = false;
    if (signalled[1] < 0 || watched)
        return;
    watched = true;
    // A request made before the application existed waits in the pair:
    // the notifier sees it as soon as events are handled.
    auto *notifier = new QSocketNotifier(signalled[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalled[1], &byte, 1);
        QCoreApplication::quit();
    });
}

bool endRequested()
{
    return requested.load();
}

#else

void takeEndRequests() {}

void quitOnEndRequests() {}

bool endRequested()
{
    return false;
}

#endif

void settleAtExit(int status)
{
    // Each waits a quarter of a second at most: work let go of stops within
    // a few milliseconds of processor time.
    newestchoice::settleAtExit(status, std::chrono::milliseconds(250));
    frames::settleAtExit(status, std::chrono::milliseconds(250));
}

} // namespace endsignals
