#pragma once
// A test that runs itself again as a child process, for what only a whole
// program's end shows: the child is the test's executable given one
// argument, which its main() hands to a function of its own in place of
// the test cases (BRILLORN_TEST_MAIN_WITH_CHILD, testsupport.h).

#include "testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace childrun {

// Runs the test's executable with `argument`, and checks that it ended
// normally with status 0 (its output, where it did not, is the failure's
// message).
inline void expectSuccess(const char *argument)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(argument)});
    QVERIFY(child.waitForFinished(300000));
    const QByteArray said = child.readAll();
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, said.constData());
}

} // namespace childrun
