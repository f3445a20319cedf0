// Key explosions in the game window, played as a user plays them: an
// end-of-key animation chosen in the key-located effects panel, correct
// entries that blow their keys away, the range ends and closing waves that
// bring them back, and Stop, a new game or "None" in the middle of it all.
// The delays are the real ones.
#include "testsupport.h"
#include "zorimel.h"

#include "charactermodel.h"
#include "filechooser.h"
#include "openingwindow.h"
#include "soundplayer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

namespace {

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

const QString silence = QStringLiteral(":/new/prefix1/silence.wav");
const char *const specialKeys[] = {"BackSpace", "Tab", "CapsLock", "Enter", "ShiftLeft", "ShiftRight", "Spacebar"};

QString caption(int index)
{
    return QStringLiteral("r%1_2").arg(index + 1);
}

} // namespace

class TestExplosions : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorimel> game;
    SoundRecorder sound;
    filechooser::Chooser previousChooser;

    template <typename T = QLabel>
    T *widget(const QString &name) const
    {
        T *w = game->findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    bool shown(const QString &name) const { return widget<QWidget>(name)->isVisible(); }
    QString expected() const { return widget<QLineEdit>(QStringLiteral("leMatch"))->text(); }
    void click(const QString &name) { widget<QAbstractButton>(name)->click(); }
    QMovie *pulseMovie(int key) const { return widget(QStringLiteral("pulsate%1").arg(key))->movie(); }

    // Types characters in the strict difficulty: each one is an entry.
    void type(const QString &keys)
    {
        for (const QChar c : keys) {
            const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
            const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
            QTest::keyClick(game.get(), key, shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    // An animation chosen in the panel; the options frame closes, and the
    // key movies take the file.
    void chooseAnimation(const QString &radio)
    {
        click(radio);
        game->loadBrillornKeyboardGame();
    }

    void startGame(const QString &orderButton)
    {
        click(QStringLiteral("strict"));
        click(orderButton);
        click(QStringLiteral("start"));
    }

    // Key k (1-47) is blown away: face, hover cover and both captions gone.
    bool keyAway(int k) const
    {
        return !shown(QStringLiteral("bg%1").arg(k)) && !shown(QStringLiteral("shield%1").arg(k))
               && !shown(caption(charmodel::unshiftedIndexOfKey(k)))
               && !shown(caption(charmodel::shiftedIndexOfKey(k)));
    }

    // What keeps the keyboard from being whole, empty when nothing does:
    // every layer of the 54 keys shown, every picture overlay at home (as
    // the form placed it), every pulse label down, both home-row marks.
    QStringList brokenKeys() const
    {
        QStringList broken;
        for (int k = 1; k <= 47; ++k) {
            for (const QString &layer : {QStringLiteral("bg%1").arg(k), QStringLiteral("shield%1").arg(k),
                                         caption(charmodel::unshiftedIndexOfKey(k)),
                                         caption(charmodel::shiftedIndexOfKey(k))}) {
                if (!shown(layer))
                    broken << layer;
            }
            if (widget(QStringLiteral("img%1").arg(k))->pos() != widget(QStringLiteral("bg%1").arg(k))->pos())
                broken << QStringLiteral("img%1").arg(k);
        }
        for (const char *key : specialKeys) {
            for (const char *layer : {"bg", "label"}) {
                if (!shown(QLatin1String(layer) + QLatin1String(key)))
                    broken << QLatin1String(layer) + QLatin1String(key);
            }
        }
        for (int k = 1; k <= 54; ++k) {
            if (shown(QStringLiteral("pulsate%1").arg(k)))
                broken << QStringLiteral("pulsate%1").arg(k);
        }
        for (const char *mark : {"underScoreLeft", "underScoreRight"}) {
            if (!shown(QLatin1String(mark)))
                broken << QLatin1String(mark);
        }
        return broken;
    }
    bool anyPulseShown() const
    {
        for (int k = 1; k <= 54; ++k) {
            if (shown(QStringLiteral("pulsate%1").arg(k)))
                return true;
        }
        return false;
    }

private slots:
    void init()
    {
        game = std::make_unique<zorimel>();
        game->setSoundOutput(&sound);
        sound.played.clear();
        QTest::mouseClick(game->menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        QVERIFY(game->isVisible());
    }
    void cleanup()
    {
        game.reset();
        if (previousChooser)
            filechooser::setChooser(std::exchange(previousChooser, {}));
    }

    void overlayHomesAreWhereTheFormPutsThem();
    void forwardGameBlowsKeysAwayAndTheClosingWaveBringsThemBack();
    void animationChoices_data();
    void animationChoices();
    void stopNewGameOrNoneBringEveryKeyBack_data();
    void stopNewGameOrNoneBringEveryKeyBack();
    void randomOrderBringsEachKeyBackAfterItsAnimation();
    void uploadedAnimation_data();
    void uploadedAnimation();
    void sizeAndSpeedRadios();
    void gameOverAllCharactersEndsWithTheSpecialKeysAndTheWholeKeyboard();
};

// The explosions send the overlays out and home again by a table of their
// own; it must agree with the form.
void TestExplosions::overlayHomesAreWhereTheFormPutsThem()
{
    QVERIFY2(brokenKeys().isEmpty(), qPrintable(brokenKeys().join(QLatin1Char(' '))));
    for (int k = 1; k <= 47; ++k)
        QCOMPARE(explosionwaves::overlayHome(k), widget(QStringLiteral("img%1").arg(k))->pos());
}

// A forward lowercase game with Butterfly: each correct entry blows its key
// away; the pulse label goes after 900 ms and the key stays away; the end of
// the set brings the letter wave, after which every key is whole.
void TestExplosions::forwardGameBlowsKeysAwayAndTheClosingWaveBringsThemBack()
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

    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("pulsate1")), 2000);
    QCOMPARE(pulseMovie(1)->state(), QMovie::NotRunning);
    QVERIFY(keyAway(1));
    QCOMPARE(widget(QStringLiteral("img1"))->pos(), QPoint(-274, 514));

    // The last entry explodes after the game has ended ...
    type(QStringLiteral("ghijklmnopqrstuvwxyz"));
    QVERIFY(widget<QLineEdit>(QStringLiteral("leMatch"))->styleSheet().contains(QLatin1String("italic")));
    QVERIFY(keyAway(26));
    QVERIFY(shown(QStringLiteral("pulsate26")));
    QCOMPARE(widget(QStringLiteral("img26"))->pos(), QPoint(-304, 574));
    // ... and 2000 ms after its explosion the wave pulses a to z.
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("pulsate1")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(brokenKeys().isEmpty(), 5000);
}

void TestExplosions::animationChoices_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("explosionSpeed"); // also the delay before the entry clears
    QTest::addColumn<QString>("effectSound");

    QTest::newRow("Angry Emoticon") << "angryE" << ":/new/prefix1/angryEmotion2.gif" << QSize(96, 60) << 100
                                    << ":/new/prefix1/machineGun2.wav";
    QTest::newRow("Birds Dancing") << "birdsdancing" << ":/new/prefix1/birdsdance2.gif" << QSize(96, 60) << 100
                                   << ":/new/prefix1/silence.wav";
    QTest::newRow("Butterfly") << "butterfly" << ":/new/prefix1/butterfly1.gif" << QSize(96, 76) << 100
                               << ":/new/prefix1/silence.wav";
    QTest::newRow("Fire Ball") << "explosion" << ":/new/prefix1/explodeAll2.gif" << QSize(96, 90) << 300
                               << ":/new/prefix1/explosion1.wav";
}

