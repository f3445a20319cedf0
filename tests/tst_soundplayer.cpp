// The sound player and the reading of a chosen sound. On this desktop,
// whether or not a sound can reach an output, playing keystroke after
// keystroke says nothing. Through a device that stands for an output, the
// player is seen to make one effect per supplied sound, and none without an
// output; a chosen sound is read once, off the calling thread, and plays
// from a plain PCM copy of the samples checked as they were read, within
// the size limit, while the user's file stays as it was; a newer choice
// wins, each slot holds only the sound it plays now, a read whose owner goes
// first drops its copy, and the copies go with the player.
#include "testsupport.h"

#include "bytesread.h"
#include "chosensound.h"
#include "fakesounddevice.h"
#include "filesizelimit.h"
#include "mediacheck.h"
#include "newestchoice.h"
#include "pipewatchdog.h"
#include "soundfiles.h"
#include "soundplayer.h"
#include "wavebytes.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <sys/stat.h>

using namespace wavebytes;
using namespace soundfiles;
using mediacheck::Verdict;
using chosensound::CopyInto;

Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

QStringList heard;
QtMessageHandler before = nullptr;

void listen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    heard << message;
    before(type, context, message);
}

const QByteArray samples("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);

// What a choice told its caller.
struct Answer
{
    int count = 0;
    mediacheck::WaveLayout layout;
};

// Cancels a slot of a player when the first answer reaches it, before the
// answer is delivered: a read done, its answer waiting on the event loop.
class CancelOnArrival : public QObject
{
public:
    CancelOnArrival(SoundPlayer &player, int slot) : watched(player), cancelledSlot(slot)
    {
        watched.installEventFilter(this);
    }
    ~CancelOnArrival() override { watched.removeEventFilter(this); }
    bool cancelled = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && !cancelled) {
            watched.cancel(cancelledSlot);
            cancelled = true;
        }
        return false;
    }

private:
    SoundPlayer &watched;
    int cancelledSlot;
};

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

    std::shared_ptr<fakesounddevice::Log> log;

    // A player through a device that stands for an output (or none).
    std::unique_ptr<SoundPlayer> fakePlayer(bool output)
    {
        log = std::make_shared<fakesounddevice::Log>();
        return std::make_unique<SoundPlayer>(std::make_unique<fakesounddevice::Device>(log, output));
    }
    static void choose(SoundPlayer &player, int slot, const QString &file, Answer &answer)
    {
        player.choose(slot, file, [&answer](const mediacheck::WaveLayout &layout) {
            ++answer.count;
            answer.layout = layout;
        });
    }
    // The bytes of the copy a play of `file` plays; empty where it plays
    // nothing.
    QByteArray copyPlayed(SoundPlayer &player, const QString &file)
    {
        const int played = log->played.size();
        player.play(file);
        return log->played.size() == played + 1 ? bytesOf(log->played.last().toLocalFile()) : QByteArray();
    }

private slots:
    void keystrokesSayNothing();
    void oneEffectPerFile_data();
    void oneEffectPerFile();
    void readMakesAPlainCopy_data();
    void readMakesAPlainCopy();
    void copyIsOfTheFileOpened();
    void copiesStayWithinTheLimit_data();
    void copiesStayWithinTheLimit();
    void stoppedCopyLeavesNothing();
    void refusedWithoutWaiting_data();
    void refusedWithoutWaiting();
    void copyNotMadeRefused_data();
    void copyNotMadeRefused();
    void copyNotMadeKeepsWhatPlayed();
    void chosenSoundPlaysItsCopy();
    void newerChoiceWins();
    void noOutputNoCopies();
    void copiesGoWithThePlayer();
    void eachSlotHoldsOnlyItsSound();
    void postedReadDroppedWithItsOwner_data();
    void postedReadDroppedWithItsOwner();
};

// On the desktop's own device, with or without an output.
void TestSoundPlayer::keystrokesSayNothing()
{
    heard.clear();
    before = qInstallMessageHandler(listen);
    {
        SoundPlayer player;
        for (int i = 0; i < 20; ++i) {
            player.play(QStringLiteral(":/new/prefix1/typewriter.wav"));
            player.play(QStringLiteral(":/new/prefix1/chime1.wav"));
            QCoreApplication::processEvents();
        }
        player.play(SoundPlayer::silenceFile());
        player.play(QString());
    }
    qInstallMessageHandler(before);
    QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QLatin1Char('\n'))));
}

