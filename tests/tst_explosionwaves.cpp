// The timetables of the key explosions: what ends a range of characters,
// and the closing waves.
#include "testsupport.h"

#include "explosionwaves.h"

#include <QSet>

using explosionwaves::RangeEnd;
using typinggame::CharacterSet;
using typinggame::Order;

// Registering these enums with the meta-type system lets QTest::addColumn and QFETCH carry them as
// data columns in rangeEnds_data and rangeEnds.
Q_DECLARE_METATYPE(RangeEnd)
Q_DECLARE_METATYPE(Order)
Q_DECLARE_METATYPE(CharacterSet)

class TestExplosionWaves : public QObject
{
    Q_OBJECT

private slots:
    void rangeEnds_data();
    void rangeEnds();
    void numberLineWavesRunTheSameKeysBothWays();
    void wholeKeyboardWavePulsesEveryKeyOnceLeftToRight();
    void allCharactersClosingGoesRoundTheEdge();
};

void TestExplosionWaves::rangeEnds_data()
{
    // c is the character's number, counted from 1 as the row names show: a 1, z 26, A 27, Z 52,
    // the grave accent 53, = 65, ~ 66, / 86, { 87 and ? 94.
    QTest::addColumn<int>("c");
    QTest::addColumn<Order>("order");
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<RangeEnd>("action");

    // The last character of each set starts its set's closing wave.
    QTest::newRow("z ends forward lowercase") << 26 << Order::Forward << CharacterSet::Lowercase << RangeEnd::LetterWave;
    // In reverse order a set is finished at its lowest number, so a (1) ends reverse lowercase and
    // A (27) ends reverse uppercase.
    QTest::newRow("a ends reverse lowercase") << 1 << Order::Reverse << CharacterSet::Lowercase << RangeEnd::LetterWave;
    QTest::newRow("Z ends forward uppercase") << 52 << Order::Forward << CharacterSet::Uppercase << RangeEnd::LetterWave;
    QTest::newRow("A ends reverse uppercase") << 27 << Order::Reverse << CharacterSet::Uppercase << RangeEnd::LetterWave;
    // The number line has two distinct waves: forward play ends on ? (94) with NumberLineWave,
    // while reverse play ends on the grave accent (53) with NumberLineReverseWave.
    QTest::newRow("? ends forward number line") << 94 << Order::Forward << CharacterSet::NumberLine << RangeEnd::NumberLineWave;
    QTest::newRow("` ends reverse number line") << 53 << Order::Reverse << CharacterSet::NumberLine << RangeEnd::NumberLineReverseWave;
    // Inside a longer set a finished half brings its keys back at once.
    QTest::newRow("z in forward all") << 26 << Order::Forward << CharacterSet::All << RangeEnd::RestoreLettersAndPictures;
    // The same boundary counts in both the All and NumberLine sets: = (65) restores the number row
    // either way.
    QTest::newRow("= in forward all") << 65 << Order::Forward << CharacterSet::All << RangeEnd::RestoreNumberRow;
    QTest::newRow("= in forward number line") << 65 << Order::Forward << CharacterSet::NumberLine << RangeEnd::RestoreNumberRow;
    QTest::newRow("/ in forward number line") << 86 << Order::Forward << CharacterSet::NumberLine << RangeEnd::RestorePunctuation;
    // Reverse rows sit one number above their forward partners: { (87) against / (86), and ~ (66)
    // against = (65).
    QTest::newRow("{ in reverse all") << 87 << Order::Reverse << CharacterSet::All << RangeEnd::RestorePunctuation;
    QTest::newRow("~ in reverse number line") << 66 << Order::Reverse << CharacterSet::NumberLine << RangeEnd::RestoreNumberRow;
    // In reverse All, finishing the uppercase letters at A restores the letters, while in forward
    // All the matching step is z (26) and restores letters and pictures.
    QTest::newRow("A in reverse all") << 27 << Order::Reverse << CharacterSet::All << RangeEnd::RestoreLetters;
    // The ends of a game over all characters start no wave of their own,
    // and the random order has no range ends.
    QTest::newRow("? in forward all") << 94 << Order::Forward << CharacterSet::All << RangeEnd::None;
    // Z in forward All and a in reverse All each finish a half of the letters but still expect
    // None, unlike z and A in the rows above.
    QTest::newRow("Z in forward all") << 52 << Order::Forward << CharacterSet::All << RangeEnd::None;
    QTest::newRow("a in reverse all") << 1 << Order::Reverse << CharacterSet::All << RangeEnd::None;
    QTest::newRow("z in random lowercase") << 26 << Order::Random << CharacterSet::Lowercase << RangeEnd::None;
    // z is where a reverse lowercase pass starts, not where it ends, so it is no range end.
    QTest::newRow("z in reverse lowercase") << 26 << Order::Reverse << CharacterSet::Lowercase << RangeEnd::None;
    // 40 lies between the range ends listed above, so it expects None.
    QTest::newRow("a character inside a range") << 40 << Order::Forward << CharacterSet::All << RangeEnd::None;
}

