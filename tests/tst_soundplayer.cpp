// The sound player on this desktop: whether or not a sound can reach an
// output, playing keystroke after keystroke says nothing, and effects are
// made only where they can play, one per file. A user's PCM sound in a form
// the effects refuse plays from a plain copy, and the user's file stays as
// it was. Where a sound server runs (PULSE_SERVER naming a private one, for
// example) the effects are seen to load every such sound.
#include "testsupport.h"

#include "mediacheck.h"
#include "soundplayer.h"
#include "wavebytes.h"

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
    void copiesGoWithThePlayer();
};

namespace {

const QByteArray samples("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);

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
    QTest::addColumn<bool>("copied");
    QTest::newRow("plain PCM") << riff(fmt(1, 2, 8000, 16) + chunk("data", samples)) << false;
    QTest::newRow("extensible PCM, 24 bits, stereo")
        << riff(extensibleFmt(1, 2, 8000, 24) + chunk("data", samples)) << true;
    QTest::newRow("extensible PCM, 16 bits, 6 channels")
        << riff(extensibleFmt(1, 6, 8000, 16) + chunk("data", samples)) << true;
    QTest::newRow("a pad byte before the format")
        << riff(chunk("LIST", "INFOx") + QByteArray(1, '\0') + fmt(1, 1, 8000, 16) + chunk("data", samples))
        << true;
}

// The file the effects are given holds the same samples in plain PCM; the
// user's file is only read. With an output, each loads as a sound.
void TestSoundPlayer::userSoundsPlayAsPlainPcm()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, copied);
    QTemporaryDir users;
    QTemporaryDir copies;
    const QString original = write(users, QStringLiteral("own sound.wav"), file);

    const QString playable = SoundPlayer::playableWave(original, copies.path());
    QCOMPARE(read(original), file);
    QCOMPARE(playable == original, !copied);
    QCOMPARE(QFileInfo(playable).absolutePath(), copied ? copies.path() : users.path());
    const QByteArray bytes = read(playable);
    const mediacheck::WaveLayout given = mediacheck::waveLayout(bytes, bytes.size());
    QCOMPARE(given.verdict, mediacheck::Verdict::Usable);
    QVERIFY(given.playsAsIs);
    QCOMPARE(bytes.mid(int(given.dataAt), int(given.dataBytes)), samples);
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
        QCOMPARE(effect->source().toLocalFile() == original, !copied);
    }
    QCOMPARE(read(original), file);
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
