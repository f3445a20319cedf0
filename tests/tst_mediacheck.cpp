// The checks of chosen pictures and sounds, on crafted bytes and sizes: a
// WAV sound is taken only in the forms the sound player plays (tried on it:
// PCM of 8 to 32 bits, 1 to 6 channels; it refuses floating point,
// extensible and compressed formats, and waits for ever on a cut data chunk
// or after a pad byte), or as a plain copy of the same PCM, and within the
// size limit, told from the header alone; a refused sound is told what is
// not played; a GIF's canvas
// is read from its header; a picture is taken only where every size it is
// decoded or shown at stays within the limits; a JPEG or GIF is walked to
// its end, and a GIF's every frame bounded by its size, never by how fast
// the frames come.
#include "testsupport.h"

#include "gifbytes.h"
#include "mediacheck.h"
#include "noisepicture.h"
#include "wavebytes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <limits>

using mediacheck::Verdict;

Q_DECLARE_METATYPE(mediacheck::Verdict)

using namespace wavebytes;

class TestMediaCheck : public QObject
{
    Q_OBJECT

private slots:
    void waves_data();
    void waves();
    void plainCopies_data();
    void plainCopies();
    void soundLimit_data();
    void soundLimit();
    void soundRefusals_data();
    void soundRefusals();
    void jpegs_data();
    void jpegs();
    void jpegWalkAsksAsItGoes_data();
    void jpegWalkAsksAsItGoes();
    void gifs_data();
    void gifs();
    void fastGifsTaken_data();
    void fastGifsTaken();
    void gifMovies_data();
    void gifMovies();
    void gifDelaysAsTheToolkitPlaysThem_data();
    void gifDelaysAsTheToolkitPlaysThem();
    void fittedToWidth_data();
    void fittedToWidth();
    void gifCanvas_data();
    void gifCanvas();
    void shownSizes_data();
    void shownSizes();
    void decodedSizes_data();
    void decodedSizes();
    void neededFileBytes_data();
    void neededFileBytes();
    void bmpHeadersBounded_data();
    void bmpHeadersBounded();
    void bmpFilesToTheirEnd_data();
    void bmpFilesToTheirEnd();
    void noisePhotoWithinItsBound();
    void limitsNamed_data();
    void limitsNamed();
};

void TestMediaCheck::waves_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("cutTo"); // the file's size when it is cut short; -1: whole
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<bool>("playsAsIs");
    const auto row = [](const char *name, const QByteArray &file, Verdict verdict, qint64 cutTo = -1,
                        bool playsAsIs = true) {
        QTest::newRow(name) << file << cutTo << verdict << (verdict == Verdict::Usable && playsAsIs);
    };
    const Verdict usable = Verdict::Usable;
    const Verdict unplayable = Verdict::Unplayable;
    const Verdict wrong = Verdict::WrongKind;
    const Verdict cut = Verdict::Cut;
    row("8 bits, mono", riff(fmt(1, 1, 8000, 8) + data(100)), usable);
    row("16 bits, stereo", riff(fmt(1, 2, 44100, 16) + data(400)), usable);
    row("24 bits, 6 channels", riff(fmt(1, 6, 48000, 24) + data(180)), usable);
    row("32 bits, 384 kHz", riff(fmt(1, 1, 384000, 32) + data(400)), usable);
    row("1 Hz", riff(fmt(1, 1, 1, 16) + data(2)), usable);
    row("a list before the format", riff(chunk("LIST", "INFO") + fmt(1, 1, 8000, 16) + data(2)), usable);
    row("a longer format chunk", riff(chunk("fmt ", fmt(1, 1, 8000, 16).mid(8) + le16(0)) + data(2)), usable);
    row("odd data", riff(fmt(1, 1, 8000, 16) + data(3)), usable);
    row("a chunk after the data", riff(fmt(1, 1, 8000, 16) + data(2) + chunk("LIST", "INFO")), usable);
    // Written without the pad byte after an odd chunk, as the player reads.
    row("an odd chunk, unpadded", riff(chunk("LIST", "INFOx") + fmt(1, 1, 8000, 16) + data(2)), usable);
    // The next chunk's id, one byte on, reads "ata" and the size's first
    // byte, 100: a character too, yet no pad byte is there.
    row("an odd chunk, unpadded, before the data",
        riff(fmt(1, 1, 8000, 16) + chunk("LIST", "INFOx") + data(100)), usable);
    // The same PCM, given to the player as a plain copy.
    const bool copied = false;
    row("an odd chunk, padded",
        riff(chunk("LIST", "INFOx") + QByteArray(1, '\0') + fmt(1, 1, 8000, 16) + data(2)), usable, -1, copied);
    row("an odd format chunk, padded",
        riff(chunk("fmt ", fmt(1, 1, 8000, 16).mid(8) + 'x') + QByteArray(1, '\0') + data(2)), usable, -1,
        copied);
    row("extensible PCM, 24 bits, stereo", riff(extensibleFmt(1, 2, 44100, 24) + data(600)), usable, -1, copied);
    row("extensible PCM, 16 bits, 6 channels", riff(extensibleFmt(1, 6, 48000, 16) + data(120)), usable, -1,
        copied);
    row("extensible PCM, 32 bits, mono", riff(extensibleFmt(1, 1, 8000, 32) + data(400)), usable, -1, copied);

    row("header only", "RIFF" + le32(4) + "WAVE", wrong);
    row("no RIFF", "RIFX" + le32(4) + "WAVE" + fmt(1, 1, 8000, 16) + data(2), wrong);
    row("no WAVE", "RIFF" + le32(4) + "AVI " + fmt(1, 1, 8000, 16) + data(2), wrong);
    // A WAV whose file ends before what its header says it holds.
    row("data cut short", riff(fmt(1, 1, 8000, 16) + data(400)), cut, 100);
    // The player would wait for ever for the byte the chunk claims.
    row("data one byte short", riff(fmt(1, 1, 8000, 16) + data(400)), cut, 12 + 24 + 8 + 399);
    row("data header cut", riff(fmt(1, 1, 8000, 16) + data(400)), cut, 40);
    row("cut after the format", riff(fmt(1, 1, 8000, 16) + data(400)), cut, 12 + 24);
    row("format cut", riff(fmt(1, 1, 8000, 16) + data(400)), cut, 30);
    row("extensible format cut", riff(extensibleFmt(1, 2, 44100, 24) + data(600)), cut, 12 + 8 + 30);
    row("a list cut before the format", riff(chunk("LIST", "INFO") + fmt(1, 1, 8000, 16) + data(2)), cut, 14);
    // A chunk that claims more than the file holds, whatever the RIFF size
    // says.
    row("a list running past the end", "RIFF" + le32(4 + 8 + 4) + "WAVE" + chunk("LIST", "INFO").left(4)
        + le32(400) + "INFO", cut);
    row("no channels, no rate", riff(fmt(1, 0, 0, 16) + data(400)), wrong);
    row("no rate", riff(fmt(1, 1, 0, 16) + data(400)), wrong);
    row("short format chunk", riff(chunk("fmt ", fmt(1, 1, 8000, 16).mid(8, 14)) + data(400)), wrong);
    row("extensible, the extension missing", riff(fmt(0xFFFE, 1, 8000, 32) + data(400)), wrong);
    row("data before the format", riff(data(400) + fmt(1, 1, 8000, 16)), wrong);
    row("no format", riff(data(400)), wrong);
    row("no data", riff(fmt(1, 1, 8000, 16)), wrong);
    row("empty data", riff(fmt(1, 1, 8000, 16) + data(0)), Verdict::Empty);
    row("empty data, a chunk after it", riff(fmt(1, 1, 8000, 16) + data(0) + chunk("LIST", "INFO")), Verdict::Empty);
    row("half a frame", riff(fmt(1, 2, 8000, 16) + data(3)), wrong);
    row("extensible PCM cut short", riff(extensibleFmt(1, 2, 44100, 24) + data(600)), cut, 200);

    // Formats the player does not play, whole and well formed.
    row("7 channels", riff(fmt(1, 7, 8000, 16) + data(140)), unplayable);
    row("400 kHz", riff(fmt(1, 1, 400000, 16) + data(400)), unplayable);
    row("12 bits", riff(fmt(1, 1, 8000, 12) + data(400)), unplayable);
    row("MP3 inside", riff(fmt(0x55, 1, 8000, 0) + data(400)), unplayable);
    row("floating point", riff(fmt(3, 1, 8000, 32) + data(400)), unplayable);
    row("format 0", riff(fmt(0, 1, 8000, 16) + data(400)), unplayable);
    row("extensible floating point", riff(extensibleFmt(3, 2, 44100, 32) + data(400)), unplayable);
    row("extensible PCM, 7 channels", riff(extensibleFmt(1, 7, 8000, 16) + data(140)), unplayable);
}

