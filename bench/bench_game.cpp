// Cost of one judged keystroke in a running game with the gold highlight
// and the crosshair on: the key's press and release, the judging, the move
// of the expected character with both highlights, the counts and the
// completed mark. A correct entry does all of that; a wrong one only counts.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Each
// step processes the pending events, so the repaint it causes is counted.
#include "zorimel.h"

#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
}

// A strict forward game over all characters, both aids on.
void startGame(zorimel &window)
{
    click(window, "start");
    click(window, "goldenHighlight");
    click(window, "lineHighlight");
    QCoreApplication::processEvents();
}

void pressAndRelease(zorimel &window, QChar c)
{
    const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
    const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyPress(&window, key, modifiers);
    QCoreApplication::processEvents();
    QTest::keyRelease(&window, key, modifiers);
    QCoreApplication::processEvents();
}

void judgedKeystroke(benchmark::State &state, bool correct)
{
    zorimel window;
    window.show();
    click(window, "strict");
    startGame(window);
    auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
    for (auto _ : state) {
        const QChar c = expected->text().at(0);
        // A wrong entry: the other character of the same key.
        pressAndRelease(window, correct ? c : (c.isLetter() ? (c.isUpper() ? c.toLower() : c.toUpper()) : QChar('a')));
        if (correct && expected->text() == QLatin1String("?")) {
            state.PauseTiming();
            startGame(window);
            state.ResumeTiming();
        }
    }
}

void correctKeystroke(benchmark::State &state)
{
    judgedKeystroke(state, true);
}

void wrongKeystroke(benchmark::State &state)
{
    judgedKeystroke(state, false);
}

} // namespace

BENCHMARK(correctKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(wrongKeystroke)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