void TestSoundPlayer::oneEffectPerFile_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("an output") << true;
    QTest::newRow("no output") << false;
}

// Each file has one effect, made on its first play, which every later play
// restarts; silence and no file play nothing. Without an output nothing is
// made. The device is asked for its output once.
void TestSoundPlayer::oneEffectPerFile()
{
    QFETCH(bool, output);
    const QString typewriter = QStringLiteral(":/new/prefix1/typewriter.wav");
    const QString chime = QStringLiteral(":/new/prefix1/chime1.wav");
    {
        const auto player = fakePlayer(output);
        for (int i = 0; i < 20; ++i) {
            player->play(typewriter);
            player->play(chime);
        }
        player->play(SoundPlayer::silenceFile());
        player->play(QString());
        QCOMPARE(log->made, output ? 2 : 0);
        QCOMPARE(log->sources, output ? QList<QUrl>({QUrl(QStringLiteral("qrc") + typewriter),
                                                     QUrl(QStringLiteral("qrc") + chime)})
                                      : QList<QUrl>());
        QCOMPARE(log->played.size(), output ? 40 : 0);
        QCOMPARE(log->played.count(QUrl(QStringLiteral("qrc") + chime)), output ? 20 : 0);
        QCOMPARE(log->asked, 1);
    }
    QCOMPARE(log->alive, 0);
}

void TestSoundPlayer::readMakesAPlainCopy_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("samples");
    const QByteArray odd = samples.left(9);
    QTest::newRow("plain PCM") << riff(fmt(1, 2, 8000, 16) + chunk("data", samples)) << samples;
    QTest::newRow("plain PCM, odd data") << riff(fmt(1, 1, 8000, 8) + chunk("data", odd) + QByteArray(1, '\0'))
                                         << odd;
    QTest::newRow("extensible PCM, 24 bits, stereo")
        << riff(extensibleFmt(1, 2, 8000, 24) + chunk("data", samples)) << samples;
    QTest::newRow("extensible PCM, 24 bits, mono, odd data")
        << riff(extensibleFmt(1, 1, 8000, 24) + chunk("data", odd)) << odd;
    QTest::newRow("extensible PCM, 16 bits, 6 channels")
        << riff(extensibleFmt(1, 6, 8000, 16) + chunk("data", samples)) << samples;
    QTest::newRow("a pad byte before the format")
        << riff(chunk("LIST", "INFOx") + QByteArray(1, '\0') + fmt(1, 1, 8000, 16) + chunk("data", samples))
        << samples;
    QTest::newRow("a chunk after the data")
        << riff(fmt(1, 1, 8000, 16) + chunk("data", samples) + chunk("LIST", QByteArray(4000, 'x'))) << samples;
}

// The copy holds the same samples in plain PCM and nothing else, in the
// folder given; the user's file is only read. Without a folder, the file is
// only checked.
void TestSoundPlayer::readMakesAPlainCopy()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, samples);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = soundfiles::write(users, QStringLiteral("own sound.wav"), file);

    const chosensound::Read read = chosensound::read(original, CopyInto{copies.path()});
    QCOMPARE(read.layout.verdict, Verdict::Usable);
    QCOMPARE(bytesOf(original), file);
    QCOMPARE(QFileInfo(read.copy).absolutePath(), copies.path());
    const QByteArray bytes = bytesOf(read.copy);
    const mediacheck::WaveLayout given = mediacheck::waveLayout(bytes, bytes.size());
    QCOMPARE(given.verdict, Verdict::Usable);
    QVERIFY(given.playsAsIs);
    QCOMPARE(given.dataAt, 44);
    QCOMPARE(bytes.mid(int(given.dataAt), int(given.dataBytes)), samples);
    // The RIFF chunk holds the rest of the file: data of odd size and its
    // pad byte, nothing after them.
    QCOMPARE(bytes.size(), 44 + samples.size() + samples.size() % 2);
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
    QCOMPARE(given.channels, read.layout.channels);
    QCOMPARE(given.rate, read.layout.rate);
    QCOMPARE(given.bits, read.layout.bits);

    const chosensound::Read checked = chosensound::read(original, CopyInto{});
    QCOMPARE(checked.layout.verdict, Verdict::Usable);
    QCOMPARE(checked.copy, QString());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Files).size(), 1);
}

