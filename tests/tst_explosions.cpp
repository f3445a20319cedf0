// Key explosions in the game window, played as a user plays them: an
// end-of-key animation chosen in the key-located effects panel, correct
// entries that blow their keys away, the range ends and closing waves that
// bring them back, and Stop, a new game or "None" in the middle of it all.
// The delays are the real ones.
#include "testsupport.h"
#include "keyboardwatch.h"

#include "filechooser.h"
#include "formtesting.h"
#include "frames.h"
#include "mediacheck.h"

#include <QElapsedTimer>
#include <QMovie>
#include <QRadioButton>
#include <QTemporaryDir>

class TestExplosions : public QObject, keyboardwatch::Game
{
    Q_OBJECT

    filechooser::Chooser previousChooser;

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup()
    {
        close();
        if (previousChooser)
            filechooser::setChooser(std::exchange(previousChooser, {}));
    }

    void overlayHomesAreWhereTheFormPutsThem();
    void animationChoices_data();
    void animationChoices();
    void stopNoneOrAFadeBringEveryKeyBack_data();
    void stopNoneOrAFadeBringEveryKeyBack();
    void randomOrderBringsEachKeyBackAfterItsAnimation();
    void movieWithoutFileLeavesItsKey_data();
    void movieWithoutFileLeavesItsKey();
    void uploadedAnimation_data();
    void uploadedAnimation();
    void sizeAndSpeedRadios();
    void applyAudioFollowsTheCheckedRadio();
};

// The explosions send the overlays out and home again by a table of their
// own; it must agree with the form.
void TestExplosions::overlayHomesAreWhereTheFormPutsThem()
{
    QVERIFY2(brokenKeys().isEmpty(), qPrintable(brokenKeys().join(QLatin1Char(' '))));
    for (int k = 1; k <= 47; ++k)
        QCOMPARE(explosionwaves::overlayHome(k), widget(QStringLiteral("img%1").arg(k))->pos());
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

void TestExplosions::stopNoneOrAFadeBringEveryKeyBack_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("button"); // what the user clicks

    QTest::newRow("stop") << "pbForwardVarious" << "stop";
    QTest::newRow("none") << "pbForwardVarious" << "finishedNone";
    QTest::newRow("a fade") << "pbForwardVarious" << "fadeOutIn";
    QTest::newRow("stop in the random order") << "pbRandomVarious" << "stop";
}

// Stop, "None" or a fade mode in the middle of explosions: every key is
// whole at once, every overlay at home, and no explosion's end acts later.
void TestExplosions::stopNoneOrAFadeBringEveryKeyBack()
{
    QFETCH(QString, order);
    QFETCH(QString, button);

    chooseAnimation(QStringLiteral("angryE"));
    startGame(order);
    for (int entry = 0; entry < 10; ++entry)
        type(expected());
    QVERIFY(!brokenKeys().isEmpty());

    click(button);
    QString broken;
    QVERIFY2(staysWhole(1200, &broken), qPrintable(broken));
    if (button != QLatin1String("stop")) {
        // The animation is no longer chosen: the next entry blows nothing
        // away (with a fade, the key fades instead).
        QVERIFY(widget<QRadioButton>(QStringLiteral("finishedNone"))->isChecked());
        const int key = charmodel::keyNumber(charmodel::indexOf(expected().at(0)));
        type(expected());
        QVERIFY(!anyPulseShown());
        QVERIFY(shown(QStringLiteral("bg%1").arg(key)));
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
    QVERIFY(steptesting::settlesBy(explosionwaves::explosionMs, [this] { return !shown(QStringLiteral("pulsate6")); }));
    QVERIFY(!keyAway(6));
    // No Keys picture is in use: the key comes back without its picture layer.
    QVERIFY(!shown(QStringLiteral("img6")));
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
    QVERIFY(steptesting::settlesBy(explosionwaves::explosionMs, [this] { return !anyPulseShown(); }));
    // Random explosions leave the overlays where they are.
    for (int k : {6, 10, 27})
        QCOMPARE(widget(QStringLiteral("img%1").arg(k))->pos(), explosionwaves::overlayHome(k));
    QVERIFY(!keyAway(10));
    QVERIFY(!keyAway(27));
    QVERIFY(shown(QStringLiteral("underScoreRight")));
}

void TestExplosions::movieWithoutFileLeavesItsKey_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("cleared");      // "Clear" clicked, then the options frame closed
    QTest::addColumn<bool>("firstExplodes"); // the first character's movie has the fire ball

    // Fire Ball gives its file to the first movie at once, the others only
    // when the options frame closes.
    QTest::newRow("typed before the frame closes") << "pbForwardVarious" << false << true;
    QTest::newRow("cleared") << "pbForwardVarious" << true << false;
    QTest::newRow("cleared, random order") << "pbRandomVarious" << true << false;
}

