// The typing game without its window: sets and orders, judging, counts,
// completed characters, the end of a game, hints, random draws, delayed steps
// and the two game clocks.
#include "steptesting.h"
#include "testsupport.h"

#include "charactermodel.h"
#include "gameclocks.h"
#include "gamemodel.h"
#include "stepscheduler.h"

#include <QSignalSpy>
#include <QSet>

#include <memory>

using namespace typinggame;

Q_DECLARE_METATYPE(typinggame::CharacterSet)
Q_DECLARE_METATYPE(typinggame::Order)
Q_DECLARE_METATYPE(typinggame::Difficulty)
Q_DECLARE_METATYPE(typinggame::Judgement)

namespace {

int indexOf(char c)
{
    return charmodel::indexOf(QLatin1Char(c));
}

QString charAt(int index)
{
    return index < 0 ? QString() : QString(charmodel::character(index));
}

// Types `c` and submits it in the soft difficulty.
Judgement enter(GameModel &model, int index)
{
    model.keyPressed(KeyKind::Character, index);
    return model.keyPressed(KeyKind::Space);
}

// A generator that plays back a script, then repeats its last value.
GameModel::Generator scripted(QList<int> values, int *draws = nullptr)
{
    auto position = std::make_shared<int>(0);
    return [values, position, draws](int, int) {
        if (draws)
            ++*draws;
        const int i = qMin(*position, values.size() - 1);
        ++*position;
        return values.at(i);
    };
}

class TickReceiver : public QObject
{
public:
    explicit TickReceiver(PlayClock &clock) : m_clock(clock) {}

protected:
    void timerEvent(QTimerEvent *event) override { m_clock.tick(event->timerId()); }

private:
    PlayClock &m_clock;
};

} // namespace

class TestGameModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { StepScheduler::useTestClock(false); }
    void forwardAndReverseGames_data();
    void forwardAndReverseGames();
    void randomGameWithScriptedDraws();
    void randomDrawThatNeverHitsKeepsTheCharacter();
    void defaultDrawsCoverTheSetAndDifferEachGame();
    void judgingPolicy_data();
    void judgingPolicy();
    void pendingClearRemovesOnlyItsOwnEntry();
    void choiceIsRefusedDuringAGame();
    void hintCards_data();
    void hintCards();
    void delayedStepsBelongToTheirGame();
    void stepsOnTheTestsClock();
    void laneIsPendingUntilItsLastStepRan();
    void playClock();
    void playClockCountsOnItsTimer();
    void mascotRisesEveryTwentyTicks();
};

void TestGameModel::forwardAndReverseGames_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Order>("order");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstIndex");

    QTest::newRow("forward lowercase") << CharacterSet::Lowercase << Order::Forward << "a" << "z" << 26 << 0;
    QTest::newRow("reverse lowercase") << CharacterSet::Lowercase << Order::Reverse << "z" << "a" << 26 << 0;
    QTest::newRow("forward uppercase") << CharacterSet::Uppercase << Order::Forward << "A" << "Z" << 26 << 26;
    QTest::newRow("reverse uppercase") << CharacterSet::Uppercase << Order::Reverse << "Z" << "A" << 26 << 26;
    QTest::newRow("forward number line") << CharacterSet::NumberLine << Order::Forward << "`" << "?" << 42 << 52;
    QTest::newRow("reverse number line") << CharacterSet::NumberLine << Order::Reverse << "?" << "`" << 42 << 52;
    QTest::newRow("forward all") << CharacterSet::All << Order::Forward << "a" << "?" << 94 << 0;
    QTest::newRow("reverse all") << CharacterSet::All << Order::Reverse << "?" << "a" << 94 << 0;
}

