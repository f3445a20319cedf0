// The speed the keys play the end-of-key animation at in a game, chosen as
// a user chooses it: an animation and a speed radio in the key-located
// effects panel, the options frame closed, a game played. The keys play the
// animation at its own speed (Fire Ball's is three times the others'; an
// uploaded GIF's is that of its frames' delays, whatever was chosen before
// it) times the radio's: Normal once, Medium twice, Fast three times.
//
// What the exploding key's movie is set to play at is read; and the frames
// it shows over its explosion are counted beside a movie of the same frames
// playing at the speed expected over the same time. Both are shown frames by
// the window's one thread, so a machine that is slow or busy holds both back
// alike: the counts agree at the right speed on any machine, and a key left
// at another speed falls behind (or runs ahead) wherever the machine has
// time to show it.
//
// The animation's own speed is not the delay before a judged entry clears:
// Fire Ball's 300 ms stay with an uploaded GIF chosen after it.
#include "testsupport.h"
#include "gamefixture.h"
#include "keyboardwatch.h"

#include "animationtesting.h"
#include "explosionwaves.h"
#include "frames.h"
#include "gifbytes.h"
#include "optionsframe.h"
#include "stepscheduler.h"

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMovie>
#include <QRadioButton>

namespace {

// The different frames a movie shows while counting is on: a frame held
// longer, shown again, is not counted.
class ShownFrames : public QObject
{
public:
    explicit ShownFrames(QMovie *movie) : m_movie(movie)
    {
        connect(movie, &QMovie::frameChanged, this, [this] { seen(); });
    }
    bool counting = false;
    int count = 0;

private:
    void seen()
    {
        const QImage image = m_movie->currentImage();
        if (!counting || image == m_last)
            return;
        m_last = image;
        ++count;
    }

    QMovie *m_movie;
    QImage m_last;
};

// The uploaded animation: 8 frames of 96 x 96, 50 ms each, 20 frames a
// second of its own; on a key's pulse it keeps its size.
QByteArray uploadedGif()
{
    return gifbytes::ordinary(QSize(96, 96), 8, 5);
}

} // namespace

class TestKeySpeeds : public QObject, gamefixture::EachFunction<keyboardwatch::Game>
{
    Q_OBJECT

    animationtesting::Folder folder;

private slots:
    void init() { openShown(); }
    void cleanup() { closeWithItsAnimations(); }

    void keysPlayAtTheChosenSpeed_data();
    void keysPlayAtTheChosenSpeed();
    void entryClearsAfterTheChoicesDelay_data();
    void entryClearsAfterTheChoicesDelay();

private:
    // The GIF uploaded in the open panel, read and checked off the
    // window's thread; its file.
    QString upload()
    {
        const QString file = folder.file(QStringLiteral("uploaded.gif"), uploadedGif());
        windowtesting::FileAnswers answers;
        answers.click(game.get(), QStringLiteral("openImageFinished"), file);
        // Each caller verifies the choice once this returns.
        (void)QTest::qWaitFor([this] { return widget<QRadioButton>(QStringLiteral("useUploaded"))->isChecked(); },
                              60000);
        return file;
    }
};

void TestKeySpeeds::keysPlayAtTheChosenSpeed_data()
{
    QTest::addColumn<bool>("fireBall"); // Fire Ball chosen first
    QTest::addColumn<bool>("upload");   // then a GIF uploaded
    QTest::addColumn<QString>("speed"); // the speed radio clicked
    QTest::addColumn<int>("percent");   // what the keys play at

    const char *const radios[] = {"speed1", "speed2", "speed3"};
    for (int times = 1; times <= 3; ++times) {
        const QString radio = QLatin1String(radios[times - 1]);
        QTest::addRow("uploaded GIF, %dx", times) << false << true << radio << 100 * times;
        QTest::addRow("Fire Ball, %dx", times) << true << false << radio << 300 * times;
        QTest::addRow("uploaded GIF after Fire Ball, %dx", times) << true << true << radio << 100 * times;
    }
}

