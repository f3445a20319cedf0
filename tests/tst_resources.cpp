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
Q_DECLARE_METATYPE(Kind)

namespace {

const QString prefix = QStringLiteral(":/new/prefix1/");

struct Resource {
    const char *name;
    Kind kind;
    int width;
    int height;
};

// Sizes of pictures shown scaled are twice the label's size; pictures shown
// unscaled (mascot, push, play icon, alignment arrows) are exactly the label's.
const Resource resources[] = {
    // logo, icon, menu
    {"brillornQuenth.png", Kind::Still, 1185, 216},
    {"english.png", Kind::Still, 575, 210},
    {"english.gif", Kind::Still, 64, 64},
    // virtual instructor
    {"chdown.png", Kind::Still, 144, 90},
    {"chmiddle.png", Kind::Still, 144, 90},
    {"chup.png", Kind::Still, 144, 90},
    // end-of-key animations
    {"butterfly1.gif", Kind::Animation, 96, 76},
    {"angryEmotion2.gif", Kind::Animation, 96, 60},
    {"birdsdance2.gif", Kind::Animation, 96, 60},
    {"explodeAll2.gif", Kind::Animation, 96, 96},
    {"explodeAll.gif", Kind::Animation, 96, 96},
    {"blank.gif", Kind::Still, 1, 1},
    {"smallNote.png", Kind::Still, 16, 30},
    // key-picture presets
    {"swirl1.gif", Kind::Animation, 100, 100},
    {"swirl1Small.gif", Kind::Animation, 50, 50},
    {"kittyWalk.gif", Kind::Animation, 100, 46},
    {"pulsingLightSmall.gif", Kind::Animation, 54, 54},
    {"snowSmall.gif", Kind::Animation, 84, 54},
    {"snow.gif", Kind::Animation, 50, 50},
    {"rain.gif", Kind::Animation, 80, 60},
    {"bouncingSheepSmall.gif", Kind::Animation, 34, 54},
    {"marbleTransparentSmall.gif", Kind::Still, 54, 54},
    {"snowfall.gif", Kind::Animation, 100, 120},
    // page titles: words in multicoloured letters on black
    {"transparent_text_effectCov.png", Kind::Still, 1161, 181},
    {"Lines.png", Kind::Still, 420, 177},
    {"Shadows2.png", Kind::Still, 723, 213},
    {"gamePlay3.png", Kind::Still, 1024, 257},
    {"AlphabetBarFinished.png", Kind::Still, 584, 72},
    {"Instructions.png", Kind::Still, 346, 60},
    {"brillorn1.png", Kind::Still, 762, 130},
    {"fonts3.png", Kind::Still, 326, 102},
    {"pictures.png", Kind::Still, 520, 134},
    {"soundEffects1.png", Kind::Still, 556, 100},
    {"extra1.png", Kind::Still, 248, 72},
    {"paint.png", Kind::Still, 224, 74},
    {"wallpaper.png", Kind::Still, 302, 74},
    {"open.png", Kind::Still, 172, 84},
    {"save.png", Kind::Still, 180, 66},
    {"keyboard.png", Kind::Still, 280, 72},
    {"installedThemes.png", Kind::Still, 400, 68},
    {"clickKeyToSet.png", Kind::Still, 268, 58},
    {"key.png", Kind::Still, 126, 74},
    {"keyPress.png", Kind::Still, 262, 74},
    {"mouseOver.png", Kind::Still, 294, 64},
    {"highlight.png", Kind::Still, 320, 72},
    // colour pickers, icons, small pictures
    {"colorPicker.png", Kind::Still, 512, 512},
    {"cp.png", Kind::Still, 622, 460},
    {"glasses.png", Kind::Still, 300, 168},
    {"bridge2.png", Kind::Still, 146, 88},
    {"duck.png", Kind::Still, 82, 62},
    {"mouse2.png", Kind::Still, 70, 42},
    {"push.png", Kind::Still, 80, 53},
    {"playLabel.png", Kind::Still, 22, 22},
    {"iconOpen.gif", Kind::Still, 50, 50},
    {"saveFile.png", Kind::Still, 50, 50},
    {"arrow2.png", Kind::Still, 55, 63},
    {"topLeftPix.png", Kind::Still, 19, 19},
    {"topRightPix.png", Kind::Still, 19, 19},
    {"bottomLeftPix.png", Kind::Still, 19, 19},
    {"bottomRightPix.png", Kind::Still, 19, 19},
    // wallpaper alignment arrows (labels not scaled)
    {"topleft1.png", Kind::Still, 27, 29},
    {"arrowUp.png", Kind::Still, 26, 30},
    {"topright1.png", Kind::Still, 29, 24},
    {"left.PNG", Kind::Still, 26, 25},
    {"veryCenter.PNG", Kind::Still, 28, 28},
    {"right.PNG", Kind::Still, 28, 23},
    {"downleft1.png", Kind::Still, 26, 30},
    {"arrowDown.png", Kind::Still, 25, 30},
    {"bottomLeft1.png", Kind::Still, 27, 25},
    // help window: pictures of the game window
    {"mainScreen.png", Kind::Still, 767, 467},
    {"start1.png", Kind::Still, 135, 294},
    {"start2.png", Kind::Still, 214, 116},
    {"start3.png", Kind::Still, 237, 105},
    {"strick.png", Kind::Still, 237, 105},
    {"cantFindIt.png", Kind::Still, 137, 114},
    {"gamePlay.png", Kind::Still, 237, 133},
    {"scoreboard.png", Kind::Still, 187, 210},
    {"currentGame.png", Kind::Still, 157, 114},
    {"animation.png", Kind::Still, 110, 104},
    {"options.png", Kind::Still, 217, 290},
    {"keyShape.png", Kind::Still, 180, 70},
    {"insR.png", Kind::Still, 223, 322},
    {"insLeft.png", Kind::Still, 110, 140},
    {"quit.png", Kind::Still, 50, 34},
    {"help.png", Kind::Still, 118, 45},
    {"hideNonVitals.PNG", Kind::Still, 76, 46},
    // sounds (PCM WAV)
    {"silence.wav", Kind::Sound, 0, 0},
    {"typewriter.wav", Kind::Sound, 0, 0},
    {"explosion1.wav", Kind::Sound, 0, 0},
    {"quack1.wav", Kind::Sound, 0, 0},
    {"bark.wav", Kind::Sound, 0, 0},
    {"meow.wav", Kind::Sound, 0, 0},
    {"photon.wav", Kind::Sound, 0, 0},
    {"photon2.wav", Kind::Sound, 0, 0},
    {"whistle.wav", Kind::Sound, 0, 0},
    {"chime1.wav", Kind::Sound, 0, 0},
    {"bubble2.wav", Kind::Sound, 0, 0},
    {"machineGun2.wav", Kind::Sound, 0, 0},
};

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
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        info.error = QStringLiteral("not a RIFF/WAVE file");
        return info;
    }
    if (qFromLittleEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size() - 8)) {
        info.error = QStringLiteral("RIFF size does not match the file size");
        return info;
    }
    bool haveFmt = false;
    int pos = 12;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 len = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const char *body = bytes.constData() + pos + 8;
        if (pos + 8 + qint64(len) > bytes.size()) {
            info.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return info;
        }
        if (id == "fmt " && len >= 16) {
            info.format = qFromLittleEndian<quint16>(body);
            info.channels = qFromLittleEndian<quint16>(body + 2);
            info.rate = qFromLittleEndian<quint32>(body + 4);
            info.bits = qFromLittleEndian<quint16>(body + 14);
            haveFmt = true;
        } else if (id == "data") {
            info.data = QByteArray(body, int(len));
        }
        pos += 8 + int(len) + int(len & 1);
    }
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
private slots:
    void initTestCase()
    {
        // The resources live in a static library: pull them in explicitly.
        Q_INIT_RESOURCE(resources);
    }

    void resource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSize>("size");
        for (const Resource &r : resources)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.kind << QSize(r.width, r.height);
    }

    void resource()
    {
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        QFETCH(QSize, size);
        const QString path = prefix + name;
        QVERIFY2(QFile::exists(path), qPrintable(path + " is not compiled in"));

        if (kind == Kind::Sound) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const WavInfo wav = readWav(file.readAll());
            QVERIFY2(wav.ok, qPrintable(wav.error));
            QCOMPARE(wav.format, quint16(1)); // PCM
            QCOMPARE(wav.bits, quint16(16));
            QVERIFY(wav.channels == 1 || wav.channels == 2);
            QVERIFY(wav.rate == 22050 || wav.rate == 44100);
            const int frameBytes = wav.channels * 2;
            QCOMPARE(wav.data.size() % frameBytes, 0);
            const double seconds = double(wav.data.size()) / frameBytes / wav.rate;
            QVERIFY2(seconds > 0.02 && seconds <= 2.5, qPrintable(QString::number(seconds)));
            if (name != QLatin1String("silence.wav")) {
                // Audible, but never clipped against full scale.
                const auto *s = reinterpret_cast<const qint16 *>(wav.data.constData());
                int peak = 0;
                for (int i = 0; i < wav.data.size() / 2; ++i)
                    peak = qMax(peak, qAbs(int(s[i])));
                QVERIFY2(peak > 3000 && peak < 32767, qPrintable(QString::number(peak)));
            }
            return;
        }

        QImageReader reader(path);
        QCOMPARE(reader.size(), size);
        const QImage first = reader.read();
        QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(first.size(), size);

        QMovie movie(path);
        QVERIFY(movie.isValid());
        if (kind == Kind::Still) {
            if (name.endsWith(QLatin1String(".gif")))
                QCOMPARE(movie.frameCount(), 1);
            return;
        }
        QVERIFY2(movie.frameCount() >= 8, qPrintable(QString::number(movie.frameCount())));
        QCOMPARE(movie.loopCount(), -1); // loops forever
        QSet<uint> distinct;
        for (int i = 0; i < movie.frameCount(); ++i) {
            QVERIFY(movie.jumpToFrame(i));
            const QImage frame = movie.currentImage();
            QCOMPARE(frame.size(), size);
            const int delay = movie.nextFrameDelay();
            QVERIFY2(delay >= 20 && delay <= 250, qPrintable(QString::number(delay)));
            distinct.insert(qHash(QByteArray::fromRawData(
                reinterpret_cast<const char *>(frame.constBits()), int(frame.sizeInBytes()))));
        }
        QVERIFY2(distinct.size() * 2 >= movie.frameCount(), "the frames barely change");
    }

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
        QCOMPARE(wav.data.size(), 147456);
        QCOMPARE(wav.data.count('\0'), wav.data.size());
    }

    void blankIsOneTransparentPixel()
    {
        const QImage img(prefix + QStringLiteral("blank.gif"));
        QCOMPARE(img.size(), QSize(1, 1));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    }
};

BRILLORN_TEST_MAIN(TestResources)
#include "tst_resources.moc"
