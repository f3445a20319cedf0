// The fade schedules as data: which keys a wave fades when, which wave the
// end of a pass starts, and which keys come back after a stopped game.
#include "testsupport.h"

#include "fadewaves.h"

#include <QSet>

using namespace fadewaves;
using typinggame::CharacterSet;
using typinggame::Order;

// Registration lets these enums serve as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(fadewaves::WaveId)
Q_DECLARE_METATYPE(fadewaves::Mode)
Q_DECLARE_METATYPE(typinggame::CharacterSet)
Q_DECLARE_METATYPE(typinggame::Order)

namespace {

// "ms:key" of the steps of one kind, in list order.
QStringList steps(WaveId id, Fade fade)
{
    // Keeps only the steps whose action matches fade and writes them as "delay:key" in list order,
    // so "500:17" means key 17 at 500 ms; the rows below compare against these strings.
    QStringList out;
    for (const Step &s : wave(id)) {
        if (s.action == fade)
            out << QStringLiteral("%1:%2").arg(s.delayMs).arg(s.number);
    }
    return out;
}

// Collects the delay of every step whatever its action, so a delay listed in emptyDelays can be
// checked as unused by the whole wave.
QSet<int> delays(WaveId id)
{
    QSet<int> out;
    for (const Step &s : wave(id))
        out.insert(s.delayMs);
    return out;
}

// Marks each given character at its 0-based position in the 94-character sequence (a at 0, A at
// 26), the form returnsAfterStop takes for completed characters.
std::array<bool, 94> completedOf(const QString &characters)
{
    static const QString all = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?");
    std::array<bool, 94> completed{};
    for (QChar c : characters)
        completed[all.indexOf(c)] = true;
    return completed;
}

// Formats what returnsAfterStop yields as "delay:key", in the order it yields them.
QStringList returned(CharacterSet set, Order order, const QString &completed)
{
    QStringList out;
    for (const Return &r : returnsAfterStop(set, order, completedOf(completed)))
        out << QStringLiteral("%1:%2").arg(r.delayMs).arg(r.key);
    return out;
}

} // namespace

