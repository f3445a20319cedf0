// The sound player on this desktop: whether or not a sound can reach an
// output, playing keystroke after keystroke says nothing, and effects are
// made only where they can play, one per file. A user's sound plays from a
// plain PCM copy of the samples checked as they were read, within the size
// limit, and the user's file stays as it was; a copy stops when asked. Where
// a sound server runs (PULSE_SERVER naming a private one, for example) the
// effects are seen to load every such sound.
#include "testsupport.h"

#include "bytesread.h"
#include "mediacheck.h"
#include "soundplayer.h"
#include "wavebytes.h"

#include <QDir>
#include <QSoundEffect>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

using namespace wavebytes;

namespace {

QStringList heard;
QtMessageHandler before = nullptr;

void listen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    heard << message;
    before(type, context, message);
}

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void keystrokesSayNothing()
    {
        heard.clear();
        before = qInstallMessageHandler(listen);
        {
            SoundPlayer player;
            const bool output = player.hasOutput();
            for (int i = 0; i < 20; ++i) {
                player.play(QStringLiteral(":/new/prefix1/typewriter.wav"));
                player.play(QStringLiteral(":/new/prefix1/chime1.wav"));
                QCoreApplication::processEvents();
            }
            player.play(SoundPlayer::silenceFile());
            player.play(QString());
            const int effects = player.findChildren<QSoundEffect *>().size();
            qInstallMessageHandler(before);
            QVERIFY2(heard.isEmpty(), qPrintable(heard.join(QLatin1Char('\n'))));
            QCOMPARE(effects, output ? 2 : 0);
        }
    }
    void userSoundsPlayAsPlainPcm_data();
    void userSoundsPlayAsPlainPcm();
    void copiesStayWithinTheLimit_data();
    void copiesStayWithinTheLimit();
    void stoppedCopyLeavesNothing();
    void copiesGoWithThePlayer();
};