// The copy is written from the file that was opened and checked: another
// sound put in its place while the copy is made does not reach it.
void TestSoundPlayer::copyIsOfTheFileOpened()
{
    QTemporaryDir users;
    QTemporaryDir copies;
    const QByteArray chosen = riff(extensibleFmt(1, 1, 8000, 16) + chunk("data", samples));
    const QString path = soundfiles::write(users, QStringLiteral("own sound.wav"), chosen);
    int asked = 0;
    const chosensound::Read read = chosensound::read(path, CopyInto{copies.path()}, [&] {
        if (asked++ == 0)
            replace(users, path, riff(fmt(1, 1, 8000, 16) + data(4000)));
        return true;
    });
    QVERIFY(asked > 0);
    QCOMPARE(read.layout.verdict, Verdict::Usable);
    QCOMPARE(bytesOf(read.copy), plainCopyOf(chosen));
}

void TestSoundPlayer::copiesStayWithinTheLimit_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<bool>("copied");
    const qint64 limit = mediacheck::maxSoundBytes;
    QTest::newRow("extensible, at the limit") << extensibleFmt(1, 2, 48000, 16) << limit << true;
    QTest::newRow("extensible, 2 GB") << extensibleFmt(1, 2, 48000, 16) << qint64(2'000'000'000) << false;
    QTest::newRow("plain, 2 GB") << fmt(1, 2, 44100, 16) << qint64(2'000'000'000) << false;
    QTest::newRow("plain, a frame over the limit") << fmt(1, 2, 48000, 16) << limit + 4 << false;
}

// A sound over the limit is refused from its header and not copied at all:
// nothing more is read, and nothing is written.
void TestSoundPlayer::copiesStayWithinTheLimit()
{
    QFETCH(QByteArray, format);
    QFETCH(qint64, dataBytes);
    QFETCH(bool, copied);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = users.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeSparse(original, format, dataBytes));
    chosensound::Read read;
    const qint64 bytes = bytesread::during([&] { read = chosensound::read(original, CopyInto{copies.path()}); });
    const QStringList written = QDir(copies.path()).entryList(QDir::Files);
    if (!copied) {
        QCOMPARE(read.layout.verdict, Verdict::TooLarge);
        QCOMPARE(mediacheck::soundRefusal(read.layout), QStringLiteral("Too large: over 32 MB."));
        QCOMPARE(read.copy, QString());
        QCOMPARE(written, QStringList());
        QVERIFY2(bytes <= mediacheck::waveHeadBytes + 65536, qPrintable(QStringLiteral("%1 bytes read").arg(bytes)));
        return;
    }
    QCOMPARE(read.layout.verdict, Verdict::Usable);
    QCOMPARE(written.size(), 1);
    QCOMPARE(QFileInfo(read.copy).size(), 44 + dataBytes);
}

// A copy no longer wanted stops at once, and leaves no part of itself.
void TestSoundPlayer::stoppedCopyLeavesNothing()
{
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = users.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeSparse(original, extensibleFmt(1, 2, 48000, 16), 4'000'000));
    int asked = 0;
    chosensound::Read read;
    const qint64 bytes = bytesread::during([&] {
        read = chosensound::read(original, CopyInto{copies.path()}, [&asked] { return ++asked < 2; });
    });
    QCOMPARE(read.layout.verdict, Verdict::Abandoned);
    QCOMPARE(read.copy, QString());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Files), QStringList());
    QVERIFY2(bytes < 3 * (1 << 20), qPrintable(QStringLiteral("%1 bytes read").arg(bytes)));
    // Wanted, the same file is copied.
    QVERIFY(!chosensound::read(original, CopyInto{copies.path()}).copy.isEmpty());
}

void TestSoundPlayer::refusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("missing") << "no such.wav" << Verdict::Missing;
    QTest::newRow("a folder") << "folder.wav" << Verdict::NotAFile;
    QTest::newRow("a pipe") << "pipe.wav" << Verdict::NotAFile;
    QTest::newRow("text") << "text.wav" << Verdict::WrongKind;
    QTest::newRow("floating point") << "float.wav" << Verdict::Unplayable;
}

