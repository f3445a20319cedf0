#pragma once
// Shared set-up of every Qt Test case of the project.
//
// Tests run on the offscreen platform, with the program's own set-up of
// fonts, font DPI and style (appsetup.h). The Qt warnings that always mean a
// fault of ours (connections that fail, style sheets that fail to parse,
// misused timers, missing resources) fail a test:
//  - while Qt Test runs the test functions it prints every warning as a QWARN
//    line, and CTest fails the test on those lines (tests/CMakeLists.txt);
//  - outside the test functions (building the application, tearing down)
//    the message handler below fails the run itself.

#include <QtTest>
#include <QApplication>

#include "appsetup.h"

namespace testsupport {

// How many times slower the program's own code runs in the sanitizer
// build, unoptimised and with every memory access checked (5 to 10 times
// here): a bound on the CPU time the window's thread spends on a step is
// multiplied by it there; the ordinary build holds the bound itself. Bounds on shares of a core that the
// program keeps to itself are not.
#if defined(__SANITIZE_ADDRESS__)
constexpr double slowdown = 12.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double slowdown = 12.0;
#else
constexpr double slowdown = 1.0;
#endif
#else
constexpr double slowdown = 1.0;
#endif

// True when a Qt message text is one of the warnings that fail a test.
bool isFatalWarning(const QString &message);

// Installs the failing message handler (idempotent).
void installMessageHandler();

// Number of failing warnings seen by the handler.
int failingWarningCount();

// Under LeakSanitizer, what the toolkit allocates for itself at start-up
// (the platform integration and its screens, the desktop widget) is never
// freed and is not a leak of ours: the allocations between these two calls
// are not reported. Elsewhere they do nothing. endToolkitStartup creates the
// desktop widget first.
void beginToolkitStartup();
void endToolkitStartup();

// While it lives, file permissions apply to this process: run as root,
// it takes the user id of "nobody" (and gives root back when it ends), so
// that tests of read-only folders and unreadable files mean something.
// Files the test reads or writes meanwhile must be open to others (and to
// the group, which stays root's).
class PermissionsApply
{
public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply &) = delete;
    PermissionsApply &operator=(const PermissionsApply &) = delete;

private:
    bool switched = false;
};

} // namespace testsupport

// The body of a test's main() from the toolkit's start on: the test cases
// run, and every failing warning counts as a failure.
#define BRILLORN_TEST_RUN(TestObject, argc, argv)                             \
    testsupport::installMessageHandler();                                     \
    Q_INIT_RESOURCE(resources);                                               \
    appsetup::beforeApplication();                                            \
    testsupport::beginToolkitStartup();                                       \
    QApplication app(argc, argv);                                             \
    testsupport::endToolkitStartup();                                         \
    appsetup::setUpApplication();                                             \
    TestObject tc;                                                            \
    QTEST_SET_MAIN_SOURCE_PATH                                                \
    const int failed = QTest::qExec(&tc, argc, argv);                         \
    return failed + testsupport::failingWarningCount();

#define BRILLORN_TEST_MAIN(TestObject)                                        \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        BRILLORN_TEST_RUN(TestObject, argc, argv)                             \
    }

// The main() of a test that runs itself again as a child process (see
// childrun.h): with `argument` alone, the child's `function(argc, argv)`
// runs instead of the test cases.
#define BRILLORN_TEST_MAIN_WITH_CHILD(TestObject, argument, function)         \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        if (argc == 2 && qstrcmp(argv[1], argument) == 0)                     \
            return function(argc, argv);                                      \
        BRILLORN_TEST_RUN(TestObject, argc, argv)                             \
    }