// Each animation radio gives the key movies its file, size and speed, and
// the explosions its sound; it switches the fades off.
void TestExplosions::animationChoices()
{
    QFETCH(QString, radio);
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, explosionSpeed);
    QFETCH(QString, effectSound);

    widget<QRadioButton>(QStringLiteral("fadeOutIn"))->setChecked(true);
    chooseAnimation(radio);
    QVERIFY(widget<QRadioButton>(QStringLiteral("effectNone"))->isChecked());
    QVERIFY(!widget<QRadioButton>(QStringLiteral("fadeOutIn"))->isChecked());
    QVERIFY(widget<QRadioButton>(radio)->isChecked());

    startGame(QStringLiteral("pbForwardNumberLine"));
    sound.played.clear();
    type(QStringLiteral("`"));
    QElapsedTimer sinceEntry;
    sinceEntry.start();
    QVERIFY(keyAway(27));
    QMovie *movie = pulseMovie(27);
    QVERIFY(movie);
    QCOMPARE(movie->fileName(), file);
    QCOMPARE(movie->scaledSize(), size);
    QCOMPARE(movie->speed(), explosionSpeed);
    QCOMPARE(movie->currentPixmap().size(), size);
    QCOMPARE(sound.played.last(), effectSound);

    QTRY_VERIFY(widget<QLineEdit>(QStringLiteral("leUser"))->text().isEmpty());
    if (explosionSpeed > 100)
        QVERIFY2(sinceEntry.elapsed() >= explosionSpeed - 50, qPrintable(QString::number(sinceEntry.elapsed())));
}