class TestFadeWaves : public QObject
{
    Q_OBJECT

private slots:
    // Size, first and last step, and the gaps and repeats that make each
    // wave what it is.
    void waves_data()
    {
        // outs and ins count the fade-out and fade-in steps, firstIn and lastIn are the first and
        // last fade-in as "ms:key", and emptyDelays are delays that no step of the wave may use.
        QTest::addColumn<WaveId>("id");
        QTest::addColumn<int>("outs");
        QTest::addColumn<int>("ins");
        QTest::addColumn<QString>("firstIn");
        QTest::addColumn<QString>("lastIn");
        QTest::addColumn<QList<int>>("emptyDelays");

        QTest::newRow("forward letters") << WaveId::ForwardLetters << 0 << 26 << "500:17" << "1850:16" << QList<int>{1650, 1800};
        QTest::newRow("reverse letters") << WaveId::ReverseLetters << 0 << 26 << "650:16" << "2000:17" << QList<int>{700, 850};
        // The short reverse wave starts like the reverse letters wave at 650:16 but ends 100 ms
        // sooner, at 1900 instead of 2000.
        QTest::newRow("short reverse letters") << WaveId::ShortReverseLetters << 0 << 26 << "650:16" << "1900:17" << QList<int>{};
        QTest::newRow("forward number row") << WaveId::ForwardNumberRow << 0 << 13 << "500:27" << "1100:39" << QList<int>{};
        QTest::newRow("reverse number row") << WaveId::ReverseNumberRow << 0 << 13 << "600:39" << "1150:27" << QList<int>{1200};
        QTest::newRow("forward punctuation") << WaveId::ForwardPunctuation << 0 << 9 << "500:45" << "900:42" << QList<int>{};
        QTest::newRow("forward number line") << WaveId::ForwardNumberLine << 0 << 21 << "550:27" << "1500:47" << QList<int>{};
        QTest::newRow("diagonal") << WaveId::DiagonalForward << 0 << 47 << "500:27" << "2850:39" << QList<int>{2000};
        QTest::newRow("diagonal reverse") << WaveId::DiagonalReverse << 0 << 47 << "450:39" << "2900:27" << QList<int>{1250, 2400, 2450, 2650};
        // Closing waves fade each key out and back in, so outs equal ins; the letter closing
        // fade-ins run 3000 ms after the forward letters wave's (3500 against 500, 4850 against
        // 1850), and the reverse pair shifts the same way (3650 against 650).
        QTest::newRow("letters closing") << WaveId::ForwardLettersClosing << 26 << 26 << "3500:17" << "4850:16" << QList<int>{};
        QTest::newRow("reverse letters closing") << WaveId::ReverseLettersClosing << 26 << 26 << "3650:16" << "5000:17" << QList<int>{};
        QTest::newRow("number line closing") << WaveId::ForwardNumberLineClosing << 21 << 21 << "3500:27" << "4500:41" << QList<int>{};
        // The reverse number-line closing wave has one step more each way than the forward one, 22
        // against 21.
        QTest::newRow("reverse number line closing") << WaveId::ReverseNumberLineClosing << 22 << 22 << "3500:42" << "4550:27" << QList<int>{};
        QTest::newRow("keyboard") << WaveId::KeyboardForward << 54 << 54 << "3000:27" << "4300:42" << QList<int>{};
        QTest::newRow("keyboard reverse") << WaveId::KeyboardReverse << 54 << 54 << "3000:48" << "4300:52" << QList<int>{};
        // The test letters wave may not use 4300 ms, the time at which the forward keyboard wave
        // makes its last fade-in.
        QTest::newRow("test letters") << WaveId::TestLetters << 34 << 34 << "3000:27" << "4200:42" << QList<int>{4300};
    }
    void waves()
    {
        QFETCH(WaveId, id);
        QFETCH(int, outs);
        QFETCH(int, ins);
        QFETCH(QString, firstIn);
        QFETCH(QString, lastIn);
        QFETCH(QList<int>, emptyDelays);
        const QStringList in = steps(id, Fade::In);
        QCOMPARE(steps(id, Fade::Out).size(), outs);
        QCOMPARE(in.size(), ins);
        QCOMPARE(in.first(), firstIn);
        QCOMPARE(in.last(), lastIn);
        // Any delay listed here that some step of the wave uses fails the row and names that
        // delay.
        for (int ms : emptyDelays)
            QVERIFY2(!delays(id).contains(ms), qPrintable(QString::number(ms)));
        // Closing waves start every fade-out before the first fade-in.
        const Wave w = wave(id);
        // A wave with no fade-in yields end here, so the check below passes for it without looking
        // at any step.
        const auto firstInStep = std::find_if(w.begin(), w.end(), [](const Step &s) { return s.action == Fade::In; });
        QVERIFY(std::none_of(firstInStep, w.end(), [](const Step &s) { return s.action == Fade::Out; }));
    }

