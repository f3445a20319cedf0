// The typing game in the game window, played as a user plays it: order
// buttons, Start and Stop, typed keys, the counts, the instructor, the gold
// highlight, the crosshair and the play-time counter.
#include "gamefixture.h"
#include "steptesting.h"
#include "windowtesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "openingwindow.h"
#include "stepscheduler.h"

#include <QElapsedTimer>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <memory>

namespace {

const QString playAgain = QStringLiteral("Would you like\nto play again?");
// An entry clears this long after it is judged.
constexpr int entryClearMs = typinggame::defaultClearDelayMs;
// The question comes this long after the last entry of a game.
constexpr int playAgainMs = 2000;
// A second of the play clock, on a coarse timer (at most 5 % late).
constexpr int secondMs = 1100;

} // namespace

class TestGame : public QObject, gamefixture::EachFunction<windowtesting::GameWindowFixture<zorimel>>
{
    Q_OBJECT

    QString expected() const { return widget<QLineEdit>(QStringLiteral("leMatch"))->text(); }
    QString typed() const { return widget<QLineEdit>(QStringLiteral("leUser"))->text(); }

    // Types characters on the keyboard: ' ' is the space bar.
    void type(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char(' ')) {
                QTest::keyClick(game.get(), Qt::Key_Space);
            } else if (c.isLetter()) {
                QTest::keyClick(game.get(), Qt::Key(c.toUpper().unicode()),
                                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                const bool shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
                QTest::keyClick(game.get(), Qt::Key(c.unicode()), shifted ? Qt::ShiftModifier : Qt::NoModifier);
            }
        }
    }
    // Types the expected character and submits it in the soft difficulty.
    void typeExpected() { type(expected() + QLatin1Char(' ')); }

    // The crosshair bars now shown.
    QStringList visibleBars() const
    {
        QStringList bars;
        for (const char *row : {"h1", "h2", "h3", "h4", "h1_2", "h2_2", "h3_2", "h4_2"}) {
            if (widget(QLatin1String(row))->isVisible())
                bars << QLatin1String(row);
        }
        for (int v = 1; v <= 29; ++v) {
            if (widget(QStringLiteral("v%1").arg(v))->isVisible())
                bars << QStringLiteral("v%1").arg(v);
        }
        return bars;
    }
    // Key faces (bg1 ... bg47) that are gold.
    QStringList goldFaces() const
    {
        QStringList faces;
        for (int k = 1; k <= 47; ++k) {
            if (sheet(QStringLiteral("bg%1").arg(k)).contains(QLatin1String("gold")))
                faces << QStringLiteral("bg%1").arg(k);
        }
        return faces;
    }

private slots:
    void init() { openShown(); }
    void cleanup() { closeOnTheRealClock(); }

    void orderButtons_data();
    void orderButtons();
    void softGameCountsAndEnds();
    void strictJudgesEachEntryOnce();
    void entryClearsAfterTheAnimationsDelay_data();
    void entryClearsAfterTheAnimationsDelay();
    void orderButtonsWaitForTheGameToEnd();
    void goldHighlightAndCrosshairFollowTheGame();
    void pressedExpectedKeyStaysGold();
    void fullGameShowsHintsAndCrosshairOnEveryCharacter();
    void randomGameEndsAtTwoHundredWithoutStaleHighlights();
    void playAgainQuestionBelongsToItsGame();
    void fadeOutWarnsInRandomGames();
    void messageClearsBelongToTheirGame_data();
    void messageClearsBelongToTheirGame();
    void playTimeCounter();
    void letterNumber();
};

