// The game window with the labels' kept pictures (labelcache.h) shows
// exactly what the toolkit draws without them, pixel for pixel, halfway
// through the effects that run on the window's timed steps and in the looks
// the other two cases leave out: explosions in the random and reverse
// orders and their closing wave, order-button waves mid-wave, the colour
// themes, the mouse-over picture, and GIFs of the user's on the keys (also
// fading), the wallpaper, under the mouse and as the explosion. Each case plays one
// script twice, pictures off and on (keptpictures.h).
//
// The timed steps run on a clock of the test's own here
// (StepScheduler::useTestClock): the script moves it on, so each
// comparison falls at one exact step of a wave or an explosion in both
// runs, whatever the machine's load. Movies run on timers of their own and
// are compared paused at a chosen frame.
#include "keptpictures.h"
#include "filechooser.h"
#include "stepscheduler.h"
#include "testsupport.h"

#include <memory>

using namespace keptpictures;

namespace {

// Two frames of 12 x 6: red on the left half and transparent on the right,
// then all blue.
QString gifFile()
{
    return QFINDTESTDATA("data/media/red-blue-12x6.gif");
}

// The window's timed steps on the test's clock for as long as it lives.
class HeldSteps
{
public:
    HeldSteps() { StepScheduler::useTestClock(true); }
    ~HeldSteps() { StepScheduler::useTestClock(false); }
    HeldSteps(const HeldSteps &) = delete;
    HeldSteps &operator=(const HeldSteps &) = delete;

