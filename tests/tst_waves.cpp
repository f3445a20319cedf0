// Waves over the ABC bar: the twelve order waves as data, the waves the
// order buttons play in the window with their shields, waves cut short by a
// new wave or a game, the wave switch and the keyboard demo wave.
#include "steptesting.h"
#include "windowtesting.h"
#include "zorimel.h"
#include "testsupport.h"
#include "wavetables.h"

#include <QElapsedTimer>
#include <algorithm>
#include <set>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <memory>

using typinggame::CharacterSet;
using typinggame::Order;
using waves::WaveAction;

Q_DECLARE_METATYPE(CharacterSet)
Q_DECLARE_METATYPE(Order)

namespace {

const QString waveLook = QStringLiteral("background-color: black; color:blue;");
const char *const shieldNames[] = {"shieldConsonants", "shieldVarious", "shieldNumberLine", "shieldEverything",
                                   "shieldStart"};

QList<int> range(int from, int to)
{
    QList<int> cells;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1)
        cells << n;
    return cells;
}

// The cells an ABC bar cell restyle lands on, in order: each change of a
// cell's style sheet, split into the frames (the wave look) and the others.
class CellWatch : public QObject
{
public:
    explicit CellWatch(QWidget *window)
    {
        for (int n = 1; n <= 94; ++n) {
            auto *cell = window->findChild<QLabel *>(QStringLiteral("r%1").arg(n));
            cell->installEventFilter(this);
            cells << cell;
        }
    }
    QList<int> frames;
    QList<int> others;
    void clear()
    {
        frames.clear();
        others.clear();
    }
    QList<int> lit() const
    {
        QList<int> lit;
        for (int n = 1; n <= 94; ++n) {
            if (cells.at(n - 1)->styleSheet().startsWith(waveLook))
                lit << n;
        }
        return lit;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange) {
            auto *cell = static_cast<QLabel *>(watched);
            const int n = cell->objectName().mid(1).toInt();
            (cell->styleSheet().startsWith(waveLook) ? frames : others) << n;
        }
        return false;
    }

private:
    QList<QLabel *> cells;
};

} // namespace

class TestWaves : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    // Which of the five shields are up.
    QStringList shieldsUp() const
    {
        QStringList up;
        for (const char *name : shieldNames) {
            if (widget(QLatin1String(name))->isVisible())
                up << QLatin1String(name);
        }
        return up;
    }
    bool allShieldsUp() const { return shieldsUp().size() == int(std::size(shieldNames)); }
    // The style sheets of all 94 cells, their backgrounds, captions and the
    // 47 key faces.
    QStringList barAndKeys() const
    {
        QStringList sheets;
        for (int n = 1; n <= 94; ++n) {
            for (const QString &name : {QStringLiteral("r%1"), QStringLiteral("r%1bg"), QStringLiteral("r%1_2")})
                sheets << sheet(name.arg(n));
        }
        for (int k = 1; k <= 47; ++k)
            sheets << sheet(QStringLiteral("bg%1").arg(k));
        return sheets;
    }

private slots:
    void init() { QVERIFY(openGameWindow()); }
    void cleanup() { game.reset(); }

    void waveTables_data();
    void waveTables();
    void orderButtonPlaysItsWave_data();
    void orderButtonPlaysItsWave();
    void waveCutShort_data();
    void waveCutShort();
    void waveSwitch();
    void keyboardDemoWave();
};

// --- the tables