void TestMediaCheck::waves()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, cutTo);
    QFETCH(Verdict, verdict);
    QFETCH(bool, playsAsIs);
    if (cutTo >= 0)
        file.truncate(int(cutTo));
    const mediacheck::WaveLayout layout = mediacheck::waveLayout(file, file.size());
    QCOMPARE(layout.verdict, verdict);
    QCOMPARE(layout.playsAsIs, playsAsIs);
}

void TestMediaCheck::plainCopies_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("samples");
    const QByteArray odd("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    QTest::newRow("extensible PCM, 24 bits, mono") << riff(extensibleFmt(1, 1, 22050, 24) + chunk("data", odd))
                                                  << odd;
    QTest::newRow("padded, with a chunk after the data")
        << riff(chunk("LIST", "INFOx") + QByteArray(1, '\0') + fmt(1, 2, 8000, 16) + chunk("data", odd.left(8))
                + chunk("LIST", "INFO"))
        << odd.left(8);
}

// A plain copy, made of the header the check writes and the samples where
// the check found them, is the same sound in the form the player plays.
void TestMediaCheck::plainCopies()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, samples);
    const mediacheck::WaveLayout original = mediacheck::waveLayout(file, file.size());
    QCOMPARE(original.verdict, Verdict::Usable);
    QVERIFY(!original.playsAsIs);
    QCOMPARE(file.mid(int(original.dataAt), int(original.dataBytes)), samples);
    QByteArray copy = mediacheck::plainWaveHeader(original) + samples;
    if (samples.size() % 2)
        copy += '\0';
    const mediacheck::WaveLayout plain = mediacheck::waveLayout(copy, copy.size());
    QCOMPARE(plain.verdict, Verdict::Usable);
    QVERIFY(plain.playsAsIs);
    QCOMPARE(plain.channels, original.channels);
    QCOMPARE(plain.rate, original.rate);
    QCOMPARE(plain.bits, original.bits);
    QCOMPARE(copy.mid(int(plain.dataAt), int(plain.dataBytes)), samples);
    QCOMPARE(qFromLittleEndian<quint32>(copy.constData() + 4), quint32(copy.size() - 8));
    QCOMPARE(qFromLittleEndian<quint16>(copy.constData() + 32), quint16(original.channels * original.bits / 8));
}

void TestMediaCheck::soundLimit_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<Verdict>("verdict");
    const qint64 limit = mediacheck::maxSoundBytes;
    const QByteArray plain = fmt(1, 1, 8000, 16);
    const QByteArray extensible = extensibleFmt(1, 2, 48000, 24);
    QTest::newRow("plain, at the limit") << plain << limit << Verdict::Usable;
    QTest::newRow("plain, a frame over") << plain << limit + 2 << Verdict::TooLarge;
    QTest::newRow("extensible, at the limit") << extensible << limit << Verdict::Usable;
    QTest::newRow("extensible, a frame over") << extensible << limit + 6 << Verdict::TooLarge;
    QTest::newRow("plain, 2 GB") << plain << qint64(2'000'000'000) << Verdict::TooLarge;
    QTest::newRow("extensible, 4 GB") << extensible << qint64(0xFFFFFFFA) << Verdict::TooLarge;
}

