#pragma once
// Shared set-up of every Qt Test case of the project.
//
// Tests run on the offscreen platform. The Qt warnings that always mean a
// fault of ours (connections that fail, style sheets that fail to parse,
// misused timers, missing resources) fail a test:
//  - while Qt Test runs the test functions it prints every warning as a QWARN
//    line, and CTest fails the test on those lines (tests/CMakeLists.txt);
//  - outside the test functions (building the application, tearing down)
//    the message handler below fails the run itself.

#include <QtTest>
#include <QApplication>

namespace testsupport {

// True when a Qt message text is one of the warnings that fail a test.
bool isFatalWarning(const QString &message);

// Installs the failing message handler (idempotent).
void installMessageHandler();

// Number of failing warnings seen by the handler.
int failingWarningCount();

} // namespace testsupport

#define BRILLORN_TEST_MAIN(TestObject)                                        \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        testsupport::installMessageHandler();                                 \
        Q_INIT_RESOURCE(resources);                                           \
        QApplication app(argc, argv);                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                              \
        TestObject tc;                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        const int failed = QTest::qExec(&tc, argc, argv);                     \
        return failed + testsupport::failingWarningCount();                   \
    }