// A key whose movie has no file to play stays on the keyboard, as with no
// animation, and nothing complains; a key whose movie has one explodes.
void TestExplosions::movieWithoutFileLeavesItsKey()
{
    QFETCH(QString, order);
    QFETCH(bool, cleared);
    QFETCH(bool, firstExplodes);

    formtesting::WarningWatch messages({QString()}); // every message
    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    click(QStringLiteral("explosion"));
    if (cleared) {
        click(QStringLiteral("clearBrillornKeyboardImage"));
        game->loadBrillornKeyboardGame(); // what closing the frame runs
    }
    startGame(order);
    for (int entry = 0; entry < 2; ++entry) {
        const int index = charmodel::indexOf(expected().at(0));
        const int key = charmodel::keyNumber(index);
        type(expected());
        const bool explodes = firstExplodes && index == 0;
        QCOMPARE(keyAway(key), explodes);
        QCOMPARE(shown(QStringLiteral("pulsate%1").arg(key)), explodes);
    }
    QVERIFY(steptesting::settlesBy(explosionwaves::explosionMs, [this] { return !anyPulseShown(); }));
    messages.stop();
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().join(QLatin1Char('\n'))));
}

void TestExplosions::uploadedAnimation_data()
{
    QTest::addColumn<QString>("chosen");      // the file the dialog gives; empty: cancelled
    QTest::addColumn<QByteArray>("contents"); // what the file holds
    QTest::addColumn<QString>("message");     // the panel's message; empty: accepted
    QTest::addColumn<QSize>("preview");       // scaled size of the preview
    QTest::addColumn<QSize>("onKeys");        // scaled size of the key movies

    QFile butterfly(QStringLiteral(":/new/prefix1/butterfly1.gif"));
    butterfly.open(QIODevice::ReadOnly);
    // The texts are the media panels' own.
    const QString notAPicture = mediacheck::refusal(mediacheck::Verdict::WrongKind, mediacheck::Kind::Picture);
    const QString missing = mediacheck::refusal(mediacheck::Verdict::Missing, mediacheck::Kind::Picture);
    QTest::newRow("a GIF") << "chosen.gif" << butterfly.readAll() << QString() << QSize(54, 43) << QSize(96, 76);
    QTest::newRow("cancelled: the blank animation") << QString() << QByteArray() << QString() << QSize(54, 54)
                                                     << QSize(96, 96);
    // A refused file's message names it.
    const QString chosenName = QStringLiteral("chosen.gif: ");
    QTest::newRow("not a picture") << "chosen.gif" << QByteArray("not a picture at all") << chosenName + notAPicture
                                   << QSize() << QSize();
    // A GIF whose screen and frames have no size.
    QTest::newRow("zero-size frames") << "chosen.gif" << QByteArray("GIF89a\0\0\0\0\0\0\0;", 14)
                                      << chosenName + notAPicture << QSize() << QSize();
    QTest::newRow("gone") << "gone.gif" << QByteArray() << QStringLiteral("gone.gif: ") + missing << QSize() << QSize();
}