// A file the player does not take is refused at once, a pipe that no
// program writes to as well, and nothing is copied.
void TestSoundPlayer::refusedWithoutWaiting()
{
    QFETCH(QString, name);
    QFETCH(Verdict, verdict);
    QTemporaryDir users;
    QTemporaryDir copies;
    QVERIFY(QDir(users.path()).mkdir(QStringLiteral("folder.wav")));
    QCOMPARE(mkfifo(QFile::encodeName(users.filePath(QStringLiteral("pipe.wav"))).constData(), 0600), 0);
    soundfiles::write(users, QStringLiteral("text.wav"), "RIFF, but not a sound at all");
    soundfiles::write(users, QStringLiteral("float.wav"), riff(fmt(3, 1, 8000, 32) + data(400)));
    const QString path = users.filePath(name);

    chosensound::Read read;
    {
        PipeWatchdog watchdog(users.filePath(QStringLiteral("pipe.wav")), std::chrono::seconds(20));
        read = chosensound::read(path, CopyInto{copies.path()});
        QVERIFY(!watchdog.freedReader());
    }
    QCOMPARE(read.layout.verdict, verdict);
    QCOMPARE(read.copy, QString());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Files), QStringList());
}

void TestSoundPlayer::copyNotMadeRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("a folder removed") << "@removed";
    QTest::newRow("a folder whose parent is a file") << "@under a file";
    QTest::newRow("a full disk") << "@full";
}

// A sound whose copy cannot be written whole is refused, as the player
// plays only the copy; no part of the copy is left. Made so that root fails
// too: no folder's permissions are relied on.
void TestSoundPlayer::copyNotMadeRefused()
{
    QFETCH(QString, folder);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString path = soundfiles::write(users, QStringLiteral("own sound.wav"), riff(fmt(1, 1, 8000, 16) + data(4000)));
    std::optional<filesizelimit::FileSizeLimit> full;
    if (folder == QLatin1String("@removed")) {
        folder = copies.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(folder) && QDir(folder).removeRecursively());
    } else if (folder == QLatin1String("@under a file")) {
        folder = soundfiles::write(users, QStringLiteral("a file"), "text") + QStringLiteral("/copies");
    } else {
        folder = copies.path();
        full.emplace(512);
        QVERIFY(full->isActive());
    }
    const chosensound::Read read = chosensound::read(path, CopyInto{folder});
    full.reset();
    QCOMPARE(read.layout.verdict, Verdict::NotCopied);
    QCOMPARE(read.copy, QString());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(mediacheck::soundRefusal(read.layout), QStringLiteral("The copy to play could not be made."));
}

// Through the player: a sound whose copy cannot be made, its folder gone or
// never made, is refused, and what played before plays on.
void TestSoundPlayer::copyNotMadeKeepsWhatPlayed()
{
    QTemporaryDir users;
    const QString first = soundfiles::write(users, QStringLiteral("first.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", samples)));
    const QString second = soundfiles::write(users, QStringLiteral("second.wav"), riff(fmt(1, 1, 8000, 8) + data(40)));
    {
        const auto player = fakePlayer(true);
        Answer taken;
        choose(*player, 0, first, taken);
        QTRY_COMPARE_WITH_TIMEOUT(taken.count, 1, 20000);
        QCOMPARE(taken.layout.verdict, Verdict::Usable);
        const QString copy = log->sources.last().toLocalFile();
        // The copies' folder goes (a cleaner of temporary files, say).
        QVERIFY(QDir(QFileInfo(copy).absolutePath()).removeRecursively());
        Answer other, again;
        choose(*player, 0, second, other);
        choose(*player, 1, first, again);
        QTRY_COMPARE_WITH_TIMEOUT(again.count, 1, 20000);
        QCOMPARE(other.count, 1);
        QCOMPARE(other.layout.verdict, Verdict::NotCopied);
        QCOMPARE(again.layout.verdict, Verdict::NotCopied);
        player->play(second);
        player->play(first);
        QCOMPARE(log->played, QList<QUrl>{QUrl::fromLocalFile(copy)});
        QCOMPARE(log->made, 1);
    }
    // No folder for the copies can be made where temporary files go: that
    // is a file.
    const TemporaryFilesIn underAFile(soundfiles::write(users, QStringLiteral("a file"), "text"));
    const auto player = fakePlayer(true);
    Answer refused;
    choose(*player, 0, first, refused);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count, 1, 20000);
    QCOMPARE(refused.layout.verdict, Verdict::NotCopied);
    QCOMPARE(log->made, 0);
}