    // Runs every step due in the next `ms`, and what they posted.
    void advance(int ms)
    {
        StepScheduler::advanceTestClock(ms);
        QCoreApplication::processEvents();
    }
};

// Types the characters `apartMs` apart on the steps' clock; each entry is
// cleared by then (the clear is a step too).
void typeApart(Run &run, HeldSteps &steps, const QString &text, int apartMs)
{
    const auto *entry = run.widget<QLineEdit>("leUser");
    for (const QChar c : text) {
        typing::type(&run.window, c, true);
        steps.advance(apartMs);
        QVERIFY2(entry->text().isEmpty(), "the entry was not cleared in time");
    }
}

// Types the character the game asks for next, `count` times.
void typeExpected(Run &run, HeldSteps &steps, int count, int apartMs)
{
    for (int i = 0; i < count; ++i)
        typeApart(run, steps, run.widget<QLineEdit>("leMatch")->text().left(1), apartMs);
}

// Movies at `frame`, the pass, a repaint of the whole window from what it
// keeps, and the window compared.
void compareFrozen(Run &run, int frame = 0)
{
    freezeMovies(run, frame);
    run.pass();
    run.window.repaint();
    run.compare();
}

// The uploaded GIF given to the file dialog of `open`.
void upload(const std::function<void()> &open)
{
    const QString file = gifFile();
    filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
    open();
    filechooser::setChooser(nullptr);
}

// --- explosions

// The Fire Ball for every key, as closing the options frame hands it to
// the keys' movies.
void chooseFireBall(Run &run)
{
    run.window.finishedExplosion();
    run.window.loadBrillornKeyboardGame();
}

// Random order over the lowercase letters, each key blown away as it is
// typed and back when its animation ends, 900 ms later. The draws are
// scripted: f, j, f again while it is still away, a, s, one each 300 ms.
Script randomExplosions(bool uploaded, bool gold, bool crosshair)
{
    return [=](Run &run) {
        HeldSteps steps;
        if (uploaded)
            upload([&run] { run.window.openImageFinished_Function(); });
        else
            chooseFireBall(run);
        const QVector<int> draws = {5, 9, 5, 0, 18};
        auto next = std::make_shared<int>(0);
        run.window.setRandomDraw([draws, next](int, int) { return draws.at(qMin((*next)++, draws.size() - 1)); });
        run.startGame("pbRandomVarious", "effectNone", gold, crosshair);
        typeExpected(run, steps, 2, 300); // 0.6 s: f and j away
        QVERIFY(!noPulse(run));
        compareFrozen(run);
        typeExpected(run, steps, 1, 300); // 0.9 s: f whole again at its first animation's end
        compareFrozen(run, 1);
        typeExpected(run, steps, 1, 300); // 1.2 s: j back, a away
        compareFrozen(run);
        typeExpected(run, steps, 1, 300); // 1.5 s: a and s away
        compareFrozen(run, 1);
        steps.advance(1000);
        QVERIFY(noPulse(run));
        compareFrozen(run);
    };
}

// Reverse order over the lowercase letters with the Fire Ball: every key
// stays away once typed, and 2 s after the last explosion the letter wave
// brings them back one pulse each 100 ms. Compared with the last keys typed
// mid-explosion, twice during the wave and once it is over.
Script reverseExplosions(bool gold, bool crosshair)
{
    return [=](Run &run) {
        HeldSteps steps;
        chooseFireBall(run);
        run.startGame("pbReverseVarious", "effectNone", gold, crosshair);
        typeApart(run, steps, QStringLiteral("zyxwvutsrqponmlkj"), 300);
        compareFrozen(run);
        typeApart(run, steps, QStringLiteral("ihgfedcb"), 300);
        typing::type(&run.window, QLatin1Char('a'), true);
        steps.advance(900 + 2000 + 450); // pulses a-d playing
        QVERIFY(!noPulse(run));
        compareFrozen(run);
        steps.advance(1000); // a-e back, f-n pulsing, o-z away
        compareFrozen(run, 1);
        steps.advance(2500);
        QVERIFY(noPulse(run));
        compareFrozen(run);
    };
}

// --- order-button waves

// An order button's wave, compared at the steps `atMs` (each from the
// click) with the pass forced a step before each, then once it is over,
// then a game.
Script waveAtSteps(const char *order, std::initializer_list<int> atMs, bool gold, bool crosshair)
{
    const QVector<int> times(atMs);
    return [=](Run &run) {
        {
            HeldSteps steps;
            run.click(order);
            int now = 0;
            for (const int at : times) {
                steps.advance(at - 60 - now);
                run.pass();
                steps.advance(60);
                now = at;
                QVERIFY2(anyCellIn(run, waveLook), "no cell lit mid-wave");
                run.compare();
            }
            steps.advance(20000);
            QVERIFY(!anyCellIn(run, waveLook));
            QVERIFY(!run.widget("shieldEverything")->isVisible());
            run.pass();
            run.compare();
        }
        // (The game's steps on the real clock again.)
        playAfter(run, gold, crosshair);
    };
}

// --- colour themes

// The colour panel's themes as their swatches apply them (themes 1 and 2
// in a border and a background half, theme 3 with a gradient wallpaper),
// the pass after each; then a game.
Script colourThemes(std::initializer_list<int> themes, bool gold, bool crosshair)
{
    using Half = void (zorimel::*)();
    static const Half halves[3][2] = {
        {&zorimel::theme1_Border_function, &zorimel::theme1_Background_function},
        {&zorimel::theme2_Border_function, &zorimel::theme2_Background_function},
        {&zorimel::theme3_Background_function, nullptr},
    };
    const QVector<int> numbers(themes);
    return [=](Run &run) {
        for (const int n : numbers) {
            for (const Half half : halves[n - 1]) {
                if (half)
                    (run.window.*half)();
            }
            run.pass();
            run.compare();
        }
        run.window.repaint();
        run.compare();
        playAfter(run, gold, crosshair);
    };
}

// --- pictures

// The mouse over keys, ABC cells and a special key with a picture under
// the mouse (a preset animation, or the GIF uploaded), the pass after each
// move; then a game with the mouse resting on a key.
Script mouseOver(bool uploaded)
{
    return [=](Run &run) {
        if (uploaded) {
            upload([&run] { run.window.openImage_Function(zorimel::MouseoverTarget); });
        } else {
            run.window.radioTarget_function(zorimel::MouseoverTarget);
            run.window.movie(3);
        }
        int frame = 0;
        for (const char *name : {"shield3", "r5", "r31", "shield20", "labelCapsLock", "shield3"}) {
            const QWidget *w = run.widget<QWidget>(name);
            QTest::mouseMove(&run.window, w->mapTo(&run.window, w->rect().center()));
            compareFrozen(run, frame);
            frame = 1 - frame;
        }
        run.startGame("pbForwardAll", "effectNone", true, true);
        run.type(QStringLiteral("abc"));
        compareFrozen(run);
        // (Both runs, and the next, begin with the mouse away.)
        QTest::mouseMove(&run.window, QPoint(2, 2));
        compareFrozen(run);
    };
}

// The uploaded GIF on the keys or as the wallpaper, compared at both its
// frames; then a game over it.
Script gifPicture(bool wallpaper, bool gold, bool crosshair)
{
    return [=](Run &run) {
        if (wallpaper)
            upload([&run] { run.widget<QAbstractButton>("openImageMain")->click(); });
        else
            upload([&run] { run.window.openImage_Function(zorimel::KeysTarget); });
        compareFrozen(run);
        compareFrozen(run, 1);
        run.startGame("pbForwardAll", "effectNone", gold, crosshair);
        run.type(QStringLiteral("abcdef"));
        compareFrozen(run, 1);
        if (wallpaper) {
            // Tiled through the wallpaper's sheet.
            run.widget<QAbstractButton>("repeatYes")->click();
            compareFrozen(run);
        }
    };
}

// The uploaded GIF on the keys of a "Fade Out" game: the keys' picture
// labels (movies, which the pass never draws) fade with the rest of their
// keys, under the crosshair's bars. The pass mid-fade, the window as the
// fades go on and once they have ended.
Script gifPicturesFading()
{
    return [](Run &run) {
        upload([&run] { run.window.openImage_Function(zorimel::KeysTarget); });
        run.startGame("pbForwardAll", "fadeOut", true, true);
        freezeMovies(run, 1);
        run.type(QStringLiteral("abc"));
        run.clock.step(300); // (the fades draw the frame shown)
        run.pass();
        run.clock.step(200);
        run.window.repaint();
        run.compare();
        run.type(QStringLiteral("de"));
        run.clock.step(1500); // every fade at its end
        compareFrozen(run, 1);
    };
}

} // namespace