void TestExplosions::stopNewGameOrNoneBringEveryKeyBack_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("keys");   // typed before the user steps in
    QTest::addColumn<bool>("midWave");   // wait for the closing wave first
    QTest::addColumn<QString>("button"); // what the user clicks
    QTest::addColumn<int>("restMs");     // until the explosions or the wave would have ended

    const QString reverse = QStringLiteral("zyxwvutsrqponmlkjihgfedcba");
    QTest::newRow("stop mid-explosion") << "pbForwardVarious" << "abcdefghij" << false << "stop" << 1200;
    QTest::newRow("none mid-explosion") << "pbForwardVarious" << "abcdefghij" << false << "finishedNone" << 1200;
    QTest::newRow("stop mid random explosion") << "pbRandomVarious" << QString() << false << "stop" << 1200;
    QTest::newRow("stop mid closing wave") << "pbReverseVarious" << reverse << true << "stop" << 1800;
    QTest::newRow("start mid closing wave") << "pbReverseVarious" << reverse << true << "start" << 1800;
}

// Stop, a new game or "None" in the middle of an explosion or of a closing
// wave: every key is whole at once, every overlay at home, and nothing of
// the explosions is left to act later.
void TestExplosions::stopNewGameOrNoneBringEveryKeyBack()
{
    QFETCH(QString, order);
    QFETCH(QString, keys);
    QFETCH(bool, midWave);
    QFETCH(QString, button);
    QFETCH(int, restMs);

    chooseAnimation(QStringLiteral("angryE"));
    startGame(order);
    if (keys.isEmpty()) {
        type(expected());
        type(expected());
    } else {
        type(keys);
    }
    QVERIFY(!brokenKeys().isEmpty());
    if (midWave) {
        QTRY_VERIFY_WITH_TIMEOUT(!anyPulseShown(), 2000);
        // Two thirds into the letter wave.
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("pulsate20")), 6000);
    }

    click(button);
    QVERIFY2(brokenKeys().isEmpty(), qPrintable(brokenKeys().join(QLatin1Char(' '))));
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < restMs) {
        QTest::qWait(50);
        QVERIFY2(brokenKeys().isEmpty(), qPrintable(brokenKeys().join(QLatin1Char(' '))));
    }
}