void TestGame::orderButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("previews");
    QTest::addColumn<QString>("firstCharacters"); // the first expected is one of these

    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString upper = lower.toUpper();
    const QString numberLine = QStringLiteral("`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?");
    QTest::newRow("forward all") << "pbForwardAll" << "Everything !!" << "Forward" << "a - ?" << "abc" << "a";
    QTest::newRow("forward uppercase") << "pbForwardConsonants" << "Uppercase" << "Forward" << "A - Z" << "ABC" << "A";
    QTest::newRow("forward lowercase") << "pbForwardVarious" << "Lowercase" << "Forward" << "a - z" << "abc" << "a";
    QTest::newRow("forward number line") << "pbForwardNumberLine" << "Number Line" << "Forward" << "` - ?" << "`12" << "`";
    QTest::newRow("reverse all") << "pbReverseAll" << "Everything !!" << "Reverse" << "? - a" << "abc" << "?";
    QTest::newRow("reverse uppercase") << "pbReverseConsonants" << "Uppercase" << "Reverse" << "Z - A" << "ABC" << "Z";
    QTest::newRow("reverse lowercase") << "pbReverseVarious" << "Lowercase" << "Reverse" << "z - a" << "abc" << "z";
    QTest::newRow("reverse number line") << "pbReverseNumberLine" << "Number Line" << "Reverse" << "? - `" << "`12" << "?";
    QTest::newRow("random all") << "pbRandomAll" << "Everything !!" << "Random" << "x $ W" << "abc" << lower + upper + numberLine;
    QTest::newRow("random uppercase") << "pbRandomConsonants" << "Uppercase" << "Random" << "F Q I" << "ABC" << upper;
    QTest::newRow("random lowercase") << "pbRandomVarious" << "Lowercase" << "Random" << "j r w" << "abc" << lower;
    QTest::newRow("random number line") << "pbRandomNumberLine" << "Number Line" << "Random" << "% 7 [" << "`12" << numberLine;
}

void TestGame::orderButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, set);
    QFETCH(QString, direction);
    QFETCH(QString, sample);
    QFETCH(QString, previews);
    QFETCH(QString, firstCharacters);

    QCOMPARE(text("type"), QStringLiteral("Everything !!"));
    QCOMPARE(text("direction"), QStringLiteral("Forward"));
    click(button);
    QCOMPARE(text("type"), set);
    QCOMPARE(text("direction"), direction);
    QCOMPARE(text("typeOfGame"), sample);
    QCOMPARE(text("dem1") + text("dem6") + text("dem2"), previews);

    click(QStringLiteral("start"));
    QCOMPARE(expected().size(), 1);
    QVERIFY2(firstCharacters.contains(expected()), qPrintable(expected()));
    if (firstCharacters.size() == 1)
        QCOMPARE(expected(), firstCharacters);
    QVERIFY(typed().isEmpty());
    QVERIFY(text("labelCorrect").isEmpty());
    QVERIFY(text("labelIncorrect").isEmpty());
    QCOMPARE(widget<QLCDNumber>(QStringLiteral("lcd"))->intValue(), 0);
    QVERIFY(widget<QPushButton>(QStringLiteral("goldenHighlight"))->isEnabled());
    QVERIFY(widget<QPushButton>(QStringLiteral("lineHighlight"))->isEnabled());
    QVERIFY(!widget(QStringLiteral("display3"))->isVisible());
}

void TestGame::softGameCountsAndEnds()
{
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    QCOMPARE(expected(), QStringLiteral("a"));

    // A character waits for the space bar.
    type(QStringLiteral("a"));
    QCOMPARE(typed(), QStringLiteral("a"));
    QVERIFY(text("labelCorrect").isEmpty());
    type(QStringLiteral(" "));
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("0"));
    QCOMPARE(expected(), QStringLiteral("b"));
    // The first hint card comes with the first correct entry.
    QCOMPARE(text("display2"), text("mes1"));
    steptesting::settlesBy(entryClearMs, [this] { return typed().isEmpty(); });
    QCOMPARE(typed(), QString());

    // A wrong case counts as wrong and does not advance; a second space bar
    // does not judge the same entry again.
    type(QStringLiteral("B  "));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("1"));
    QCOMPARE(expected(), QStringLiteral("b"));

    // The character typed right after an entry outlives that entry's clear.
    type(QStringLiteral("b c"));
    QVERIFY(steptesting::probeAt(entryClearMs)); // past the clear of the entry b
    QCOMPARE(typed(), QStringLiteral("c"));
    type(QStringLiteral(" "));
    QCOMPARE(text("labelCorrect"), QStringLiteral("3"));

    // Completed characters keep the completed look on the ABC bar.
    QCOMPARE(sheet("r2bg"), sheet("r1bg"));
    QVERIFY(sheet("r4bg") != sheet("r1bg"));

    while (expected() != QLatin1String("z"))
        typeExpected();
    QVERIFY(sheet("r26bg") != sheet("r1bg"));
    typeExpected();
    QCOMPARE(text("labelCorrect"), QStringLiteral("26"));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("1"));
    QVERIFY(sheet("labelCorrect").contains(QLatin1String("italic")));
    QVERIFY(sheet("leMatch").contains(QLatin1String("italic")));
    QCOMPARE(sheet("r26bg"), sheet("r1bg"));
    QCOMPARE(sheet("r26"), sheet("r1"));
    QVERIFY(sheet("r27bg") != sheet("r1bg"));
    QVERIFY(!widget<QPushButton>(QStringLiteral("goldenHighlight"))->isEnabled());
    QCOMPARE(expected(), QStringLiteral("z"));
    QCOMPARE(typed(), QStringLiteral("z"));

    // Further keys change nothing; two seconds later comes the question.
    type(QStringLiteral("z a "));
    QCOMPARE(text("labelCorrect"), QStringLiteral("26"));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("1"));
    steptesting::settlesBy(playAgainMs, [this] { return text("display2") == playAgain; });
    QCOMPARE(text("display2"), playAgain);
}

