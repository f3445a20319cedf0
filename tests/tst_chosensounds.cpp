// Sounds of the user's chosen in the window, through a device that stands
// for an audio output: a chosen sound is read off the window's thread and
// taken once read, the newest choice for a sound wins, a keystroke plays the
// copy of what was read at the choice whatever the file becomes, each row
// keeps only the copy of the sound it plays, and a path that turns into a
// pipe at the moment of the choice never stops the window.
#include "testsupport.h"
#include "zorimel.h"

#include "fakesounddevice.h"
#include "pipewatchdog.h"
#include "soundfiles.h"
#include "soundplayer.h"
#include "wavebytes.h"
#include "windowtesting.h"

#include <QAbstractButton>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace wavebytes;
using soundfiles::bytesOf;
using soundfiles::copiesUnder;
using soundfiles::plainCopyOf;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::sounds;
};

const QString silence = QStringLiteral(":/new/prefix1/silence.wav");
const QByteArray samples("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);
// What a read of a small sound may take on a loaded machine.
constexpr int readBound = 20000;

} // namespace

class TestChosenSounds : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    windowtesting::FileAnswers files;
    sounddevice::Maker before;
    std::shared_ptr<fakesounddevice::Log> log;
    std::unique_ptr<QTemporaryDir> users;
    QStringList pipes; // made by the test, kept until it ends

    QString write(const QString &name, const QByteArray &bytes) { return soundfiles::write(*users, name, bytes); }
    QLabel *message(const QString &panel) const
    {
        return widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage"));
    }
    QString shownMessage(const QString &panel) const
    {
        const QLabel *label = message(panel);
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Chooses an effect sound and waits until it is taken: the reads run in
    // turn, so every choice made before has been answered or dropped then.
    bool chooseEffectSound(const QString &file)
    {
        files.click(game.get(), QStringLiteral("openAudioPulse"), file);
        return QTest::qWaitFor([&] { return game->sounds.pulsePath == file; }, readBound);
    }
    // The copy a keystroke plays now.
    QString keystrokePlays()
    {
        const int played = log->played.size();
        QTest::keyClick(game.get(), Qt::Key_A);
        return log->played.size() == played + 1 ? log->played.last().toLocalFile() : QString();
    }
    // The copy the effect sound's preview plays now, as the mouse enters it.
    QString effectPreviewPlays()
    {
        const int played = log->played.size();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget<QWidget>(QStringLiteral("playUploadedAudioPulse")), &enter);
        return log->played.size() == played + 1 ? log->played.last().toLocalFile() : QString();
    }

private slots:
    void initTestCase()
    {
        before = sounddevice::setMaker([this] { return std::make_unique<fakesounddevice::Device>(log, true); });
    }
    void cleanupTestCase() { sounddevice::setMaker(before); }
    void init()
    {
        log = std::make_shared<fakesounddevice::Log>();
        users = std::make_unique<QTemporaryDir>();
        open();
    }
    void cleanup()
    {
        {
            // A read that waits on the test's pipe (the fault the pipe
            // tests look for) is freed, so that the window's closing,
            // which waits for its reads, ends.
            PipesFreed freed(pipes);
            close();
        }
        pipes.clear();
        QCOMPARE(log->alive, 0);
    }

    void keystrokePlaysWhatWasRead();
    void copyNotMadeKeepsTheEarlierSound();
    void newestChoiceWins();
    void pipeSwappedInNeverStopsTheWindow();
    void eachRowKeepsOnlyItsSound();
};