// The header alone tells a sound over the limit, whatever its format.
void TestMediaCheck::soundLimit()
{
    QFETCH(QByteArray, format);
    QFETCH(qint64, dataBytes);
    QFETCH(Verdict, verdict);
    const QByteArray header = headerOf(format, dataBytes);
    const mediacheck::WaveLayout layout = mediacheck::waveLayout(header, header.size() + dataBytes);
    QCOMPARE(layout.verdict, verdict);
    QCOMPARE(layout.dataBytes, dataBytes);
    // Cut short, it is told so, whatever it declares.
    QCOMPARE(mediacheck::waveLayout(header, header.size() + dataBytes - 1).verdict, Verdict::Cut);
}

void TestMediaCheck::soundRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("32-bit float") << riff(fmt(3, 1, 8000, 32) + data(400)) << "Cannot play 32-bit float.";
    QTest::newRow("64-bit float") << riff(fmt(3, 2, 8000, 64) + data(400)) << "Cannot play 64-bit float.";
    QTest::newRow("extensible 32-bit float") << riff(extensibleFmt(3, 2, 44100, 32) + data(400))
                                             << "Cannot play 32-bit float.";
    QTest::newRow("MP3 inside") << riff(fmt(0x55, 1, 8000, 0) + data(400)) << "Cannot play compressed WAV.";
    QTest::newRow("ADPCM") << riff(fmt(2, 1, 8000, 4) + data(400)) << "Cannot play compressed WAV.";
    QTest::newRow("format 0") << riff(fmt(0, 1, 8000, 16) + data(400)) << "Cannot play compressed WAV.";
    QTest::newRow("extensible MP3") << riff(extensibleFmt(0x55, 2, 44100, 16) + data(400))
                                    << "Cannot play compressed WAV.";
    QByteArray unknownGuid = riff(extensibleFmt(1, 2, 44100, 16) + data(400));
    unknownGuid[12 + 8 + 24 + 2] = 'x'; // the GUID after its format tag
    QTest::newRow("extensible, an unknown sub-format") << unknownGuid << "Cannot play compressed WAV.";
    QTest::newRow("12 bits") << riff(fmt(1, 1, 8000, 12) + data(400)) << "Cannot play 12-bit samples.";
    QTest::newRow("7 channels") << riff(fmt(1, 7, 8000, 16) + data(140)) << "Cannot play 7 channels.";
    QTest::newRow("extensible, 8 channels") << riff(extensibleFmt(1, 8, 8000, 16) + data(160))
                                            << "Cannot play 8 channels.";
    QTest::newRow("400 kHz") << riff(fmt(1, 1, 400000, 16) + data(400)) << "Cannot play over 384 kHz.";
    QTest::newRow("no WAV") << QByteArray("RIFF....AVI ") << "Not a WAV sound.";
    // 0.3 s of 16-bit mono at 44.1 kHz (26,460 bytes of data), the file
    // cut to 3,000 bytes.
    QTest::newRow("cut short") << (headerOf(fmt(1, 1, 44100, 16), 26460) + QByteArray(3000 - 44, '\x10'))
                               << "The sound is cut short.";
    QTest::newRow("no samples") << riff(fmt(1, 1, 8000, 16) + data(0)) << "The sound is empty.";
    QTest::newRow("plain PCM") << riff(fmt(1, 1, 8000, 16) + data(400)) << QString();
}

// A refused sound's message says what the player does not play.
void TestMediaCheck::soundRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QCOMPARE(mediacheck::soundRefusal(mediacheck::waveLayout(file, file.size())), text);
}

namespace {

QByteArray segment(char marker, const QByteArray &body)
{
    QByteArray bytes("\xFF");
    bytes += marker;
    qint16 length = qToBigEndian(qint16(body.size() + 2));
    return bytes + QByteArray(reinterpret_cast<const char *>(&length), 2) + body;
}

QByteArray cut(const QByteArray &bytes, qint64 size)
{
    return bytes.left(int(size));
}

// A JPEG of `scans` scans of `megabytes` of entropy-coded data each, a
// stuffed 0xFF in every kilobyte of it as in a photo's.
QByteArray longScans(int scans, int megabytes)
{
    const QByteArray kilobyte = QByteArray(1022, '\x55') + QByteArray("\xFF\x00", 2);
    const QByteArray data = kilobyte.repeated(megabytes * 1024);
    QByteArray file = QByteArray("\xFF\xD8") + segment('\xDB', QByteArray(65, '\x01'));
    for (int n = 0; n < scans; ++n)
        file += segment('\xDA', QByteArray("\x01\x01\x00\x00\x3F\x00", 6)) + data;
    return file + "\xFF\xD9";
}

// A BMP's file header and information header (`infoSize` 12: the oldest,
// else 40 bytes), up to where its palette would start.
QByteArray bmp(int offset, int infoSize, int width, int height, int bits, int compression)
{
    QByteArray head = "BM" + le32(0) + le32(0) + le32(offset) + le32(infoSize);
    if (infoSize == 12)
        return head + le16(width) + le16(height) + le16(1) + le16(bits);
    return head + le32(width) + le32(height) + le16(1) + le16(bits) + le32(compression) + QByteArray(20, '\0');
}

} // namespace

