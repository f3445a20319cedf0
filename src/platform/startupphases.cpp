#include "startupphases.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>

namespace startupphases {
namespace {

struct Clock
{
    QElapsedTimer timer;
    qint64 lastNs = 0;
    bool on = false;
};

Clock &clock()
{
    static Clock c;
    return c;
}

} // namespace

void start()
{
    Clock &c = clock();
    const QByteArray value = qgetenv("BRILLORN_STARTUP_PHASES");
    c.on = !value.isEmpty() && value != "0";
    c.timer.start();
    c.lastNs = 0;
}

bool enabled()
{
    return clock().on;
}

void mark(const char *phase)
{
    Clock &c = clock();
    if (!c.on || !c.timer.isValid())
        return;
    const qint64 now = c.timer.nsecsElapsed();
    std::fprintf(stderr, "startup %8.1f ms  (+%6.1f)  %s\n", now / 1e6, (now - c.lastNs) / 1e6, phase);
    std::fflush(stderr);
    c.lastNs = now;
}

} // namespace startupphases