void TestGameModel::forwardAndReverseGames()
{
    QFETCH(CharacterSet, set);
    QFETCH(Order, order);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, size);
    QFETCH(int, firstIndex);

    GameModel model;
    QVERIFY(model.choose(set, order));
    QCOMPARE(model.groupSize(), size);
    QSignalSpy ended(&model, &GameModel::ended);
    QSignalSpy completed(&model, &GameModel::characterCompleted);
    model.start();
    QVERIFY(model.isRunning());
    QCOMPARE(charAt(model.expected()), first);

    // A wrong entry (the partner on the same key) counts and does not advance.
    QCOMPARE(enter(model, charmodel::partner(model.expected())), Judgement::Wrong);
    QCOMPARE(charAt(model.expected()), first);
    QCOMPARE(model.incorrectCount(), 1);
    QCOMPARE(model.correctCount(), 0);

    for (int n = 1; n <= size; ++n) {
        QVERIFY2(model.isRunning(), qPrintable(QStringLiteral("ended before entry %1").arg(n)));
        if (n == size)
            QCOMPARE(charAt(model.expected()), last);
        QCOMPARE(enter(model, model.expected()), Judgement::Correct);
    }
    QCOMPARE(ended.count(), 1);
    QVERIFY(!model.isRunning());
    QVERIFY(model.isCompleted());
    QCOMPARE(model.correctCount(), size);
    QCOMPARE(model.incorrectCount(), 1);
    // The last character stays expected and its entry stays.
    QCOMPARE(charAt(model.expected()), last);
    QCOMPARE(charAt(model.entry()), last);

    // Exactly the set's characters are completed, each announced once, in
    // the order they were typed.
    QCOMPARE(completed.count(), size);
    for (int n = 0; n < size; ++n) {
        const int index = completed.at(n).at(0).toInt();
        QCOMPARE(index, order == Order::Forward ? firstIndex + n : firstIndex + size - 1 - n);
    }

    // After the end keystrokes judge nothing.
    QCOMPARE(enter(model, model.expected()), Judgement::None);
    QCOMPARE(model.correctCount(), size);
    QCOMPARE(ended.count(), 1);
}

void TestGameModel::randomGameWithScriptedDraws()
{
    // Outside the lowercase set: 26 (A), -1, 94 and 500 are skipped; 3 is
    // drawn twice in a row.
    GameModel model;
    int draws = 0;
    model.setGenerator(scripted({26, -1, 94, 500, 3, 3, 40, 7}, &draws));
    QVERIFY(model.choose(CharacterSet::Lowercase, Order::Random));
    QCOMPARE(model.endCount(), 200);
    QSignalSpy moves(&model, &GameModel::expectedChanged);
    QSignalSpy ended(&model, &GameModel::ended);
    QSignalSpy completed(&model, &GameModel::characterCompleted);
    model.start();
    QCOMPARE(model.expected(), 3);
    QCOMPARE(draws, 5);

    QCOMPARE(enter(model, 3), Judgement::Correct);
    QCOMPARE(model.expected(), 3); // a repeat is allowed, and still announced
    QCOMPARE(moves.last().at(0).toInt(), 3);
    QCOMPARE(moves.last().at(1).toInt(), 3);
    QCOMPARE(enter(model, 3), Judgement::Correct);
    QCOMPARE(model.expected(), 7); // 40 skipped
    QCOMPARE(model.randomIndex(), 7);

    for (int n = 3; n <= 200; ++n) {
        QVERIFY(model.isRunning());
        QCOMPARE(enter(model, model.expected()), Judgement::Correct);
    }
    QCOMPARE(ended.count(), 1);
    QCOMPARE(model.correctCount(), 200);
    QVERIFY(!model.isRunning());
    // The last entry draws nothing: the character typed stays expected.
    QCOMPARE(model.expected(), 7);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(model.forwardIndex(), 0);
    QCOMPARE(model.reverseIndex(), 93);
}

void TestGameModel::randomDrawThatNeverHitsKeepsTheCharacter()
{
    GameModel model;
    model.choose(CharacterSet::Uppercase, Order::Random);
    int draws = 0;
    model.setGenerator(scripted({30, 5}, &draws));
    model.start();
    QCOMPARE(model.expected(), 30);
    // Every later draw misses: the draw gives up and "F" stays expected.
    QCOMPARE(enter(model, 30), Judgement::Correct);
    QCOMPARE(draws, 1 + maxRandomDraws);
    QCOMPARE(model.expected(), 30);

    // A game whose first draw never hits has nothing to judge.
    model.setGenerator(scripted({5}));
    model.start();
    QCOMPARE(model.expected(), -1);
    QCOMPARE(enter(model, 30), Judgement::None);
    QCOMPARE(model.incorrectCount(), 0);
}