void TestMediaCheck::jpegs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    const QImage picture = noisepicture::noise({64, 48}, 7);
    const QByteArray baseline = noisepicture::jpeg(picture);
    const QByteArray progressive = noisepicture::jpeg(picture, true);
    QVERIFY(baseline.endsWith("\xFF\xD9"));
    QVERIFY(progressive.count("\xFF\xDA") > 1); // several scans
    const Verdict usable = Verdict::Usable;
    const Verdict cutShort = Verdict::Cut;
    QTest::newRow("baseline") << baseline << usable;
    QTest::newRow("progressive") << progressive << usable;
    QTest::newRow("a phone's data after the end") << baseline + "\xFF\xD8 trailing data \xFF" << usable;
    QTest::newRow("fill bytes before the end marker") << baseline.left(baseline.size() - 2) + "\xFF\xFF\xFF\xD9"
                                                      << usable;
    QTest::newRow("baseline cut to 60 %") << cut(baseline, baseline.size() * 6 / 10) << cutShort;
    QTest::newRow("progressive cut to 60 %") << cut(progressive, progressive.size() * 6 / 10) << cutShort;
    QTest::newRow("progressive cut to 90 %") << cut(progressive, progressive.size() * 9 / 10) << cutShort;
    QTest::newRow("without the end marker") << cut(baseline, baseline.size() - 2) << cutShort;
    QTest::newRow("half the end marker") << cut(baseline, baseline.size() - 1) << cutShort;
    QTest::newRow("cut in the headers") << cut(baseline, 100) << cutShort;
    QTest::newRow("only the start marker") << QByteArray("\xFF\xD8\xFF", 3) << cutShort;
    // An end marker inside a segment (a thumbnail's) does not end the file.
    const QByteArray thumbnail = segment('\xE1', QByteArray("Exif\0\0\xFF\xD8\xFF\xD9", 10));
    QTest::newRow("a thumbnail, then the data cut")
        << QByteArray("\xFF\xD8") + thumbnail + cut(baseline, baseline.size() * 6 / 10).mid(2) << cutShort;
    QTest::newRow("a thumbnail") << QByteArray("\xFF\xD8") + thumbnail + baseline.mid(2) << usable;
    // Restart markers and stuffed bytes are part of a scan's data.
    const QByteArray scan = segment('\xDA', QByteArray("\x01\x01\x00\x00\x3F\x00", 6))
                            + QByteArray("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xD7\x78\xFF\x00", 12);
    const QByteArray head = QByteArray("\xFF\xD8") + segment('\xDB', QByteArray(65, '\x01'));
    QTest::newRow("restart markers") << head + scan + "\xFF\xD9" << usable;
    QTest::newRow("restart markers, cut") << head + scan << cutShort;
    QTest::newRow("a segment longer than the file") << head + segment('\xC4', QByteArray(40, '\x01')).left(20)
                                                    << cutShort;
    // A segment that cannot be: its length counts less than itself.
    QTest::newRow("a segment of length 1") << head + QByteArray("\xFF\xE0\x00\x01", 4) + "\xFF\xD9"
                                           << Verdict::WrongKind;
}

void TestMediaCheck::jpegs()
{
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::contents(file), verdict);
}

void TestMediaCheck::jpegWalkAsksAsItGoes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("answers"); // `going` says yes this many times, then no; -1: always yes
    QTest::addColumn<Verdict>("verdict");
    const QByteArray eight = longScans(1, 8);
    const QByteArray twoScans = longScans(2, 3);
    QTest::newRow("8 MB, walked whole") << eight << -1 << Verdict::Usable;
    QTest::newRow("8 MB, let go of at the first ask") << eight << 0 << Verdict::Abandoned;
    QTest::newRow("8 MB, let go of at the fifth ask") << eight << 4 << Verdict::Abandoned;
    QTest::newRow("two scans of 3 MB, walked whole") << twoScans << -1 << Verdict::Usable;
    QTest::newRow("two scans of 3 MB, let go of in the second") << twoScans << 3 << Verdict::Abandoned;
}

// The walk of a JPEG's scans asks `going` about every megabyte, and stops
// at the first no: a check let go of ends within a megabyte, however large
// the file.
void TestMediaCheck::jpegWalkAsksAsItGoes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, answers);
    QFETCH(Verdict, verdict);
    int asked = 0;
    const auto going = [&asked, answers] { return ++asked <= answers || answers < 0; };
    QCOMPARE(mediacheck::contents(file, going), verdict);
    const int megabytes = int(file.size() >> 20);
    if (answers >= 0)
        QCOMPARE(asked, answers + 1);
    else
        QVERIFY2(asked >= megabytes - 1 && asked <= megabytes + 1,
                 qPrintable(QStringLiteral("%1 asks over %2 MB").arg(asked).arg(megabytes)));
}

