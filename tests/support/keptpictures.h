#pragma once
// Plays one script on the game window twice, the labels' kept pictures
// (labelcache.h) off and then on, and compares what the window showed at
// each step pixel for pixel, with the state it was in. The animations run on
// a clock of the test's own (TestClock), so both runs are in the same state
// whenever the window is compared. The pixels compared are the window's own
// buffer, as the repaints left it.
#include "labelcache.h"
#include "typing.h"
#include "zorimel.h"

#include <QAbstractButton>
#include <QAnimationDriver>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace keptpictures {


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
inline QString difference(const QImage &a, const QImage &b, const QWidget *window)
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

inline QString firstLineApart(const QString &a, const QString &b)
{
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(la.size(), lb.size()); ++i) {
        if (la.at(i) != lb.at(i))
            return la.at(i) + QLatin1String(" / ") + lb.at(i);
    }
    return QStringLiteral("%1 lines / %2").arg(la.size()).arg(lb.size());
}

// --- steps that scripts share

// Every movie shown paused at its first frame (or at `frame`): a movie runs
// on a timer of its own.
inline void freezeMovies(Run &run, int frame = 0)
{
    for (QLabel *label : run.window.findChildren<QLabel *>()) {
        QMovie *movie = label->movie();
        if (!movie || !label->isVisible() || movie->state() == QMovie::NotRunning)
            continue;
        movie->setPaused(true);
        movie->jumpToFrame(frame);
    }
    QCoreApplication::processEvents();
}

// Some ABC cell (r1 ... r94) in the look `sheetStart` begins with.
inline bool anyCellIn(Run &run, const QString &sheetStart)
{
    for (int n = 1; n <= 94; ++n) {
        if (run.widget(qPrintable(QStringLiteral("r%1").arg(n)))->styleSheet().startsWith(sheetStart))
            return true;
    }
    return false;
}

const QString waveLook = QStringLiteral("background-color: black; color:blue;");

// No pulse label (pulsate1 ... pulsate54) shows.
inline bool noPulse(Run &run)
{
    for (int n = 1; n <= 54; ++n) {
        if (run.widget(qPrintable(QStringLiteral("pulsate%1").arg(n)))->isVisible())
            return false;
    }
    return true;
}

// Waits for `done`, the pictures' pass forced once on the way.
inline void passUntil(Run &run, const std::function<bool()> &done, int timeoutMs = 30000)
{
    run.pass();
    QVERIFY(QTest::qWaitFor(done, timeoutMs));
}

// A short game over the set, strict, with the aids chosen; compared as the
// repaints left the window, or once it is painted whole.
enum class Shown { AsLeft, PaintedWhole };
inline void playAfter(Run &run, bool gold, bool crosshair, const char *keys = "abc", Shown shown = Shown::AsLeft)
{
    run.startGame("pbForwardAll", "effectNone", gold, crosshair);
    run.type(QLatin1String(keys));
    run.pass();
    if (shown == Shown::PaintedWhole)
        run.window.repaint();
    run.compare();
}

using Script = std::function<void(Run &)>;

// Plays `script` with the pictures off, then on: the first step where the
// two runs differ (empty when none does).
inline QString firstDifferenceOfRuns(TestClock &clock, const Script &script)
{
    LabelCache::setEnabled(false);
    QVector<QImage> shown;
    QStringList states;
    {
        Run run(clock);
        script(run);
        shown = run.shown;
        states = run.states;
    }
    LabelCache::setEnabled(true);
    if (QTest::currentTestFailed())
        return QString();
    Run run(clock);
    script(run);
    if (run.shown.size() != shown.size())
        return QStringLiteral("%1 steps instead of %2").arg(run.shown.size()).arg(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        if (run.states.at(i) != states.at(i))
            return QStringLiteral("step %1: the runs went apart: %2").arg(i).arg(firstLineApart(run.states.at(i), states.at(i)));
        const QString d = difference(run.shown.at(i), shown.at(i), &run.window);
        if (!d.isEmpty())
            return QStringLiteral("step %1: %2").arg(i).arg(d);
    }
    return QString();
}

// A case's table: one script per row.
struct Row
{
    const char *name;
    Script script;
};

// Readies the process for the comparisons: no blinking text cursor (a clock
// of its own), the animations on `clock`, and the first game window of the
// process shown and gone (it shows its slider's ticks apart; the windows
// compared are all later ones).
inline void beginComparisons(TestClock &clock)
{
    QApplication::setCursorFlashTime(0);
    clock.begin();
    Run first(clock);
}

// The rows as the data of a test function, each by its index.
inline void addRows(const QVector<Row> &rows)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows.at(i).name) << i;
}

// The test of the present row: its two runs show the same at every step.
inline void compareRow(TestClock &clock, const QVector<Row> &rows)
{
    QFETCH(int, row);
    const QString fault = firstDifferenceOfRuns(clock, rows.at(row).script);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

} // namespace keptpictures