// Through the player: a chosen sound is read off the calling thread, its
// verdict comes back through the event loop, and it then plays from a copy
// in the player's own folder. A file changed later does not reach the
// effect; chosen again, it is read again, and what it played before goes,
// with its copy.
void TestSoundPlayer::chosenSoundPlaysItsCopy()
{
    QTemporaryDir users;
    const QByteArray first = riff(extensibleFmt(1, 2, 8000, 24) + chunk("data", samples));
    const QString path = soundfiles::write(users, QStringLiteral("own sound.wav"), first);
    const auto player = fakePlayer(true);

    Answer answer;
    choose(*player, 0, path, answer);
    QCOMPARE(answer.count, 0); // read off this thread, told through the event loop
    QTRY_COMPARE_WITH_TIMEOUT(answer.count, 1, 20000);
    QCOMPARE(answer.layout.verdict, Verdict::Usable);
    QCOMPARE(log->made, 1);
    const QString copy = log->sources.last().toLocalFile();
    QVERIFY(QFileInfo(copy).absolutePath() != users.path());
    QCOMPARE(bytesOf(copy), plainCopyOf(first));

    player->play(path);
    replace(users, path, riff(fmt(3, 1, 8000, 32) + data(400)));
    player->play(path);
    QCOMPARE(log->played, QList<QUrl>({QUrl::fromLocalFile(copy), QUrl::fromLocalFile(copy)}));
    QCOMPARE(bytesOf(copy), plainCopyOf(first));
    QCOMPARE(log->made, 1);

    const QByteArray second = riff(fmt(1, 1, 8000, 8) + chunk("data", "ABCD"));
    replace(users, path, second);
    choose(*player, 0, path, answer);
    QTRY_COMPARE_WITH_TIMEOUT(answer.count, 2, 20000);
    QCOMPARE(log->made, 2);
    QCOMPARE(log->alive, 1);
    QVERIFY(!QFileInfo::exists(copy));
    const QString again = log->sources.last().toLocalFile();
    QCOMPARE(bytesOf(again), plainCopyOf(second));
    player->play(path);
    QCOMPARE(log->played.last(), QUrl::fromLocalFile(again));

    // Refused when chosen again, the file keeps what it played: the window
    // keeps its previous choice then.
    replace(users, path, riff(fmt(3, 1, 8000, 32) + data(400)));
    choose(*player, 0, path, answer);
    QTRY_COMPARE_WITH_TIMEOUT(answer.count, 3, 20000);
    QCOMPARE(answer.layout.verdict, Verdict::Unplayable);
    QCOMPARE(log->alive, 1);
    QVERIFY(QFileInfo::exists(again));
}

// A newer choice for a slot wins over an older one: the older's answer is
// never given and its copy goes; a cancelled slot answers nothing; the
// other slot's choices are its own.
void TestSoundPlayer::newerChoiceWins()
{
    QTemporaryDir users;
    const QString older = users.filePath(QStringLiteral("older.wav"));
    QVERIFY(writeSparse(older, fmt(1, 2, 48000, 16), 8'000'000));
    const QString newer =
        soundfiles::write(users, QStringLiteral("newer.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", samples)));
    const auto player = fakePlayer(true);

    Answer superseded, cancelled, keystroke, effect;
    choose(*player, 0, older, superseded);
    choose(*player, 1, newer, cancelled);
    choose(*player, 0, newer, keystroke);
    player->cancel(1);
    choose(*player, 1, older, effect);
    // The reads run in turn: once the last is answered, every one before
    // it was answered or dropped.
    QTRY_COMPARE_WITH_TIMEOUT(effect.count, 1, 20000);
    QCOMPARE(superseded.count, 0);
    QCOMPARE(cancelled.count, 0);
    QCOMPARE(keystroke.count, 1);
    QCOMPARE(keystroke.layout.dataBytes, samples.size());
    QCOMPARE(effect.layout.dataBytes, 8'000'000);

    // Each slot holds one effect, on the copy of its newest read; the
    // copies of the reads dropped are gone.
    QCOMPARE(log->alive, 2);
    const QDir copies = QFileInfo(log->sources.last().toLocalFile()).absoluteDir();
    QCOMPARE(copies.entryList(QDir::Files).size(), 2);
    player->play(older);
    player->play(newer);
    QCOMPARE(bytesOf(log->played.at(0).toLocalFile()).size(), 44 + 8'000'000);
    QCOMPARE(bytesOf(log->played.at(1).toLocalFile()), plainCopyOf(bytesOf(newer)));

    // A read already done, whose answer waits on the event loop, is dropped
    // as well when its slot is chosen again meanwhile: its copy goes. The
    // slot is cancelled as the answer reaches the player, before it is
    // delivered.
    const QString third = soundfiles::write(users, QStringLiteral("third.wav"), riff(fmt(1, 1, 8000, 8) + data(40)));
    Answer stale, barrier;
    CancelOnArrival arrival(*player, 0);
    choose(*player, 0, third, stale);
    QTRY_VERIFY_WITH_TIMEOUT(arrival.cancelled, 20000);
    const auto copiesNow = [&] { return QDir(copies.path()).entryList(QDir::Files).size(); };
    choose(*player, 1, third, barrier);
    QTRY_COMPARE_WITH_TIMEOUT(barrier.count, 1, 20000);
    QCOMPARE(stale.count, 0);
    // The keystroke's copy went with its silence, older's as third took
    // its place for the effect.
    QCOMPARE(copiesNow(), 1);
}

