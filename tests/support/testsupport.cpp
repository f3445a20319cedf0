#include "testsupport.h"

#include <atomic>
#include <cstdio>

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

} // namespace testsupport