// Each row checks that rangeEndOf maps the character number, order and set to the expected action.
void TestExplosionWaves::rangeEnds()
{
    QFETCH(int, c);
    QFETCH(Order, order);
    QFETCH(CharacterSet, set);
    QFETCH(RangeEnd, action);
    QCOMPARE(explosionwaves::rangeEndOf(c, order, set), action);
}

void TestExplosionWaves::numberLineWavesRunTheSameKeysBothWays()
{
    const auto &forward = explosionwaves::numberLineWave;
    const auto &reverse = explosionwaves::numberLineReverseWave;
    // Both waves must list the same 21 steps, so n also bounds the mirrored index n - 1 - i below.
    const int n = int(std::size(forward));
    QCOMPARE(n, 21);
    QCOMPARE(int(std::size(reverse)), n);
    QSet<int> keys;
    for (int i = 0; i < n; ++i) {
        // Step i fires (i + 1) intervals after the start, so the first pulse comes one interval
        // in, never at 0 ms.
        QCOMPARE(forward[i].delayMs, (i + 1) * explosionwaves::basePulseIntervalMs);
        QCOMPARE(reverse[i].delayMs, forward[i].delayMs);
        // The reverse wave keeps the forward timing but walks the keys backwards: reverse[0] takes
        // forward[20]'s key.
        QCOMPARE(reverse[i].number, forward[n - 1 - i].number);
        keys.insert(forward[i].number);
    }
    // Because 21 insertions give 21 distinct keys, no key repeats; the loop below then pins the
    // set to exactly 27 to 47.
    QCOMPARE(keys.size(), 21);
    for (int k = 27; k <= 47; ++k)
        QVERIFY(keys.contains(k));
    // The backslash key first when right to left, the grave accent last.
    QCOMPARE(reverse[0].number, 42);
    QCOMPARE(reverse[n - 1].number, 27);

    // The letter wave pulses keys 1, 2, 3 and on in list order, on the same spacing as the
    // number-line waves.
    for (int i = 0; i < int(std::size(explosionwaves::letterWave)); ++i) {
        QCOMPARE(explosionwaves::letterWave[i].number, i + 1);
        QCOMPARE(explosionwaves::letterWave[i].delayMs, (i + 1) * explosionwaves::basePulseIntervalMs);
    }
}

void TestExplosionWaves::wholeKeyboardWavePulsesEveryKeyOnceLeftToRight()
{
    QSet<int> keys;
    QSet<int> columns;
    int previous = 0;
    // Every step must be a pulse, come no earlier than the one before and name a key not yet seen.
    for (const explosionwaves::WaveStep &step : explosionwaves::wholeKeyboardWave) {
        QCOMPARE(step.action, explosionwaves::WaveAction::Pulse);
        QVERIFY(step.delayMs >= previous);
        previous = step.delayMs;
        QVERIFY2(!keys.contains(step.number), qPrintable(QString::number(step.number)));
        keys.insert(step.number);
        // Steps sharing a delay make up one column, so the number of distinct delays counts the
        // columns.
        columns.insert(step.delayMs);
    }
    // 54 distinct keys over 14 distinct delays, from 2000 ms to 3300 ms.
    QCOMPARE(keys.size(), 54);
    QCOMPARE(columns.size(), 14);
    QCOMPARE(explosionwaves::wholeKeyboardWave[0].delayMs, 2000);
    QCOMPARE(previous, 3300);
    // The left edge (grave accent, Tab, Caps Lock, left Shift) goes first,
    // Backspace and backslash last.
    QCOMPARE(explosionwaves::wholeKeyboardWave[0].number, 27);
    QCOMPARE(explosionwaves::wholeKeyboardWave[53].number, 42);
}

void TestExplosionWaves::allCharactersClosingGoesRoundTheEdge()
{
    using explosionwaves::WaveAction;
    // The special keys in the order the closing wave explodes them, going round the keyboard's
    // edge.
    const int order[] = {explosionwaves::tabKey,        explosionwaves::capsLockKey, explosionwaves::leftShiftKey,
                         explosionwaves::spaceBarKey,   explosionwaves::rightShiftKey, explosionwaves::enterKey,
                         explosionwaves::backspaceKey};
    const auto &closing = explosionwaves::allCharactersClosing;
    // The first seven steps follow that order, 200 ms apart: Tab at 3000 ms and Backspace at 3000
    // + 200 * 6 = 4200 ms.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(closing[i].action, WaveAction::ExplodeSpecial);
        QCOMPARE(closing[i].number, order[i]);
        QCOMPARE(closing[i].delayMs, 3000 + 200 * i);
    }
    // After the specials come a remark at 7000 ms and then the whole-keyboard wave at 8000 ms, as
    // steps 7 and 8.
    QCOMPARE(closing[7].action, WaveAction::Remark);
    QCOMPARE(closing[7].delayMs, 7000);
    QCOMPARE(closing[8].action, WaveAction::WholeKeyboard);
    QCOMPARE(closing[8].delayMs, 8000);
}

BRILLORN_TEST_MAIN(TestExplosionWaves)
#include "tst_explosionwaves.moc"