namespace {

const QByteArray samples("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);
const std::atomic<bool> goOn{false};

QString write(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestSoundPlayer::userSoundsPlayAsPlainPcm_data()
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

// The file the effects are given is a copy of the user's, holding the same
// samples in plain PCM and nothing else; the user's file is only read, and
// what it becomes after the copy does not reach the effect until it is
// chosen again. With an output, each loads as a sound.
void TestSoundPlayer::userSoundsPlayAsPlainPcm()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, samples);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = write(users, QStringLiteral("own sound.wav"), file);

    const QString playable = SoundPlayer::playableWave(original, copies.path(), goOn);
    QCOMPARE(read(original), file);
    QCOMPARE(QFileInfo(playable).absolutePath(), copies.path());
    const QByteArray bytes = read(playable);
    const mediacheck::WaveLayout given = mediacheck::waveLayout(bytes, bytes.size());
    QCOMPARE(given.verdict, mediacheck::Verdict::Usable);
    QVERIFY(given.playsAsIs);
    QCOMPARE(given.dataAt, 44);
    QCOMPARE(bytes.mid(int(given.dataAt), int(given.dataBytes)), samples);
    // The RIFF chunk holds the rest of the file: data of odd size and its
    // pad byte, nothing after them.
    QCOMPARE(bytes.size(), 44 + samples.size() + samples.size() % 2);
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
    const mediacheck::WaveLayout chosen = mediacheck::waveLayout(file, file.size());
    QCOMPARE(given.channels, chosen.channels);
    QCOMPARE(given.rate, chosen.rate);
    QCOMPARE(given.bits, chosen.bits);

    SoundPlayer player;
    player.prepare(original);
    const auto effects = player.findChildren<QSoundEffect *>();
    QCOMPARE(effects.size(), player.hasOutput() ? 1 : 0);
    for (QSoundEffect *effect : effects) {
        QTRY_VERIFY_WITH_TIMEOUT(effect->status() == QSoundEffect::Ready, 10000);
        QVERIFY(effect->source().toLocalFile() != original);
        QCOMPARE(read(effect->source().toLocalFile()), bytes);
        // The user's file changed, into a sound the effects cannot play:
        // the copy stays what was checked.
        write(users, QStringLiteral("own sound.wav"), riff(fmt(3, 1, 8000, 32) + data(400)));
        player.play(original);
        QCOMPARE(read(effect->source().toLocalFile()), bytes);
        QCOMPARE(effect->status(), QSoundEffect::Ready);
    }

    // Chosen again, the file is read again, and the copy of what it was
    // goes.
    const QByteArray other = riff(fmt(1, 1, 8000, 8) + chunk("data", "ABCD"));
    write(users, QStringLiteral("own sound.wav"), other);
    const QString before = effects.isEmpty() ? QString() : effects.first()->source().toLocalFile();
    player.prepare(original);
    const auto now = player.findChildren<QSoundEffect *>();
    QCOMPARE(now.size(), player.hasOutput() ? 1 : 0);
    for (QSoundEffect *effect : now) {
        QTRY_VERIFY_WITH_TIMEOUT(effect->status() == QSoundEffect::Ready, 10000);
        QCOMPARE(read(effect->source().toLocalFile()), other);
        QVERIFY(!QFileInfo::exists(before));
    }
}

void TestSoundPlayer::copiesStayWithinTheLimit_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<bool>("copied");
    const qint64 limit = mediacheck::maxSoundBytes;
    QTest::newRow("extensible, at the limit") << extensibleFmt(1, 2, 48000, 16) << limit << true;
    QTest::newRow("extensible, 2 GB") << extensibleFmt(1, 2, 48000, 16) << qint64(2'000'000'000) << false;
    QTest::newRow("plain, a frame over the limit") << fmt(1, 2, 48000, 16) << limit + 4 << false;
}

// A sound over the limit is not copied at all: its header tells it, and
// nothing is written.
void TestSoundPlayer::copiesStayWithinTheLimit()
{
    QFETCH(QByteArray, format);
    QFETCH(qint64, dataBytes);
    QFETCH(bool, copied);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = users.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeSparse(original, format, dataBytes));
    QString playable;
    const qint64 read = bytesread::during([&] { playable = SoundPlayer::playableWave(original, copies.path(), goOn); });
    const QStringList written = QDir(copies.path()).entryList(QDir::Files);
    if (!copied) {
        QCOMPARE(playable, QString());
        QCOMPARE(written, QStringList());
        QVERIFY2(read <= mediacheck::waveHeadBytes + 65536, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        return;
    }
    QCOMPARE(written.size(), 1);
    QCOMPARE(QFileInfo(playable).size(), 44 + dataBytes);
}

// A copy asked to stop stops at once, and leaves no part of itself.
void TestSoundPlayer::stoppedCopyLeavesNothing()
{
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = users.filePath(QStringLiteral("long.wav"));
    QVERIFY(writeSparse(original, extensibleFmt(1, 2, 48000, 16), 4'000'000));
    const std::atomic<bool> stop{true};
    QCOMPARE(SoundPlayer::playableWave(original, copies.path(), stop), QString());
    QCOMPARE(QDir(copies.path()).entryList(QDir::Files), QStringList());
    // Going on, the same file is copied.
    QVERIFY(!SoundPlayer::playableWave(original, copies.path(), goOn).isEmpty());
}

// The copies live in a folder of the player's own, which goes with it.
void TestSoundPlayer::copiesGoWithThePlayer()
{
    QTemporaryDir users;
    const QString original =
        write(users, QStringLiteral("extensible.wav"), riff(extensibleFmt(1, 1, 8000, 32) + chunk("data", samples)));
    QString copy;
    {
        SoundPlayer player;
        player.prepare(original);
        player.play(original);
        for (QSoundEffect *effect : player.findChildren<QSoundEffect *>()) {
            QTRY_VERIFY_WITH_TIMEOUT(!effect->source().isEmpty(), 10000);
            copy = effect->source().toLocalFile();
        }
        QCOMPARE(copy.isEmpty(), !player.hasOutput());
        QVERIFY(copy.isEmpty() || QFileInfo::exists(copy));
    }
    QVERIFY(copy.isEmpty() || !QFileInfo::exists(QFileInfo(copy).absolutePath()));
    QVERIFY(QFileInfo::exists(original));
}

BRILLORN_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
