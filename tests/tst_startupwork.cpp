// The program leaves the work the menu does not need (polishing the game
// window, its symbol captions, the audio probe) until after the menu is
// painted. Whenever the user presses "Start" - before that, while the work
// runs or after it - the game window must look exactly as a window that did
// all of it in its constructor.
#include "looksnapshot.h"
#include "testsupport.h"
#include "zorimel.h"

#include "openingwindow.h"

#include <QPushButton>

namespace {

enum class StartPressed { AtOnce, WhileWorking, AfterWork };

} // namespace

Q_DECLARE_METATYPE(StartPressed)

class TestStartUpWork : public QObject
{
    Q_OBJECT

    // The game window as "Start" in the menu opens it, its widgets and what
    // it shows.
    static QStringList opened(bool deferred, StartPressed when, QImage *shot)
    {
        zorimel::deferStartUpWork(deferred);
        zorimel game;
        zorimel::deferStartUpWork(false);
        if (when != StartPressed::AtOnce) {
            if (!QTest::qWaitForWindowExposed(game.menuWindow()))
                return {QStringLiteral("the menu never showed")};
            QCoreApplication::processEvents();
            // What the event loop deletes (the font boxes' spare line
            // edits), whether or not the menu was on screen before the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (when == StartPressed::AfterWork && !QTest::qWaitFor([&] { return game.startUpWorkDone(); }, 20000))
            return {QStringLiteral("the start-up work never ended")};
        QTest::mouseClick(game.menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        // The window as it stays on screen: the toolkit's first paint of a
        // slider's tick marks depends on what its picture cache held before.
        game.grab();
        *shot = game.grab().toImage();
        return looksnapshot::lines(&game);
    }

private slots:
    void sameLooksWhenStarted_data()
    {
        QTest::addColumn<StartPressed>("when");
        QTest::newRow("before the menu's first paint") << StartPressed::AtOnce;
        QTest::newRow("while the work runs") << StartPressed::WhileWorking;
        QTest::newRow("after the work") << StartPressed::AfterWork;
    }
    void sameLooksWhenStarted()
    {
        QFETCH(StartPressed, when);
        // The same events reach both windows before "Start" (they delete
        // the font boxes' spare line edits, for one).
        QImage immediateShot;
        const QStringList immediateLooks = opened(false, when, &immediateShot);
        QVERIFY(immediateLooks.size() > 1000);
        QImage shot;
        const QStringList looks = opened(true, when, &shot);
        QVERIFY(shot == immediateShot);
        looksnapshot::compare(looks, immediateLooks);
    }
};

BRILLORN_TEST_MAIN(TestStartUpWork)
#include "tst_startupwork.moc"