void TestGameModel::defaultDrawsCoverTheSetAndDifferEachGame()
{
    const auto play = [](int entries) {
        GameModel model;
        model.choose(CharacterSet::Lowercase, Order::Random);
        model.start();
        QList<int> sequence;
        for (int n = 0; n < entries; ++n) {
            sequence << model.expected();
            enter(model, model.expected());
        }
        return sequence;
    };
    const QList<int> one = play(199);
    const QList<int> two = play(199);
    QVERIFY2(one != two, "two games drew the same sequence");
    QSet<int> seen;
    for (int index : one + two) {
        QVERIFY(index >= 0 && index <= 25);
        seen.insert(index);
    }
    // 398 uniform draws from 26 letters miss one with odds below 1e-9.
    QCOMPARE(seen.size(), 26);
}

// Keystrokes of a script: a character key per character, ' ' the space bar,
// '^' another key (Shift, an arrow). The game expects "a", then "b".
void TestGameModel::judgingPolicy_data()
{
    QTest::addColumn<Difficulty>("difficulty");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Judgement>("lastJudgement");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<QString>("expected");

    const Difficulty soft = Difficulty::Soft, strict = Difficulty::Strict;
    QTest::newRow("soft: a character waits") << soft << "a" << Judgement::None << 0 << 0 << "a";
    QTest::newRow("soft: the space bar judges") << soft << "a " << Judgement::Correct << 1 << 0 << "b";
    QTest::newRow("soft: space with no entry") << soft << " " << Judgement::None << 0 << 0 << "a";
    QTest::newRow("soft: other key does not judge") << soft << "a^" << Judgement::None << 0 << 0 << "a";
    QTest::newRow("soft: the last of two characters") << soft << "xa " << Judgement::Correct << 1 << 0 << "b";
    QTest::newRow("soft: wrong case") << soft << "A " << Judgement::Wrong << 0 << 1 << "a";
    QTest::newRow("soft: second space after correct") << soft << "a  " << Judgement::None << 1 << 0 << "b";
    QTest::newRow("soft: second space after wrong") << soft << "x  " << Judgement::None << 0 << 1 << "a";
    QTest::newRow("soft: retyped after wrong") << soft << "x a " << Judgement::Correct << 1 << 1 << "b";
    QTest::newRow("strict: a character judges") << strict << "a" << Judgement::Correct << 1 << 0 << "b";
    QTest::newRow("strict: wrong character") << strict << "x" << Judgement::Wrong << 0 << 1 << "a";
    QTest::newRow("strict: Shift after correct") << strict << "a^" << Judgement::None << 1 << 0 << "b";
    QTest::newRow("strict: arrow after wrong") << strict << "x^" << Judgement::None << 0 << 1 << "a";
    QTest::newRow("strict: space after correct") << strict << "a " << Judgement::None << 1 << 0 << "b";
    QTest::newRow("strict: other key with no entry") << strict << "^" << Judgement::None << 0 << 0 << "a";
    QTest::newRow("strict: two in a row") << strict << "ab" << Judgement::Correct << 2 << 0 << "c";
}

void TestGameModel::judgingPolicy()
{
    QFETCH(Difficulty, difficulty);
    QFETCH(QString, keys);
    QFETCH(Judgement, lastJudgement);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(QString, expected);

    GameModel model;
    model.choose(CharacterSet::Lowercase, Order::Forward);
    model.setDifficulty(difficulty);
    model.start();
    Judgement judgement = Judgement::None;
    for (QChar key : keys) {
        if (key == QLatin1Char(' '))
            judgement = model.keyPressed(KeyKind::Space);
        else if (key == QLatin1Char('^'))
            judgement = model.keyPressed(KeyKind::Other);
        else
            judgement = model.keyPressed(KeyKind::Character, charmodel::indexOf(key));
    }
    QCOMPARE(judgement, lastJudgement);
    QCOMPARE(model.correctCount(), correct);
    QCOMPARE(model.incorrectCount(), incorrect);
    QCOMPARE(charAt(model.expected()), expected);
}

