/*
 * Checks every picture, animation and sound compiled in under the prefix against the table of
 * resources below. The data-driven test reads each row: stills go through QImageReader for size
 * and corner ground; animations also go through QMovie for frame count, endless looping, per-frame
 * delays and how many frames differ; sounds are parsed by readWav and checked for format, length
 * and peak. nothingElseIsCompiledIn compares the table with the resource directory in both
 * directions, so adding a file needs a new row and the reverse. The last two tests pin the exact
 * content of silence.wav and blank.gif.
 */
#include "testsupport.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QSet>
#include <QtEndian>

// Every picture, animation and sound compiled in under :/new/prefix1/.
// Pictures must decode at the size their labels are laid out for, the
// animations must move (several distinct frames, looping forever), and the
// sounds must be short PCM WAV files that QSoundEffect can play.

enum class Kind { Still, Animation, Sound };
// Registered so that QTest columns can hold a Kind; addColumn and QFETCH need a metatype for the
// column's type.
Q_DECLARE_METATYPE(Kind)

// What the top left corner shows: pictures laid over keys and labels must let
// them show through, and the page titles stand on black.
enum class Ground { None, Clear, Black, Opaque };
// None is used only for sounds, where checkGround checks nothing.
Q_DECLARE_METATYPE(Ground)