    // The irregular steps the waves are known by.
    void peculiarSteps()
    {
        // The number line's sixth place comes before its fifth.
        QCOMPARE(steps(WaveId::ForwardNumberLine, Fade::In).mid(4, 2), (QStringList{"750:31", "700:32"}));
        QCOMPARE(steps(WaveId::ReverseNumberLine, Fade::In).mid(4, 2), (QStringList{"750:43", "700:42"}));
        // Key 43 comes back twice in both punctuation waves.
        QCOMPARE(steps(WaveId::ForwardPunctuation, Fade::In).filter(QRegularExpression(":43$")),
                 (QStringList{"600:43", "750:43"}));
        QCOMPARE(steps(WaveId::ReversePunctuation, Fade::In).filter(QRegularExpression(":43$")),
                 (QStringList{"700:43", "800:43"}));
        // The forward number-line closing wave leaves key 42 out and takes 40 twice.
        QVERIFY(steps(WaveId::ForwardNumberLineClosing, Fade::Out).filter(QRegularExpression(":42$")).isEmpty());
        QCOMPARE(steps(WaveId::ForwardNumberLineClosing, Fade::In).filter(QRegularExpression(":40$")),
                 (QStringList{"4300:40", "4450:40"}));
        // Keys 23 and 29 return together in the reverse diagonal.
        QVERIFY(steps(WaveId::DiagonalReverse, Fade::In).contains("2600:23"));
        QVERIFY(steps(WaveId::DiagonalReverse, Fade::In).contains("2600:29"));
        // The space bar goes with column 3, right Shift with column 11.
        QVERIFY(steps(WaveId::KeyboardForward, Fade::Out).contains("2300:54"));
        QVERIFY(steps(WaveId::KeyboardReverse, Fade::Out).contains("2200:53"));
        QCOMPARE(column(spaceBarKey), 3);
        QCOMPARE(column(backspaceKey), 13);
        // Every key of the keyboard waves comes back 1000 ms after it went.
        for (WaveId id : {WaveId::KeyboardForward, WaveId::KeyboardReverse}) {
            const QStringList outs = steps(id, Fade::Out);
            const QStringList ins = steps(id, Fade::In);
            QSet<int> keys;
            // The i-th fade-out and the i-th fade-in must name the same key, so both lists run in
            // the same key order; the forward wave's first fade-in at 3000:27 thus means key 27
            // went out at 2000 ms.
            for (int i = 0; i < outs.size(); ++i) {
                const int out = outs[i].section(':', 0, 0).toInt();
                QCOMPARE(ins[i].section(':', 1), outs[i].section(':', 1));
                QCOMPARE(ins[i].section(':', 0, 0).toInt(), out + 1000);
                keys.insert(outs[i].section(':', 1).toInt());
            }
            // Fifty-four distinct keys across 54 fade-outs means no key goes out twice.
            QCOMPARE(keys.size(), 54);
        }
    }

