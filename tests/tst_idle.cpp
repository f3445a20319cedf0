// What runs while nobody looks: resting at the menu nothing is animated or
// timed; the thumbnails of the option panels play only while their panel
// shows them, at their own speeds, and go on from where they stopped; the
// splash is gone once the menu shows.
#include "steptesting.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include "zorimel.h"

#include "filechooser.h"
#include "openingwindow.h"
#include "splash.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QMovie>
#include <QSplashScreen>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Whether a widget has been painted since the watch began.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop until `holds()`, or else until `widget` has been
// painted once more: a movie that starts or goes on when its label is
// painted has done so by then. True once `holds()` is.
bool holdsByNextPaint(QWidget *widget, const std::function<bool()> &holds)
{
    PaintWatch watch(widget);
    return QTest::qWaitFor([&] { return holds() || watch.painted; }, steptesting::lateByMs) && holds();
}

// The explosions panel's fade preview turns every 5 s, on a coarse timer
// (at most 5 % late).
constexpr int previewTurnMs = 5500;

} // namespace

class TestIdle : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorimel> game;

    QLabel *label(const char *name) const
    {
        auto *l = game->findChild<QLabel *>(QLatin1String(name));
        if (!l)
            qFatal("no label %s", name);
        return l;
    }

    // Objects of both windows that have a timer running, and movies that play.
    QStringList busy() const
    {
        QStringList out;
        QList<QObject *> all{game.get(), game->menuWindow()};
        all += game->findChildren<QObject *>();
        all += game->menuWindow()->findChildren<QObject *>();
        for (QObject *o : qAsConst(all)) {
            const QString name = QLatin1String(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName()
                                 + QLatin1String(" of ") + (o->parent() ? o->parent()->objectName() : QString());
            if (!QAbstractEventDispatcher::instance()->registeredTimers(o).isEmpty())
                out << QLatin1String("timer: ") + name;
            if (auto *movie = qobject_cast<QMovie *>(o); movie && movie->state() == QMovie::Running)
                out << QLatin1String("movie: ") + name;
        }
        return out;
    }

private slots:
    void init()
    {
        zorimel::deferStartUpWork(true);
        game = std::make_unique<zorimel>();
        zorimel::deferStartUpWork(false);
        QVERIFY(QTest::qWaitForWindowExposed(game->menuWindow()));
        QVERIFY(QTest::qWaitFor([this] { return game->startUpWorkDone(); }, 20000));
    }

    void cleanup() { game.reset(); }

    void restingAtTheMenuRunsNothing()
    {
        // Whatever the start left pending ends (however slowly the machine
        // gets through it), and nothing starts again by itself.
        QTRY_COMPARE_WITH_TIMEOUT(busy(), QStringList(), 30000);
        QVERIFY(steptesting::probeAt(1500));
        QCOMPARE(busy(), QStringList());
        // The thumbnails have not even started.
        QCOMPARE(label("tnSwirl1")->movie()->state(), QMovie::NotRunning);
    }

    void thumbnailsPlayOnlyWhileTheirPanelShows_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<int>("speed");
        QTest::newRow("pictures") << "showPhotos" << "tnSwirl1" << 100;
        QTest::newRow("explosions") << "showBrillornKeyboard" << "tnButterfly" << 200;
        QTest::newRow("explosions, fastest") << "showBrillornKeyboard" << "tnExplode" << 300;
    }

    void thumbnailsPlayOnlyWhileTheirPanelShows()
    {
        QFETCH(QString, panel);
        QFETCH(QString, thumbnail);
        QFETCH(int, speed);
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        QMovie *movie = label(qPrintable(thumbnail))->movie();
        QVERIFY(movie);
        QCOMPARE(movie->speed(), speed);
        QVERIFY(steptesting::probeAt(100));
        QCOMPARE(movie->state(), QMovie::NotRunning);

        // Shown: it plays from its first frame on.
        game->showFrame(); // the menu buttons act while the options frame is open
        QLabel *shown = label(qPrintable(thumbnail));
        const auto running = [movie] { return movie->state() == QMovie::Running; };
        const auto paused = [movie] { return movie->state() == QMovie::Paused; };
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(panel)));
        QVERIFY(holdsByNextPaint(shown, running));
        QTRY_VERIFY_WITH_TIMEOUT(movie->currentFrameNumber() > 0, 30000);

        // Closed: it stops where it is, and goes on from there when shown again.
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(panel)));
        QVERIFY(steptesting::settlesBy(0, paused, game.get()));
        const int frame = movie->currentFrameNumber();
        QVERIFY(steptesting::probeAt(300)); // past the next frames of a playing movie
        QCOMPARE(movie->currentFrameNumber(), frame);
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(panel)));
        QVERIFY(holdsByNextPaint(shown, running));

        // The window hidden (back at the menu): nothing plays; the fade
        // preview of the explosions' panel stops at its next turn.
        game->hide();
        QVERIFY(steptesting::settlesBy(0, paused, game.get()));
        steptesting::settlesBy(previewTurnMs, [this] { return busy().isEmpty(); });
        QCOMPARE(busy(), QStringList());
        game->show();
        QVERIFY(holdsByNextPaint(shown, running));
    }

    // An uploaded explosion animation: its preview plays while the panel
    // shows it, and stops with the panel.
    void uploadedPreviewPlaysOnlyWhileShown()
    {
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        game->showFrame();
        QVERIFY(QMetaObject::invokeMethod(game.get(), "showBrillornKeyboard"));
        // A file the dialog could give: the program's own animation, copied.
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("butterfly.gif"));
        QVERIFY(QFile::copy(QStringLiteral(":/new/prefix1/butterfly1.gif"), chosen));
        const filechooser::Chooser previous = filechooser::setChooser([chosen](const filechooser::Request &) {
            return QStringList{chosen};
        });
        QMetaObject::invokeMethod(game.get(), "openImageFinished_Function");
        filechooser::setChooser(previous);
        // Read off the window's thread first.
        QTRY_VERIFY_WITH_TIMEOUT(label("tnCurrentImage")->movie(), 30000);
        QMovie *preview = label("tnCurrentImage")->movie();
        QVERIFY(preview);
        QLabel *shown = label("tnCurrentImage");
        const auto running = [preview] { return preview->state() == QMovie::Running; };
        QVERIFY(holdsByNextPaint(shown, running));
        QTRY_VERIFY_WITH_TIMEOUT(preview->currentFrameNumber() > 0, 30000);

        QVERIFY(QMetaObject::invokeMethod(game.get(), "showBrillornKeyboard"));
        QVERIFY(steptesting::settlesBy(0, [preview] { return preview->state() == QMovie::Paused; }, game.get()));
        QVERIFY(QMetaObject::invokeMethod(game.get(), "showBrillornKeyboard"));
        QVERIFY(holdsByNextPaint(shown, running));
    }

    void theSplashIsGoneOnceTheMenuShows()
    {
        // The program's splash, as its start shows it.
        game.reset();
        QSplashScreen *shown = splash::show();
        QPointer<QSplashScreen> watch(shown);
        QVERIFY(shown->isVisible());
        zorimel::deferStartUpWork(true);
        game = std::make_unique<zorimel>();
        zorimel::deferStartUpWork(false);
        splash::giveWayTo(shown, game->menuWindow());
        QVERIFY(game->menuWindow()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!watch, 30000);
    }
};

BRILLORN_TEST_MAIN(TestIdle)
#include "tst_idle.moc"
