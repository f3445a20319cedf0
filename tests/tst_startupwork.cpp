// The program leaves the work the menu does not need (polishing the game
// window, its symbol captions, the audio probe) until after the menu is
// painted. Whenever the user presses "Start" - before that, while the work
// runs or after it - the game window must look exactly as a window that did
// all of it in its constructor. And the game window's first effect finds the
// windows settled: no widget that was never shown still waits for its
// resize (the first render of anything in the window would deliver them
// all, and lay out the help pages, in the middle of the effect). Held-back
// moves may be left: the game window moves some hidden widgets as it opens,
// and a move costs nothing to deliver.
#include "looksnapshot.h"
#include "testsupport.h"
#include "zorimel.h"

#include "layerfade.h"
#include "openingwindow.h"

#include <QLabel>
#include <QPushButton>

namespace {

enum class StartPressed { AtOnce, WhileWorking, AfterWork };

// The held-back resize events delivered to widgets not shown (a hidden
// widget gets no others: its resizes are held back until it shows or its
// window is rendered).
class HeldBackResizes : public QObject
{
public:
    QStringList received;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched->isWidgetType()
            && !static_cast<QWidget *>(watched)->isVisible()) {
            const auto *widget = static_cast<QWidget *>(watched);
            received << QStringLiteral("%1 %2 in %3")
                            .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                 widget->window()->objectName());
        }
        return false;
    }
};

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

    void firstEffectFindsTheWindowsSettled_data()
    {
        QTest::addColumn<StartPressed>("when");
        QTest::newRow("before the menu's first paint") << StartPressed::AtOnce;
        QTest::newRow("after the work") << StartPressed::AfterWork;
    }
    void firstEffectFindsTheWindowsSettled()
    {
        QFETCH(StartPressed, when);
        zorimel::deferStartUpWork(true);
        zorimel game;
        zorimel::deferStartUpWork(false);
        if (when == StartPressed::AfterWork) {
            QVERIFY(QTest::qWaitForWindowExposed(game.menuWindow()));
            QVERIFY(QTest::qWaitFor([&] { return game.startUpWorkDone(); }, 20000));
        }
        QTest::mouseClick(game.menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        HeldBackResizes held;
        qApp->installEventFilter(&held);
        // A key's first fade, half way: its layers are rendered into the
        // pictures the fade draws.
        game.fadeOut(17);
        auto *fade = qobject_cast<LayerFade *>(game.findChild<QLabel *>(QStringLiteral("bg17"))->graphicsEffect());
        QVERIFY(fade);
        fade->setFade(0.5);
        game.repaint();
        qApp->removeEventFilter(&held);
        QVERIFY2(held.received.isEmpty(), qPrintable(QStringLiteral("%1 held-back resizes, the first: %2")
                                                         .arg(held.received.size())
                                                         .arg(held.received.mid(0, 10).join(QLatin1String(", ")))));
    }
};

BRILLORN_TEST_MAIN(TestStartUpWork)
#include "tst_startupwork.moc"