void TestGame::strictJudgesEachEntryOnce()
{
    click(QStringLiteral("strict"));
    QVERIFY(widget<QPushButton>(QStringLiteral("strict"))->isChecked());
    QVERIFY(!widget<QPushButton>(QStringLiteral("soft"))->isChecked());
    QVERIFY(widget(QStringLiteral("displayStrict"))->isVisible());
    // The chosen difficulty stays chosen when clicked again.
    click(QStringLiteral("strict"));
    QVERIFY(widget<QPushButton>(QStringLiteral("strict"))->isChecked());

    click(QStringLiteral("start"));
    type(QStringLiteral("a"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    QCOMPARE(expected(), QStringLiteral("b"));
    // Shift for the next character, an arrow, the space bar: no second
    // judgement of the entry just judged.
    QTest::keyClick(game.get(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(game.get(), Qt::Key_Left);
    type(QStringLiteral(" "));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("0"));
    type(QStringLiteral("x"));
    QCOMPARE(text("labelIncorrect"), QStringLiteral("1"));
    QTest::keyClick(game.get(), Qt::Key_Right);
    QCOMPARE(text("labelIncorrect"), QStringLiteral("1"));
    type(QStringLiteral("bc"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("3"));

    // Stop keeps what the fields and counts show; keys judge nothing more.
    click(QStringLiteral("stop"));
    type(QStringLiteral("d"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("3"));
    QCOMPARE(expected(), QStringLiteral("d"));
}

void TestGame::entryClearsAfterTheAnimationsDelay_data()
{
    QTest::addColumn<QStringList>("choices"); // animation radios clicked in turn
    QTest::addColumn<int>("delayMs");
    QTest::newRow("at start") << QStringList() << entryClearMs;
    QTest::newRow("Fire Ball") << QStringList{"explosion"} << 300;
    QTest::newRow("Fire Ball, then Butterfly") << QStringList{"explosion", "butterfly"} << 100;
    QTest::newRow("Fire Ball, then None") << QStringList{"explosion", "finishedNone"} << 300;
}

// The explosion speed of the chosen animation is also the time a judged
// entry stays in the typed field; "None" keeps the speed it found.
void TestGame::entryClearsAfterTheAnimationsDelay()
{
    QFETCH(QStringList, choices);
    QFETCH(int, delayMs);
    for (const QString &radio : qAsConst(choices))
        click(radio);
    StepScheduler::useTestClock(true);
    click(QStringLiteral("strict"));
    click(QStringLiteral("start"));
    type(QStringLiteral("a"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    StepScheduler::advanceTestClock(delayMs - 1);
    QCOMPARE(typed(), QStringLiteral("a"));
    StepScheduler::advanceTestClock(1);
    QCOMPARE(typed(), QString());
}

void TestGame::orderButtonsWaitForTheGameToEnd()
{
    click(QStringLiteral("pbReverseNumberLine"));
    click(QStringLiteral("start"));
    for (int n = 0; n < 30; ++n)
        typeExpected();
    // A new set or direction would take the game out of its characters.
    click(QStringLiteral("pbForwardVarious"));
    QCOMPARE(text("type"), QStringLiteral("Number Line"));
    QCOMPARE(text("direction"), QStringLiteral("Reverse"));
    QCOMPARE(text("typeOfGame"), QStringLiteral("? - `"));
    QVERIFY(widget<QRadioButton>(QStringLiteral("rbReverse_2"))->isChecked());
    for (int n = 0; n < 12; ++n)
        typeExpected();
    QCOMPARE(text("labelCorrect"), QStringLiteral("42"));
    QCOMPARE(expected(), QStringLiteral("`"));

    // After the game the choice is free again.
    click(QStringLiteral("pbForwardVarious"));
    QCOMPARE(text("type"), QStringLiteral("Lowercase"));
    QCOMPARE(text("direction"), QStringLiteral("Forward"));
}

void TestGame::goldHighlightAndCrosshairFollowTheGame()
{
    QVERIFY(!widget<QPushButton>(QStringLiteral("goldenHighlight"))->isEnabled());
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    QVERIFY(goldFaces().isEmpty());
    QVERIFY(visibleBars().isEmpty());

    click(QStringLiteral("goldenHighlight"));
    QCOMPARE(goldFaces(), QStringList{"bg1"});
    QVERIFY(sheet("r1bg").contains(QLatin1String("gold")));
    QVERIFY(text("letterOfAlphabet2").isEmpty());
    click(QStringLiteral("lineHighlight"));
    QCOMPARE(visibleBars(), QStringList({"h3", "v1"}));

    // Pressing the expected key keeps it gold; pressing another does not.
    type(QStringLiteral("a"));
    QCOMPARE(goldFaces(), QStringList{"bg1"});
    QVERIFY(sheet("r1bg").contains(QLatin1String("gold")));
    type(QStringLiteral(" "));
    QCOMPARE(expected(), QStringLiteral("b"));
    QCOMPARE(goldFaces(), QStringList{"bg2"});
    QVERIFY(!sheet("r1bg").contains(QLatin1String("gold")));
    QCOMPARE(visibleBars(), QStringList({"h4", "v2"}));
    typeExpected();
    QCOMPARE(visibleBars(), QStringList({"h4", "v3"}));
    // The key goes back to rest after the flash; the gold comes back on it.
    QVERIFY(steptesting::probeAt(400)); // past the end of the flash
    QCOMPARE(goldFaces(), QStringList{"bg3"});

    // Off and on again.
    click(QStringLiteral("goldenHighlight"));
    QVERIFY(goldFaces().isEmpty());
    click(QStringLiteral("goldenHighlight"));
    QCOMPARE(goldFaces(), QStringList{"bg3"});
    click(QStringLiteral("lineHighlight"));
    QVERIFY(visibleBars().isEmpty());
    click(QStringLiteral("lineHighlight"));

    // Stop leaves neither a gold key nor bars behind.
    click(QStringLiteral("stop"));
    QVERIFY(goldFaces().isEmpty());
    QVERIFY(!sheet("r3bg").contains(QLatin1String("gold")));
    QVERIFY(visibleBars().isEmpty());
    QVERIFY(!widget<QPushButton>(QStringLiteral("goldenHighlight"))->isEnabled());
    QVERIFY(!widget<QPushButton>(QStringLiteral("lineHighlight"))->isEnabled());

    // A new game starts with both aids off.
    click(QStringLiteral("start"));
    QVERIFY(goldFaces().isEmpty());
    QVERIFY(visibleBars().isEmpty());
    click(QStringLiteral("goldenHighlight"));
    QCOMPARE(goldFaces(), QStringList{"bg1"});
}

// While a key is held down its pressed look would cover the gold: the key of
// the expected character, pressed as either of its characters, stays gold.
void TestGame::pressedExpectedKeyStaysGold()
{
    click(QStringLiteral("pbForwardConsonants"));
    click(QStringLiteral("start"));
    click(QStringLiteral("goldenHighlight"));
    QCOMPARE(expected(), QStringLiteral("A"));
    const auto gold = [this](const char *name) { return sheet(QLatin1String(name)).contains(QLatin1String("gold")); };

    // The other character of the key: the face turns gold again, the cell
    // of the pressed character keeps its pressed look, the expected cell
    // stays gold.
    QTest::keyPress(game.get(), Qt::Key_A);
    QVERIFY(gold("bg1"));
    QVERIFY(!gold("r1bg"));
    QVERIFY(gold("r27bg"));
    QTest::keyRelease(game.get(), Qt::Key_A);

    // The expected character itself: face and cell gold.
    QTest::keyPress(game.get(), Qt::Key_A, Qt::ShiftModifier);
    QVERIFY(gold("bg1"));
    QVERIFY(gold("r27bg"));
    QTest::keyRelease(game.get(), Qt::Key_A, Qt::ShiftModifier);

    // Another key keeps its pressed look; released, the gold is where it was.
    QTest::keyPress(game.get(), Qt::Key_B);
    QVERIFY(!gold("bg2"));
    QTest::keyRelease(game.get(), Qt::Key_B);
    QCOMPARE(goldFaces(), QStringList{"bg1"});
    QVERIFY(gold("r27bg"));
    QVERIFY(!gold("r1bg"));
}

// A forward game over all 94 characters with the crosshair on: the hint
// cards come at the listed entries, and every character has its own
// crossing of one row bar and one column bar.
void TestGame::fullGameShowsHintsAndCrosshairOnEveryCharacter()
{
    const QMap<int, QString> cards = {{1, "mes1"},  {3, "mes2"},  {6, "mes3"},  {8, "mes4"},  {15, "mes5"},
                                      {26, "mes6"}, {27, "mes1"}, {29, "mes2"}, {32, "mes3"}, {34, "mes4"},
                                      {41, "mes5"}, {52, "mes6"}, {68, "mes7"}};
    const QMap<QString, QStringList> crossings = {
        {"a", {"h3", "v1"}},   {"A", {"h3_2", "v16"}}, {"W", {"h2_2", "v1"}}, {"2", {"h1", "v1"}},
        {"\\", {"h2", "v29"}}, {"|", {"h2_2", "v28"}}, {"?", {"h4_2", "v24"}}, {"!", {"h1_2", "v23"}},
    };
    click(QStringLiteral("start"));
    click(QStringLiteral("lineHighlight"));
    QSet<QString> seen;
    for (int entry = 1; entry <= 94; ++entry) {
        const QStringList bars = visibleBars();
        QCOMPARE(bars.size(), 2);
        QVERIFY2(!seen.contains(bars.join(QLatin1Char('+'))), qPrintable(expected()));
        seen.insert(bars.join(QLatin1Char('+')));
        if (crossings.contains(expected()))
            QCOMPARE(bars, crossings.value(expected()));

        widget<QLabel>(QStringLiteral("display2"))->clear();
        typeExpected();
        const QString hint = cards.contains(entry) ? text(cards.value(entry)) : QString();
        QVERIFY2(text("display2") == hint, qPrintable(QStringLiteral("entry %1").arg(entry)));
    }
    QCOMPARE(text("labelCorrect"), QStringLiteral("94"));
    QVERIFY(visibleBars().isEmpty());
}

void TestGame::randomGameEndsAtTwoHundredWithoutStaleHighlights()
{
    click(QStringLiteral("pbRandomVarious"));
    click(QStringLiteral("strict"));
    click(QStringLiteral("start"));
    click(QStringLiteral("goldenHighlight"));
    click(QStringLiteral("lineHighlight"));
    QString last;
    for (int n = 1; n <= 200; ++n) {
        QVERIFY(QStringLiteral("abcdefghijklmnopqrstuvwxyz").contains(expected()));
        last = expected();
        type(last);
    }
    QCOMPARE(text("labelCorrect"), QStringLiteral("200"));
    QCOMPARE(expected(), last);
    QVERIFY(goldFaces().isEmpty());
    QVERIFY(visibleBars().isEmpty());
    // The random order completes no character.
    for (int n = 1; n <= 26; ++n)
        QCOMPARE(sheet(QStringLiteral("r%1bg").arg(n)), sheet("r27bg"));
    type(QStringLiteral("a"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("200"));
    steptesting::settlesBy(playAgainMs, [this] { return text("display2") == playAgain; });
    QCOMPARE(text("display2"), playAgain);
}

void TestGame::playAgainQuestionBelongsToItsGame()
{
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("strict"));
    click(QStringLiteral("start"));
    type(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("26"));
    // A new game within the two seconds: the question of the last one is
    // not asked in it.
    click(QStringLiteral("start"));
    QVERIFY(steptesting::probeAt(2500)); // past the time of the question
    QVERIFY(text("display2") != playAgain);
    QCOMPARE(expected(), QStringLiteral("a"));
}

// "Fade Out" plays no key fade in the random order: the instructor says so
// at the start and after every correct entry, and in no other order.
void TestGame::fadeOutWarnsInRandomGames()
{
    widget<QRadioButton>(QStringLiteral("fadeOut"))->setChecked(true);
    click(QStringLiteral("strict"));
    click(QStringLiteral("pbRandomVarious"));
    click(QStringLiteral("start"));
    QCOMPARE(text("display2"), QStringLiteral("Fade Out does not\nwork with Random."));
    type(expected());
    QCOMPARE(text("display2"), QStringLiteral("Fade Out does not work with Random"));
    widget<QLabel>(QStringLiteral("display2"))->clear();
    type(QStringLiteral("A"));
    QVERIFY(text("display2").isEmpty());

    click(QStringLiteral("stop"));
    click(QStringLiteral("pbReverseVarious"));
    click(QStringLiteral("start"));
    type(QStringLiteral("z"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    QVERIFY(text("display2").isEmpty());
}

// A message of one game is cleared some seconds later; a new game begun in
// the meantime keeps its own message until its own clear.
void TestGame::messageClearsBelongToTheirGame_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("keys");   // typed in the old game
    QTest::addColumn<QString>("button"); // clicked in the old game, or none
    QTest::addColumn<int>("clearMs");    // when the old game's clear is due

    QTest::newRow("hint card") << "pbForwardVarious" << "a " << QString() << 7000;
    QTest::newRow("gold switch") << "pbForwardAll" << QString() << "goldenHighlight" << 5000;
    QTest::newRow("line switch") << "pbForwardAll" << QString() << "lineHighlight" << 5000;
}

void TestGame::messageClearsBelongToTheirGame()
{
    QFETCH(QString, order);
    QFETCH(QString, keys);
    QFETCH(QString, button);
    QFETCH(int, clearMs);

    click(order);
    click(QStringLiteral("start"));
    type(keys);
    if (!button.isEmpty())
        click(button);
    QElapsedTimer sinceMessage;
    sinceMessage.start();

    click(QStringLiteral("stop"));
    widget<QRadioButton>(QStringLiteral("fadeOut"))->setChecked(true);
    click(QStringLiteral("pbRandomVarious"));
    // The new game's own warning is cleared seven seconds after its start:
    // it is looked at past the old game's clear, before its own.
    QVERIFY(steptesting::probeAt(2000));
    click(QStringLiteral("start"));
    const QString warning = QStringLiteral("Fade Out does not\nwork with Random.");
    QCOMPARE(text("display2"), warning);
    QString shown;
    QVERIFY(steptesting::probeAt(int(clearMs + 400 - sinceMessage.elapsed()), [&] { shown = text("display2"); }));
    QCOMPARE(shown, warning);
}

void TestGame::playTimeCounter()
{
    auto *lcd = widget<QLCDNumber>(QStringLiteral("lcd"));
    click(QStringLiteral("start"));
    QVERIFY(widget<QRadioButton>(QStringLiteral("on"))->isChecked());
    QCOMPARE(lcd->intValue(), 0);
    QVERIFY(steptesting::settlesBy(secondMs, [lcd] { return lcd->intValue() >= 1; }));

    // "Off" pauses, "On" resumes from the same count.
    click(QStringLiteral("off"));
    const int paused = lcd->intValue();
    QVERIFY(steptesting::probeAt(1300)); // past the next second a running clock would count
    QCOMPARE(lcd->intValue(), paused);
    click(QStringLiteral("on"));
    QCOMPARE(lcd->intValue(), paused);
    QVERIFY(steptesting::settlesBy(secondMs, [lcd, paused] { return lcd->intValue() > paused; }));

    // A new game counts from 0.
    click(QStringLiteral("start"));
    QCOMPARE(lcd->intValue(), 0);
    QVERIFY(steptesting::settlesBy(secondMs, [lcd] { return lcd->intValue() >= 1; }));
    click(QStringLiteral("stop"));
    const int stopped = lcd->intValue();
    QVERIFY(steptesting::probeAt(1300));
    QCOMPARE(lcd->intValue(), stopped);
}

void TestGame::letterNumber()
{
    type(QStringLiteral("c"));
    QCOMPARE(text("letterOfAlphabet2"), QStringLiteral("Letter-number: 3"));
    type(QStringLiteral("Z"));
    QCOMPARE(text("letterOfAlphabet2"), QStringLiteral("Letter-number: 26"));
    type(QStringLiteral("5"));
    QCOMPARE(text("letterOfAlphabet2"), QStringLiteral("Letter-number: 26"));
}

BRILLORN_TEST_MAIN(TestGame)
#include "tst_game.moc"
