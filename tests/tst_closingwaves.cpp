// The closing waves in the game window, played as a user plays them: the
// end of a set puts the blown-away keyboard back together with a wave of
// pulses, a game over all characters ends with the special keys exploding
// and the whole-keyboard wave, and Stop or a new game in the middle of a
// wave brings every key back at once. The delays are the real ones; each
// check waits for the steps that bring what it looks at, and no longer.
#include "testsupport.h"
#include "keyboardwatch.h"

#include "explosionwaves.h"

#include <QMovie>

using explosionwaves::explosionMs;
using explosionwaves::waveAfterRangeEndMs;

namespace {

// The first and the last pulse of the letter wave, from the wave's start.
constexpr int firstPulseMs = explosionwaves::letterWave[0].delayMs;
constexpr int letterWaveMs = 2600;

} // namespace

class TestClosingWaves : public QObject, keyboardwatch::Game
{
    Q_OBJECT

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { close(); }

    void forwardGameBlowsKeysAwayAndTheClosingWaveBringsThemBack();
    void stopOrNewGameMidWaveBringEveryKeyBack_data();
    void stopOrNewGameMidWaveBringEveryKeyBack();
    void gameOverAllCharactersEndsWithTheSpecialKeysAndTheWholeKeyboard();
};

// A forward lowercase game with Butterfly: each correct entry blows its key
// away; the pulse label goes after 900 ms and the key stays away; the end of
// the set brings the letter wave, after which every key is whole.
void TestClosingWaves::forwardGameBlowsKeysAwayAndTheClosingWaveBringsThemBack()
{
    chooseAnimation(QStringLiteral("butterfly"));
    startGame(QStringLiteral("pbForwardVarious"));

    type(QStringLiteral("a"));
    QCOMPARE(expected(), QStringLiteral("b"));
    QVERIFY(keyAway(1));
    QVERIFY(shown(QStringLiteral("pulsate1")));
    QVERIFY(pulseMovie(1));
    QCOMPARE(pulseMovie(1)->fileName(), QStringLiteral(":/new/prefix1/butterfly1.gif"));
    QCOMPARE(pulseMovie(1)->state(), QMovie::Running);
    QCOMPARE(widget(QStringLiteral("img1"))->pos(), QPoint(-274, 514));
    QVERIFY(keyAway(1));
    QVERIFY(!keyAway(2));

    // The f key takes its home-row mark with it; j's stays.
    type(QStringLiteral("bcdef"));
    QVERIFY(keyAway(6));
    QVERIFY(!shown(QStringLiteral("underScoreLeft")));
    QVERIFY(shown(QStringLiteral("underScoreRight")));

    QVERIFY(steptesting::settlesBy(explosionMs, [this] { return !shown(QStringLiteral("pulsate1")); }));
    QCOMPARE(pulseMovie(1)->state(), QMovie::NotRunning);
    QVERIFY(keyAway(1));
    QCOMPARE(widget(QStringLiteral("img1"))->pos(), QPoint(-274, 514));

    // The last entry explodes after the game has ended ...
    type(QStringLiteral("ghijklmnopqrstuvwxyz"));
    QVERIFY(widget<QLineEdit>(QStringLiteral("leMatch"))->styleSheet().contains(QLatin1String("italic")));
    QVERIFY(keyAway(26));
    QVERIFY(shown(QStringLiteral("pulsate26")));
    QCOMPARE(widget(QStringLiteral("img26"))->pos(), QPoint(-304, 574));
    // ... and 2000 ms after its explosion the wave pulses a to z. Each of
    // these steps is scheduled by the one before, from when that one ran.
    keyboardwatch::PulseLog pulses(*this);
    QVERIFY(steptesting::settlesAlong({explosionMs, waveAfterRangeEndMs, firstPulseMs},
                                      [&] { return pulses.shown.contains(QStringLiteral("pulsate1")); }));
    steptesting::settlesAlong({letterWaveMs, explosionMs}, [this] { return brokenKeys().isEmpty(); });
    QCOMPARE(brokenKeys(), QStringList());
}

void TestClosingWaves::stopOrNewGameMidWaveBringEveryKeyBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("stop") << "stop";
    QTest::newRow("start") << "start";
}