void TestWaves::waveTables_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Order>("order");
    QTest::addColumn<int>("timers");      // one per step of the table
    QTest::addColumn<QList<int>>("firstFrames"); // cells, in order
    QTest::addColumn<int>("lastFrameStep");
    QTest::addColumn<int>("lastFrameCell");
    QTest::addColumn<int>("hideStep");
    QTest::addColumn<QList<int>>("neverLit");
    QTest::addColumn<QList<int>>("litTwice");

    const auto forward = Order::Forward;
    const auto reverse = Order::Reverse;
    const auto random = Order::Random;
    QTest::newRow("forward all") << CharacterSet::All << forward << 189 << range(1, 3) << 94 << 94 << 189
                                 << QList<int>() << QList<int>();
    QTest::newRow("forward uppercase") << CharacterSet::Uppercase << forward << 53 << range(27, 29) << 26 << 52
                                       << 53 << (range(1, 26) + range(53, 94)) << QList<int>();
    QTest::newRow("forward lowercase") << CharacterSet::Lowercase << forward << 53 << range(1, 3) << 26 << 26 << 53
                                       << range(27, 94) << QList<int>();
    QTest::newRow("forward number line") << CharacterSet::NumberLine << forward << 85 << range(53, 55) << 42 << 94
                                         << 85 << range(1, 52) << QList<int>();
    QTest::newRow("reverse all") << CharacterSet::All << reverse << 189 << range(94, 92) << 94 << 1 << 189
                                 << QList<int>() << QList<int>();
    QTest::newRow("reverse uppercase") << CharacterSet::Uppercase << reverse << 53 << range(52, 50) << 26 << 27
                                       << 53 << (range(1, 26) + range(53, 94)) << QList<int>();
    QTest::newRow("reverse lowercase") << CharacterSet::Lowercase << reverse << 53 << range(26, 24) << 26 << 1 << 53
                                       << range(27, 94) << QList<int>();
    QTest::newRow("reverse number line") << CharacterSet::NumberLine << reverse << 85 << range(94, 92) << 42 << 53
                                         << 85 << range(1, 52) << QList<int>();
    QTest::newRow("random all") << CharacterSet::All << random << 169 << QList<int>{70, 23, 51} << 84 << 41 << 85
                                << (QList<int>{8, 21, 75} + range(87, 93)) << QList<int>();
    QTest::newRow("random uppercase") << CharacterSet::Uppercase << random << 53 << QList<int>{38, 34, 39} << 41
                                      << 28 << 43 << (range(1, 26) + range(53, 94)) << QList<int>();
    QTest::newRow("random lowercase") << CharacterSet::Lowercase << random << 47 << QList<int>{20, 11, 12} << 24
                                      << 26 << 26 << (QList<int>{4, 6, 7, 21} + range(27, 94)) << QList<int>{26};
    QTest::newRow("random number line") << CharacterSet::NumberLine << random << 87 << QList<int>{87, 92, 83} << 43
                                        << 86 << 44 << (range(1, 52) + QList<int>{78}) << QList<int>{74, 90};
}

// Played step by step: frames and restores pair up, each cell lights as
// often as the set says and is back at rest at the end, a random wave never
// lights two cells at once, and the shields come off last.
void TestWaves::waveTables()
{
    QFETCH(CharacterSet, set);
    QFETCH(Order, order);
    QFETCH(int, timers);
    QFETCH(QList<int>, firstFrames);
    QFETCH(int, lastFrameStep);
    QFETCH(int, lastFrameCell);
    QFETCH(int, hideStep);
    QFETCH(QList<int>, neverLit);
    QFETCH(QList<int>, litTwice);

    const waves::Wave wave = waves::orderWave(set, order);
    QCOMPARE(wave.count, timers);
    QCOMPARE(wave.randomStep, order == Order::Random);

    std::array<int, 95> lightings{};
    std::set<int> lit;
    QList<int> frames;
    int previousStep = 0;
    WaveAction previousAction = WaveAction::Restore;
    int maxLit = 0;
    int lastFrame = 0;
    for (int s = 0; s < wave.count; ++s) {
        const waves::WaveStep &step = wave.steps[s];
        QVERIFY2(step.step > previousStep || (step.step == previousStep && !(previousAction == WaveAction::Frame
                                                                              && step.action == WaveAction::Restore)),
                 qPrintable(QStringLiteral("step %1 out of order").arg(s)));
        previousStep = step.step;
        previousAction = step.action;
        switch (step.action) {
        case WaveAction::Frame:
            QVERIFY(step.cell >= 1 && step.cell <= 94);
            QVERIFY(lit.insert(step.cell).second);
            ++lightings[std::size_t(step.cell)];
            frames << step.cell;
            lastFrame = s;
            break;
        case WaveAction::Restore:
            QCOMPARE(int(lit.erase(step.cell)), 1);
            break;
        case WaveAction::HideShields:
            QCOMPARE(s, wave.count - 1);
            QCOMPARE(step.step, hideStep);
            break;
        }
        maxLit = std::max(maxLit, int(lit.size()));
    }
    QVERIFY(lit.empty());
    QCOMPARE(wave.steps[wave.count - 1].action, WaveAction::HideShields);
    QCOMPARE(frames.mid(0, 3), firstFrames);
    QCOMPARE(wave.steps[lastFrame].step, lastFrameStep);
    QCOMPARE(wave.steps[lastFrame].cell, lastFrameCell);
    if (order == Order::Random)
        QCOMPARE(maxLit, 1);
    else
        QCOMPARE(maxLit, typinggame::rangeOf(set).count);
    for (int n = 1; n <= 94; ++n) {
        const int expected = neverLit.contains(n) ? 0 : litTwice.contains(n) ? 2 : 1;
        QVERIFY2(lightings[std::size_t(n)] == expected, qPrintable(QStringLiteral("cell %1 lit %2 times")
                                                                      .arg(n)
                                                                      .arg(lightings[std::size_t(n)])));
    }
}