// Random order with a scripted draw: f, then F on the same key, then j, then
// the grave accent. Each key comes back 900 ms after its explosion.
void TestExplosions::randomOrderBringsEachKeyBackAfterItsAnimation()
{
    const QList<int> draws = {5, 31, 9, 52, 0};
    auto next = std::make_shared<int>(0);
    game->setRandomDraw([draws, next](int, int) { return draws.at(qMin((*next)++, draws.size() - 1)); });
    chooseAnimation(QStringLiteral("angryE"));
    startGame(QStringLiteral("pbRandomAll"));
    QCOMPARE(expected(), QStringLiteral("f"));

    sound.played.clear();
    type(QStringLiteral("f"));
    QElapsedTimer sinceF;
    sinceF.start();
    QCOMPARE(expected(), QStringLiteral("F"));
    QVERIFY(keyAway(6));
    QVERIFY(!shown(QStringLiteral("img6")));
    QVERIFY(!shown(QStringLiteral("underScoreLeft")));
    QVERIFY(shown(QStringLiteral("underScoreRight")));
    QVERIFY(shown(QStringLiteral("pulsate6")));
    // The random order plays the key's movie.
    QCOMPARE(pulseMovie(6)->fileName(), QStringLiteral(":/new/prefix1/angryEmotion2.gif"));
    QCOMPARE(sound.played.count(QStringLiteral(":/new/prefix1/machineGun2.wav")), 1);

    // The other character of the key within the 900 ms explodes it again.
    type(QStringLiteral("F"));
    QCOMPARE(sound.played.count(QStringLiteral(":/new/prefix1/machineGun2.wav")), 2);
    QVERIFY(keyAway(6));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("pulsate6")), 2000);
    QVERIFY(!keyAway(6));
    QVERIFY(shown(QStringLiteral("img6")));
    QVERIFY(shown(QStringLiteral("underScoreLeft")));
    QVERIFY(sinceF.elapsed() >= 850);

    type(QStringLiteral("j"));
    QVERIFY(keyAway(10));
    QVERIFY(!shown(QStringLiteral("underScoreRight")));
    QVERIFY(shown(QStringLiteral("underScoreLeft")));
    type(QStringLiteral("`"));
    QVERIFY(keyAway(27));
    for (int k = 48; k <= 54; ++k)
        QVERIFY(!shown(QStringLiteral("pulsate%1").arg(k)));
    QTRY_VERIFY_WITH_TIMEOUT(!anyPulseShown(), 2000);
    // Random explosions leave the overlays where they are.
    for (int k : {6, 10, 27})
        QCOMPARE(widget(QStringLiteral("img%1").arg(k))->pos(), explosionwaves::overlayHome(k));
    QVERIFY(!keyAway(10));
    QVERIFY(!keyAway(27));
    QVERIFY(shown(QStringLiteral("underScoreRight")));
}

void TestExplosions::uploadedAnimation_data()
{
    QTest::addColumn<QByteArray>("contents"); // of the chosen file; empty: cancelled
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QSize>("preview");       // scaled size of the preview
    QTest::addColumn<QSize>("onKeys");        // scaled size of the key movies

    QFile butterfly(QStringLiteral(":/new/prefix1/butterfly1.gif"));
    butterfly.open(QIODevice::ReadOnly);
    QTest::newRow("a GIF") << butterfly.readAll() << true << QSize(54, 43) << QSize(96, 76);
    QTest::newRow("cancelled: the blank animation") << QByteArray() << true << QSize(54, 54) << QSize(96, 96);
    QTest::newRow("not a picture") << QByteArray("not a picture at all") << false << QSize() << QSize();
    // A GIF whose screen and frames have no size.
    QTest::newRow("zero-size frames") << QByteArray("GIF89a\0\0\0\0\0\0\0;", 14) << false << QSize() << QSize();
}

// "Add " opens the GIF dialog; what it chooses is previewed and goes to the
// 94 key movies at once. A file that cannot be played is refused with the
// panel's note, and the animation chosen before stays.
void TestExplosions::uploadedAnimation()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, accepted);
    QFETCH(QSize, preview);
    QFETCH(QSize, onKeys);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chosen.gif"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
    out.close();
    QStringList filters;
    previousChooser = filechooser::setChooser([&](const filechooser::Request &request) {
        filters << request.filter;
        return contents.isEmpty() ? QStringList() : QStringList{file};
    });

    const QString note = widget(QStringLiteral("label_229"))->styleSheet();
    chooseAnimation(QStringLiteral("butterfly"));
    click(QStringLiteral("openImageFinished"));
    QCOMPARE(filters, QStringList{"Images(*.gif)"});
    auto *useUploaded = widget<QRadioButton>(QStringLiteral("useUploaded"));
    QCOMPARE(useUploaded->isEnabled(), accepted);
    QCOMPARE(useUploaded->isChecked(), accepted);
    QCOMPARE(widget(QStringLiteral("label_229"))->styleSheet() == note, accepted);

    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QMovie *movie = pulseMovie(1);
    if (!accepted) {
        QVERIFY(!widget(QStringLiteral("tnCurrentImage"))->movie());
        QCOMPARE(movie->fileName(), QStringLiteral(":/new/prefix1/butterfly1.gif"));
        return;
    }
    QMovie *shownPreview = widget(QStringLiteral("tnCurrentImage"))->movie();
    QVERIFY(shownPreview);
    QCOMPARE(shownPreview->scaledSize(), preview);
    QCOMPARE(shownPreview->fileName(), contents.isEmpty() ? QStringLiteral(":/new/prefix1/blank.gif") : file);
    QCOMPARE(movie->fileName(), shownPreview->fileName());
    QCOMPARE(movie->scaledSize(), onKeys);
}