// Stop or Start two thirds into the letter wave after a reverse lowercase
// game: every key is whole at once, and the rest of the wave never comes.
void TestClosingWaves::stopOrNewGameMidWaveBringEveryKeyBack()
{
    QFETCH(QString, button);
    chooseAnimation(QStringLiteral("angryE"));
    startGame(QStringLiteral("pbReverseVarious"));
    type(QStringLiteral("zyxwvutsrqponmlkjihgfedcba"));
    keyboardwatch::PulseLog pulses(*this); // the wave's pulses from here on
    bool yAwayAtPulse20 = false;
    pulses.onShow = [&](const QString &pulse) {
        if (pulse == QLatin1String("pulsate20"))
            yAwayAtPulse20 = keyAway(25);
    };
    QVERIFY(steptesting::settlesBy(explosionMs, [this] { return !anyPulseShown(); }));
    QVERIFY(steptesting::settlesAlong({waveAfterRangeEndMs, letterWaveMs},
                                      [&] { return pulses.shown.contains(QStringLiteral("pulsate20")); }));
    QVERIFY(yAwayAtPulse20);

    click(button);
    QString broken;
    QVERIFY2(staysWhole(1800, &broken), qPrintable(broken));
}

// A forward game over all characters with Fire Ball: the finished halves
// come back at their range ends; after the last entry the special keys
// explode one by one, the instructor remarks on the mess, and the
// whole-keyboard wave puts everything back.
void TestClosingWaves::gameOverAllCharactersEndsWithTheSpecialKeysAndTheWholeKeyboard()
{
    chooseAnimation(QStringLiteral("explosion"));
    startGame(QStringLiteral("pbForwardAll"));
    type(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QVERIFY(keyAway(1));
    QVERIFY(steptesting::settlesBy(explosionMs, [this] { return !shown(QStringLiteral("pulsate26")); }));
    for (int k = 1; k <= 26; ++k) {
        QVERIFY(!keyAway(k));
        QCOMPARE(widget(QStringLiteral("img%1").arg(k))->pos(), explosionwaves::overlayHome(k));
    }
    // The home-row marks wait for the closing wave.
    QVERIFY(!shown(QStringLiteral("underScoreLeft")));

    type(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?"));
    QCOMPARE(widget<QLabel>(QStringLiteral("labelCorrect"))->text(), QStringLiteral("94"));
    sound.played.clear();
    // What the first (Tab) and the last (Backspace) of the special keys'
    // explosions leave, looked at as each shows its pulse.
    keyboardwatch::PulseLog pulses(*this);
    QStringList atTab, atBackSpace;
    pulses.onShow = [&](const QString &pulse) {
        const auto away = [this](const QString &name) { return shown(name) ? name + " shown" : name + " away"; };
        if (pulse == QLatin1String("pulsate49"))
            atTab = QStringList{away("bgTab"), keyAway(1) ? "key 1 away" : "key 1 whole"};
        if (pulse == QLatin1String("pulsate48")) {
            atBackSpace = QStringList{away("bgBackSpace")};
            for (const QString &key : keyboardwatch::specialKeys())
                atBackSpace << away(QStringLiteral("label") + key);
        }
    };
    // The closing steps count from the end of the last explosion.
    const auto closing = [](explosionwaves::WaveAction action, int key) {
        for (const explosionwaves::WaveStep &step : explosionwaves::allCharactersClosing) {
            if (step.action == action && step.number == key)
                return explosionMs + step.delayMs;
        }
        return 0;
    };
    using explosionwaves::WaveAction;
    QVERIFY(steptesting::settlesBy(closing(WaveAction::ExplodeSpecial, explosionwaves::backspaceKey),
                                   [&] { return !atBackSpace.isEmpty(); }));
    QCOMPARE(atTab, QStringList({"bgTab away", "key 1 away"}));
    QStringList allAway{"bgBackSpace away"};
    for (const QString &key : keyboardwatch::specialKeys())
        allAway << QStringLiteral("label") + key + " away";
    QCOMPARE(atBackSpace, allAway);
    QCOMPARE(sound.played.count(QStringLiteral(":/new/prefix1/explosion1.wav")), 7);
    const QString remark = QStringLiteral("\n\"What a Mess.\n\nWait for it.\"");
    const auto display = [this] { return widget<QLabel>(QStringLiteral("display2"))->text(); };
    steptesting::settlesBy(closing(WaveAction::Remark, 0), [&] { return display() == remark; });
    QCOMPARE(display(), remark);
    // The whole-keyboard wave's last pulse comes 3300 ms after its start.
    steptesting::settlesBy(closing(WaveAction::WholeKeyboard, 0) + 3300 + explosionMs,
                           [this] { return brokenKeys().isEmpty(); });
    QCOMPARE(brokenKeys(), QStringList());
    // No Keys picture is in use: the special keys come back without their
    // picture layers.
    for (const QString &key : keyboardwatch::specialKeys())
        QVERIFY(!shown(QStringLiteral("img") + key));
}

BRILLORN_TEST_MAIN(TestClosingWaves)
#include "tst_closingwaves.moc"