// --- in the window

void TestWaves::orderButtonPlaysItsWave_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Order>("order");
    QTest::addColumn<int>("lengthMs"); // from the click to the shields' hiding

    QTest::newRow("forward lowercase") << "pbForwardVarious" << CharacterSet::Lowercase << Order::Forward << 2650;
    QTest::newRow("reverse number line") << "pbReverseNumberLine" << CharacterSet::NumberLine << Order::Reverse
                                         << 4250;
    QTest::newRow("random lowercase") << "pbRandomVarious" << CharacterSet::Lowercase << Order::Random << 2600;
}

// The wave lights the cells in its order while the buttons are shielded;
// afterwards every cell, caption and key face looks as before, a completed
// character included.
void TestWaves::orderButtonPlaysItsWave()
{
    QFETCH(QString, button);
    QFETCH(CharacterSet, set);
    QFETCH(Order, order);
    QFETCH(int, lengthMs);

    // "a" completed in a game that was then stopped.
    click(QStringLiteral("pbForwardAll"));
    click(QStringLiteral("start"));
    QTest::keyClick(game.get(), Qt::Key_A);
    QTest::keyClick(game.get(), Qt::Key_Space);
    click(QStringLiteral("stop"));
    QVERIFY(shieldsUp().isEmpty());
    const QStringList before = barAndKeys();

    QList<int> expectedFrames;
    const waves::Wave wave = waves::orderWave(set, order);
    for (int s = 0; s < wave.count; ++s) {
        if (wave.steps[s].action == WaveAction::Frame)
            expectedFrames << wave.steps[s].cell;
    }

    CellWatch watch(game.get());
    QElapsedTimer clock;
    clock.start();
    click(button);
    QVERIFY(allShieldsUp());
    QVERIFY(watch.frames.isEmpty());
    QVERIFY(steptesting::settlesBy(lengthMs, [&watch] { return !watch.frames.isEmpty(); }));
    QVERIFY(allShieldsUp());
    steptesting::settlesBy(lengthMs, [this] { return shieldsUp().isEmpty(); });
    QCOMPARE(shieldsUp(), QStringList());
    QVERIFY2(clock.elapsed() >= lengthMs - 5, qPrintable(QString::number(clock.elapsed())));

    QCOMPARE(watch.frames, expectedFrames);
    QVERIFY(watch.lit().isEmpty());
    QCOMPARE(barAndKeys(), before);
}

void TestWaves::waveCutShort_data()
{
    QTest::addColumn<QString>("interruption");
    QTest::addColumn<QList<int>>("framesAfter"); // cells the bar may still light

    QTest::newRow("another order button") << "pbReverseVarious" << range(26, 1);
    QTest::newRow("a game start") << "start" << QList<int>();
}

// A number-line wave interrupted halfway: none of its cells lights again or
// stays lit, and no shield stays up once what follows is done.
void TestWaves::waveCutShort()
{
    QFETCH(QString, interruption);
    QFETCH(QList<int>, framesAfter);

    CellWatch watch(game.get());
    click(QStringLiteral("pbForwardNumberLine"));
    QVERIFY(steptesting::settlesBy(4250, [&watch] { return watch.lit().size() >= 10; })); // the wave's length
    // What the form lets through while the shields are up (the All row), or
    // what becomes clickable once the game screen's widgets come back and
    // take the shields down.
    watch.clear();
    click(interruption);
    QVERIFY(watch.frames.isEmpty());
    if (framesAfter.isEmpty()) {
        QVERIFY(watch.lit().isEmpty());
        QVERIFY(shieldsUp().isEmpty());
    }
    // Past the end of the first wave (4250 ms) and of the second (2650 ms).
    QVERIFY(steptesting::probeAt(4300));
    QCOMPARE(watch.frames, framesAfter);
    QVERIFY(watch.lit().isEmpty());
    QVERIFY(shieldsUp().isEmpty());
}