class TestKeptPicturesMore : public QObject
{
    Q_OBJECT

    TestClock clock;
    QVector<Row> rows;

private slots:
    void initTestCase()
    {
        beginComparisons(clock);
        rows = {
            {"explosions, random order, gold and crosshair", randomExplosions(false, true, true)},
            {"explosions, random order, uploaded GIF, no aids", randomExplosions(true, false, false)},
            {"explosions, reverse order, closing wave, gold and crosshair", reverseExplosions(true, true)},
            {"explosions, reverse order, closing wave, no aids", reverseExplosions(false, false)},
            {"order wave mid-wave, forward, gold and crosshair after",
             waveAtSteps("pbForwardAll", {1500, 6000, 9000}, true, true)},
            {"order wave mid-wave, random, no aids after", waveAtSteps("pbRandomConsonants", {1050, 3550}, false, false)},
            {"colour themes 1 and 2, gold and crosshair after", colourThemes({1, 2}, true, true)},
            {"colour themes 2 and 1, no aids after", colourThemes({2, 1}, false, false)},
            {"colour theme 3, gold and crosshair after", colourThemes({3}, true, true)},
            {"mouse-over animation", mouseOver(false)},
            {"mouse-over GIF", mouseOver(true)},
            {"key pictures GIF, gold and crosshair", gifPicture(false, true, true)},
            {"wallpaper GIF, crosshair", gifPicture(true, false, true)},
            {"key pictures GIF, fade out, pass mid-fade", gifPicturesFading()},
        };
    }

    void showsWhatTheToolkitDraws_data() { addRows(rows); }

    void showsWhatTheToolkitDraws() { compareRow(clock, rows); }
};

BRILLORN_TEST_MAIN(TestKeptPicturesMore)
#include "tst_keptpictures_more.moc"