namespace {

// Both the per-row paths and the directory listing in nothingElseIsCompiledIn start from this
// prefix, so the table's names are bare file names.
const QString prefix = QStringLiteral(":/new/prefix1/");

// Width and height are the size both the reader's header and every decoded frame must report;
// sound rows carry zeros, which are never read because the sound branch returns before any image
// check.
struct Resource {
    const char *name;
    Kind kind;
    int width;
    int height;
    Ground ground;
};

// Sizes of pictures shown scaled are twice the label's size; pictures shown
// unscaled (mascot, push, play icon, alignment arrows) are exactly the label's.
const Resource resources[] = {
    // logo, icon, menu
    {"brillornQuenth.png", Kind::Still, 1185, 216, Ground::Opaque},
    {"english.png", Kind::Still, 575, 210, Ground::Clear},
    {"english.gif", Kind::Still, 64, 64, Ground::Clear},
    {"videoSite.png", Kind::Still, 41, 41, Ground::Clear},
    // virtual instructor
    {"chdown.png", Kind::Still, 144, 90, Ground::Clear},
    {"chmiddle.png", Kind::Still, 144, 90, Ground::Clear},
    {"chup.png", Kind::Still, 144, 90, Ground::Clear},
    // end-of-key animations
    {"butterfly1.gif", Kind::Animation, 96, 76, Ground::Clear},
    {"angryEmotion2.gif", Kind::Animation, 96, 60, Ground::Clear},
    {"birdsdance2.gif", Kind::Animation, 96, 60, Ground::Clear},
    {"explodeAll2.gif", Kind::Animation, 96, 96, Ground::Clear},
    {"explodeAll.gif", Kind::Animation, 96, 96, Ground::Clear},
    {"blank.gif", Kind::Still, 1, 1, Ground::Clear},
    {"smallNote.png", Kind::Still, 16, 30, Ground::Clear},
    // key-picture presets
    {"swirl1.gif", Kind::Animation, 100, 100, Ground::Clear},
    {"swirl1Small.gif", Kind::Animation, 50, 50, Ground::Clear},
    {"kittyWalk.gif", Kind::Animation, 100, 46, Ground::Clear},
    {"pulsingLightSmall.gif", Kind::Animation, 54, 54, Ground::Clear},
    {"snowSmall.gif", Kind::Animation, 84, 54, Ground::Clear},
    {"snow.gif", Kind::Animation, 50, 50, Ground::Clear},
    {"rain.gif", Kind::Animation, 80, 60, Ground::Clear},
    {"bouncingSheepSmall.gif", Kind::Animation, 34, 54, Ground::Clear},
    {"marbleTransparentSmall.gif", Kind::Still, 54, 54, Ground::Clear},
    {"snowfall.gif", Kind::Animation, 100, 120, Ground::Opaque},
    // page titles: words in multicoloured letters on black
    {"transparent_text_effectCov.png", Kind::Still, 1161, 181, Ground::Black},
    {"Lines.png", Kind::Still, 420, 177, Ground::Black},
    {"Shadows2.png", Kind::Still, 723, 213, Ground::Black},
    {"gamePlay3.png", Kind::Still, 1024, 257, Ground::Black},
    {"AlphabetBarFinished.png", Kind::Still, 584, 72, Ground::Black},
    {"Instructions.png", Kind::Still, 346, 60, Ground::Black},
    {"brillorn1.png", Kind::Still, 762, 130, Ground::Black},
    {"fonts3.png", Kind::Still, 326, 102, Ground::Black},
    {"pictures.png", Kind::Still, 520, 134, Ground::Black},
    {"soundEffects1.png", Kind::Still, 556, 100, Ground::Black},
    {"extra1.png", Kind::Still, 248, 72, Ground::Black},
    {"paint.png", Kind::Still, 224, 74, Ground::Black},
    {"wallpaper.png", Kind::Still, 302, 74, Ground::Black},
    {"open.png", Kind::Still, 172, 84, Ground::Black},
    {"save.png", Kind::Still, 180, 66, Ground::Black},
    {"keyboard.png", Kind::Still, 280, 72, Ground::Black},
    {"installedThemes.png", Kind::Still, 400, 68, Ground::Black},
    {"clickKeyToSet.png", Kind::Still, 268, 58, Ground::Black},
    {"key.png", Kind::Still, 126, 74, Ground::Black},
    {"keyPress.png", Kind::Still, 262, 74, Ground::Black},
    {"mouseOver.png", Kind::Still, 294, 64, Ground::Black},
    {"highlight.png", Kind::Still, 320, 72, Ground::Black},
    // colour pickers, icons, small pictures
    {"colorPicker.png", Kind::Still, 512, 512, Ground::Clear},
    {"cp.png", Kind::Still, 622, 460, Ground::Opaque},
    {"glasses.png", Kind::Still, 300, 168, Ground::Clear},
    {"bridge2.png", Kind::Still, 146, 88, Ground::Opaque},
    {"duck.png", Kind::Still, 82, 62, Ground::Clear},
    {"mouse2.png", Kind::Still, 70, 42, Ground::Clear},
    {"push.png", Kind::Still, 80, 53, Ground::Clear},
    {"playLabel.png", Kind::Still, 22, 22, Ground::Clear},
    {"iconOpen.gif", Kind::Still, 50, 50, Ground::Clear},
    {"saveFile.png", Kind::Still, 50, 50, Ground::Clear},
    {"arrow2.png", Kind::Still, 55, 63, Ground::Clear},
    {"topLeftPix.png", Kind::Still, 19, 19, Ground::Clear},
    {"topRightPix.png", Kind::Still, 19, 19, Ground::Clear},
    {"bottomLeftPix.png", Kind::Still, 19, 19, Ground::Clear},
    {"bottomRightPix.png", Kind::Still, 19, 19, Ground::Clear},
    // wallpaper alignment arrows (labels not scaled)
    {"topleft1.png", Kind::Still, 27, 29, Ground::Clear},
    {"arrowUp.png", Kind::Still, 26, 30, Ground::Clear},
    {"topright1.png", Kind::Still, 29, 24, Ground::Clear},
    {"left.PNG", Kind::Still, 26, 25, Ground::Clear},
    {"veryCenter.PNG", Kind::Still, 28, 28, Ground::Clear},
    {"right.PNG", Kind::Still, 28, 23, Ground::Clear},
    {"downleft1.png", Kind::Still, 26, 30, Ground::Clear},
    {"arrowDown.png", Kind::Still, 25, 30, Ground::Clear},
    {"bottomLeft1.png", Kind::Still, 27, 25, Ground::Clear},
    // help window: pictures of the game window
    {"mainScreen.png", Kind::Still, 767, 467, Ground::Opaque},
    {"start1.png", Kind::Still, 145, 288, Ground::Opaque},
    {"start2.png", Kind::Still, 177, 113, Ground::Opaque},
    {"start3.png", Kind::Still, 187, 109, Ground::Opaque},
    {"strick.png", Kind::Still, 187, 109, Ground::Opaque},
    {"cantFindIt.png", Kind::Still, 132, 112, Ground::Opaque},
    {"gamePlay.png", Kind::Still, 240, 138, Ground::Opaque},
    {"scoreboard.png", Kind::Still, 189, 208, Ground::Opaque},
    {"currentGame.png", Kind::Still, 154, 116, Ground::Opaque},
    {"animation.png", Kind::Still, 93, 87, Ground::Opaque},
    {"options.png", Kind::Still, 219, 273, Ground::Opaque},
    {"keyShape.png", Kind::Still, 180, 70, Ground::Opaque},
    {"insR.png", Kind::Still, 217, 322, Ground::Opaque},
    {"insLeft.png", Kind::Still, 89, 132, Ground::Opaque},
    {"quit.png", Kind::Still, 54, 39, Ground::Opaque},
    {"help.png", Kind::Still, 97, 41, Ground::Opaque},
    {"hideNonVitals.PNG", Kind::Still, 66, 44, Ground::Opaque},
    // sounds (PCM WAV)
    {"silence.wav", Kind::Sound, 0, 0, Ground::None},
    {"typewriter.wav", Kind::Sound, 0, 0, Ground::None},
    {"explosion1.wav", Kind::Sound, 0, 0, Ground::None},
    {"quack1.wav", Kind::Sound, 0, 0, Ground::None},
    {"bark.wav", Kind::Sound, 0, 0, Ground::None},
    {"meow.wav", Kind::Sound, 0, 0, Ground::None},
    {"photon.wav", Kind::Sound, 0, 0, Ground::None},
    {"photon2.wav", Kind::Sound, 0, 0, Ground::None},
    {"whistle.wav", Kind::Sound, 0, 0, Ground::None},
    {"chime1.wav", Kind::Sound, 0, 0, Ground::None},
    {"bubble2.wav", Kind::Sound, 0, 0, Ground::None},
    {"machineGun2.wav", Kind::Sound, 0, 0, Ground::None},
};

// ok becomes true only after both a fmt and a data chunk were found; otherwise error says why. If
// a file has several such chunks, the later one wins, and data is a copy of that chunk's body.
struct WavInfo {
    bool ok = false;
    QString error;
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    QByteArray data;
};

// Walks the RIFF chunks of a WAV file; checks only what a player relies on.
WavInfo readWav(const QByteArray &bytes)
{
    WavInfo info;
    // The 12-byte header is "RIFF", a 4-byte size and "WAVE".
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        info.error = QStringLiteral("not a RIFF/WAVE file");
        return info;
    }
    // The RIFF size counts everything after its own 8 bytes, so a 1000-byte file must declare 992;
    // trailing bytes past the declared size fail here.
    if (qFromLittleEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size() - 8)) {
        info.error = QStringLiteral("RIFF size does not match the file size");
        return info;
    }
    bool haveFmt = false;
    int pos = 12;
    // Each chunk starts with an 8-byte header (id, little-endian length); if fewer than 8 bytes
    // remain, the loop stops and they are ignored.
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const char *body = bytes.constData() + pos + 8;
        // Checked before the body is touched, in 64 bits so that a length near 4 GB cannot wrap
        // the int sum. Because the length is then at most the file size, the int casts below stay
        // in range.
        if (pos + 8 + qint64(len) > bytes.size()) {
            info.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return info;
        }
        // The fmt fields are at fixed offsets: format tag at 0, channels at 2, sample rate at 4,
        // bits per sample at 14; byte rate and block align between them are skipped.
        if (id == "fmt " && len >= 16) {
            info.format = qFromLittleEndian<quint16>(body);
            info.channels = qFromLittleEndian<quint16>(body + 2);
            info.rate = qFromLittleEndian<quint32>(body + 4);
            info.bits = qFromLittleEndian<quint16>(body + 14);
            haveFmt = true;
        } else if (id == "data") {
            info.data = QByteArray(body, int(len));
        }
        // Chunks are padded to an even length, so an odd length skips one pad byte: length 5
        // advances 8 + 5 + 1 = 14.
        pos += 8 + int(len) + int(len & 1);
    }
    // Without a data chunk, data stays null. An empty data chunk passes here but fails the
    // duration check in resource().
    if (!haveFmt || info.data.isNull()) {
        info.error = QStringLiteral("missing fmt or data chunk");
        return info;
    }
    info.ok = true;
    return info;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT
private:
    // Only pixel (0, 0) is examined. For Black the whole QRgb is compared, and qRgb carries alpha
    // 255, so a transparent black corner fails. A failed QCOMPARE returns only from this helper:
    // the test is marked failed, but the caller carries on.
    static void checkGround(const QImage &image, Ground ground)
    {
        const QRgb corner = image.pixel(0, 0);
        switch (ground) {
        case Ground::Clear:
            QCOMPARE(qAlpha(corner), 0);
            break;
        case Ground::Black:
            QCOMPARE(corner, qRgb(0, 0, 0));
            break;
        case Ground::Opaque:
            QCOMPARE(qAlpha(corner), 255);
            break;
        case Ground::None:
            break;
        }
    }

private slots:
    // One row per table entry, named by its file name.
    void resource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Ground>("ground");
        for (const Resource &r : resources)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.kind
                                  << QSize(r.width, r.height) << r.ground;
    }

    void resource()
    {
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        QFETCH(QSize, size);
        QFETCH(Ground, ground);
        const QString path = prefix + name;
        // Existence is checked first so that a missing resource is reported by name rather than as
        // a failed read.
        QVERIFY2(QFile::exists(path), qPrintable(path + " is not compiled in"));

        if (kind == Kind::Sound) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const WavInfo wav = readWav(file.readAll());
            QVERIFY2(wav.ok, qPrintable(wav.error));
            QCOMPARE(wav.format, quint16(1)); // PCM
            QCOMPARE(wav.bits, quint16(16));
            QVERIFY(wav.channels == 1 || wav.channels == 2);
            // Only 22050 and 44100 Hz are accepted, and only mono or stereo at 16 bits.
            QVERIFY(wav.rate == 22050 || wav.rate == 44100);
            // One 16-bit sample per channel, so a stereo frame is 4 bytes; the data must hold
            // whole frames.
            const int frameBytes = wav.channels * 2;
            QCOMPARE(wav.data.size() % frameBytes, 0);
            // Duration is bytes / frame bytes / rate: silence.wav gives 147456 / 4 / 44100 ≈ 0.84
            // s, inside the 0.02 to 2.5 s window.
            const double seconds = double(wav.data.size()) / frameBytes / wav.rate;
            QVERIFY2(seconds > 0.02 && seconds <= 2.5, qPrintable(QString::number(seconds)));
            // silence.wav is left out because all its samples are zero, which silenceIsExact
            // requires.
            if (name != QLatin1String("silence.wav")) {
                // Audible, but never clipped against full scale.
                const auto *s = reinterpret_cast<const qint16 *>(wav.data.constData());
                int peak = 0;
                // Every sample of every channel is scanned. A sample at 32767 or at -32768
                // (absolute value 32768) makes the peak fail the upper bound.
                for (int i = 0; i < wav.data.size() / 2; ++i)
                    peak = qMax(peak, qAbs(int(s[i])));
                QVERIFY2(peak > 3000 && peak < 32767, qPrintable(QString::number(peak)));
            }
            return;
        }

        QImageReader reader(path);
        // The size comes from the header before anything is decoded; the decoded frame below must
        // match it too.
        QCOMPARE(reader.size(), size);
        const QImage first = reader.read();
        QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(first.size(), size);
        checkGround(first, ground);

        // Stills are opened as movies as well, so each must be valid to QMovie.
        QMovie movie(path);
        QVERIFY(movie.isValid());
        if (kind == Kind::Still) {
            // A GIF listed as a still must have exactly one frame; PNG stills get no frame-count
            // check.
            if (name.endsWith(QLatin1String(".gif")))
                QCOMPARE(movie.frameCount(), 1);
            return;
        }
        QVERIFY2(movie.frameCount() >= 8, qPrintable(QString::number(movie.frameCount())));
        // A loop count of -1 is QMovie's value for looping forever.
        QCOMPARE(movie.loopCount(), -1); // loops forever
        // The delays as the file gives them: the movie's own next delay is
        // shortened by the time it took to get to the frame, which on a
        // loaded machine can be most of it.
        QImageReader delays(path);
        QSet<uint> distinct;
        for (int i = 0; i < movie.frameCount(); ++i) {
            QVERIFY(movie.jumpToFrame(i));
            const QImage frame = movie.currentImage();
            QCOMPARE(frame.size(), size);
            checkGround(frame, ground);
            QVERIFY(!delays.read().isNull());
            const int delay = delays.nextImageDelay();
            QVERIFY2(delay >= 20 && delay <= 250, qPrintable(QString::number(delay)));
            // Frames are hashed on their raw pixels, so identical frames share one entry in the
            // set.
            distinct.insert(qHash(QByteArray::fromRawData(
                reinterpret_cast<const char *>(frame.constBits()), int(frame.sizeInBytes()))));
        }
        // At least half the frames must differ: 8 frames need 4 distinct hashes.
        QVERIFY2(distinct.size() * 2 >= movie.frameCount(), "the frames barely change");
    }

    // Sorted lists compared whole: a file without a row, a row without a file, or a name listed
    // twice all make them differ.
    void nothingElseIsCompiledIn()
    {
        QStringList expected;
        for (const Resource &r : resources)
            expected << QString::fromLatin1(r.name);
        QStringList found;
        QDirIterator it(prefix);
        while (it.hasNext()) {
            it.next();
            found << it.fileName();
        }
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
        // The form names this picture, but the program ships without it.
        QVERIFY(!QFile::exists(prefix + QStringLiteral("jalebiYum.png")));
    }

    void silenceIsExact()
    {
        QFile file(prefix + QStringLiteral("silence.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const WavInfo wav = readWav(file.readAll());
        QVERIFY(wav.ok);
        QCOMPARE(wav.channels, quint16(2));
        QCOMPARE(wav.bits, quint16(16));
        QCOMPARE(wav.rate, quint32(44100));
        // 147456 bytes is 36864 stereo 16-bit frames, about 0.84 s at 44100 Hz.
        QCOMPARE(wav.data.size(), 147456);
        // The count of zero bytes equals the size only if every byte is zero.
        QCOMPARE(wav.data.count('\0'), wav.data.size());
    }

    void blankIsOneTransparentPixel()
    {
        const QImage img(prefix + QStringLiteral("blank.gif"));
        QCOMPARE(img.size(), QSize(1, 1));
        // The one pixel must be fully transparent, not just dark.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }
};

BRILLORN_TEST_MAIN(TestResources)
#include "tst_resources.moc"