// Size and speed radios act on the key movies at once; before any upload
// "Shrink to Fit" leaves them at their own size.
void TestExplosions::sizeAndSpeedRadios()
{
    chooseAnimation(QStringLiteral("explosion"));
    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    QMovie *movie = pulseMovie(1);
    QCOMPARE(movie->scaledSize(), QSize(96, 90));
    click(QStringLiteral("stop"));

    click(QStringLiteral("normalSizeBK"));
    QVERIFY(!movie->scaledSize().isValid());
    QCOMPARE(movie->fileName(), QStringLiteral(":/new/prefix1/explodeAll2.gif"));
    click(QStringLiteral("setToFitBK"));
    QVERIFY(!movie->scaledSize().isValid());

    click(QStringLiteral("speed3"));
    QCOMPARE(movie->speed(), 300);
    click(QStringLiteral("speed2"));
    QCOMPARE(movie->speed(), 200);
    QCOMPARE(widget(QStringLiteral("tnCurrentImage"))->movie()->speed(), 200);
    // Closing the options frame gives the movies the animation's own speed.
    chooseAnimation(QStringLiteral("butterfly"));
    QCOMPARE(movie->speed(), 100);

    click(QStringLiteral("start"));
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QVERIFY(movie->currentPixmap().size() == QSize(96, 76));
}

// A forward game over all characters with Fire Ball: the finished halves
// come back at their range ends; after the last entry the special keys
// explode one by one, the instructor remarks on the mess, and the
// whole-keyboard wave puts everything back.
void TestExplosions::gameOverAllCharactersEndsWithTheSpecialKeysAndTheWholeKeyboard()
{
    chooseAnimation(QStringLiteral("explosion"));
    startGame(QStringLiteral("pbForwardAll"));
    type(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    QVERIFY(keyAway(1));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("pulsate26")), 2000);
    for (int k = 1; k <= 26; ++k) {
        QVERIFY(!keyAway(k));
        QCOMPARE(widget(QStringLiteral("img%1").arg(k))->pos(), explosionwaves::overlayHome(k));
    }
    // The home-row marks wait for the closing wave.
    QVERIFY(!shown(QStringLiteral("underScoreLeft")));

    type(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?"));
    QCOMPARE(widget(QStringLiteral("labelCorrect"))->text(), QStringLiteral("94"));
    sound.played.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("bgTab")) && shown(QStringLiteral("pulsate49")), 5000);
    QVERIFY(keyAway(1));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("bgBackSpace")), 3000);
    for (const char *key : specialKeys)
        QVERIFY(!shown(QLatin1String("label") + QLatin1String(key)));
    QCOMPARE(sound.played.count(QStringLiteral(":/new/prefix1/explosion1.wav")), 7);
    QTRY_COMPARE_WITH_TIMEOUT(widget(QStringLiteral("display2"))->text(),
                              QStringLiteral("\n\"What a Mess.\n\nWait for it.\""), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(brokenKeys().isEmpty(), 8000);
    for (const char *key : specialKeys)
        QVERIFY(shown(QLatin1String("img") + QLatin1String(key)));
}

BRILLORN_TEST_MAIN(TestExplosions)
#include "tst_explosions.moc"