// Without an output the chosen sound is checked all the same, and nothing is
// copied or made: it plays nothing.
void TestSoundPlayer::noOutputNoCopies()
{
    QTemporaryDir users;
    const QString path =
        soundfiles::write(users, QStringLiteral("own sound.wav"), riff(fmt(1, 1, 8000, 16) + data(400)));
    const QString floating =
        soundfiles::write(users, QStringLiteral("float.wav"), riff(fmt(3, 1, 8000, 32) + data(400)));
    const auto player = fakePlayer(false);
    Answer taken, refused;
    choose(*player, 0, path, taken);
    choose(*player, 1, floating, refused);
    QTRY_COMPARE_WITH_TIMEOUT(refused.count, 1, 20000);
    QCOMPARE(taken.count, 1);
    QCOMPARE(taken.layout.verdict, Verdict::Usable);
    QCOMPARE(refused.layout.verdict, Verdict::Unplayable);
    player->play(path);
    QCOMPARE(log->made, 0);
    QCOMPARE(log->asked, 1);
}

// The copies live in a folder of the player's own, which goes with it,
// after the effects that play them; a read under way stops.
void TestSoundPlayer::copiesGoWithThePlayer()
{
    QTemporaryDir users;
    const QByteArray extensible = riff(extensibleFmt(1, 1, 8000, 32) + chunk("data", samples));
    const QString original = soundfiles::write(users, QStringLiteral("extensible.wav"), extensible);
    const QString large = users.filePath(QStringLiteral("large.wav"));
    QVERIFY(writeSparse(large, extensibleFmt(1, 2, 48000, 16), mediacheck::maxSoundBytes));
    QString copy;
    {
        auto player = fakePlayer(true);
        Answer answer, unanswered;
        choose(*player, 0, original, answer);
        QTRY_COMPARE_WITH_TIMEOUT(answer.count, 1, 20000);
        copy = log->sources.last().toLocalFile();
        QVERIFY(QFileInfo::exists(copy));
        choose(*player, 1, large, unanswered);
        player.reset();
        QCOMPARE(unanswered.count, 0);
    }
    QCOMPARE(log->alive, 0);
    QVERIFY(!QFileInfo::exists(QFileInfo(copy).absolutePath()));
    QVERIFY(QFileInfo::exists(original));
}

namespace {

// One choice of a series: a sound of the user's (by the name it has in the
// test's folder) or silence for a slot, what it is told, and then how many
// copies there are and what each of the sounds a, b and c plays: its own
// samples (its letter) or nothing ('-').
struct Step
{
    const char *what;
    int slot;
    const char *name; // null: silence
    const char *refusal;
    int copies;
    const char *plays;
};

const Step series[] = {
    {"a for the keystroke", 0, "a.wav", "", 1, "a--"},
    {"b in its place", 0, "b.wav", "", 1, "-b-"},
    {"b for the effect too", 1, "b.wav", "", 2, "-b-"},
    {"c for the keystroke: the effect's b plays on", 0, "c.wav", "", 2, "-bc"},
    {"b for the keystroke again", 0, "b.wav", "", 2, "-b-"},
    {"silence for the effect: the keystroke's b plays on", 1, nullptr, "", 1, "-b-"},
    {"an empty sound, refused", 0, "empty.wav", "The sound is empty.", 1, "-b-"},
    {"a float sound, refused", 0, "float.wav", "Cannot play 32-bit float.", 1, "-b-"},
    {"silence for the keystroke", 0, nullptr, "", 0, "---"},
};

} // namespace