// The speed holds past the options frame's closing, when the key movies
// are given their file again: a game can only start once it has closed.
void TestKeySpeeds::keysPlayAtTheChosenSpeed()
{
    QFETCH(bool, fireBall);
    QFETCH(bool, upload);
    QFETCH(QString, speed);
    QFETCH(int, percent);

    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    QString played = QStringLiteral(":/new/prefix1/explodeAll2.gif");
    if (fireBall)
        click(QStringLiteral("explosion"));
    if (upload) {
        played = this->upload();
        QVERIFY(widget<QRadioButton>(QStringLiteral("useUploaded"))->isChecked());
    }
    click(speed);
    click(QStringLiteral("closeX"));
    // The key movies are given their file again once the frame is out of
    // the way.
    QVERIFY(steptesting::probeAt(optionsframe::finishedMovieReloadMs));

    startGame(QStringLiteral("pbForwardVarious"));
    // The first explosion plays the animation on the keys' size once: the
    // second is measured, with its frames made.
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QCOMPARE(pulseMovie(1)->speed(), percent); // Fire Ball gave it its file first
    QVERIFY(steptesting::settlesBy(explosionwaves::explosionMs, [this] { return !shown(QStringLiteral("pulsate1")); }));

    QFile file(played);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QMovie beside(&buffer, "gif");
    beside.setSpeed(percent);
    ShownFrames besideFrames(&beside);

    QCOMPARE(expected(), QStringLiteral("b"));
    const int key = charmodel::keyNumber(charmodel::indexOf(QLatin1Char('b')));
    type(QStringLiteral("b"));
    QVERIFY(keyAway(key));
    QMovie *onKey = pulseMovie(key);
    QVERIFY(onKey);
    QCOMPARE(onKey->state(), QMovie::Running);
    QCOMPARE(onKey->speed(), percent);
    if (upload)
        QVERIFY(qobject_cast<frames::Feed *>(onKey->device()));
    else
        QCOMPARE(onKey->fileName(), played);

    // Counted from the moment the movie beside starts, until the
    // explosion's end stops the key's.
    ShownFrames keyFrames(onKey);
    beside.start();
    keyFrames.counting = true;
    besideFrames.counting = true;
    connect(onKey, &QMovie::stateChanged, &beside, [&](QMovie::MovieState state) {
        if (state != QMovie::NotRunning)
            return;
        keyFrames.counting = false;
        besideFrames.counting = false;
        beside.stop();
    });
    QVERIFY(steptesting::settlesBy(explosionwaves::explosionMs,
                                   [onKey] { return onKey->state() == QMovie::NotRunning; }));

    // A key left at the animation's own speed shows half or a third as
    // many; the movie beside sets the count on a slow machine as well.
    const int onKeyCount = keyFrames.count;
    const int besideCount = besideFrames.count;
    const QString counts = QStringLiteral("%1 frames on the key, %2 beside it").arg(onKeyCount).arg(besideCount);
    QVERIFY2(besideCount >= 4, qPrintable(counts));
    QVERIFY2(onKeyCount * 3 >= besideCount * 2 - 6 && onKeyCount * 2 <= besideCount * 3 + 6, qPrintable(counts));
}

void TestKeySpeeds::entryClearsAfterTheChoicesDelay_data()
{
    QTest::addColumn<QStringList>("choices"); // clicked in turn; "upload" uploads the GIF
    QTest::addColumn<int>("delayMs");

    QTest::newRow("uploaded GIF") << QStringList{"upload"} << 100;
    QTest::newRow("uploaded GIF after Fire Ball") << QStringList{"explosion", "upload"} << 300;
    QTest::newRow("uploaded GIF after Fire Ball, Fast") << QStringList{"explosion", "upload", "speed3"} << 300;
    QTest::newRow("uploaded GIF after Fire Ball, then Butterfly")
        << QStringList{"explosion", "upload", "butterfly"} << 100;
}

// A judged entry stays in the typed field for the delay of the last
// supplied animation chosen; an upload and the speed radios keep it.
void TestKeySpeeds::entryClearsAfterTheChoicesDelay()
{
    QFETCH(QStringList, choices);
    QFETCH(int, delayMs);

    click(QStringLiteral("options"));
    click(QStringLiteral("menuBrillornKeyboard"));
    for (const QString &choice : qAsConst(choices)) {
        if (choice != QLatin1String("upload")) {
            click(choice);
            continue;
        }
        upload();
        QVERIFY(widget<QRadioButton>(QStringLiteral("useUploaded"))->isChecked());
    }
    click(QStringLiteral("closeX"));
    QVERIFY(steptesting::probeAt(optionsframe::finishedMovieReloadMs));

    StepScheduler::useTestClock(true);
    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    const auto typed = [this] { return widget<QLineEdit>(QStringLiteral("leUser"))->text(); };
    QCOMPARE(typed(), QStringLiteral("a"));
    StepScheduler::advanceTestClock(delayMs - 1);
    QCOMPARE(typed(), QStringLiteral("a"));
    StepScheduler::advanceTestClock(1);
    QCOMPARE(typed(), QString());
}

BRILLORN_TEST_MAIN(TestKeySpeeds)
#include "tst_keyspeeds.moc"