// Sounds chosen in turn for the keystroke leave one copy, the last one's,
// with one effect; an empty sound is refused, and the one before plays on.
// The effect sound may be the same file: each row then plays its own copy,
// and silence chosen for one row lets go of its copy only.
void TestChosenSounds::eachRowKeepsOnlyItsSound()
{
    QTemporaryDir temporary;
    const soundfiles::TemporaryFilesIn copiesHere(temporary.path());
    const auto held = [&] {
        return QStringLiteral("%1 copies, %2 effects").arg(copiesUnder(temporary.path())).arg(log->alive);
    };
    const auto holding = [](int sounds) { return QStringLiteral("%1 copies, %1 effects").arg(sounds); };
    QString sound;
    for (int i = 1; i <= 6; ++i) {
        sound = write(QStringLiteral("sound %1.wav").arg(i),
                      riff(fmt(1, 1, 8000, 16) + chunk("data", QByteArray(8, char('0' + i)))));
        files.click(game.get(), QStringLiteral("openAudio"), sound);
        QTRY_COMPARE_WITH_TIMEOUT(game->sounds.keyPath, sound, readBound);
        QCOMPARE(held(), holding(1));
        QCOMPARE(bytesOf(keystrokePlays()), plainCopyOf(bytesOf(sound)));
    }

    files.click(game.get(), QStringLiteral("openAudio"),
                write(QStringLiteral("empty.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", QByteArray()))));
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(QStringLiteral("frameAudio")),
                              QStringLiteral("empty.wav: The sound is empty."), readBound);
    QCOMPARE(game->sounds.keyPath, sound);
    QCOMPARE(held(), holding(1));
    const QString keystrokeCopy = keystrokePlays();
    QCOMPARE(bytesOf(keystrokeCopy), plainCopyOf(bytesOf(sound)));

    // The same file for the effect, then silence for it: the keystroke
    // plays on from its own copy.
    QVERIFY(chooseEffectSound(sound));
    QCOMPARE(held(), holding(2));
    QCOMPARE(bytesOf(effectPreviewPlays()), plainCopyOf(bytesOf(sound)));
    QCOMPARE(bytesOf(keystrokePlays()), plainCopyOf(bytesOf(sound)));
    files.click(game.get(), QStringLiteral("openAudioPulse"), QString());
    QCOMPARE(game->sounds.pulsePath, silence);
    QCOMPARE(held(), holding(1));
    QCOMPARE(effectPreviewPlays(), QString());
    QCOMPARE(keystrokePlays(), keystrokeCopy);
    QCOMPARE(bytesOf(keystrokeCopy), plainCopyOf(bytesOf(sound)));

    // And the other way round: silence for the keystroke leaves the
    // effect's copy.
    QVERIFY(chooseEffectSound(sound));
    QCOMPARE(held(), holding(2));
    files.click(game.get(), QStringLiteral("openAudio"), QString());
    QCOMPARE(game->sounds.keyPath, silence);
    QCOMPARE(held(), holding(1));
    QCOMPARE(keystrokePlays(), QString());
    const QString effectCopy = effectPreviewPlays();
    QVERIFY(effectCopy != keystrokeCopy);
    QCOMPARE(bytesOf(effectCopy), plainCopyOf(bytesOf(sound)));

    files.click(game.get(), QStringLiteral("openAudioPulse"), QString());
    QCOMPARE(held(), holding(0));
}

// The window takes a sound only once it is read, off its thread; the
// keystroke then plays the copy of it, whatever the file becomes: another
// sound, or a pipe that opening would wait on. Chosen again as a pipe, the
// file is refused at once and the copy plays on.
void TestChosenSounds::keystrokePlaysWhatWasRead()
{
    const QByteArray chosen = riff(extensibleFmt(1, 2, 8000, 24) + chunk("data", samples));
    const QString path = write(QStringLiteral("own sound.wav"), chosen);
    files.click(game.get(), QStringLiteral("openAudio"), path);
    QCOMPARE(game->sounds.keyPath, silence);
    QTRY_COMPARE_WITH_TIMEOUT(game->sounds.keyPath, path, readBound);
    QCOMPARE(game->sounds.uploadedKey, QStringList{path});
    QVERIFY(widget<QAbstractButton>(QStringLiteral("useUploadedAudio"))->isChecked());
    const QString copy = keystrokePlays();
    QVERIFY(!copy.isEmpty() && copy != path);
    QCOMPARE(bytesOf(copy), plainCopyOf(chosen));

    soundfiles::replace(*users, path, riff(fmt(1, 1, 8000, 16) + data(4000)));
    QCOMPARE(keystrokePlays(), copy);
    QVERIFY(QFile::remove(path));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    pipes << path;
    PipeWatchdog watchdog(path, std::chrono::seconds(20));
    QCOMPARE(keystrokePlays(), copy);
    files.click(game.get(), QStringLiteral("openAudio"), path);
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(QStringLiteral("frameAudio")),
                              QStringLiteral("own sound.wav: Not a regular file."), readBound);
    QCOMPARE(keystrokePlays(), copy);
    QCOMPARE(bytesOf(copy), plainCopyOf(chosen));
    QVERIFY(!watchdog.freedReader());
}

// A sound whose copy cannot be written (the copies' folder gone, as a
// cleaner of temporary files leaves it) is refused with a message that
// names it; the sound taken before stays, and a keystroke plays it.
void TestChosenSounds::copyNotMadeKeepsTheEarlierSound()
{
    const QString first = write(QStringLiteral("first.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", samples)));
    files.click(game.get(), QStringLiteral("openAudio"), first);
    QTRY_COMPARE_WITH_TIMEOUT(game->sounds.keyPath, first, readBound);
    const QString copy = keystrokePlays();
    QVERIFY(!copy.isEmpty());
    QVERIFY(QDir(QFileInfo(copy).absolutePath()).removeRecursively());

    const QString second = write(QStringLiteral("second.wav"), riff(fmt(1, 1, 8000, 8) + data(40)));
    files.click(game.get(), QStringLiteral("openAudio"), second);
    QTRY_COMPARE_WITH_TIMEOUT(shownMessage(QStringLiteral("frameAudio")),
                              QStringLiteral("second.wav: The copy to play could not be made."), readBound);
    QCOMPARE(game->sounds.keyPath, first);
    QCOMPARE(game->sounds.uploadedKey, QStringList{first});
    QCOMPARE(keystrokePlays(), copy);
}