// Each slot holds only the sound it plays now, in a copy of its own with its
// own effect: its earlier copy and effect go when it takes another sound or
// silence, and a refused sound changes nothing. Both slots may hold the same
// file; changing either leaves the other playing from its copy.
void TestSoundPlayer::eachSlotHoldsOnlyItsSound()
{
    QTemporaryDir users;
    QTemporaryDir temporary;
    for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
        const QByteArray own = QByteArray(name).left(1).repeated(6);
        soundfiles::write(users, QLatin1String(name), riff(fmt(1, 1, 8000, 16) + chunk("data", own)));
    }
    soundfiles::write(users, QStringLiteral("empty.wav"), riff(fmt(1, 1, 8000, 16) + chunk("data", "")));
    soundfiles::write(users, QStringLiteral("float.wav"), riff(fmt(3, 1, 8000, 32) + data(400)));
    const TemporaryFilesIn copiesHere(temporary.path());
    {
        const auto player = fakePlayer(true);
        for (const Step &step : series) {
            const QString path = step.name ? users.filePath(QLatin1String(step.name)) : QString();
            if (path.isEmpty()) {
                player->cancel(step.slot);
            } else {
                Answer answer;
                choose(*player, step.slot, path, answer);
                QTRY_COMPARE_WITH_TIMEOUT(answer.count, 1, 20000);
                QCOMPARE(mediacheck::soundRefusal(answer.layout), QLatin1String(step.refusal));
            }
            QString plays;
            for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
                const QByteArray copy = copyPlayed(*player, users.filePath(QLatin1String(name)));
                plays += copy.isEmpty() ? QLatin1Char('-') : QLatin1Char(copy.at(44));
            }
            const QString seen = QStringLiteral("%1 copies, %2 effects, plays %3")
                                     .arg(copiesUnder(temporary.path()))
                                     .arg(log->alive)
                                     .arg(plays);
            const QString wanted = QStringLiteral("%1 copies, %1 effects, plays %2").arg(step.copies).arg(step.plays);
            QVERIFY2(seen == wanted, qPrintable(QStringLiteral("after %1: %2, not %3").arg(step.what, seen, wanted)));
        }
    }
    QCOMPARE(log->alive, 0);
    QCOMPARE(copiesUnder(temporary.path()), 0);
}

namespace {

// An object that reads sounds, as the player does: its choices go before it.
class Owner : public QObject
{
public:
    newestchoice::Choices choices{1};
};

} // namespace

void TestSoundPlayer::postedReadDroppedWithItsOwner_data()
{
    QTest::addColumn<bool>("ownerStays");
    QTest::newRow("taken by its owner") << true;
    QTest::newRow("its owner gone first") << false;
}

// A read whose result is posted to its owner, an owner that goes before the
// result is delivered (a window closed meanwhile): the result is dropped, and
// its copy goes with it; taken, the copy is the taker's.
void TestSoundPlayer::postedReadDroppedWithItsOwner()
{
    QFETCH(bool, ownerStays);
    static QThreadPool &pool = newestchoice::keptPool(1);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString path = soundfiles::write(users, QStringLiteral("own sound.wav"),
                                           riff(fmt(1, 1, 8000, 16) + chunk("data", samples)));
    auto owner = std::make_unique<Owner>();
    int taken = 0;
    int dropped = 0;
    newestchoice::run(
        pool, owner->choices.choose(0), owner.get(),
        [path, folder = copies.path()](const std::function<bool()> &wanted) {
            return chosensound::read(path, CopyInto{folder}, wanted);
        },
        [&dropped](const chosensound::Read &read) {
            ++dropped;
            QFile::remove(read.copy);
        },
        [&taken](const chosensound::Read &) { ++taken; });
    // The read has ended: its result waits on the event loop.
    owner->choices.waitForWork();
    QCOMPARE(copiesUnder(copies.path()), 1);
    if (ownerStays)
        QTRY_COMPARE_WITH_TIMEOUT(taken, 1, 20000);
    owner.reset();
    QCoreApplication::processEvents();
    QCOMPARE(taken, ownerStays ? 1 : 0);
    QCOMPARE(dropped, ownerStays ? 0 : 1);
    QCOMPARE(copiesUnder(copies.path()), ownerStays ? 1 : 0);
}

BRILLORN_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
