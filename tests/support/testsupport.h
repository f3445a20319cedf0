#pragma once
// Shared set-up of every Qt Test case of the project.
//
// Tests run on the offscreen platform. A message handler turns the Qt warnings
// that always mean a fault of ours (connections that fail, style sheets that
// fail to parse, misused timers, missing resources) into test failures.

#include <QtTest>
#include <QApplication>

namespace testsupport {

// True when a Qt message text is one of the warnings that fail a test.
bool isFatalWarning(const QString &message);

// Installs the failing message handler (idempotent).
void installMessageHandler();

// Number of failing warnings seen since start (for the handler's own test).
int failingWarningCount();

} // namespace testsupport

#define BRILLORN_TEST_MAIN(TestObject)                                        \
    int main(int argc, char *argv[])                                          \
    {                                                                         \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
            qputenv("QT_QPA_PLATFORM", "offscreen");                          \
        testsupport::installMessageHandler();                                 \
        QApplication app(argc, argv);                                         \
        app.setAttribute(Qt::AA_Use96Dpi, true);                              \
        TestObject tc;                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                            \
        return QTest::qExec(&tc, argc, argv);                                 \
    }