void TestMediaCheck::gifs_data()
{
    using gifbytes::Frame;
    using gifbytes::frames;
    using gifbytes::gif;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    const Verdict usable = Verdict::Usable;
    const Verdict cutShort = Verdict::Cut;
    const Verdict tooLarge = Verdict::TooLargeToPlay;
    const QSize small(100, 100);
    const QByteArray good = gif(small, frames(3, {0, 0, 100, 100}));
    QTest::newRow("an animation") << good << usable;
    QTest::newRow("a still") << gif(small, frames(1, {0, 0, 100, 100})) << usable;
    QTest::newRow("without the trailer") << gif(small, frames(3, {0, 0, 100, 100}), false) << usable;
    QTest::newRow("bytes after the trailer") << good + "GIF89a\x2C" << usable;
    Frame local;
    local.rect = {10, 10, 50, 50};
    local.localTable = true;
    QTest::newRow("frames with their own colours") << gif(small, {local, local}) << usable;
    // A comment whose bytes look like a frame's descriptor of 65535 x 65535.
    const QByteArray comment = QByteArray("\x21\xFE\x0A\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 14);
    QTest::newRow("a comment like a frame") << good.left(good.size() - 1) + comment + '\x3B' << usable;

    // Cut: the last frame's data stops before its terminator.
    const int lastFrame = good.lastIndexOf("\x21\xF9");
    QTest::newRow("cut in the last frame's data") << good.left(good.size() - 40) << cutShort;
    QTest::newRow("cut before the last terminator") << good.left(good.size() - 2) << cutShort;
    QTest::newRow("cut in the last descriptor") << good.left(lastFrame + 8 + 5) << cutShort;
    QTest::newRow("cut after the last descriptor") << good.left(lastFrame + 8 + 10) << cutShort;
    QTest::newRow("cut in a local table") << gif(small, {local, local}).left(gif(small, {local}).size() + 20)
                                          << cutShort;
    QTest::newRow("cut in the first frame") << good.left(good.indexOf("\x2C\x00\x00") + 30) << cutShort;
    QTest::newRow("cut in the header") << good.left(9) << cutShort;
    // An extension cut after whole frames adds nothing that is shown.
    QTest::newRow("cut in an extension after the frames") << good.left(good.size() - 1) + "\x21\xFE\x05" "ab"
                                                           << usable;

    // Every frame's own rectangle is decoded, whatever the canvas.
    QTest::newRow("20 frames of 8000 x 8000 on 100 x 100") << gif(small, frames(20, {0, 0, 8000, 8000})) << tooLarge;
    QTest::newRow("a frame of 65535 x 65535") << gif(small, frames(2, {0, 0, 65535, 65535})) << tooLarge;
    QTest::newRow("a still frame of 65535 x 65535") << gif(small, frames(1, {0, 0, 65535, 65535}))
                                                    << Verdict::TooLarge;
    QVector<Frame> oneLarge = frames(3, {0, 0, 100, 100}, 50);
    oneLarge[2].rect = {0, 0, 2561, 1600};
    QTest::newRow("the last frame 2561 x 1600") << gif(small, oneLarge) << tooLarge;
    QTest::newRow("frames of 2560 x 1600") << gif(small, frames(2, {0, 0, 2560, 1600}, 25)) << usable;
    QTest::newRow("a frame of 2560 x 1600 off the corner") << gif(small, frames(2, {1, 0, 2560, 1600}, 20))
                                                           << tooLarge;
    QTest::newRow("a canvas of 2560 x 1600, a frame below it")
        << gif({2560, 1600}, frames(2, {0, 1, 10, 1600}, 20)) << tooLarge;
}

// How fast the frames come and what their data costs to decode are no
// longer judged from the file: the player measures them as it plays. What
// the rate bound refused is taken.
void TestMediaCheck::fastGifsTaken_data()
{
    using gifbytes::Frame;
    using gifbytes::codedFrames;
    using gifbytes::frames;
    using gifbytes::gif;
    QTest::addColumn<QByteArray>("file");
    const QSize small(100, 100);
    const QRect million(0, 0, 1000, 1000);
    QTest::newRow("1000 x 1000 at 0.02 s") << gif(small, frames(4, million, 2));
    QVector<Frame> keeps = frames(4, million, -1);
    keeps[0].delay = 2;
    keeps[0].rect = {0, 0, 10, 10};
    QTest::newRow("later frames keep a short delay") << gif(small, keeps);
    QTest::newRow("1000 x 500 at 0.04 s, 8 clear codes more") << gif(small, codedFrames(3, {0, 0, 1000, 500}, 4, 8));
    Frame clears;
    clears.rect = {0, 0, 10, 10};
    clears.codedPixels = 100;
    clears.extraClears = 100'000;
    clears.delay = 2;
    QTest::newRow("clear codes at 0.02 s") << gif(small, {clears, clears});
    QTest::newRow("long strings at 0.02 s") << gifbytes::longStrings(17'000);
    QTest::newRow("800 x 600, 40 frames at 0.08 s") << gifbytes::ordinary({800, 600}, 40, 8);
}

void TestMediaCheck::fastGifsTaken()
{
    QFETCH(QByteArray, file);
    QCOMPARE(mediacheck::contents(file), Verdict::Usable);
}

void TestMediaCheck::gifs()
{
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::contents(file), verdict);
    // What is taken is what the toolkit reads, every frame of it.
    if (verdict == Verdict::Usable && QByteArray(QTest::currentDataTag()).startsWith("an animation")) {
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QCOMPARE(reader.imageCount(), 3);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(reader.read().pixelColor(n, 0), QColor(n == 0 ? Qt::red : n == 1 ? Qt::green : Qt::blue));
    }
}

void TestMediaCheck::gifMovies_data()
{
    using gifbytes::extension;
    using gifbytes::frame;
    using gifbytes::frames;
    using gifbytes::gif;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("movie");
    const QSize small(10, 10);
    // The header, the screen, its colour table and the looping extension.
    const QByteArray head = gif(small, {}, false);
    gifbytes::Frame local = frames(1, {0, 0, 10, 10}, 5)[0];
    local.localTable = true;
    const QByteArray red = frame(frames(1, {0, 0, 10, 10}, 5)[0]);
    const QByteArray green = frame(local);
    const QByteArray big = frame(frames(1, {0, 0, 2000, 2000}, 2)[0]);
    const QByteArray noDelay = frame(frames(1, {0, 0, 4, 4}, -1)[0]);
    const QByteArray whole = head + red + green + ';';
    QTest::newRow("an animation, whole") << whole << whole;
    QTest::newRow("a frame without a control extension") << head + noDelay + red + ';' << head + noDelay + red + ';';
    QTest::newRow("frames after the trailer") << whole + big + big + ';' << whole;
    QTest::newRow("a picture after the trailer") << whole + QByteArray("\xFF\xD8\xFF\xE0", 4) << whole;
    QTest::newRow("without the trailer") << head + red + green << whole;
    QTest::newRow("a comment") << head + red + extension('\xFE', 300) + green + ';' << whole;
    QTest::newRow("plain text") << head + extension('\x01', 20, QByteArray(12, '\0')) + red + green + ';' << whole;
    QTest::newRow("another application's extension")
        << head + red + extension('\xFF', 600, "XMP DataXMP") + green + ';' << whole;
    // The toolkit reads no loop count from it.
    const QByteArray animexts = extension('\xFF', 0, "ANIMEXTS1.0");
    QTest::newRow("the older looping extension") << head + animexts + red + green + ';' << whole;
    QTest::newRow("an extension cut after the frames") << head + red + green + "\x21\xFE\x05" "ab" << whole;
    QTest::newRow("a GIF87a") << QByteArray("GIF87a") + whole.mid(6) << QByteArray("GIF87a") + whole.mid(6);
    QTest::newRow("no GIF") << QByteArray("\x89PNG\r\n\x1a\n") << QByteArray();
}

// A GIF's movie holds what the player needs and nothing after the trailer:
// the toolkit reads the same frames from it as from the file up to its
// trailer, and nothing else.
void TestMediaCheck::gifMovies()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, movie);
    QByteArray made = mediacheck::gifMovie(file);
    QCOMPARE(made, movie);
    if (movie.isEmpty())
        return;
    QBuffer buffer(&made);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QCOMPARE(reader.imageCount(), 2); // every row's two frames before the trailer
    for (int n = 0; n < 2; ++n)
        QVERIFY(!reader.read().isNull());
    QVERIFY(reader.read().isNull());
}