void TestGameModel::pendingClearRemovesOnlyItsOwnEntry()
{
    GameModel model;
    model.choose(CharacterSet::Lowercase, Order::Forward);
    model.setClearDelay(40);
    model.start();
    QSignalSpy entries(&model, &GameModel::entryChanged);

    // A judged entry clears after the delay.
    enter(model, indexOf('a'));
    QCOMPARE(model.entry(), indexOf('a'));
    steptesting::settlesBy(40, [&model] { return model.entry() == -1; });
    QCOMPARE(model.entry(), -1);
    QCOMPARE(entries.last().at(0).toInt(), -1);

    // The next character typed within the delay survives the clear of the
    // entry before it, and the space bar then judges it.
    enter(model, indexOf('b'));
    model.keyPressed(KeyKind::Character, indexOf('c'));
    QVERIFY(steptesting::probeAt(120)); // past the clear of b
    QCOMPARE(model.entry(), indexOf('c'));
    QCOMPARE(model.keyPressed(KeyKind::Space), Judgement::Correct);
    QCOMPARE(model.correctCount(), 3);

    // The last entry of a game stays.
    while (model.isRunning())
        enter(model, model.expected());
    QVERIFY(steptesting::probeAt(120));
    QCOMPARE(charAt(model.entry()), QStringLiteral("z"));
}

void TestGameModel::choiceIsRefusedDuringAGame()
{
    GameModel model;
    QVERIFY(model.choose(CharacterSet::NumberLine, Order::Reverse));
    model.start();
    for (int n = 0; n < 30; ++n)
        enter(model, model.expected());

    // Changing set or order would move the expected character out of the
    // set, or past the 94 characters: refused while the game runs.
    QVERIFY(!model.choose(CharacterSet::Lowercase, Order::Forward));
    QVERIFY(!model.setCharacterSet(CharacterSet::Uppercase));
    QVERIFY(!model.setOrder(Order::Random));
    QCOMPARE(model.characterSet(), CharacterSet::NumberLine);
    QCOMPARE(model.order(), Order::Reverse);
    QCOMPARE(model.groupSize(), 42);

    while (model.isRunning()) {
        QVERIFY(model.expected() >= 52 && model.expected() <= 93);
        QCOMPARE(enter(model, model.expected()), Judgement::Correct);
    }
    QCOMPARE(model.correctCount(), 42);
    QCOMPARE(charAt(model.expected()), QStringLiteral("`"));

    // Stopped or ended, the choice is free again.
    QVERIFY(model.setCharacterSet(CharacterSet::Uppercase));
    model.start();
    model.stop();
    QVERIFY(!model.isRunning());
    QVERIFY(!model.isCompleted());
    QVERIFY(model.setOrder(Order::Random));
}

void TestGameModel::hintCards_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<Order>("order");
    QTest::addColumn<QString>("cards"); // "entry:card ..."

    QTest::newRow("forward all")
        << CharacterSet::All << Order::Forward
        << "1:1 3:2 6:3 8:4 15:5 26:6 27:1 29:2 32:3 34:4 41:5 52:6 68:7";
    QTest::newRow("forward lowercase") << CharacterSet::Lowercase << Order::Forward << "1:1 3:2 6:3 8:4 15:5";
    QTest::newRow("forward uppercase") << CharacterSet::Uppercase << Order::Forward << "1:1 3:2 6:3 8:4 15:5";
    QTest::newRow("forward number line") << CharacterSet::NumberLine << Order::Forward << "16:7";
    QTest::newRow("reverse all") << CharacterSet::All << Order::Reverse << "";
    QTest::newRow("random all") << CharacterSet::All << Order::Random << "";
}

void TestGameModel::hintCards()
{
    QFETCH(CharacterSet, set);
    QFETCH(Order, order);
    QFETCH(QString, cards);

    GameModel model;
    model.choose(set, order);
    model.start();
    QStringList shown;
    connect(&model, &GameModel::hintDue, &model,
            [&](int card) { shown << QStringLiteral("%1:%2").arg(model.correctCount()).arg(card); });
    // A wrong entry never shows a card, even where the position has one.
    // The game ends with its last correct entry; one that runs on fails here
    // instead of entering for ever.
    const int length = model.endCount();
    for (int n = 0; n < length; ++n) {
        QVERIFY2(model.isRunning(), qPrintable(QStringLiteral("ended after %1 of %2 entries").arg(n).arg(length)));
        enter(model, charmodel::partner(model.expected()));
        enter(model, model.expected());
    }
    QVERIFY(!model.isRunning());
    QCOMPARE(shown.join(QLatin1Char(' ')), cards);
}

