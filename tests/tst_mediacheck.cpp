// The checks of chosen pictures and sounds, on crafted bytes and sizes: a
// WAV sound is taken only in the forms the sound player plays (tried on it:
// PCM of 8 to 32 bits, 1 to 6 channels; it refuses floating point,
// extensible and compressed formats, and waits for ever on a cut data
// chunk), a GIF's canvas is read from its header, and a picture is taken
// only where every size it is decoded or shown at stays within the limits.
#include "testsupport.h"

#include "mediacheck.h"

#include <QtEndian>

using mediacheck::Verdict;

Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

QByteArray le16(int v)
{
    char b[2];
    qToLittleEndian(quint16(v), b);
    return QByteArray(b, 2);
}

QByteArray le32(qint64 v)
{
    char b[4];
    qToLittleEndian(quint32(v), b);
    return QByteArray(b, 4);
}

QByteArray chunk(const char *id, const QByteArray &body)
{
    return QByteArray(id, 4) + le32(body.size()) + body;
}

QByteArray fmt(int format, int channels, int rate, int bits)
{
    const int block = channels * bits / 8;
    return chunk("fmt ", le16(format) + le16(channels) + le32(rate) + le32(qint64(rate) * block) + le16(block)
                             + le16(bits));
}

QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

QByteArray data(int bytes)
{
    return chunk("data", QByteArray(bytes, '\x10'));
}

} // namespace

class TestMediaCheck : public QObject
{
    Q_OBJECT

private slots:
    void waves_data();
    void waves();
    void gifCanvas_data();
    void gifCanvas();
    void shownSizes_data();
    void shownSizes();
    void limitsNamed_data();
    void limitsNamed();
};

void TestMediaCheck::waves_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("cutTo"); // the file's size when it is cut short; -1: whole
    QTest::addColumn<bool>("usable");
    const auto row = [](const char *name, const QByteArray &file, bool usable, qint64 cutTo = -1) {
        QTest::newRow(name) << file << cutTo << usable;
    };
    row("8 bits, mono", riff(fmt(1, 1, 8000, 8) + data(100)), true);
    row("16 bits, stereo", riff(fmt(1, 2, 44100, 16) + data(400)), true);
    row("24 bits, 6 channels", riff(fmt(1, 6, 48000, 24) + data(180)), true);
    row("32 bits, 384 kHz", riff(fmt(1, 1, 384000, 32) + data(400)), true);
    row("1 Hz", riff(fmt(1, 1, 1, 16) + data(2)), true);
    row("a list before the format", riff(chunk("LIST", "INFO") + fmt(1, 1, 8000, 16) + data(2)), true);
    row("a longer format chunk", riff(chunk("fmt ", fmt(1, 1, 8000, 16).mid(8) + le16(0)) + data(2)), true);
    row("odd data", riff(fmt(1, 1, 8000, 16) + data(3)), true);
    row("a chunk after the data", riff(fmt(1, 1, 8000, 16) + data(2) + chunk("LIST", "INFO")), true);

    row("header only", "RIFF" + le32(4) + "WAVE", false);
    row("no RIFF", "RIFX" + le32(4) + "WAVE" + fmt(1, 1, 8000, 16) + data(2), false);
    row("no WAVE", "RIFF" + le32(4) + "AVI " + fmt(1, 1, 8000, 16) + data(2), false);
    row("data cut short", riff(fmt(1, 1, 8000, 16) + data(400)), false, 100);
    row("data header cut", riff(fmt(1, 1, 8000, 16) + data(400)), false, 40);
    row("format cut", riff(fmt(1, 1, 8000, 16) + data(400)), false, 30);
    row("no channels, no rate", riff(fmt(1, 0, 0, 16) + data(400)), false);
    row("no rate", riff(fmt(1, 1, 0, 16) + data(400)), false);
    row("7 channels", riff(fmt(1, 7, 8000, 16) + data(140)), false);
    row("400 kHz", riff(fmt(1, 1, 400000, 16) + data(400)), false);
    row("12 bits", riff(fmt(1, 1, 8000, 12) + data(400)), false);
    row("MP3 inside", riff(fmt(0x55, 1, 8000, 0) + data(400)), false);
    row("floating point", riff(fmt(3, 1, 8000, 32) + data(400)), false);
    row("extensible", riff(fmt(0xFFFE, 1, 8000, 32) + data(400)), false);
    row("format 0", riff(fmt(0, 1, 8000, 16) + data(400)), false);
    row("short format chunk", riff(chunk("fmt ", fmt(1, 1, 8000, 16).mid(8, 14)) + data(400)), false);
    row("data before the format", riff(data(400) + fmt(1, 1, 8000, 16)), false);
    row("no format", riff(data(400)), false);
    row("no data", riff(fmt(1, 1, 8000, 16)), false);
    row("empty data", riff(fmt(1, 1, 8000, 16) + data(0)), false);
    row("half a frame", riff(fmt(1, 2, 8000, 16) + data(3)), false);
    // Padded as the format asks, which the player does not skip.
    row("an odd chunk, padded", riff(chunk("LIST", "INFOx") + QByteArray(1, '\0') + fmt(1, 1, 8000, 16) + data(2)), false);
}

