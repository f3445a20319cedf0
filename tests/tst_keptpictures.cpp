// The game window with the labels' kept pictures (labelcache.h) shows
// exactly what the toolkit draws without them, pixel for pixel, in the
// middle of a fade and after it, wherever the pass that draws the pictures
// falls: fades out and in, the special keys, box shadows after fades, the
// closing wave, a restyle and the mouse mid-fade. Each case plays one script
// twice, pictures off and on (keptpictures.h); the pass is forced at the
// awkward moments. (The other effects: tst_keptpictures_effects.cpp.)
#include "keptpictures.h"
#include "testsupport.h"

#include <QPropertyAnimation>

using namespace keptpictures;

namespace {

// The special keys.
const int specialKeys[] = {48, 49, 50, 51, 52, 53, 54};

// Layers fading in.
int fadesIn(Run &run)
{
    const QList<QPropertyAnimation *> all = run.window.findChildren<QPropertyAnimation *>();
    return int(std::count_if(all.begin(), all.end(), [](QPropertyAnimation *a) { return a->endValue().toReal() >= 1; }));
}

// The faded layers, once every one of them fades back in.
QList<QLabel *> allFadingIn(Run &run)
{
    QList<QLabel *> layers;
    for (QGraphicsOpacityEffect *fade : run.window.findChildren<QGraphicsOpacityEffect *>()) {
        const auto *animation = fade->findChild<QPropertyAnimation *>();
        if (!animation || animation->endValue().toReal() < 1)
            return {};
    }
    for (QLabel *label : run.window.findChildren<QLabel *>()) {
        if (qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect()))
            layers << label;
    }
    return layers;
}

// Every one of the faces among `layers` has its box shadow.
bool facesShadowed(const QList<QLabel *> &layers)
{
    return std::all_of(layers.begin(), layers.end(), [](QLabel *layer) {
        return !layer->objectName().startsWith(QLatin1String("bg"))
               || qobject_cast<QGraphicsDropShadowEffect *>(layer->graphicsEffect());
    });
}

// "Fade Out" over everything: keys typed while others fade, the pass
// in the middle of their fades, the crosshair's bars moving over faded keys
// afterwards.
Script fadeOutGame(bool gold, bool crosshair, bool passMidFade)
{
    return [=](Run &run) {
        run.startGame("pbForwardAll", "fadeOut", gold, crosshair);
        run.type(QStringLiteral("abcdef"));
        run.clock.step(300);
        if (passMidFade)
            run.pass();
        run.compare();
        run.type(QStringLiteral("ghijkl"));
        run.clock.step(200);
        if (passMidFade)
            run.pass();
        run.compare();
        run.clock.step(300);
        run.compare();
        run.clock.step(1000); // every fade at its end
        run.compare();
        run.pass();
        run.type(QStringLiteral("mn"));
        run.clock.step(500);
        run.compare();
        run.clock.step(1000);
        run.compare();
    };
}

// The faded layers fading back in: the pass mid-fade, and the window once
// they are back (with "Show Box Shadow", once their shadows are, which come
// by the steps' own clock).
void fadeBackIn(Run &run, bool boxShadows)
{
    QList<QLabel *> layers;
    QVERIFY(QTest::qWaitFor([&] { return !(layers = allFadingIn(run)).isEmpty(); }, 10000));
    run.clock.step(400);
    run.pass();
    if (!boxShadows)
        run.compare();
    run.clock.step(1000);
    QVERIFY(QTest::qWaitFor([&] {
        return boxShadows ? facesShadowed(layers) : run.window.findChildren<QGraphicsOpacityEffect *>().isEmpty();
    }, 10000));
    run.compare();
    run.pass();
}

// "Fade Out/In": out with the pass mid-fade, and back in.
Script fadeOutInGame(bool gold, bool crosshair, bool boxShadows)
{
    return [=](Run &run) {
        run.widget<QAbstractButton>("shadow3dOn")->setChecked(boxShadows);
        run.startGame("pbForwardAll", "fadeOutIn", gold, crosshair);
        run.type(QStringLiteral("asdf"));
        run.clock.step(500);
        run.pass();
        fadeBackIn(run, boxShadows);
        run.type(QStringLiteral("gh"));
        run.compare();
    };
}