// "Add " opens the GIF dialog; what it chooses is previewed and goes to the
// 94 key movies at once. A file that cannot be played is refused with the
// panel's message, and the animation chosen before stays.
void TestExplosions::uploadedAnimation()
{
    QFETCH(QString, chosen);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QFETCH(QSize, preview);
    QFETCH(QSize, onKeys);
    const bool accepted = message.isEmpty();

    QTemporaryDir dir;
    const QString file = chosen.isEmpty() ? QString() : dir.filePath(chosen);
    if (!contents.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
    }
    QStringList filters;
    previousChooser = filechooser::setChooser([&](const filechooser::Request &request) {
        filters << request.filter;
        return file.isEmpty() ? QStringList() : QStringList{file};
    });

    // The file button and its message belong to the key-located effects panel.
    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    chooseAnimation(QStringLiteral("butterfly"));
    click(QStringLiteral("openImageFinished"));
    QCOMPARE(filters, QStringList{"Images(*.gif)"});
    // The file is read off the window's thread: taken, or its message shown.
    auto *useUploaded = widget<QRadioButton>(QStringLiteral("useUploaded"));
    const auto shown = [this] {
        auto *label = widget<QWidget>(QStringLiteral("frameBrillornKeyboard"))
                          ->findChild<QLabel *>(QStringLiteral("mediaMessage"));
        return label && label->isVisible() ? label->text() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(useUploaded->isEnabled() || !shown().isEmpty(), 20000);
    QCOMPARE(useUploaded->isEnabled(), accepted);
    QCOMPARE(useUploaded->isChecked(), accepted);
    QCOMPARE(shown(), message);

    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QMovie *movie = pulseMovie(1);
    if (!accepted) {
        QVERIFY(!widget<QLabel>(QStringLiteral("tnCurrentImage"))->movie());
        QCOMPARE(movie->fileName(), QStringLiteral(":/new/prefix1/butterfly1.gif"));
        return;
    }
    QMovie *shownPreview = widget<QLabel>(QStringLiteral("tnCurrentImage"))->movie();
    QVERIFY(shownPreview);
    QCOMPARE(shownPreview->scaledSize(), preview);
    if (contents.isEmpty()) {
        QCOMPARE(shownPreview->fileName(), QStringLiteral(":/new/prefix1/blank.gif"));
        QCOMPARE(movie->fileName(), shownPreview->fileName());
    } else {
        // Played from memory, the file never opened again: the preview and
        // the key movies over one copy of the checked bytes.
        QVERIFY(movie->fileName().isEmpty());
        auto *keyBytes = qobject_cast<frames::Feed *>(movie->device());
        auto *previewBytes = qobject_cast<frames::Feed *>(shownPreview->device());
        QVERIFY(keyBytes && previewBytes);
        QVERIFY(keyBytes->bytes().startsWith("GIF8"));
        QCOMPARE(keyBytes->bytes().constData(), previewBytes->bytes().constData());
    }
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
    QCOMPARE(widget<QLabel>(QStringLiteral("tnCurrentImage"))->movie()->speed(), 200);
    // Closing the options frame gives the movies the animation's own speed
    // times the radio's: Butterfly's 100, Medium twice (tst_keyspeeds).
    chooseAnimation(QStringLiteral("butterfly"));
    QCOMPARE(movie->speed(), 200);

    click(QStringLiteral("start"));
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QVERIFY(movie->currentPixmap().size() == QSize(96, 76));
}

// "Apply audio" puts the uploaded sound in place of the animation's own;
// unchecked, the sound is the one of the animation whose radio is checked.
void TestExplosions::applyAudioFollowsTheCheckedRadio()
{
    const QString machineGun = QStringLiteral(":/new/prefix1/machineGun2.wav");
    const QString uploaded = QStringLiteral(":/new/prefix1/silence.wav"); // nothing uploaded yet
    auto *applyAudio = widget<QAbstractButton>(QStringLiteral("applyAudioToPulse"));
    QVERIFY(!applyAudio->isEnabled());
    // The sound panel's dialog enables the box once a sound is uploaded.
    applyAudio->setEnabled(true);

    chooseAnimation(QStringLiteral("angryE"));
    startGame(QStringLiteral("pbForwardVarious"));
    const auto explosionSound = [this] {
        sound.played.clear();
        type(expected());
        return sound.played.last();
    };
    QCOMPARE(explosionSound(), machineGun);
    click(QStringLiteral("applyAudioToPulse"));
    QVERIFY(applyAudio->isChecked());
    QCOMPARE(explosionSound(), uploaded);
    click(QStringLiteral("applyAudioToPulse"));
    QCOMPARE(explosionSound(), machineGun);

    // A thumbnail chooses without checking its radio: the radio decides.
    game->finishedExplosion();
    QCOMPARE(explosionSound(), QStringLiteral(":/new/prefix1/explosion1.wav"));
    click(QStringLiteral("applyAudioToPulse"));
    click(QStringLiteral("applyAudioToPulse"));
    QCOMPARE(explosionSound(), machineGun);
}

BRILLORN_TEST_MAIN(TestExplosions)
#include "tst_explosions.moc"