void TestMediaCheck::waves()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, cutTo);
    QFETCH(bool, usable);
    if (cutTo >= 0)
        file.truncate(int(cutTo));
    QCOMPARE(mediacheck::wave(file, file.size()) == Verdict::Usable, usable);
}

void TestMediaCheck::gifCanvas_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("GIF89a") << QByteArray("GIF89a") + le16(7000) + le16(6000) << QSize(7000, 6000);
    QTest::newRow("GIF87a") << QByteArray("GIF87a") + le16(12) + le16(6) << QSize(12, 6);
    QTest::newRow("the largest") << QByteArray("GIF89a") + le16(65535) + le16(65535) << QSize(65535, 65535);
    QTest::newRow("cut short") << QByteArray("GIF89a") + le16(12) << QSize();
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << QSize();
}

void TestMediaCheck::gifCanvas()
{
    QFETCH(QByteArray, head);
    QFETCH(QSize, canvas);
    QCOMPARE(mediacheck::gifCanvas(head), canvas);
}

void TestMediaCheck::shownSizes_data()
{
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<int>("fitWidth");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<Verdict>("verdict");
    const auto row = [](const char *name, QSize decoded, int fitWidth, bool animated, Verdict verdict) {
        QTest::newRow(name) << decoded << fitWidth << animated << verdict;
    };
    // A still picture is kept only as far as its target shows it: its own
    // size is what counts, whatever it is fitted to.
    row("1 x 100000 on a key", {1, 100000}, 54, false, Verdict::Usable);
    row("1 x 100000 as the wallpaper", {1, 100000}, 0, false, Verdict::Usable);
    row("a small picture on a key", {8, 4}, 54, false, Verdict::Usable);
    row("a 4K screenshot", {3840, 2160}, 0, false, Verdict::Usable);
    row("a 48-megapixel photo on a key", {8000, 6000}, 54, false, Verdict::Usable);
    row("a 48-megapixel photo as the wallpaper", {8000, 6000}, 0, false, Verdict::Usable);
    row("50 megapixels", {10000, 5000}, 0, false, Verdict::Usable);
    row("one row more", {10000, 5001}, 0, false, Verdict::TooLarge);
    row("one row more on a key", {10000, 5001}, 54, false, Verdict::TooLarge);
    row("beyond int", {65535, 65535}, 0, false, Verdict::TooLarge);
    // An animation decodes its whole canvas for every frame, on the
    // window's thread.
    row("a 7000 x 7000 canvas", {7000, 7000}, 54, true, Verdict::TooLargeToPlay);
    row("a 7000 x 7000 canvas as the wallpaper", {7000, 7000}, 0, true, Verdict::TooLargeToPlay);
    row("a 2560 x 1600 screen", {2560, 1600}, 0, true, Verdict::Usable);
    row("2560 x 1601", {2560, 1601}, 0, true, Verdict::TooLargeToPlay);
    row("a narrow animation on a pulse", {10, 5000}, 96, true, Verdict::TooLargeToPlay);
    row("a narrow animation shown whole", {10, 5000}, 0, true, Verdict::Usable);
    row("a small animation on a pulse", {100, 100}, 96, true, Verdict::Usable);
    row("no rows", {5, 0}, 54, false, Verdict::WrongKind);
    row("no size", QSize(), 0, true, Verdict::WrongKind);
}

void TestMediaCheck::shownSizes()
{
    QFETCH(QSize, decoded);
    QFETCH(int, fitWidth);
    QFETCH(bool, animated);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::shownSize(decoded, fitWidth, animated), verdict);
}

void TestMediaCheck::limitsNamed_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("a still picture") << Verdict::TooLarge << mediacheck::maxPicturePixels;
}

// The message of a refused picture names the limit it is over.
void TestMediaCheck::limitsNamed()
{
    QFETCH(Verdict, verdict);
    QFETCH(qint64, limit);
    QCOMPARE(mediacheck::refusal(verdict, mediacheck::Kind::Picture),
             QStringLiteral("Too large: over %1 megapixels.").arg(limit / 1'000'000));
}

BRILLORN_TEST_MAIN(TestMediaCheck)
#include "tst_mediacheck.moc"