void TestMediaCheck::gifDelaysAsTheToolkitPlaysThem_data()
{
    QTest::addColumn<int>("hundredths"); // the frames' delay; -1: no control block
    QTest::addColumn<int>("controlSize");
    QTest::addColumn<int>("shownMs");
    // Delays of 0 and 1 are shown 100 ms, as browsers do: no frame plays
    // at once, 50 frames a second at most.
    for (int hundredths : {0, 1})
        QTest::addRow("%d hundredths", hundredths) << hundredths << 4 << 100;
    for (int hundredths : {2, 3, 7, 50})
        QTest::addRow("%d hundredths", hundredths) << hundredths << 4 << hundredths * 10;
    QTest::newRow("no control block") << -1 << 4 << 100;
    // A control block of 1 or 2 bytes holds no delay; one of 3 holds it whole.
    QTest::newRow("a control block of 1 byte") << 30 << 1 << 100;
    QTest::newRow("a control block of 2 bytes") << 30 << 2 << 100;
    QTest::newRow("a control block of 3 bytes") << 30 << 3 << 300;
}

// The delays a chosen GIF's movie plays its frames with, from the file's
// control blocks: the program plays the movie gifMovie() makes, never the
// file, and neither counts nor judges the delays itself.
void TestMediaCheck::gifDelaysAsTheToolkitPlaysThem()
{
    QFETCH(int, hundredths);
    QFETCH(int, controlSize);
    QFETCH(int, shownMs);
    QVector<gifbytes::Frame> frames = gifbytes::frames(2, {0, 0, 8, 8}, hundredths);
    for (gifbytes::Frame &frame : frames)
        frame.controlSize = controlSize;
    QByteArray movie = mediacheck::gifMovie(gifbytes::gif({8, 8}, frames));
    QBuffer buffer(&movie);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    for (int n = 0; n < 2; ++n) {
        QVERIFY(!reader.read().isNull());
        QCOMPARE(reader.nextImageDelay(), shownMs);
    }
}

void TestMediaCheck::fittedToWidth_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("blank to the preview") << QSize(1, 1) << 54 << QSize(54, 54);
    QTest::newRow("blank to a key") << QSize(1, 1) << 96 << QSize(96, 96);
    QTest::newRow("butterfly to the preview") << QSize(96, 76) << 54 << QSize(54, 43);
    QTest::newRow("fitted preview to a key") << QSize(54, 43) << 96 << QSize(96, 76);
    QTest::newRow("wide, height rounds down") << QSize(300, 100) << 54 << QSize(54, 18);
    QTest::newRow("tall") << QSize(20, 200) << 54 << QSize(54, 540);
    // 13.5 in exact arithmetic; the toolkit's own rounding of its factor.
    QTest::newRow("196 x 49 to a key") << QSize(196, 49) << 54 << QSize(54, 13);
    QTest::newRow("396 x 55 to a key") << QSize(396, 55) << 54 << QSize(54, 7);
    QTest::newRow("a photo to a key") << QSize(8000, 6000) << 54 << QSize(54, 41);
    // Nothing to show: no frame, or no rows once fitted.
    QTest::newRow("no frame") << QSize(0, 0) << 54 << QSize(0, 0);
    QTest::newRow("no width") << QSize(0, 40) << 96 << QSize(0, 0);
    QTest::newRow("no height") << QSize(40, 0) << 96 << QSize(0, 0);
    QTest::newRow("invalid") << QSize() << 96 << QSize(0, 0);
    QTest::newRow("a line fitted to no rows") << QSize(1000, 1) << 54 << QSize(0, 0);
    // 2,160,000,000 rows: more than an int holds.
    QTest::newRow("1 x 40,000,000 to a key") << QSize(1, 40'000'000) << 54
                                              << QSize(54, std::numeric_limits<int>::max());
}