// A newer choice for the keystroke sound wins over one still being read:
// a good sound, a refused one or a cancelled dialog chosen after it leaves
// nothing of it taken or made.
void TestChosenSounds::newestChoiceWins()
{
    const QString large = users->filePath(QStringLiteral("large.wav"));
    QVERIFY(writeSparse(large, extensibleFmt(1, 2, 48000, 16), mediacheck::maxSoundBytes));
    const QString small = write(QStringLiteral("small.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", samples)));
    const QString floating = write(QStringLiteral("float.wav"), riff(fmt(3, 1, 8000, 32) + data(400)));
    const QString effect = write(QStringLiteral("effect.wav"), riff(fmt(1, 1, 8000, 8) + chunk("data", "ABCD")));
    const QString effect2 = write(QStringLiteral("effect 2.wav"), riff(fmt(1, 1, 8000, 8) + chunk("data", "EFGH")));
    const int made = log->made;

    files.click(game.get(), QStringLiteral("openAudio"), large);
    files.click(game.get(), QStringLiteral("openAudio"), small);
    QVERIFY(chooseEffectSound(effect));
    QCOMPARE(game->sounds.keyPath, small);
    QCOMPARE(log->made, made + 2); // the small sound's and the effect's
    QCOMPARE(bytesOf(keystrokePlays()), plainCopyOf(bytesOf(small)));

    // The newest is refused: it says so, and the sound taken before stays.
    files.click(game.get(), QStringLiteral("openAudio"), large);
    files.click(game.get(), QStringLiteral("openAudio"), floating);
    QVERIFY(chooseEffectSound(effect2));
    QCOMPARE(shownMessage(QStringLiteral("frameAudio")), QStringLiteral("float.wav: Cannot play 32-bit float."));
    QCOMPARE(game->sounds.keyPath, small);
    QCOMPARE(log->made, made + 3);

    // Cancelled: silence at once, and it stays.
    files.click(game.get(), QStringLiteral("openAudio"), large);
    files.click(game.get(), QStringLiteral("openAudio"), QString());
    QCOMPARE(game->sounds.keyPath, silence);
    QVERIFY(chooseEffectSound(effect));
    QCOMPARE(game->sounds.keyPath, silence);
    QCOMPARE(game->sounds.uploadedKey, QStringList{silence});
    QCOMPARE(log->made, made + 4);
    QCOMPARE(keystrokePlays(), QString());
}

// A path swapped between a sound and a pipe again and again while it is
// chosen: the window never opens it, so it never waits on the pipe, and the
// last choice, made while the path is the sound, is taken.
void TestChosenSounds::pipeSwappedInNeverStopsTheWindow()
{
    const QByteArray sound = riff(fmt(1, 1, 8000, 16) + chunk("data", samples));
    const QString wav = write(QStringLiteral("sound"), sound);
    const QString pipe = users->filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    pipes << pipe;
    const QString path = users->filePath(QStringLiteral("chosen.wav"));
    const QString through = users->filePath(QStringLiteral("link"));
    QVERIFY(linkOver(wav, through, path));

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::atomic<bool> swapping{true};
    std::thread swapper([&] {
        while (!stop && swapping) {
            swapping = linkOver(pipe, through, path) && linkOver(wav, through, path);
            ++swaps;
        }
    });
    {
        // A window that opened the pipe waits until this frees it.
        PipeWatchdog watchdog(pipe, std::chrono::seconds(60));
        for (int i = 0; i < 300; ++i) {
            // The path changes between any two choices.
            for (const int seen = swaps; swaps == seen && swapping;)
                std::this_thread::yield();
            files.click(game.get(), QStringLiteral("openAudio"), path);
        }
        stop = true;
        swapper.join();
        QVERIFY(!watchdog.freedReader());
    }
    QVERIFY(swapping);
    QVERIFY(QFileInfo(path).isFile());
    bool freed = false;
    {
        // The reads run in turn: once the last choice is read, every one
        // before it has ended. A read that opened the pipe waits until
        // this frees it, a few seconds after the swaps stopped.
        PipeWatchdog watchdog(pipe, std::chrono::seconds(5));
        files.click(game.get(), QStringLiteral("openAudio"), path);
        QVERIFY(chooseEffectSound(write(QStringLiteral("effect.wav"), sound)));
        freed = watchdog.freedReader();
    }
    QVERIFY2(!freed, "a read waited on the pipe");
    QCOMPARE(game->sounds.keyPath, path);
    QCOMPARE(shownMessage(QStringLiteral("frameAudio")), QString());
    QCOMPARE(bytesOf(keystrokePlays()), plainCopyOf(sound));
}

BRILLORN_TEST_MAIN(TestChosenSounds)
#include "tst_chosensounds.moc"