    void runEnds_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<CharacterSet>("set");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QString>("character");
        QTest::addColumn<WaveId>("wave");
        // boost is the boostShadow flag runEnd should return together with the wave.
        QTest::addColumn<bool>("boost");
        const auto fo = Mode::FadeOut;
        const auto foi = Mode::FadeOutIn;
        // Over all characters with Fade Out, z finishing the lowercase letters starts the forward
        // letters wave, but Z finishing the uppercase gives none; over uppercase alone Z does
        // start it.
        QTest::newRow("z forward all") << fo << CharacterSet::All << Order::Forward << "z" << WaveId::ForwardLetters << false;
        QTest::newRow("Z forward all") << fo << CharacterSet::All << Order::Forward << "Z" << WaveId::None << false;
        QTest::newRow("Z forward upper") << fo << CharacterSet::Uppercase << Order::Forward << "Z" << WaveId::ForwardLetters << false;
        QTest::newRow("? forward all") << fo << CharacterSet::All << Order::Forward << "?" << WaveId::DiagonalForward << false;
        QTest::newRow("? forward number line") << fo << CharacterSet::NumberLine << Order::Forward << "?" << WaveId::ForwardNumberLine << false;
        QTest::newRow("a reverse all") << fo << CharacterSet::All << Order::Reverse << "a" << WaveId::DiagonalReverse << false;
        QTest::newRow("a reverse lower") << fo << CharacterSet::Lowercase << Order::Reverse << "a" << WaveId::ShortReverseLetters << false;
        // In reverse over all characters neither the grave accent nor [ starts a wave, though the
        // grave accent ends a reverse number-line pass.
        QTest::newRow("` reverse all") << fo << CharacterSet::All << Order::Reverse << "`" << WaveId::None << false;
        QTest::newRow("[ reverse all") << fo << CharacterSet::All << Order::Reverse << "[" << WaveId::None << false;
        QTest::newRow("` reverse number line") << fo << CharacterSet::NumberLine << Order::Reverse << "`" << WaveId::ReverseNumberLine << false;
        QTest::newRow("~ reverse") << fo << CharacterSet::NumberLine << Order::Reverse << "~" << WaveId::ReverseNumberRow << false;
        QTest::newRow("~ reverse all") << fo << CharacterSet::All << Order::Reverse << "~" << WaveId::ReverseNumberRow << false;
        QTest::newRow("z random") << fo << CharacterSet::Lowercase << Order::Random << "z" << WaveId::None << false;
        // Only rows expecting a closing or keyboard wave expect boostShadow; every Fade Out row
        // and every row with no wave expects false.
        QTest::newRow("closing z forward lower") << foi << CharacterSet::Lowercase << Order::Forward << "z" << WaveId::ForwardLettersClosing << true;
        // With Fade Out/In over all characters, z starts no closing wave of its own; only ? in
        // forward order starts one, the keyboard wave.
        QTest::newRow("closing z forward all") << foi << CharacterSet::All << Order::Forward << "z" << WaveId::None << false;
        QTest::newRow("closing ? forward all") << foi << CharacterSet::All << Order::Forward << "?" << WaveId::KeyboardForward << true;
        QTest::newRow("closing a reverse all") << foi << CharacterSet::All << Order::Reverse << "a" << WaveId::KeyboardReverse << true;
        QTest::newRow("closing ` reverse number line") << foi << CharacterSet::NumberLine << Order::Reverse << "`" << WaveId::ReverseNumberLineClosing << true;
        QTest::newRow("closing random") << foi << CharacterSet::Lowercase << Order::Random << "z" << WaveId::None << false;
        QTest::newRow("none") << Mode::None << CharacterSet::Lowercase << Order::Forward << "z" << WaveId::None << false;
    }
    void runEnds()
    {
        QFETCH(Mode, mode);
        QFETCH(CharacterSet, set);
        QFETCH(Order, order);
        QFETCH(QString, character);
        QFETCH(WaveId, wave);
        QFETCH(bool, boost);
        static const QString all = QStringLiteral(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?");
        // runEnd receives the character's 0-based position in the sequence, so z is passed as 25.
        const RunEnd end = runEnd(mode, set, order, all.indexOf(character));
        QCOMPARE(end.wave, wave);
        QCOMPARE(end.boostShadow, boost);
    }

    void returnsAfterStop_data()
    {
        QTest::addColumn<CharacterSet>("set");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QStringList>("returns");
        // With no character completed, nothing comes back.
        QTest::newRow("nothing completed") << CharacterSet::All << Order::Forward << "" << QStringList{};
        // The nineteen completed letters A to S bring back keys 1 to 19, once each, at times that
        // open and close like the forward letters wave's fade-ins (500:17 first, 1850:16 last).
        QTest::newRow("upper after S") << CharacterSet::Uppercase << Order::Forward << "ABCDEFGHIJKLMNOPQRS"
            << QStringList{"500:17", "550:1", "700:19", "800:5", "850:4", "900:3", "950:18", "1000:6",
                           "1150:7", "1200:2", "1300:8", "1350:14", "1450:10", "1500:13", "1550:9", "1600:11",
                           "1700:15", "1750:12", "1850:16"};
        QTest::newRow("reverse all after A") << CharacterSet::All << Order::Reverse << "A" << QStringList{"2650:1"};
        // a and A both map to key 1, which comes back only once.
        QTest::newRow("both characters once") << CharacterSet::All << Order::Forward << "aA" << QStringList{"600:1"};
        // = and ~ together bring back key 27 only, once, at 450 ms.
        QTest::newRow("forward number line after = and ~") << CharacterSet::NumberLine << Order::Forward << "=~"
            << QStringList{"450:27"};
        QTest::newRow("reverse number line after ? > <") << CharacterSet::NumberLine << Order::Reverse << "?><"
            << QStringList{"500:47", "550:46", "600:45"};
        // Three completed characters yield two returns here, and both come at the same 500 ms.
        QTest::newRow("reverse number line after / .") << CharacterSet::NumberLine << Order::Reverse << "{/."
            << QStringList{"500:47", "500:46"};
    }
    void returnsAfterStop()
    {
        QFETCH(CharacterSet, set);
        QFETCH(Order, order);
        QFETCH(QString, completed);
        QFETCH(QStringList, returns);
        // Compares the whole list, so the order, delays and keys of the returns must all match.
        QCOMPARE(returned(set, order, completed), returns);
    }
};

BRILLORN_TEST_MAIN(TestFadeWaves)
#include "tst_fadewaves.moc"