// The size a picture is fitted to is the size the toolkit scales it to.
void TestMediaCheck::fittedToWidth()
{
    QFETCH(QSize, size);
    QFETCH(int, width);
    QFETCH(QSize, fitted);
    QCOMPARE(mediacheck::fittedToWidth(size, width), fitted);
    if (fitted.height() == std::numeric_limits<int>::max()) {
        QCOMPARE(mediacheck::fittedHeight(size, width), qint64(size.height()) * width / size.width());
        return;
    }
    QCOMPARE(mediacheck::fittedHeight(size, width), qint64(fitted.height()));
    if (!size.isEmpty())
        QCOMPARE(QImage(size, QImage::Format_Mono).scaledToWidth(width, Qt::FastTransformation).size(), fitted);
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

void TestMediaCheck::decodedSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits"); // a pixel, as the toolkit decodes it; 0: it does not say
    QTest::addColumn<Verdict>("verdict");
    const QSize fifty(10000, 5000);
    QTest::newRow("50 MP in colour") << fifty << 32 << Verdict::Usable;
    QTest::newRow("50 MP, the reader silent") << fifty << 0 << Verdict::Usable;
    // 50 MB, then 200 MB copied for scaling: the bound itself.
    QTest::newRow("50 MP grey or a palette") << fifty << 8 << Verdict::Usable;
    QTest::newRow("50 MP in black and white") << fifty << 1 << Verdict::Usable;
    QTest::newRow("50 MP, 16-bit grey") << fifty << 16 << Verdict::TooLargeDecoded;
    QTest::newRow("50 MP, 16 bits a channel") << fifty << 64 << Verdict::TooLargeDecoded;
    QTest::newRow("31 MP, 16 bits a channel") << QSize(7000, 4400) << 64 << Verdict::Usable;
    QTest::newRow("32 MP, 16 bits a channel") << QSize(8000, 4000) << 64 << Verdict::TooLargeDecoded;
    QTest::newRow("over 50 MP") << QSize(10000, 5001) << 1 << Verdict::TooLarge;
    QTest::newRow("no size") << QSize() << 32 << Verdict::WrongKind;
}

// What a still picture takes decoded, by the bits a pixel it decodes to,
// and the copy that scaling a picture of fewer than 32 bits needs.
void TestMediaCheck::decodedSizes()
{
    QFETCH(QSize, size);
    QFETCH(int, bits);
    QFETCH(Verdict, verdict);
    QCOMPARE(mediacheck::decodedSize(size, bits), verdict);
}

void TestMediaCheck::neededFileBytes_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("needed");
    constexpr qint64 mb = 1 << 20;
    // A BMP's pixels: its offset, then its rows padded to 4 bytes.
    QTest::newRow("BMP, 24 bits") << QByteArray("bmp") << bmp(54, 40, 10, 10, 24, 0) << QSize(10, 10)
                                  << qint64(54 + 32 * 10);
    QTest::newRow("BMP, top-down") << QByteArray("bmp") << bmp(54, 40, 10, -10, 24, 0) << QSize(10, 10)
                                   << qint64(54 + 32 * 10);
    QTest::newRow("BMP, 1 bit, a palette") << QByteArray("bmp") << bmp(62, 40, 33, 2, 1, 0) << QSize(33, 2)
                                           << qint64(62 + 8 * 2);
    QTest::newRow("BMP, the oldest header") << QByteArray("bmp") << bmp(26, 12, 3, 3, 24, 0) << QSize(3, 3)
                                            << qint64(26 + 12 * 3);
    // Run-length codes: 4 bytes a pixel (moves of one), and in each row a
    // row's end and 255 pixels spelt out past it for one.
    QTest::newRow("BMP, run-length coded") << QByteArray("bmp") << bmp(1078, 40, 100, 10, 8, 1) << QSize(100, 10)
                                           << qint64(1078 + (4 * 100 + 256) * 10 + 2);
    QTest::newRow("BMP, 1 x 40,000,000") << QByteArray("bmp") << bmp(54, 40, 1, 40'000'000, 24, 0)
                                         << QSize(1, 40'000'000) << qint64(54) + 4 * 40'000'000;
    // Generous bounds by the pixels.
    QTest::newRow("PNG, 1000 x 1000") << QByteArray("png") << QByteArray() << QSize(1000, 1000)
                                      << qint64(8'000'000 + 15'625 + 1000 + 16 * mb);
    QTest::newRow("JPEG, 1000 x 1000") << QByteArray("jpeg") << QByteArray() << QSize(1000, 1000)
                                       << qint64(10'000'000 + 16 * mb);
    QTest::newRow("GIF, 1000 x 1000") << QByteArray("gif") << QByteArray() << QSize(1000, 1000)
                                      << qint64(2'000'000 + 128 * mb);
    // A PNG's pixels stored are no more than they decode to.
    QTest::newRow("PNG, 50 MP") << QByteArray("png") << QByteArray() << QSize(10000, 5000)
                                << mediacheck::maxPictureDecodedBytes + 781'250 + 5000 + 16 * mb;
    // A JPEG's metadata before its frame, then the bound of its pixels.
    const QByteArray frame = segment('\xC0', QByteArray("\x08\x03\xE8\x03\xE8\x01\x01\x11\x00", 9));
    QTest::newRow("JPEG, behind 1,000 bytes of metadata")
        << QByteArray("jpeg") << QByteArray("\xFF\xD8") + segment('\xE2', QByteArray(1000, 'p')) + frame
        << QSize(1000, 1000) << qint64(2 + 1004 + 13 + 10'000'000 + 16 * mb);
    // A size past every limit, counted without overflow.
    const QSize huge(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    const qint64 anyPicture = mediacheck::maxPictureFileBytes - 1;
    for (const char *format : {"png", "jpeg", "gif", "xpm"})
        QTest::addRow("%s, 2^31 - 1 square", format) << QByteArray(format) << QByteArray() << huge << anyPicture;
    // Never as much as a file that is refused unread.
    QTest::newRow("XPM, 50 MP") << QByteArray("xpm") << QByteArray() << QSize(10000, 5000)
                                << mediacheck::maxPictureFileBytes - 1;
}

// No more of a file is read than a picture of its format and size can
// need.
void TestMediaCheck::neededFileBytes()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, head);
    QFETCH(QSize, size);
    QFETCH(qint64, needed);
    QCOMPARE(mediacheck::neededFileBytes(format, head, size), needed);
}