void TestGameModel::delayedStepsBelongToTheirGame()
{
    StepScheduler steps;
    QStringList ran;
    enum class Step { Explode, Message };
    static constexpr TimedStep<Step> wave[] = {{30, Step::Explode, 49}, {10, Step::Explode, 50}, {20, Step::Message, 0}};
    const auto perform = [&ran](Step step, int number) {
        ran << (step == Step::Explode ? QStringLiteral("explode %1").arg(number) : QStringLiteral("message"));
    };

    // Steps run in the order of their delays.
    steps.run(wave, perform);
    QVERIFY(steptesting::probeAt(30));
    QCOMPARE(ran, QStringList({"explode 50", "message", "explode 49"}));

    // A new game drops the steps of the game before; untagged steps run.
    ran.clear();
    steps.run(wave, perform);
    steps.after(10, [&ran] { ran << QStringLiteral("mascot"); }, StepScheduler::Tag::Untagged);
    steps.beginGame();
    steps.after(20, [&ran] { ran << QStringLiteral("new game"); });
    QVERIFY(steptesting::probeAt(100)); // past every step of both games
    QCOMPARE(ran, QStringList({"mascot", "new game"}));

    // A model's restart drops the clear of the game before.
    GameModel model;
    model.setClearDelay(30);
    model.setDifficulty(Difficulty::Strict);
    model.start();
    model.keyPressed(KeyKind::Character, indexOf('x'));
    model.start();
    model.keyPressed(KeyKind::Character, indexOf('x')); // judged anew, clear pending
    QVERIFY(steptesting::probeAt(10)); // the clear, due at 30 ms, still pending
    model.start();
    QSignalSpy cleared(&model, &GameModel::entryChanged);
    QVERIFY(steptesting::probeAt(80)); // past the dropped clear
    QCOMPARE(cleared.count(), 0);
}

// On the test's clock the steps wait until it is moved on, then run in the
// order they fall due (those due together in the order they were added),
// steps added on the way too; lanes and games drop theirs as on timers.
void TestGameModel::stepsOnTheTestsClock()
{
    QStringList ran;
    StepScheduler::useTestClock(true);
    auto steps = std::make_unique<StepScheduler>();
    const StepScheduler::Lane lane = steps->newLane();
    steps->after(0, [&ran] { ran << QStringLiteral("0 of the last game"); });
    steps->beginGame();
    steps->after(30, [&ran] { ran << QStringLiteral("30"); });
    steps->after(10, [&] {
        ran << QStringLiteral("10 first");
        steps->after(5, [&ran] { ran << QStringLiteral("15, added at 10"); });
    });
    steps->after(10, [&ran] { ran << QStringLiteral("10 second"); });
    steps->after(20, [&ran] { ran << QStringLiteral("20 in the lane"); }, lane);
    QVERIFY(steptesting::probeAt(100)); // no timer runs them
    QVERIFY(ran.isEmpty());
    QVERIFY(steps->isPending(lane));

    StepScheduler::advanceTestClock(15);
    QCOMPARE(ran, QStringList({"10 first", "10 second", "15, added at 10"}));
    steps->cancel(lane);
    StepScheduler::advanceTestClock(15);
    QCOMPARE(ran.size(), 4);
    QCOMPARE(ran.last(), QStringLiteral("30"));

    // The steps of a scheduler gone are dropped; so are those still waiting
    // when the clock is switched off, and timers run the steps again.
    steps->after(10, [&ran] { ran << QStringLiteral("gone"); }, StepScheduler::Tag::Untagged);
    steps = std::make_unique<StepScheduler>();
    StepScheduler::advanceTestClock(10);
    steps->after(10, [&ran] { ran << QStringLiteral("switched off"); });
    StepScheduler::useTestClock(false);
    StepScheduler::advanceTestClock(10);
    steps->after(10, [&ran] { ran << QStringLiteral("on a timer"); });
    QVERIFY(steptesting::probeAt(20));
    QCOMPARE(ran.mid(4), QStringList({"on a timer"}));
}

