// The game window with the labels' kept pictures (labelcache.h) shows
// exactly what the toolkit draws without them, pixel for pixel, in the
// middle of an effect and after it, wherever the pass that draws the
// pictures falls. Each case plays one script twice, pictures off and on.
// The pass is forced at the awkward moments (mid-fade, mid-wave, right after
// a restyle), and the animations run on a clock of the test's own, so both
// runs are in the same state whenever the window is compared. The pixels
// compared are the window's own buffer, as the repaints left it.
#include "labelcache.h"
#include "testsupport.h"
#include "typing.h"
#include "zorimel.h"

#include <QAbstractButton>
#include <QAnimationDriver>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace {

// The animations' time, moved on only by the test. (An animation of its own
// runs all along: the toolkit would count the time between two runs of the
// clock by the wall clock.)
class TestClock : public QAnimationDriver
{
public:
    void begin()
    {
        install();
        keepRunning.setDuration(1000);
        keepRunning.setLoopCount(-1);
        keepRunning.setStartValue(0);
        keepRunning.setEndValue(1);
        keepRunning.start();
    }
    void step(int ms)
    {
        now += ms;
        advance();
        QCoreApplication::processEvents();
    }
    qint64 elapsed() const override { return now; }

protected:
    // (The toolkit counts the animations' time from the start of the
    // clock's run.)
    void start() override
    {
        now = 0;
        QAnimationDriver::start();
    }

private:
    qint64 now = 0;
    QVariantAnimation keepRunning;
};

// Widgets a clock of their own changes (the play-time counter, the
// instructor's message, the mascot) and the slider whose ticks follow the
// window's activation: left out of every comparison.
const char *const clockedWidgets[] = {"lcd", "display2", "piclabel1", "sliderKeyShape"};

// One play of a script: the window, and what it showed at each comparison.
struct Run
{
    zorimel window;
    TestClock &clock;
    QVector<QImage> shown;
    QStringList states;

    explicit Run(TestClock &clock) : clock(clock)
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        // The labels watched (a step of the window's start-up work).
        const QLabel *face = widget("bg1");
        if (LabelCache::enabled() && !QTest::qWaitFor([face] { return face->testAttribute(Qt::WA_NoSystemBackground); }))
            qWarning("the labels were not watched");
    }

    void click(const char *name) { QTest::mouseClick(widget<QAbstractButton>(name), Qt::LeftButton); }

    template <typename T = QLabel>
    T *widget(const char *name)
    {
        T *w = window.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // A strict game over the set `order` with the effect `effect`, the
    // play-time counter off.
    void startGame(const char *order, const char *effect, bool gold, bool crosshair)
    {
        click(order);
        click(effect);
        click("strict");
        click("start");
        click("off");
        if (gold)
            click("goldenHighlight");
        if (crosshair)
            click("lineHighlight");
    }

    // Types the characters, each judged and its entry cleared.
    void type(const QString &text)
    {
        auto *entry = widget<QLineEdit>("leUser");
        for (const QChar c : text) {
            typing::type(&window, c, true);
            if (!QTest::qWaitFor([entry] { return entry->text().isEmpty(); }))
                qWarning("the entry was not cleared");
        }
    }

    // The pass that draws the labels' pictures, now.
    void pass()
    {
        LabelCache::drawEveryLookNow();
        QCoreApplication::processEvents();
    }

    // What the window shows now, and the state it is in.
    void compare()
    {
        QCoreApplication::processEvents();
        QImage image = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
        QPainter painter(&image);
        for (const char *name : clockedWidgets) {
            if (const auto *clocked = window.findChild<QWidget *>(QLatin1String(name)))
                painter.fillRect(QRect(clocked->mapTo(&window, QPoint()), clocked->size()), Qt::magenta);
        }
        shown << image;
        states << state();
    }

    // The labels' looks, visibility and effects: two runs compared must be
    // in the same one.
    QString state() const
    {
        QString out;
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            out += label->objectName() + QLatin1Char(' ') + QString::number(qHash(label->styleSheet()));
            if (const auto *fade = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect()))
                out += QStringLiteral(" fade %1").arg(fade->opacity());
            else if (qobject_cast<QGraphicsDropShadowEffect *>(label->graphicsEffect()))
                out += QStringLiteral(" shadow");
            out += QLatin1Char('\n');
        }
        return out;
    }
};

