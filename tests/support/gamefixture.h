#pragma once
// A new game window for each test function of the tests that play games in
// it: opened from the menu in init(), and in cleanup() the window's timed
// steps put back on the real clock (a test may have run them on the
// schedulers' test clock) and the window closed.

#include "frames.h"
#include "stepscheduler.h"

#include <QTest>

namespace gamefixture {

// `Fixture` is the window's fixture (windowtesting::GameWindowFixture, or
// one built on it): its open() opens the window.
template <typename Fixture>
class EachFunction : public Fixture
{
public:
    // The window opened; it shows.
    void openShown()
    {
        this->open();
        QVERIFY(this->game->isVisible());
    }
    // The steps on the real clock, and the window closed.
    void closeOnTheRealClock()
    {
        StepScheduler::useTestClock(false);
        this->close();
    }
    // closeOnTheRealClock(), and every animation the window played let go
    // of with it.
    void closeWithItsAnimations()
    {
        closeOnTheRealClock();
        QTRY_COMPARE(frames::liveAnimations(), 0);
    }
};

} // namespace gamefixture