void TestWaves::waveSwitch()
{
    auto *on = widget<QPushButton>(QStringLiteral("animationOn"));
    auto *off = widget<QPushButton>(QStringLiteral("animationOff"));
    QCOMPARE(on->styleSheet(), QStringLiteral("color:  blue;"));
    QCOMPARE(off->styleSheet(), QStringLiteral("color: black;"));

    // Off: the order buttons choose, without a wave or shields.
    CellWatch watch(game.get());
    click(QStringLiteral("animationOff"));
    QCOMPARE(on->styleSheet(), QStringLiteral("color: black;"));
    QCOMPARE(off->styleSheet(), QStringLiteral("color: blue;"));
    click(QStringLiteral("pbRandomVarious"));
    QCOMPARE(widget<QLabel>(QStringLiteral("direction"))->text(), QStringLiteral("Random"));
    QVERIFY(steptesting::probeAt(400)); // past the first steps a wave would take
    QVERIFY(shieldsUp().isEmpty());
    QVERIFY(watch.frames.isEmpty());

    // A game locks the switch with the waves off; its stop releases it on,
    // whatever was chosen before.
    click(QStringLiteral("start"));
    QVERIFY(!on->isEnabled());
    QVERIFY(!off->isEnabled());
    QCOMPARE(on->styleSheet(), QStringLiteral("color: #6e6e6e;"));
    QCOMPARE(off->styleSheet(), QStringLiteral("color: #6e6e6e;"));
    click(QStringLiteral("pbForwardVarious"));
    QVERIFY(steptesting::probeAt(200));
    QVERIFY(shieldsUp().isEmpty());
    QVERIFY(watch.frames.isEmpty());
    click(QStringLiteral("stop"));
    QVERIFY(on->isEnabled());
    QVERIFY(off->isEnabled());
    QCOMPARE(on->styleSheet(), QStringLiteral("color: blue;"));
    QCOMPARE(off->styleSheet(), QStringLiteral("color: black;"));
    click(QStringLiteral("pbForwardVarious"));
    QVERIFY(allShieldsUp());
    QVERIFY(steptesting::settlesBy(2650, [&watch] { return watch.frames.contains(1); })); // the wave's length

    // "On" again after "Off".
    click(QStringLiteral("animationOff"));
    click(QStringLiteral("animationOn"));
    QCOMPARE(on->styleSheet(), QStringLiteral("color:  blue;"));
    QCOMPARE(off->styleSheet(), QStringLiteral("color: black;"));
}

// Reached by name only: presses a ... z, A ... G one step apart, forwards
// with the demo slider at 0 and backwards at 1; a call while it runs starts
// nothing, and the wave arms the next one when it is done.
void TestWaves::keyboardDemoWave()
{
    // The step starts at 50 ms; the calls here lengthen it by 3 ms at most.
    const int waveMs = waves::demoRearmStep * 60;
    CellWatch watch(game.get());
    const auto pressed = [&watch](int count) { return watch.others.size() >= count; };
    QVERIFY(QMetaObject::invokeMethod(game.get(), "startAnimation"));
    QVERIFY(steptesting::settlesBy(waveMs, [&] { return pressed(2); }));
    QVERIFY(QMetaObject::invokeMethod(game.get(), "startAnimation"));
    steptesting::settlesBy(waveMs, [&] { return pressed(33); });
    QCOMPARE(watch.others.size(), 33);
    QCOMPARE(watch.others, range(1, 33));
    QVERIFY(watch.frames.isEmpty());
    QVERIFY(steptesting::probeAt(200));
    QCOMPARE(watch.others.size(), 33);

    QVERIFY(QMetaObject::invokeMethod(game.get(), "allChangeColorBack"));
    widget<QSlider>(QStringLiteral("demoSlider"))->setValue(1);
    watch.clear();
    QVERIFY(QMetaObject::invokeMethod(game.get(), "startAnimation"));
    steptesting::settlesBy(waveMs, [&] { return pressed(33); });
    QCOMPARE(watch.others, range(33, 1));
}

BRILLORN_TEST_MAIN(TestWaves)
#include "tst_waves.moc"
