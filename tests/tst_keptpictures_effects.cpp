// The game window with the labels' kept pictures (labelcache.h) shows
// exactly what the toolkit draws without them, pixel for pixel, in the
// effects besides the fades: order-button waves, explosions and pulses
// (key movies), the keyboard demo, painting keys and ABC cells, theme
// presets, preset animations, key pictures and the wallpaper. Each case
// plays one script twice, pictures off and on (keptpictures.h), and forces
// the pass that draws the pictures at the awkward moments (mid-wave, while
// movies play, right after a restyle). Waves and explosions run on real
// timers, so the window is compared at states the script can reach exactly:
// once a wave or an explosion has ended, and with every movie shown paused
// at its first frame.
#include "keptpictures.h"
#include "filechooser.h"
#include "testsupport.h"

#include <QColorDialog>

using namespace keptpictures;

namespace {

QString pictureFile()
{
    return QFINDTESTDATA("data/media/red-8x4.png");
}

// An order button's wave over the ABC bar: the pass while cells are lit,
// the window once the wave is over, then a game.
Script orderWave(const char *order, bool gold, bool crosshair)
{
    return [=](Run &run) {
        run.click(order);
        QVERIFY(QTest::qWaitFor([&run] { return anyCellIn(run, waveLook); }, 10000));
        passUntil(run, [&run] {
            return !anyCellIn(run, waveLook) && !run.widget("shieldEverything")->isVisible();
        });
        run.compare();
        playAfter(run, gold, crosshair);
    };
}

// Keys explode as they are typed (forward order over the letters): the pass
// while their movies play, the window once each explosion is over, and once
// the closing wave has brought every key back.
Script explosions(bool gold, bool crosshair)
{
    return [=](Run &run) {
        run.window.finishedExplosion();
        run.startGame("pbForwardVarious", "effectNone", gold, crosshair);
        for (const QString &keys : {QStringLiteral("abc"), QStringLiteral("defghijklm")}) {
            run.type(keys);
            freezeMovies(run);
            passUntil(run, [&run] { return noPulse(run); });
            run.compare();
        }
        run.type(QStringLiteral("nopqrstuvwxyz"));
        freezeMovies(run);
        passUntil(run, [&run] {
            return noPulse(run) && run.widget("bg1")->isVisible() && run.widget("bg26")->isVisible();
        });
        run.compare();
    };
}

// Pulses over letter and special keys, the movies paused mid-pulse: the
// window then, after the pass, and once the keys are back.
Script pulses()
{
    return [](Run &run) {
        run.window.finishedExplosion();
        for (int key : {3, 20, 21, 48, 54})
            run.window.playPulse(key);
        freezeMovies(run);
        run.pass();
        passUntil(run, [&run] { return noPulse(run); });
        run.compare();
    };
}

// The keyboard demo presses the first 33 characters one step apart: the
// pass mid-demo, the window once the last is pressed.
Script keyboardDemo()
{
    return [](Run &run) {
        const QString third = run.widget("r3")->styleSheet(), last = run.widget("r33")->styleSheet();
        QVERIFY(QMetaObject::invokeMethod(&run.window, "startAnimation"));
        QVERIFY(QTest::qWaitFor([&] { return run.widget("r3")->styleSheet() != third; }, 10000));
        passUntil(run, [&] { return run.widget("r33")->styleSheet() != last; });
        run.compare();
        playAfter(run, true, true);
    };
}

// Painting with the mouse while the paint dialog is open: a key through its
// shield, ABC cells, a special key, each followed by the pass; then a game.
Script paintKeys(void (zorimel::*target)(), bool gold, bool crosshair)
{
    return [=](Run &run) {
        (run.window.*target)();
        QColorDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("colorDialog23"))
                dialog = qobject_cast<QColorDialog *>(w);
        }
        QVERIFY(dialog);
        dialog->setCurrentColor(QColor(200, 30, 120));
        for (const char *name : {"shield3", "r5", "r31", "shield20", "labelCapsLock"}) {
            const QWidget *w = run.widget<QWidget>(name);
            QTest::mouseMove(&run.window, w->mapTo(&run.window, w->rect().center()));
            run.pass();
            run.compare();
        }
        dialog->reject();
        QTest::mouseMove(&run.window, QPoint(2, 2));
        playAfter(run, gold, crosshair);
    };
}

// A theme preset restyles the keyboard: the pass right after each, then a
// game.
//
// The presets bring the keys' box shadows. Qt draws a shadow over the whole
// bounding rectangle of what a repaint covers around it, pixels not painted
// anew included, so with the crosshair's bars moving over shadows what is
// left depends on which repaints fell together, pictures or not: that game
// is compared once the window is painted whole.
Script themePresets(bool gold, bool crosshair)
{
    return [=](Run &run) {
        for (int n = 1; n <= 4; ++n) {
            run.window.shadowTh(n);
            run.pass();
            run.compare();
        }
        playAfter(run, gold, crosshair, "abc", crosshair ? Shown::PaintedWhole : Shown::AsLeft);
    };
}

// A preset animation on the keys (movies, paused at their first frame),
// a game over it.
Script presetAnimation(int preset)
{
    return [=](Run &run) {
        run.window.radioTarget_function(zorimel::KeysTarget);
        run.window.movie(preset);
        freezeMovies(run);
        run.pass();
        run.compare();
        run.startGame("pbForwardAll", "effectNone", true, true);
        run.type(QStringLiteral("ab"));
        freezeMovies(run);
        run.pass();
        run.compare();
    };
}

// A picture on the keys, or on the wallpaper, then a game.
Script picture(bool wallpaper, bool gold, bool crosshair)
{
    return [=](Run &run) {
        const QString file = pictureFile();
        filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
        if (wallpaper)
            run.window.findChild<QAbstractButton *>(QStringLiteral("openImageMain"))->click();
        else
            run.window.openImage_Function(zorimel::KeysTarget);
        filechooser::setChooser(nullptr);
        run.pass();
        run.compare();
        playAfter(run, gold, crosshair, "abcdef");
    };
}

} // namespace

class TestKeptPicturesEffects : public QObject
{
    Q_OBJECT

    TestClock clock;
    QVector<Row> rows;

private slots:
    void initTestCase()
    {
        beginComparisons(clock);
        rows = {
            {"order wave, forward, gold and crosshair after", orderWave("pbForwardAll", true, true)},
            {"order wave, random, no aids after", orderWave("pbRandomVarious", false, false)},
            {"explosions, gold and crosshair", explosions(true, true)},
            {"explosions, no aids", explosions(false, false)},
            {"pulses over letter and special keys", pulses()},
            {"keyboard demo", keyboardDemo()},
            {"painting backgrounds, gold and crosshair after", paintKeys(&zorimel::rainbowBackground, true, true)},
            {"painting captions, no aids after", paintKeys(&zorimel::rainbowLowercase, false, false)},
            {"theme presets, gold and crosshair after", themePresets(true, true)},
            {"theme presets, no aids after", themePresets(false, false)},
            {"preset animation on the keys", presetAnimation(1)},
            {"key pictures, gold and crosshair", picture(false, true, true)},
            {"key pictures, no aids", picture(false, false, false)},
            {"wallpaper, gold and crosshair", picture(true, true, true)},
            {"wallpaper, crosshair", picture(true, false, true)},
        };
    }

    void showsWhatTheToolkitDraws_data() { addRows(rows); }

    void showsWhatTheToolkitDraws() { compareRow(clock, rows); }
};

BRILLORN_TEST_MAIN(TestKeptPicturesEffects)
#include "tst_keptpictures_effects.moc"