// A lane is pending while a step of it is still to run: not once its last
// step has run, nor after a cancel until a step is added again. Each lane
// counts its own steps.
void TestGameModel::laneIsPendingUntilItsLastStepRan()
{
    QStringList ran;
    StepScheduler::useTestClock(true);
    StepScheduler steps;
    const StepScheduler::Lane wave = steps.newLane();
    const StepScheduler::Lane other = steps.newLane();
    QVERIFY(!steps.isPending(wave));
    steps.after(10, [&ran] { ran << QStringLiteral("10"); }, wave);
    steps.after(20, [&ran] { ran << QStringLiteral("20"); }, wave);
    steps.after(50, [&ran] { ran << QStringLiteral("other"); }, other);
    QVERIFY(steps.isPending(wave));

    StepScheduler::advanceTestClock(10);
    QVERIFY(steps.isPending(wave));
    StepScheduler::advanceTestClock(10);
    QCOMPARE(ran, QStringList({"10", "20"}));
    QVERIFY(!steps.isPending(wave));
    QVERIFY(steps.isPending(other));

    steps.after(10, [&ran] { ran << QStringLiteral("cancelled"); }, wave);
    steps.cancel(wave);
    QVERIFY(!steps.isPending(wave));
    steps.after(5, [&ran] { ran << QStringLiteral("after the cancel"); }, wave);
    QVERIFY(steps.isPending(wave));
    StepScheduler::advanceTestClock(30);
    QCOMPARE(ran.mid(2), QStringList({"after the cancel", "other"}));
    QVERIFY(!steps.isPending(wave));
    QVERIFY(!steps.isPending(other));
}

void TestGameModel::playClock()
{
    QBasicTimer timer;
    int seconds = 0;
    PlayClock clock(timer, seconds);
    QObject receiver;

    clock.start(&receiver);
    QVERIFY(clock.isRunning());
    const int firstId = timer.timerId();
    QVERIFY(clock.tick(firstId));
    QVERIFY(clock.tick(firstId));
    QVERIFY(!clock.tick(firstId + 1000)); // another timer's event
    QCOMPARE(seconds, 2);

    // Stopped: the old id no longer counts.
    clock.stop();
    QVERIFY(!clock.isRunning());
    QVERIFY(!clock.tick(firstId));
    QCOMPARE(clock.seconds(), 2);

    // Resumed, it goes on from the count it had; a second start restarts the
    // timer without a second one running.
    clock.start(&receiver);
    clock.start(&receiver);
    QVERIFY(clock.tick(timer.timerId()));
    QCOMPARE(clock.seconds(), 3);

    // A new game sets it back to 0 and stops it until it starts again.
    clock.reset();
    QCOMPARE(clock.seconds(), 0);
    QVERIFY(!clock.isRunning());
    clock.start(&receiver);
    QVERIFY(clock.tick(timer.timerId()));
    QCOMPARE(clock.seconds(), 1);
    clock.stop();
}

void TestGameModel::playClockCountsOnItsTimer()
{
    QBasicTimer timer;
    int seconds = 0;
    PlayClock clock(timer, seconds);
    TickReceiver receiver(clock);
    clock.start(&receiver);
    // A second on a coarse timer (at most 5 % late).
    QVERIFY(steptesting::settlesBy(1100, [&seconds] { return seconds >= 1; }));
    clock.stop();
    const int stopped = seconds;
    QVERIFY(steptesting::probeAt(1200)); // past the next second a running clock would count
    QCOMPARE(seconds, stopped);
}

void TestGameModel::mascotRisesEveryTwentyTicks()
{
    QBasicTimer timer;
    int ticks = 0;
    MascotClock mascot(timer, ticks);
    QObject receiver;
    QCOMPARE(mascot.tick(0), MascotClock::Tick::NotMine);
    mascot.start(&receiver);
    QList<int> rises;
    for (int n = 1; n <= 60; ++n) {
        int base = -1;
        if (mascot.tick(timer.timerId(), &base) == MascotClock::Tick::Rise)
            rises << base;
    }
    QCOMPARE(rises, QList<int>({20, 40, 60}));
    // Stopping starts the next game's mascot from tick 0.
    mascot.stop();
    QCOMPARE(mascot.ticks(), 0);
    QVERIFY(!mascot.isRunning());
}

BRILLORN_TEST_MAIN(TestGameModel)
#include "tst_gamemodel.moc"