// The special keys out and back in.
Script specialKeysFade(bool boxShadows)
{
    return [=](Run &run) {
        run.widget<QAbstractButton>("shadow3dOn")->setChecked(boxShadows);
        for (int key : specialKeys)
            run.window.fadeOut(key);
        run.clock.step(500);
        run.pass();
        run.compare();
        run.clock.step(600);
        run.compare();
        for (int key : specialKeys)
            run.window.fadeIn(key);
        fadeBackIn(run, boxShadows);
        run.window.fadeOut(54);
        run.clock.step(300);
        run.compare();
    };
}

// The wave that brings the letters back at the end of a "Fade Out" pass:
// the pass forced once the wave has begun, the window compared after it.
Script closingWave()
{
    return [](Run &run) {
        run.startGame("pbForwardVarious", "fadeOut", true, true);
        run.type(QStringLiteral("abcdefghijklmnopqrstuvwxy"));
        run.clock.step(1100);
        run.compare();
        // The keys the wave brings back, each with its box shadow after.
        QList<QLabel *> layers;
        for (QLabel *label : run.window.findChildren<QLabel *>()) {
            if (qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect()))
                layers << label;
        }
        typing::type(&run.window, QLatin1Char('z'), true);
        // The wave's first steps have run: some keys fade in.
        QVERIFY(QTest::qWaitFor([&run] { return fadesIn(run) > 0; }, 10000));
        run.clock.step(300);
        run.pass();
        QVERIFY(QTest::qWaitFor([&] {
            run.clock.step(100);
            return run.window.findChildren<QPropertyAnimation *>().isEmpty() && facesShadowed(layers);
        }, 30000));
        run.compare();
    };
}

// A restyle of the whole keyboard in the middle of fades, the pass right
// after it.
Script restyleMidFade()
{
    return [](Run &run) {
        run.startGame("pbForwardAll", "fadeOut", true, true);
        run.type(QStringLiteral("abc"));
        run.clock.step(400);
        run.pass();
        run.window.centralWidget()->setStyleSheet(run.window.centralWidget()->styleSheet()
                                                  + QStringLiteral("\nQLabel#bg4 { background-color: blue; }"));
        run.pass();
        run.compare();
        run.type(QStringLiteral("de"));
        run.clock.step(300);
        run.compare();
        run.clock.step(1000);
        run.compare();
    };
}

// The mouse over keys, faded and whole, while keys fade: each lights up in
// the mouse-over look and goes back to rest, the pass after each move.
Script hoverMidFade()
{
    return [](Run &run) {
        run.startGame("pbForwardAll", "fadeOut", true, true);
        run.type(QStringLiteral("abc"));
        run.clock.step(300);
        for (const char *face : {"bg4", "bg5", "bg1", "bg17"}) {
            const QLabel *key = run.widget(face);
            QTest::mouseMove(&run.window, key->mapTo(&run.window, key->rect().center()));
            run.pass();
            run.compare();
        }
        // (Both runs, and the next, begin with the mouse away.)
        QTest::mouseMove(&run.window, QPoint(2, 2));
        run.clock.step(1000);
        run.compare();
    };
}

} // namespace

class TestKeptPictures : public QObject
{
    Q_OBJECT

    TestClock clock;
    QVector<Row> rows;

private slots:
    void initTestCase()
    {
        beginComparisons(clock);
        rows = {
            {"fade out, gold and crosshair, pass mid-fade", fadeOutGame(true, true, true)},
            {"fade out, gold and crosshair", fadeOutGame(true, true, false)},
            {"fade out, no aids, pass mid-fade", fadeOutGame(false, false, true)},
            {"fade out and in, gold and crosshair", fadeOutInGame(true, true, false)},
            {"fade out and in, box shadows after", fadeOutInGame(false, false, true)},
            {"special keys out and in", specialKeysFade(false)},
            {"special keys out and in, box shadows after", specialKeysFade(true)},
            {"closing wave", closingWave()},
            {"restyle mid-fade", restyleMidFade()},
            {"mouse over keys mid-fade", hoverMidFade()},
        };
    }

    void showsWhatTheToolkitDraws_data() { addRows(rows); }
    void showsWhatTheToolkitDraws() { compareRow(clock, rows); }
};

BRILLORN_TEST_MAIN(TestKeptPictures)
#include "tst_keptpictures.moc"