void TestMediaCheck::bmpHeadersBounded_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<Verdict>("verdict"); // of the header alone
    QTest::addColumn<qint64>("needed");
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min(); // top-down, 2^31 rows
    const Verdict tooLarge = Verdict::TooLarge;
    const qint64 anyPicture = mediacheck::maxPictureFileBytes - 1;
    // Sizes whose bytes, counted as a picture within the limits is, are
    // past 64 bits: refused, and bounded as a picture of unknown size.
    QTest::newRow("2^31 - 1 x 2^31, 32 bits") << bmp(54, 40, most, least, 32, 0) << tooLarge << anyPicture;
    QTest::newRow("2^31 - 1 square, 24 bits") << bmp(54, 40, most, most, 24, 0) << tooLarge << anyPicture;
    QTest::newRow("2^31 - 1 x 2^31, run-length coded") << bmp(1078, 40, most, least, 8, 1) << tooLarge
                                                       << anyPicture;
    QTest::newRow("10 x 2^31, top-down") << bmp(54, 40, 10, least, 24, 0) << tooLarge << anyPicture;
    // Bits a pixel the decoder does not take: no picture, however large.
    QTest::newRow("2^31 - 1 x 2^31, 65535 bits") << bmp(54, 40, most, least, 65535, 0) << Verdict::WrongKind
                                                 << anyPicture;
    QTest::newRow("the oldest header, 65535 square, 65535 bits") << bmp(26, 12, 65535, 65535, 65535, 0)
                                                                << Verdict::WrongKind << anyPicture;
    QTest::newRow("a row over 50 MP, top-down") << bmp(54, 40, 10000, -5001, 32, 0) << tooLarge << anyPicture;
    // Within the limits: the header alone is a picture cut short.
    QTest::newRow("50 MP, 32 bits") << bmp(54, 40, 10000, 5000, 32, 0) << Verdict::Cut
                                    << qint64(54 + 200'000'000);
    QTest::newRow("50 MP, top-down, run-length coded") << bmp(1078, 40, 10000, -5000, 8, 1) << Verdict::Cut
                                                       << qint64(1078 + (4 * 10000 + 256) * 5000 + 2);
}

// A BMP's header, however large the sizes it declares, is judged without
// overflow: over the limits it is refused, and no more of its file is read
// than of any picture.
void TestMediaCheck::bmpHeadersBounded()
{
    QFETCH(QByteArray, head);
    QFETCH(Verdict, verdict);
    QFETCH(qint64, needed);
    QCOMPARE(mediacheck::neededFileBytes("bmp", head, QSize()), needed);
    QCOMPARE(mediacheck::contents(head), verdict);
}

void TestMediaCheck::bmpFilesToTheirEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exact"); // whether its header gives its pixels' end (not run-length coded)
    QTest::addColumn<int>("padding"); // the bytes that pad its last row
    QTest::newRow("24 bits, top-down") << "rgb24-3x3-topdown.bmp" << true << 3;
    QTest::newRow("1 bit, a palette") << "mono-10x2.bmp" << true << 2;
    QTest::newRow("8-bit runs, a move, the end code") << "rle8-6x4.bmp" << false << 0;
    QTest::newRow("4-bit runs") << "rle4-6x2.bmp" << false << 0;
}

// A whole BMP that the toolkit reads is taken, and read to its end; one
// without its last row's padding has every pixel, and a byte less is a
// picture cut short.
void TestMediaCheck::bmpFilesToTheirEnd()
{
    QFETCH(QString, name);
    QFETCH(bool, exact);
    QFETCH(int, padding);
    QFile source(QFINDTESTDATA(QStringLiteral("data/bmp/") + name));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray file = source.readAll();
    QVERIFY(!QImage::fromData(file, "BMP").isNull());
    QCOMPARE(mediacheck::contents(file), Verdict::Usable);
    QCOMPARE(mediacheck::contents(file.left(file.size() - padding)), Verdict::Usable);
    QCOMPARE(mediacheck::contents(file.left(file.size() - padding - 1)), Verdict::Cut);
    const qint64 needed = mediacheck::neededFileBytes("bmp", file, QSize());
    if (exact)
        QCOMPARE(needed, qint64(file.size()));
    else
        QVERIFY2(needed >= file.size(), qPrintable(QString::number(needed)));
}

// The bound of a JPEG's bytes a pixel holds the costliest photo: noise at
// the highest quality, every channel kept whole.
void TestMediaCheck::noisePhotoWithinItsBound()
{
    const QSize size(256, 256);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.setSubType("4:4:4");
    QVERIFY(writer.write(noisepicture::noise(size, 11)));
    const qint64 perPixel = mediacheck::neededFileBytes("jpeg", jpeg, size) - (16 << 20);
    QVERIFY2(jpeg.size() * 2 < perPixel, qPrintable(QString::number(jpeg.size())));
}

void TestMediaCheck::limitsNamed_data()
{
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("message");
    QTest::newRow("a still picture") << Verdict::TooLarge
                                     << QString("Too large: over %1 megapixels.").arg(mediacheck::maxPicturePixels / 1'000'000);
    QTest::newRow("an animation's frames") << Verdict::TooLargeToPlay
                                           << QString("Too large to play: over %1 MP.").arg(mediacheck::maxAnimationPixels / 1'000'000);
    QTest::newRow("a file larger than any picture")
        << Verdict::FileTooLarge << QString("File too large for a picture.");
    QTest::newRow("a picture over the memory it may take")
        << Verdict::TooLargeDecoded
        << QString("Too large: needs over %1 MB of memory.").arg(mediacheck::maxPictureDecodedBytes / 1'000'000);
    QTest::newRow("a picture cut short") << Verdict::Cut << QString("The picture is cut short.");
    QTest::newRow("a decode over its time") << Verdict::TooSlow << QString("Too slow to open.");
}

// The message of a refused picture says why, and names the limit it is over.
void TestMediaCheck::limitsNamed()
{
    QFETCH(Verdict, verdict);
    QFETCH(QString, message);
    QCOMPARE(mediacheck::refusal(verdict, mediacheck::Kind::Picture), message);
}

BRILLORN_TEST_MAIN(TestMediaCheck)
#include "tst_mediacheck.moc"