// How many pixels differ (how many by more than a shade), and the first of
// them with the widget shown there.
QString difference(const QImage &a, const QImage &b, const QWidget *window)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0, beyondAShade = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == q[x])
                continue;
            const bool beyond = qAbs(qRed(p[x]) - qRed(q[x])) > 2 || qAbs(qGreen(p[x]) - qGreen(q[x])) > 2
                                || qAbs(qBlue(p[x]) - qBlue(q[x])) > 2;
            if (count++ == 0 || (beyond && beyondAShade == 0))
                first = QPoint(x, y);
            if (beyond)
                ++beyondAShade;
        }
    }
    if (count == 0)
        return QString();
    const QWidget *there = window->childAt(first);
    return QStringLiteral("%1 pixels differ (%2 by more than a shade), the first at %3,%4 (%5): %6 instead of %7")
        .arg(count)
        .arg(beyondAShade)
        .arg(first.x())
        .arg(first.y())
        .arg(there ? there->objectName() : QString())
        .arg(a.pixel(first), 8, 16, QLatin1Char('0'))
        .arg(b.pixel(first), 8, 16, QLatin1Char('0'));
}

QString firstLineApart(const QString &a, const QString &b)
{
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(la.size(), lb.size()); ++i) {
        if (la.at(i) != lb.at(i))
            return la.at(i) + QLatin1String(" / ") + lb.at(i);
    }
    return QStringLiteral("%1 lines / %2").arg(la.size()).arg(lb.size());
}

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

using Script = std::function<void(Run &)>;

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

private slots:
    void initTestCase()
    {
        // A blinking text cursor would be a clock of its own.
        QApplication::setCursorFlashTime(0);
        clock.begin();
        // The first game window of a process shows its slider's ticks
        // apart; the windows compared are all later ones.
        Run first(clock);
    }

    void showsWhatTheToolkitDraws_data()
    {
        QTest::addColumn<int>("script");
        QTest::newRow("fade out, gold and crosshair, pass mid-fade") << 0;
        QTest::newRow("fade out, gold and crosshair") << 1;
        QTest::newRow("fade out, no aids, pass mid-fade") << 2;
        QTest::newRow("fade out and in, gold and crosshair") << 3;
        QTest::newRow("fade out and in, box shadows after") << 4;
        QTest::newRow("special keys out and in") << 5;
        QTest::newRow("special keys out and in, box shadows after") << 6;
        QTest::newRow("closing wave") << 7;
        QTest::newRow("restyle mid-fade") << 8;
        QTest::newRow("mouse over keys mid-fade") << 9;
    }

    void showsWhatTheToolkitDraws()
    {
        QFETCH(int, script);
        const Script scripts[] = {
            fadeOutGame(true, true, true),
            fadeOutGame(true, true, false),
            fadeOutGame(false, false, true),
            fadeOutInGame(true, true, false),
            fadeOutInGame(false, false, true),
            specialKeysFade(false),
            specialKeysFade(true),
            closingWave(),
            restyleMidFade(),
            hoverMidFade(),
        };
        // As the toolkit draws it, then with the pictures.
        LabelCache::setEnabled(false);
        QVector<QImage> shown;
        QStringList states;
        {
            Run run(clock);
            scripts[script](run);
            shown = run.shown;
            states = run.states;
        }
        LabelCache::setEnabled(true);
        if (QTest::currentTestFailed())
            return;
        Run run(clock);
        scripts[script](run);
        QCOMPARE(run.shown.size(), shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY2(run.states.at(i) == states.at(i), qPrintable(QStringLiteral("step %1: the runs went apart: %2").arg(i).arg(firstLineApart(run.states.at(i), states.at(i)))));
            const QString d = difference(run.shown.at(i), shown.at(i), &run.window);
            QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(d)));
        }
    }
};

BRILLORN_TEST_MAIN(TestKeptPictures)
#include "tst_keptpictures.moc"
