#include "testsupport.h"

#include <atomic>
#include <cstdio>

#include <unistd.h>

#include <QDesktopWidget>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define BRILLORN_LSAN 1
#endif

namespace testsupport {
namespace {

std::atomic<int> failures{0};
QtMessageHandler previousHandler = nullptr;

// Substrings of the Qt warnings that point at a fault of ours.
const char *const fatalPatterns[] = {
    "QObject::connect",             // a signal or slot that does not exist
    "Could not parse stylesheet",   // a style sheet with a syntax error
    "Could not parse application stylesheet",
    "QBasicTimer",                  // timers started or stopped wrongly
    "QObject::startTimer",
    "QObject::killTimer",
    "QTimer can only be used",
    "Cannot open file ':/",         // a resource that is not compiled in
    "Cannot open ':/",
    "QPixmap::scaled: Pixmap is a null pixmap",
    "QMovie::",
};

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        if (isFatalWarning(message)) {
            ++failures;
            fprintf(stderr, "FAIL: Qt warning outside the test functions: %s\n",
                    qPrintable(message));
        }
    }
}

} // namespace

bool isFatalWarning(const QString &message)
{
    for (const char *pattern : fatalPatterns) {
        if (message.contains(QLatin1String(pattern)))
            return true;
    }
    return false;
}

void installMessageHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(handler);
}

int failingWarningCount()
{
    return failures.load();
}

void beginToolkitStartup()
{
#ifdef BRILLORN_LSAN
    __lsan_disable();
#endif
}

void endToolkitStartup()
{
    QApplication::desktop();
#ifdef BRILLORN_LSAN
    __lsan_enable();
#endif
}

PermissionsApply::PermissionsApply()
{
    const uid_t nobody = 65534;
    switched = geteuid() == 0 && seteuid(nobody) == 0;
}

PermissionsApply::~PermissionsApply()
{
    if (switched && seteuid(0) != 0)
        qFatal("could not take back the root user id");
}

} // namespace testsupport
