// Pictures and sounds of the user's, chosen through the file dialog seam:
// on the key image targets, as the wallpaper, as keystroke and effect
// sounds; and the supplied animations and sounds. A good file is taken, a
// missing or wrong file is refused with a message and changes nothing, a
// cancelled dialog keeps what the target had or takes the built-in blank
// stand-in where the target uses one.
#include "testsupport.h"
#include "zorimel.h"
#include "zorimel_media.h"

#include "filechooser.h"
#include "frames.h"
#include "gifbytes.h"
#include "windowtesting.h"
#include "picturefiles.h"
#include "pipewatchdog.h"
#include "socketfile.h"
#include "soundplayer.h"
#include "steptesting.h"
#include "stylequote.h"
#include "wavebytes.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::explosionMovie;
    using zorimelState::finishedMovieFile;
    using zorimelState::finishedUpload;
    using zorimelState::pictureReads;
    using zorimelState::pictures;
    using zorimelState::sounds;
};

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

const QString blank = QStringLiteral(":/new/prefix1/blank.gif");
const QString silence = QStringLiteral(":/new/prefix1/silence.wav");
const QString pictureFilter = QStringLiteral("Images(*bmp *.gif *.jpg *.png)");
const QString soundFilter = QStringLiteral("Audio(*wav)");
const QString blueBorder = QStringLiteral("border: 1px solid blue;");
const QString blackBorder = QStringLiteral("border: 1px solid black;");

const char *const keyPictureNames[] = {"imgCapsLock", "imgSpacebar", "imgEnter", "imgShiftRight",
                                       "imgShiftLeft", "imgBackSpace", "imgTab"};

} // namespace

class TestMedia : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    SoundRecorder sound;
    // What the next file dialog answers (empty: cancelled), and what the
    // dialogs were asked.
    QStringList answer;
    QList<filechooser::Request> asked;
    QTemporaryDir pipeDir;
    QStringList pipes; // made by the test, kept until it ends

    // Chooses a file (empty: cancels) in the dialog that the button opens.
    void choose(const QString &button, const QString &file)
    {
        answer = file.isEmpty() ? QStringList() : QStringList{file};
        click(button);
    }
    static QString data(const QString &name)
    {
        const QString path = QFINDTESTDATA(QStringLiteral("data/media/") + name);
        if (path.isEmpty())
            qFatal("no test file %s", qPrintable(name));
        return path;
    }
    QLabel *message(const QString &panel) const
    {
        return widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage"));
    }
    QList<QLabel *> keyPictures() const
    {
        QList<QLabel *> labels;
        for (int k = 1; k <= 47; ++k)
            labels << widget<QLabel>(QStringLiteral("img%1").arg(k));
        for (const char *name : keyPictureNames)
            labels << widget<QLabel>(QLatin1String(name));
        return labels;
    }
    using PictureTarget = decltype(GameWindow::pictures.keys);
    // The label shows the target's picture: its movie, or its still
    // picture (whole where the label stretches it).
    static bool shows(const QLabel *label, const PictureTarget &target)
    {
        if (target.still.isNull())
            return label->movie() == &target.movie;
        const QPixmap &still = label->hasScaledContents() ? target.stillStretched : target.still;
        return !label->movie() && label->pixmap(Qt::ReturnByValue).cacheKey() == still.cacheKey();
    }
    // Every key shows the target's picture.
    bool allKeysShow(const PictureTarget &target) const
    {
        for (QLabel *picture : keyPictures()) {
            if (!shows(picture, target) || picture->isHidden())
                return false;
        }
        return true;
    }
    // Chooses a picture and waits until its target has read it.
    void choosePicture(const QString &button, const QString &file)
    {
        choose(button, file);
        const auto &p = game->pictures;
        const QString *const paths[] = {&p.keys.path,     &p.keypress.path, &p.highlight.path,
                                        &p.mouseover.path, &p.wallpaperPath, &game->finishedMovieFile};
        const char *const buttons[] = {"openImageKeys",      "openImageKeypress", "openImageHighlight",
                                       "openImageMouseover", "openImageMain",     "openImageFinished"};
        for (int t = 0; t < 6; ++t) {
            if (button == QLatin1String(buttons[t]))
                QTRY_COMPARE_WITH_TIMEOUT(*paths[t], file, readBound);
        }
    }
    // Chooses a sound and waits until it is taken: the player reads it off
    // the window's thread.
    void chooseSound(const QString &button, const QString &file)
    {
        choose(button, file);
        const QString &path = button == QLatin1String("openAudio") ? game->sounds.keyPath : game->sounds.pulsePath;
        QTRY_COMPARE_WITH_TIMEOUT(path, file, readBound);
    }
    // The movie that plays what the button chose: the Keys target's, the
    // wallpaper's, or the first key's end-of-key movie.
    QMovie &movieOf(const QString &button) const
    {
        if (button == QLatin1String("openImageKeys"))
            return game->pictures.keys.movie;
        if (button == QLatin1String("openImageMain"))
            return game->pictures.wallpaperMovie;
        return game->explosionMovie[0];
    }
    // The reader slot that a picture button's choice is read in (the key
    // image targets' in their order, then the wallpaper's and the end-of-key
    // picture's), and its key image target, if it is one.
    std::pair<int, PictureTarget *> slotOf(const QString &button) const
    {
        auto &p = game->pictures;
        const std::pair<const char *, PictureTarget *> targets[] = {{"openImageKeys", &p.keys},
                                                                    {"openImageKeypress", &p.keypress},
                                                                    {"openImageHighlight", &p.highlight},
                                                                    {"openImageMouseover", &p.mouseover}};
        for (int t = 0; t < 4; ++t) {
            if (button == QLatin1String(targets[t].first))
                return {t, targets[t].second};
        }
        return {button == QLatin1String("openImageMain") ? 4 : 5, nullptr};
    }
    // Writes an 80 x 40 picture of one colour.
    static bool writeStill(const QString &file, const QColor &colour, const char *format = nullptr)
    {
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(colour);
        return picture.save(file, format);
    }
    // What a read of a small picture may take on a loaded machine.
    static constexpr int readBound = 20000;
    // The pixel the wallpaper shows at (x, y).
    QColor wallpaperPixel(int x, int y) const
    {
        return widget(QStringLiteral("wallpaper"))->grab().toImage().pixelColor(x, y);
    }

private slots:
    void initTestCase()
    {
        filechooser::setChooser([this](const filechooser::Request &request) {
            asked.append(request);
            return answer;
        });
    }
    void init()
    {
        game = std::make_unique<GameWindow>();
        game->setSoundOutput(&sound);
        sound.played.clear();
        asked.clear();
        windowtesting::openFromMenu(game.get());
        QVERIFY(game->isVisible());
    }
    void cleanup()
    {
        {
            // A read that waits on the test's pipe (the fault the pipe
            // rows look for) is freed, so that the window's closing, which
            // waits for its reads, ends.
            PipesFreed freed(pipes);
            game.reset();
        }
        for (const QString &pipe : qAsConst(pipes))
            QFile::remove(pipe);
        pipes.clear();
    }

    void ownPictureOnAllKeys();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void fileNamesCutInTheMiddle_data();
    void fileNamesCutInTheMiddle();
    void cancelledDialog();
    void presetsGoOnTheSelectedTarget();
    void highlightPictureOnTheGoldKey();
    void sizeAndFillModes();
    void wallpaperTilesAPictureWithAnyName_data();
    void wallpaperTilesAPictureWithAnyName();
    void wallpaperAlignmentWaitsForNoRepeat();
    void newWallpaperTilesAtOnce();
    void oneClearTakesThePicture_data();
    void oneClearTakesThePicture();
    void animationPlaysWhatWasChecked_data();
    void animationPlaysWhatWasChecked();
    void framesAfterTheTrailerNotPlayed_data();
    void framesAfterTheTrailerNotPlayed();
    void stillReadAgainFromItsCheckedBytes_data();
    void stillReadAgainFromItsCheckedBytes();
    void quickLayoutChoicesReadTheCheckedBytes_data();
    void quickLayoutChoicesReadTheCheckedBytes();
    void layoutChoiceWhileTheChoiceIsRead_data();
    void layoutChoiceWhileTheChoiceIsRead();
    void stillAfterAnimationDropsItsFrame();
    void effectAnimationTakenAtItsFastestSpeed();
    void keystrokeSounds();
    void ownSounds();
    void playableSoundsTaken_data();
    void playableSoundsTaken();
};

void TestMedia::ownPictureOnAllKeys()
{
    click(QStringLiteral("radioRain"));
    const QString file = data(QStringLiteral("red-8x4.png"));
    choosePicture(QStringLiteral("openImageKeys"), file);

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().filter, pictureFilter);
    QCOMPARE(asked.first().parent, game.get());
    QCOMPARE(asked.first().caption, QString());
    QCOMPARE(asked.first().directory, QString());

    auto &keys = game->pictures.keys;
    QCOMPARE(keys.on, QStringLiteral("1"));
    QCOMPARE(keys.path, file);
    // 8 x 4 scaled to the keys' width of 54, a still picture.
    QCOMPARE(QSize(keys.fitWidth, keys.fitHeight), QSize(54, 27));
    QCOMPARE(keys.still.size(), QSize(54, 27));
    QCOMPARE(keys.movie.state(), QMovie::NotRunning);
    QVERIFY(shows(widget<QLabel>(QStringLiteral("displayKeys")), keys));
    QVERIFY(allKeysShow(keys));
    // The presets give way to the own picture.
    QVERIFY(widget<QRadioButton>(QStringLiteral("radioNone"))->isChecked());
    // The target of the last file is marked; the preset connectors hide.
    QVERIFY(!widget(QStringLiteral("radioLineKeys_2"))->isHidden());
    QCOMPARE(widget(QStringLiteral("radioLineKeys_2"))->styleSheet(), blueBorder);
    QVERIFY(widget(QStringLiteral("radioLineKeypress_2"))->isHidden());
    QVERIFY(widget(QStringLiteral("radioLineKeys"))->isHidden());
    QCOMPARE(widget(QStringLiteral("displayKeys"))->styleSheet(), blueBorder);
    QCOMPARE(widget(QStringLiteral("displayMouseover"))->styleSheet(), blackBorder);
    QVERIFY(!message(QStringLiteral("framePhotos")) || message(QStringLiteral("framePhotos"))->isHidden());

    // A pressed key stays at rest with the picture.
    QTest::keyClick(game.get(), Qt::Key_A);
    QVERIFY(steptesting::probeAt(400)); // past the end of the flash
    QVERIFY(shows(widget<QLabel>(QStringLiteral("img1")), keys));
    QVERIFY(widget(QStringLiteral("img1"))->isVisibleTo(game.get()));
}

void TestMedia::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    const QString missing = QStringLiteral("/no/such/folder/picture.png");
    const QString folder = QFileInfo(data(QStringLiteral("click.wav"))).absolutePath();
    QTest::newRow("keys: missing") << "openImageKeys" << "framePhotos" << missing << "File not found.";
    QTest::newRow("keys: a folder") << "openImageKeys" << "framePhotos" << folder
                                    << "Not a regular file.";
    QTest::newRow("keys: a pipe") << "openImageKeys" << "framePhotos" << "@pipe" << "Not a regular file.";
    QTest::newRow("keys: text") << "openImageKeys" << "framePhotos" << data(QStringLiteral("not-a-picture.png"))
                                << "Not a picture.";
    QTest::newRow("highlight: text") << "openImageHighlight" << "framePhotos"
                                     << data(QStringLiteral("not-a-picture.png")) << "Not a picture.";
    QTest::newRow("wallpaper: text") << "openImageMain" << "framePhotosMain"
                                     << data(QStringLiteral("not-a-picture.png")) << "Not a picture.";
    QTest::newRow("keystroke: text") << "openAudio" << "frameAudio" << data(QStringLiteral("not-a-sound.wav"))
                                     << "Not a WAV sound.";
    QTest::newRow("keystroke: a picture") << "openAudio" << "frameAudio" << data(QStringLiteral("red-8x4.png"))
                                          << "Not a WAV sound.";
    QTest::newRow("keystroke: a pipe") << "openAudio" << "frameAudio" << "@pipe" << "Not a regular file.";
    // A socket cannot even be opened: told as a pipe is, not as a file
    // that cannot be read.
    QTest::newRow("keys: a socket") << "openImageKeys" << "framePhotos" << "@socket" << "Not a regular file.";
    QTest::newRow("keystroke: a socket") << "openAudio" << "frameAudio" << "@socket" << "Not a regular file.";
    // Damaged files, and sounds the player cannot play: the header alone
    // does not make them usable.
    const QString cutShort = QStringLiteral("The picture is cut short.");
    for (const char *cut : {"cut-60.png", "cut-2k.png"}) {
        QTest::addRow("keys: %s", cut) << "openImageKeys" << "framePhotos" << data(QLatin1String(cut)) << cutShort;
        QTest::addRow("wallpaper: %s", cut) << "openImageMain" << "framePhotosMain" << data(QLatin1String(cut))
                                            << cutShort;
    }
    QTest::newRow("mouseover: cut-2k.png") << "openImageMouseover" << "framePhotos"
                                           << data(QStringLiteral("cut-2k.png")) << cutShort;
    // A long name is shortened to fit the row's band with its message.
    static QTemporaryDir longNames;
    const QString longName = longNames.filePath(QStringLiteral("our summer holiday by the sea, day 3.png"));
    QFile::copy(data(QStringLiteral("cut-2k.png")), longName);
    for (const char *open : {"openImageKeys", "openImageKeypress", "openImageHighlight", "openImageMouseover"})
        QTest::addRow("%s: long name", open) << open << "framePhotos" << longName << cutShort;
    for (const char *wav : {"header-only.wav", "no-channels.wav"})
        QTest::addRow("keystroke: %s", wav) << "openAudio" << "frameAudio" << data(QLatin1String(wav))
                                            << "Not a WAV sound.";
    QTest::newRow("keystroke: cut-short.wav") << "openAudio" << "frameAudio" << data(QStringLiteral("cut-short.wav"))
                                              << "The sound is cut short.";
    // 0.3 s of 16-bit mono at 44.1 kHz whose file stops at 3,000 bytes of
    // the 26,504 its header says.
    const QString cutWav = longNames.filePath(QStringLiteral("cut.wav"));
    picturefiles::write(cutWav, wavebytes::headerOf(wavebytes::fmt(1, 1, 44100, 16), 26460)
                                    + QByteArray(3000 - 44, '\x10'));
    for (const char *open : {"openAudio", "openAudioPulse"})
        QTest::addRow("%s: a WAV cut short", open)
            << open << (open == QByteArray("openAudio") ? "frameAudio" : "frameBrillornKeyboard") << cutWav
            << "The sound is cut short.";
    QTest::newRow("keystroke: mp3-inside.wav") << "openAudio" << "frameAudio"
                                               << data(QStringLiteral("mp3-inside.wav"))
                                               << "Cannot play compressed WAV.";
    const QString float32 = QStringLiteral("Cannot play 32-bit float.");
    QTest::newRow("keystroke: float-32bit.wav") << "openAudio" << "frameAudio"
                                                << data(QStringLiteral("float-32bit.wav")) << float32;
    QTest::newRow("effect: float-32bit.wav") << "openAudioPulse" << "frameBrillornKeyboard"
                                             << data(QStringLiteral("float-32bit.wav")) << float32;
    // Told from its header alone, at once.
    const QString huge = longNames.filePath(QStringLiteral("two gigabytes.wav"));
    QVERIFY(wavebytes::writeSparse(huge, wavebytes::fmt(1, 2, 44100, 16), 2'000'000'000));
    for (const char *open : {"openAudio", "openAudioPulse"})
        QTest::addRow("%s: 2 GB", open) << open << (open == QLatin1String("openAudio") ? "frameAudio"
                                                                                        : "frameBrillornKeyboard")
                                        << huge << "Too large: over 32 MB.";
    // Each sound the player refuses, under a name as long as a message
    // keeps: the whole message fits in both boxes.
    int bells = 0;
    const auto refusedSound = [&](const char *text, const QByteArray &format, qint64 dataBytes) {
        const QString file = longNames.filePath(QStringLiteral("the bell of our village church, %1.wav").arg(++bells));
        QVERIFY(wavebytes::writeSparse(file, format, dataBytes));
        QTest::addRow("keystroke: long name %d", bells) << "openAudio" << "frameAudio" << file << text;
        QTest::addRow("effect: long name %d", bells) << "openAudioPulse" << "frameBrillornKeyboard" << file << text;
    };
    refusedSound("Cannot play compressed WAV.", wavebytes::fmt(0x55, 1, 8000, 0), 400);
    refusedSound("Cannot play 32-bit float.", wavebytes::fmt(3, 1, 8000, 32), 400);
    refusedSound("Cannot play 12-bit samples.", wavebytes::fmt(1, 1, 8000, 12), 400);
    refusedSound("Cannot play 7 channels.", wavebytes::fmt(1, 7, 8000, 16), 140);
    refusedSound("Cannot play over 384 kHz.", wavebytes::fmt(1, 1, 400000, 16), 400);
    refusedSound("Too large: over 32 MB.", wavebytes::fmt(1, 2, 44100, 16), 40'000'000);
    QTest::newRow("effect: missing") << "openAudioPulse" << "frameBrillornKeyboard" << missing
                                     << "File not found.";
}

// Every picture target and both sounds hold a good choice first; the
// refused file leaves all of it as it was, and the next good file takes the
// message away.
void TestMedia::refusedFileChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QString, file);
    QFETCH(QString, text);

    const QString picture = data(QStringLiteral("red-8x4.png"));
    const QString wav = data(QStringLiteral("click.wav"));
    for (const char *open : {"openImageKeys", "openImageKeypress", "openImageHighlight", "openImageMouseover",
                             "openImageMain"})
        choosePicture(QLatin1String(open), picture);
    chooseSound(QStringLiteral("openAudio"), wav);
    chooseSound(QStringLiteral("openAudioPulse"), wav);
    const auto state = [this] {
        const auto &p = game->pictures;
        QStringList s;
        for (const auto *t : {&p.keys, &p.keypress, &p.highlight, &p.mouseover})
            s << t->on << t->path << QString::number(t->movie.state()) << QString::number(t->fitHeight);
        s << p.wallpaperPath << p.wallpaperStyle << game->sounds.keyPath << game->sounds.pulsePath
          << game->sounds.uploadedKey << game->sounds.uploadedPulse;
        for (const char *name : {"displayKeys", "displayHighlight", "radioLineKeys_2", "radioLineHighlight_2",
                                 "radioLineMain", "wallpaper"})
            s << widget(QLatin1String(name))->styleSheet();
        return s;
    };
    const QStringList before = state();

    // A pipe that no program writes to: opening it would wait for ever.
    std::optional<PipeWatchdog> watchdog;
    if (file == QLatin1String("@pipe")) {
        file = pipeDir.filePath(QStringLiteral("picture or sound.png"));
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        pipes << file;
        watchdog.emplace(file, std::chrono::seconds(20));
    } else if (file == QLatin1String("@socket")) {
        file = pipeDir.filePath(QStringLiteral("sock.png"));
        QVERIFY(socketfile::bind(file));
    }
    QElapsedTimer answered;
    answered.start();
    choose(button, file);
    QVERIFY2(answered.elapsed() < 10000, "the program waited on the file");
    // The message names the file; a picture's comes once the file is read.
    const bool isPicture = button.startsWith(QLatin1String("openImage"));
    // A long name keeps its start and its end.
    const QString name = QFileInfo(file).fileName();
    text = (name.size() > 30 ? name.left(10) + QChar(0x2026) + name.right(10) : name) + QStringLiteral(": ") + text;
    QTRY_VERIFY_WITH_TIMEOUT(message(panel), readBound);
    const auto shown = [&] {
        const QString t = message(panel)->text();
        const int cut = text.indexOf(QChar(0x2026));
        return cut < 0 ? t == text : t.startsWith(text.left(cut)) && t.endsWith(text.mid(cut + 1));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown(), qPrintable(message(panel)->text()), readBound);
    QVERIFY2(!watchdog || !watchdog->freedReader(), "a read waited on the pipe");
    QCOMPARE(state(), before);
    QVERIFY(!message(panel)->isHidden());
    // The whole message is seen: its box holds every line of it.
    QVERIFY2(message(panel)->heightForWidth(message(panel)->width()) <= message(panel)->height(),
             qPrintable(QStringLiteral("text %1 px high in a box %2 px high")
                            .arg(message(panel)->heightForWidth(message(panel)->width()))
                            .arg(message(panel)->height())));
    QVERIFY(allKeysShow(game->pictures.keys));

    if (isPicture)
        choosePicture(button, picture);
    else
        choose(button, wav);
    QTRY_VERIFY_WITH_TIMEOUT(message(panel)->isHidden(), readBound);
}

void TestMedia::fileNamesCutInTheMiddle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString cut(QChar(0x2026));
    QTest::newRow("28 characters, whole") << "a sound of twenty-eight .wav" << "a sound of twenty-eight .wav";
    QTest::newRow("29 characters") << "a sound of twenty-nine ch.wav" << "a sound of tw" + cut + "ty-nine ch.wav";
    QTest::newRow("37 characters") << "the bell of our village church, 1.wav"
                                   << "the bell of o" + cut + " church, 1.wav";
}

// A long name keeps 27 of its characters in a message: its first 13 and its
// last 14, around an ellipsis.
void TestMedia::fileNamesCutInTheMiddle()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const QString message = media::fileMessage(QStringLiteral("/a/folder/") + name, QStringLiteral("Not a WAV sound."));
    QVERIFY2(message.contains(shown), qPrintable(message));
    QCOMPARE(message.contains(QChar(0x2026)), shown != name);
}

void TestMedia::cancelledDialog()
{
    const QString picture = data(QStringLiteral("red-8x4.png"));
    choosePicture(QStringLiteral("openImageKeys"), picture);
    click(QStringLiteral("radioKeypress"));
    click(QStringLiteral("radioRain"));

    // Keys keeps its picture, in use, and the preset choice stays.
    choose(QStringLiteral("openImageKeys"), QString());
    QCOMPARE(game->pictures.keys.on, QStringLiteral("1"));
    QCOMPARE(game->pictures.keys.path, picture);
    QVERIFY(allKeysShow(game->pictures.keys));
    QVERIFY(widget<QRadioButton>(QStringLiteral("radioRain"))->isChecked());
    QVERIFY(!widget(QStringLiteral("radioLineKeypress"))->isHidden());

    // Keypress takes the transparent blank picture and is no longer in use.
    choose(QStringLiteral("openImageKeypress"), QString());
    QCOMPARE(game->pictures.keypress.on, QStringLiteral("0"));
    QCOMPARE(game->pictures.keypress.path, blank);
    QCOMPARE(QSize(game->pictures.keypress.fitWidth, game->pictures.keypress.fitHeight), QSize(54, 54));
    QVERIFY(widget<QRadioButton>(QStringLiteral("radioNone"))->isChecked());

    // The wallpaper takes the blank picture as well.
    choosePicture(QStringLiteral("openImageMain"), picture);
    choose(QStringLiteral("openImageMain"), QString());
    QCOMPARE(game->pictures.wallpaperPath, blank);
    QCOMPARE(widget(QStringLiteral("radioLineMain"))->styleSheet(), blueBorder);

    // A cancelled keystroke sound is silence, chosen as "Uploaded".
    click(QStringLiteral("audioBark"));
    choose(QStringLiteral("openAudio"), QString());
    QCOMPARE(game->sounds.keyPath, silence);
    QVERIFY(widget<QRadioButton>(QStringLiteral("useUploadedAudio"))->isChecked());
    QVERIFY(widget<QRadioButton>(QStringLiteral("useUploadedAudio"))->isEnabled());
    QCOMPARE(asked.size(), 6);
}

void TestMedia::presetsGoOnTheSelectedTarget()
{
    // The thumbnails wait for their panel to show (tst_idle plays them);
    // the marble is a still picture.
    QVERIFY(widget<QLabel>(QStringLiteral("tnSwirl1"))->movie());
    QCOMPARE(widget<QLabel>(QStringLiteral("tnSwirl1"))->movie()->state(), QMovie::NotRunning);
    QCOMPARE(widget<QLabel>(QStringLiteral("tnButterfly"))->movie()->speed(), 200);
    QVERIFY(!widget<QLabel>(QStringLiteral("tnMarbleTransparent"))->movie());

    // Keys is the target at start.
    click(QStringLiteral("radioRain"));
    auto &keys = game->pictures.keys;
    QCOMPARE(keys.on, QStringLiteral("1"));
    QCOMPARE(keys.path, QStringLiteral(":/new/prefix1/rain.gif"));
    QCOMPARE(keys.movie.scaledSize(), QSize(-1, -1));
    QVERIFY(allKeysShow(keys));

    // Selecting Keypress loads the checked preset on it at once.
    click(QStringLiteral("radioKeypress"));
    auto &keypress = game->pictures.keypress;
    QCOMPARE(keypress.on, QStringLiteral("1"));
    QCOMPARE(keypress.path, QStringLiteral(":/new/prefix1/rain.gif"));
    QCOMPARE(widget(QStringLiteral("displayKeypress"))->styleSheet(), blueBorder);
    QCOMPARE(widget(QStringLiteral("displayKeys"))->styleSheet(), blackBorder);
    QVERIFY(!widget(QStringLiteral("radioLineKeypress"))->isHidden());
    QVERIFY(widget(QStringLiteral("radioLineKeys"))->isHidden());

    // Swirl is squeezed to the key, and a key held down shows it.
    click(QStringLiteral("radioSwirl"));
    QCOMPARE(keypress.path, QStringLiteral(":/new/prefix1/swirl1.gif"));
    QCOMPARE(keypress.movie.scaledSize(), QSize(54, 54));
    QCOMPARE(keys.path, QStringLiteral(":/new/prefix1/rain.gif"));
    QTest::keyPress(game.get(), Qt::Key_B);
    QVERIFY(shows(widget<QLabel>(QStringLiteral("img2")), keypress));
    QTest::keyRelease(game.get(), Qt::Key_B);

    // "None" clears the selected target only.
    click(QStringLiteral("radioNone"));
    QCOMPARE(keypress.on, QStringLiteral("0"));
    QVERIFY(keypress.path.isEmpty());
    QCOMPARE(keys.on, QStringLiteral("1"));

    // With "None" checked, Mouseover ends cleared.
    click(QStringLiteral("radioMouseover"));
    QCOMPARE(game->pictures.mouseover.on, QStringLiteral("0"));
}

// A preset on the Highlight target shows on the gold key at once, and
// clearing the target takes it off again.
void TestMedia::highlightPictureOnTheGoldKey()
{
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("pbForwardVarious")), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("start")), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>(QStringLiteral("goldenHighlight")), Qt::LeftButton);
    click(QStringLiteral("radioHighlight"));
    click(QStringLiteral("radioSnow"));
    QLabel *keyA = widget<QLabel>(QStringLiteral("img1"));
    QVERIFY(shows(keyA, game->pictures.highlight));
    QVERIFY(keyA->isVisibleTo(game.get()));
    QVERIFY(widget(QStringLiteral("bg1"))->styleSheet().contains(QLatin1String("gold")));

    click(QStringLiteral("clearHighlightImage"));
    QCOMPARE(game->pictures.highlight.on, QStringLiteral("0"));
    QVERIFY(!keyA->isVisibleTo(game.get()));
    QVERIFY(widget(QStringLiteral("bg1"))->styleSheet().contains(QLatin1String("gold")));
}

// A still picture is read again as each mode shows it: fitted to a key, at
// its own size, and stretched whole over the wide keys.
void TestMedia::sizeAndFillModes()
{
    choosePicture(QStringLiteral("openImageKeys"), data(QStringLiteral("red-8x4.png")));
    const auto &keys = game->pictures.keys;
    widget(QStringLiteral("img5"))->hide();

    click(QStringLiteral("normalSize"));
    QTRY_COMPARE_WITH_TIMEOUT(keys.still.size(), QSize(8, 4), readBound);
    QVERIFY(allKeysShow(keys));
    click(QStringLiteral("setToFit"));
    QTRY_COMPARE_WITH_TIMEOUT(keys.still.size(), QSize(54, 27), readBound);
    QVERIFY(allKeysShow(keys));
    // Targets not in use are not touched.
    QCOMPARE(game->pictures.keypress.movie.scaledSize(), QSize());
    QVERIFY(game->pictures.keypress.still.isNull());

    // "Fill Size" stretches the pictures of the eight wide keys only, whole.
    click(QStringLiteral("expandGif"));
    for (const char *wide : {"imgSpacebar", "imgCapsLock", "imgTab", "img42"}) {
        QVERIFY2(widget<QLabel>(QLatin1String(wide))->hasScaledContents(), wide);
        QCOMPARE(widget<QLabel>(QLatin1String(wide))->pixmap(Qt::ReturnByValue).cacheKey(), keys.stillStretched.cacheKey());
    }
    QVERIFY(!widget<QLabel>(QStringLiteral("img1"))->hasScaledContents());
    QVERIFY(allKeysShow(keys));
    click(QStringLiteral("normalGif"));
    QVERIFY(!widget<QLabel>(QStringLiteral("imgSpacebar"))->hasScaledContents());
    QCOMPARE(widget<QLabel>(QStringLiteral("imgSpacebar"))->pixmap(Qt::ReturnByValue).cacheKey(), keys.still.cacheKey());
}

void TestMedia::wallpaperTilesAPictureWithAnyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quotes, brackets, braces, semicolon") << QStringLiteral("blue it's (tiled) {x}; \"q\".png");
#ifndef Q_OS_WIN
    // Names a Windows file cannot have: backslashes, which the sheet reads as
    // escapes unless they are escaped themselves.
    QTest::newRow("backslashes") << QStringLiteral("blue \\41 \\\" \\0 \\x \\");
    QTest::newRow("a closing sheet") << QStringLiteral("b\\\"); } * { qproperty-text: \"X\"; } x { a: url(\\");
#endif
}

// A file name with an apostrophe, brackets, braces, a semicolon, double
// quotes or backslashes tiles the wallpaper like any other: it stays one
// quoted string in the sheet, and the wallpaper's colours stay there too.
// A file name with an apostrophe, brackets, braces, a semicolon, double
// quotes or backslashes tiles the wallpaper like any other: the sheet names
// the window's own tile of it, and the wallpaper's colours stay there too.
void TestMedia::wallpaperTilesAPictureWithAnyName()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    QVERIFY(QFile::copy(data(QStringLiteral("blue it's (tiled) {x}; \"q\".png")), file));
    choosePicture(QStringLiteral("openImageMain"), file);
    QVERIFY(!widget<QLabel>(QStringLiteral("wallpaper"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(widget(QStringLiteral("radioLineMain"))->styleSheet(), blueBorder);
    // Not tiled yet: the picture is the content only.
    QCOMPARE(wallpaperPixel(600, 10), QColor(Qt::white));

    click(QStringLiteral("repeatYes"));
    const QString colours = game->areas.wallpaper.bgStyle + game->areas.wallpaper.borderStyle;
    const QString tile = game->pictures.wallpaperTile;
    QVERIFY(QFileInfo(tile).isFile());
    QCOMPARE(widget(QStringLiteral("wallpaper"))->styleSheet(),
             colours + QStringLiteral("background-image: ") + stylequote::url(tile) + QLatin1Char(';'));
    QCOMPARE(wallpaperPixel(600, 10), QColor(Qt::blue));

    // Clear: no picture, no tiles, even when "Repeat" is chosen again.
    click(QStringLiteral("clearMainImage"));
    QVERIFY(widget<QRadioButton>(QStringLiteral("repeatNo"))->isChecked());
    QCOMPARE(widget(QStringLiteral("wallpaper"))->styleSheet(),
             colours + QStringLiteral("background-repeat: no-repeat;"));
    QVERIFY(!widget<QLabel>(QStringLiteral("wallpaper"))->movie());
    QVERIFY(widget<QLabel>(QStringLiteral("wallpaper"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!QFileInfo::exists(tile));
    QCOMPARE(widget(QStringLiteral("radioLineMain"))->styleSheet(), blackBorder);
    click(QStringLiteral("repeatYes"));
    QCOMPARE(wallpaperPixel(600, 10), QColor(Qt::white));
}

void TestMedia::wallpaperAlignmentWaitsForNoRepeat()
{
    QLabel *wallpaper = widget<QLabel>(QStringLiteral("wallpaper"));
    choosePicture(QStringLiteral("openImageMain"), data(QStringLiteral("red-8x4.png")));
    click(QStringLiteral("alignCenter"));
    QCOMPARE(wallpaper->alignment(), Qt::AlignCenter);
    click(QStringLiteral("repeatYes"));
    click(QStringLiteral("rightBottom"));
    QCOMPARE(wallpaper->alignment(), Qt::AlignCenter);
    click(QStringLiteral("repeatNo"));
    QCOMPARE(wallpaper->alignment(), Qt::AlignRight | Qt::AlignBottom);

    click(QStringLiteral("stretchYes"));
    QVERIFY(wallpaper->hasScaledContents());
    click(QStringLiteral("stretchNo"));
    QVERIFY(!wallpaper->hasScaledContents());
}

// With "Repeat" on, a second wallpaper takes the place of the first one's
// tiles at once.
void TestMedia::newWallpaperTilesAtOnce()
{
    QTemporaryDir dir;
    const QString red = dir.filePath(QStringLiteral("red.png"));
    const QString blue = dir.filePath(QStringLiteral("blue.png"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(red));
    picture.fill(Qt::blue);
    QVERIFY(picture.save(blue));
    click(QStringLiteral("repeatYes"));
    choosePicture(QStringLiteral("openImageMain"), red);
    QCOMPARE(wallpaperPixel(600, 10), QColor(Qt::red));
    choosePicture(QStringLiteral("openImageMain"), blue);
    QCOMPARE(wallpaperPixel(600, 10), QColor(Qt::blue));
    QCOMPARE(wallpaperPixel(8, 8), QColor(Qt::blue));
}

void TestMedia::oneClearTakesThePicture_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("format"); // "gif": an animation
    QTest::addColumn<QString>("before"); // clicked just before Clear, a read under way
    const char *const stills[] = {"png", "jpg", "bmp", "gif"};
    for (const char *format : stills)
        QTest::addRow("wallpaper, %s", format) << "openImageMain" << format << "";
    QTest::newRow("wallpaper, read again for Stretch") << "openImageMain" << "png" << "stretchYes";
    QTest::newRow("wallpaper, read again for an alignment") << "openImageMain" << "png" << "rightBottom";
    QTest::newRow("wallpaper, under Repeat") << "openImageMain" << "png" << "repeatYes";
    QTest::newRow("keys") << "openImageKeys" << "png" << "";
    QTest::newRow("keys, read again for Normal Size") << "openImageKeys" << "png" << "normalSize";
    QTest::newRow("keypress") << "openImageKeypress" << "png" << "";
    QTest::newRow("highlight") << "openImageHighlight" << "png" << "";
    QTest::newRow("mouseover") << "openImageMouseover" << "png" << "";
}

// One Clear takes a picture away, whatever its kind and whatever read of
// it is under way: nothing is left to be read, and once the reads have
// settled nothing shows.
void TestMedia::oneClearTakesThePicture()
{
    QFETCH(QString, button);
    QFETCH(QString, format);
    QFETCH(QString, before);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.") + format);
    if (format == QLatin1String("gif")) {
        QVERIFY(picturefiles::write(file, gifbytes::ordinary(QSize(600, 400), 4, 10)));
    } else {
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file));
    }
    choosePicture(button, file);

    const bool wallpaper = button == QLatin1String("openImageMain");
    auto &p = game->pictures;
    const int slot = slotOf(button).first;
    const PictureTarget *target = slotOf(button).second; // the wallpaper is no key image target
    const auto shownStill = [&] { return wallpaper ? p.wallpaperStill : target->still; };
    QVERIFY(!shownStill().isNull() || format == QLatin1String("gif"));

    if (!before.isEmpty())
        click(before);
    const QString clear = wallpaper ? QStringLiteral("clearMainImage")
                                    : QString(button).replace(QLatin1String("openImage"), QLatin1String("clear"))
                                          + QLatin1String("Image");
    click(clear);
    QVERIFY(!game->pictureReads.pending(slot));

    game->pictureReads.waitForReads();
    QCoreApplication::sendPostedEvents();
    QVERIFY(!game->pictureReads.pending(slot));
    QVERIFY(shownStill().isNull());
    if (wallpaper) {
        auto *label = widget<QLabel>(QStringLiteral("wallpaper"));
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!label->movie());
        QVERIFY(p.wallpaperPath.isEmpty());
        QVERIFY(p.wallpaperFile.isEmpty());
        QVERIFY(!media::hasPicture(p.wallpaperMovie));
    } else {
        QVERIFY(target->path.isEmpty());
        QVERIFY(target->file.isEmpty());
        QVERIFY(!media::hasPicture(target->movie));
        auto *display = widget<QLabel>(QString(button).replace(QLatin1String("openImage"), QLatin1String("display")));
        QVERIFY(display->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!display->movie());
    }
}

// --- animations play the bytes that were checked

namespace {

// What a test sees of a movie while it plays: how often it came back to its
// first frame.
struct MovieWatch
{
    explicit MovieWatch(QMovie &movie)
    {
        QObject::connect(&movie, &QMovie::frameChanged, &context, [this](int frame) { loops += frame == 0; });
    }
    QObject context;
    int loops = 0;
};

// Two frames of 10 x 10, 20 ms each, looping for ever.
QByteArray smallLoop()
{
    return gifbytes::gif(QSize(10, 10), gifbytes::frames(2, QRect(0, 0, 10, 10), 2));
}

} // namespace

void TestMedia::animationPlaysWhatWasChecked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("pipe"); // the file becomes a pipe; else a big GIF is renamed over it
    for (const char *open : {"openImageKeys", "openImageMain", "openImageFinished"}) {
        QTest::addRow("%s, a pipe in its place", open) << QString::fromLatin1(open) << true;
        QTest::addRow("%s, a big GIF renamed over it", open) << QString::fromLatin1(open) << false;
    }
}

// A chosen animation plays from the bytes its read checked, in memory: it
// loops on after its file is replaced by a pipe (which would block the
// window's thread in opening it) or by a GIF of big frames (which the read
// would have refused), and shows neither.
void TestMedia::animationPlaysWhatWasChecked()
{
    QFETCH(QString, button);
    QFETCH(bool, pipe);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("loop.gif"));
    QVERIFY(picturefiles::write(file, smallLoop()));
    choosePicture(button, file);
    QMovie &movie = movieOf(button);
    movie.start(); // a key's end-of-key movie plays when its key explodes
    QTRY_COMPARE_WITH_TIMEOUT(movie.state(), QMovie::Running, readBound);
    // Both frames are alike; the first loop is over once the movie has
    // shown them.
    {
        MovieWatch started(movie);
        QTRY_VERIFY_WITH_TIMEOUT(started.loops >= 1, readBound);
    }
    const QImage shown = movie.currentImage();
    QVERIFY(!shown.isNull());

    QVERIFY(QFile::remove(file));
    std::optional<PipeWatchdog> watchdog;
    if (pipe) {
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        watchdog.emplace(file, std::chrono::seconds(0));
    } else {
        // 50 frames of 1000 x 1000 at 20 ms: far over what may play.
        const QString big = dir.filePath(QStringLiteral("big.gif"));
        QVERIFY(picturefiles::write(big, gifbytes::gif(QSize(1000, 1000), gifbytes::frames(50, QRect(0, 0, 1000, 1000), 2))));
        QVERIFY(QFile::rename(big, file));
    }
    MovieWatch watch(movie);
    QTRY_VERIFY_WITH_TIMEOUT(watch.loops >= 3 || (watchdog && watchdog->freedReader()), readBound);
    QVERIFY2(!watchdog || !watchdog->freedReader(), "the window's thread opened the file again");
    QCOMPARE(movie.state(), QMovie::Running);
    QCOMPARE(movie.frameCount(), 2);
    QCOMPARE(movie.currentImage(), shown);
}

void TestMedia::framesAfterTheTrailerNotPlayed_data()
{
    QTest::addColumn<QString>("button");
    for (const char *open : {"openImageKeys", "openImageMain", "openImageFinished"})
        QTest::newRow(open) << QString::fromLatin1(open);
}

// What follows a GIF's trailer is no part of it: the check stops there, and
// so does what plays. A small GIF of two frames, then ten frames of
// 2000 x 2000 past its trailer: only the two frames play, and the movie is
// handed no byte past the trailer.
void TestMedia::framesAfterTheTrailerNotPlayed()
{
    QFETCH(QString, button);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tail.gif"));
    QByteArray bytes = smallLoop();
    for (const gifbytes::Frame &f : gifbytes::frames(10, QRect(0, 0, 2000, 2000), 2))
        bytes += gifbytes::frame(f);
    QVERIFY(picturefiles::write(file, bytes + '\x3B'));
    choosePicture(button, file);
    QMovie &movie = movieOf(button);
    MovieWatch watch(movie);
    movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(watch.loops >= 3, readBound);
    QCOMPARE(movie.frameCount(), 2);
    const auto *played = qobject_cast<const frames::Feed *>(movie.device());
    QVERIFY(played);
    QVERIFY2(played->bytes().size() <= smallLoop().size() && played->bytes().endsWith('\x3B'),
             qPrintable(QStringLiteral("%1 bytes played").arg(played->bytes().size())));
}

void TestMedia::stillReadAgainFromItsCheckedBytes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode"); // the radio that reads the picture again
    QTest::newRow("keys, Normal Size") << "openImageKeys" << "normalSize";
    QTest::newRow("keys, Shrink to Fit") << "openImageKeys" << "setToFit";
    QTest::newRow("wallpaper, Stretch") << "openImageMain" << "stretchYes";
    QTest::newRow("wallpaper, aligned") << "openImageMain" << "rightBottom";
}

// A change of mode reads the chosen picture again from the bytes its first
// read checked: the file may be gone or another picture by then.
void TestMedia::stillReadAgainFromItsCheckedBytes()
{
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeStill(file, Qt::red));
    if (mode == QLatin1String("setToFit"))
        click(QStringLiteral("normalSize"));
    choosePicture(button, file);
    const bool keys = button == QLatin1String("openImageKeys");
    const auto still = [&] { return keys ? game->pictures.keys.still : game->pictures.wallpaperStill; };
    const qint64 first = still().cacheKey();

    QVERIFY(QFile::remove(file));
    QVERIFY(writeStill(file, Qt::blue, "BMP"));
    click(mode);
    QTRY_VERIFY_WITH_TIMEOUT(still().cacheKey() != first, readBound);
    const QImage shown = still().toImage();
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    QVERIFY(!message(keys ? QStringLiteral("framePhotos") : QStringLiteral("framePhotosMain"))
            || message(keys ? QStringLiteral("framePhotos") : QStringLiteral("framePhotosMain"))->isHidden());
}

#ifdef Q_OS_LINUX
namespace {

// Counts how often a file of a folder is opened, by any thread: the system
// queues an event as each open happens.
class OpenCount
{
public:
    OpenCount(const QString &folder, const QString &name)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(name))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenCount()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenCount(const OpenCount &) = delete;
    OpenCount &operator=(const OpenCount &) = delete;
    bool watching() const { return m_fd >= 0; }
    // The opens of the file so far.
    int opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == QByteArray(event->name))
                    ++m_opens;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return m_opens;
    }

private:
    int m_fd;
    QByteArray m_name;
    int m_opens = 0;
};

} // namespace
#endif

void TestMedia::quickLayoutChoicesReadTheCheckedBytes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("clicks"); // made one after the other, no read taken between
    QTest::addColumn<bool>("junk");          // the file replaced by bytes that are no picture
    const QStringList sizes{QStringLiteral("normalSize"), QStringLiteral("setToFit")};
    const std::pair<const char *, QStringList> targets[] = {
        {"openImageMain", {QStringLiteral("rightBottom"), QStringLiteral("alignCenter")}},
        {"openImageMain", {QStringLiteral("stretchYes"), QStringLiteral("stretchNo")}},
        {"openImageKeys", sizes},
        {"openImageKeypress", sizes},
        {"openImageHighlight", sizes},
        {"openImageMouseover", sizes},
        {"openImageFinished", {QStringLiteral("normalSizeBK"), QStringLiteral("setToFitBK")}},
    };
    for (const auto &target : targets) {
        for (bool junk : {false, true}) {
            QTest::addRow("%s, %s then %s, %s", target.first, qPrintable(target.second.at(0)),
                          qPrintable(target.second.at(1)), junk ? "no picture" : "another picture")
                << target.first << target.second << junk;
        }
    }
}

// Layout choices made one after the other, each before the last one's read
// is taken, all read the chosen picture from the bytes its first read
// checked: the file, replaced since, is opened once, and neither another
// picture nor a message about the file shows.
void TestMedia::quickLayoutChoicesReadTheCheckedBytes()
{
    QFETCH(QString, button);
    QFETCH(QStringList, clicks);
    QFETCH(bool, junk);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeStill(file, Qt::red));
#ifdef Q_OS_LINUX
    OpenCount opens(dir.path(), QStringLiteral("picture.png"));
    QVERIFY(opens.watching());
#endif
    choosePicture(button, file);
    auto &p = game->pictures;
    const bool wallpaper = button == QLatin1String("openImageMain");
    const bool finished = button == QLatin1String("openImageFinished");
    const int slot = slotOf(button).first;
    const PictureTarget *target = slotOf(button).second;
    const auto still = [&] { return wallpaper ? p.wallpaperStill : target ? target->still : QPixmap(); };
    const qint64 first = still().cacheKey();
    QVERIFY(finished || first != 0);
    const auto upload = [&] {
        return QByteArrayList{game->finishedUpload.source.toUtf8(), game->finishedUpload.fitted,
                              game->finishedUpload.natural};
    };
    const QByteArrayList uploaded = upload();

    // Another file moved over the chosen one.
    const QString other = dir.filePath(QStringLiteral("other"));
    if (junk) {
        QVERIFY(picturefiles::write(other, QByteArray(4096, 'x')));
    } else {
        QVERIFY(writeStill(other, Qt::blue, "PNG"));
    }
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()) == 0);

    for (int c = 0; c < clicks.size(); ++c) {
        click(clicks.at(c));
        // Each click's read is still to be taken at the next one.
        QVERIFY(finished || game->pictureReads.pending(slot));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(slot), readBound);

    for (const QLabel *message : game->findChildren<QLabel *>(QStringLiteral("mediaMessage")))
        QVERIFY2(message->isHidden() || message->text().isEmpty(), qPrintable(message->text()));
    if (finished) {
        QCOMPARE(game->finishedMovieFile, file);
        QVERIFY(upload() == uploaded);
    } else {
        // The last choice's read was taken: a new picture, the chosen one.
        QVERIFY(still().cacheKey() != first);
        const QImage shown = still().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
        if (wallpaper)
            QCOMPARE(widget<QLabel>(QStringLiteral("wallpaper"))->pixmap(Qt::ReturnByValue).cacheKey(),
                     still().cacheKey());
        else
            QVERIFY(shows(widget<QLabel>(QString(button).replace(QLatin1String("openImage"),
                                                                 QLatin1String("display"))),
                          *target));
    }
#ifdef Q_OS_LINUX
    QCOMPARE(opens.opened(), 1);
#endif
}

void TestMedia::layoutChoiceWhileTheChoiceIsRead_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("refused"); // the file picked is no picture; one chosen before shows
    for (bool refused : {false, true}) {
        const char *what = refused ? "no picture" : "a picture";
        QTest::addRow("keys, Normal Size, %s", what) << "openImageKeys" << "normalSize" << refused;
        QTest::addRow("mouseover, Normal Size, %s", what) << "openImageMouseover" << "normalSize" << refused;
        QTest::addRow("wallpaper, Stretch, %s", what) << "openImageMain" << "stretchYes" << refused;
    }
}

// A layout choice made while a file just picked is read waits for that
// read, and is then made from the bytes it checked, or, where the file is
// refused, from the picture shown before: the file is opened once, and the
// picture shown is as the layout shows it.
void TestMedia::layoutChoiceWhileTheChoiceIsRead()
{
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.png"));
    QVERIFY(writeStill(before, Qt::red));
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    if (refused)
        QVERIFY(picturefiles::write(file, QByteArray(4096, 'x')));
    else
        QVERIFY(writeStill(file, Qt::red));
    const bool wallpaper = button == QLatin1String("openImageMain");
    auto &p = game->pictures;
    const int slot = slotOf(button).first;
    const PictureTarget *target = slotOf(button).second;
    const auto still = [&] { return wallpaper ? p.wallpaperStill : target->still; };
    // As the layout shows the picture: stretched over the wallpaper, or at
    // its own size on the keys (the part of it the largest key holds).
    const auto laidOut = [&] {
        return wallpaper ? still().size() == widget<QLabel>(QStringLiteral("wallpaper"))->size()
                         : still().size() != QSize(54, 27);
    };
    if (refused) {
        choosePicture(button, before);
        QVERIFY(!laidOut());
    }
#ifdef Q_OS_LINUX
    OpenCount opens(dir.path(), QStringLiteral("picture.png"));
    QVERIFY(opens.watching());
#endif
    choose(button, file);
    QVERIFY(game->pictureReads.pending(slot));
    click(mode);
    QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(slot), readBound);

    QVERIFY(!still().isNull());
    QVERIFY2(laidOut(), qPrintable(QStringLiteral("%1 x %2").arg(still().width()).arg(still().height())));
    QCOMPARE(wallpaper ? p.wallpaperPath : target->path, refused ? before : file);
    QLabel *said = message(wallpaper ? QStringLiteral("framePhotosMain") : QStringLiteral("framePhotos"));
    QCOMPARE(said && !said->isHidden() ? said->text() : QString(),
             refused ? QStringLiteral("picture.png: Not a picture.") : QString());
#ifdef Q_OS_LINUX
    QCOMPARE(opens.opened(), 1);
#endif
}

// A still picture taken after an animation leaves nothing of the movie's
// last frame: the tall animation's fitted size (54 x 5400) is not kept to
// decode the blank frame at.
void TestMedia::stillAfterAnimationDropsItsFrame()
{
    QTemporaryDir dir;
    const QString tall = dir.filePath(QStringLiteral("tall.gif"));
    QVERIFY(picturefiles::write(tall, gifbytes::gif(QSize(2, 200), gifbytes::frames(2, QRect(0, 0, 2, 200), 2))));
    auto &keys = game->pictures.keys;
    choosePicture(QStringLiteral("openImageKeys"), tall);
    QCOMPARE(keys.movie.scaledSize(), QSize(54, 5400));
    QTRY_COMPARE_WITH_TIMEOUT(keys.movie.currentImage().size(), QSize(54, 5400), readBound);

    choosePicture(QStringLiteral("openImageKeys"), data(QStringLiteral("red-8x4.png")));
    QVERIFY(!keys.movie.scaledSize().isValid());
    QVERIFY(keys.movie.currentImage().width() <= 1 && keys.movie.currentImage().height() <= 1);
}

// The end-of-key animation can be played at three times its speed: an
// ordinary animation that the keys play is taken there too, however fast
// its frames would come at that speed (the player measures what it costs).
void TestMedia::effectAnimationTakenAtItsFastestSpeed()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("spark.gif"));
    // 800 x 600 frames every 0.08 s: 18 MP a second at 300 %.
    QVERIFY(picturefiles::write(file, gifbytes::ordinary(QSize(800, 600), 40, 8)));
    choosePicture(QStringLiteral("openImageKeys"), file);
    QVERIFY(!message(QStringLiteral("framePhotos")) || message(QStringLiteral("framePhotos"))->isHidden());

    choose(QStringLiteral("openImageFinished"), file);
    QTRY_COMPARE_WITH_TIMEOUT(game->finishedMovieFile, file, readBound);
    const QString panel = QStringLiteral("frameBrillornKeyboard");
    QVERIFY(!message(panel) || message(panel)->isHidden());
}

void TestMedia::keystrokeSounds()
{
    QTest::keyClick(game.get(), Qt::Key_A);
    click(QStringLiteral("audioBark"));
    QTest::keyClick(game.get(), Qt::Key_A);
    click(QStringLiteral("audioMinigun"));
    QTest::keyClick(game.get(), Qt::Key_A);
    click(QStringLiteral("audioNone"));
    QTest::keyClick(game.get(), Qt::Key_A);
    QCOMPARE(sound.played, QStringList({silence, QStringLiteral(":/new/prefix1/bark.wav"),
                                        QStringLiteral(":/new/prefix1/machineGun2.wav"), QString()}));
}

void TestMedia::ownSounds()
{
    const QString wav = data(QStringLiteral("click.wav"));
    auto *uploaded = widget<QRadioButton>(QStringLiteral("useUploadedAudio"));
    QVERIFY(!uploaded->isEnabled());
    chooseSound(QStringLiteral("openAudio"), wav);
    QCOMPARE(asked.last().filter, soundFilter);
    QVERIFY(uploaded->isEnabled());
    QVERIFY(uploaded->isChecked());
    QTest::keyClick(game.get(), Qt::Key_A);
    // "None" and back to "Uploaded" without a new dialog.
    click(QStringLiteral("audioNone"));
    click(QStringLiteral("useUploadedAudio"));
    QTest::keyClick(game.get(), Qt::Key_A);
    QCOMPARE(sound.played, QStringList({wav, wav}));

    auto *apply = widget<QCheckBox>(QStringLiteral("applyAudioToPulse"));
    QVERIFY(!apply->isEnabled());
    chooseSound(QStringLiteral("openAudioPulse"), wav);
    QCOMPARE(game->sounds.pulsePath, wav);
    QCOMPARE(game->sounds.uploadedPulse, QStringList{wav});
    QVERIFY(apply->isEnabled());
    QVERIFY(apply->isChecked());
    QCOMPARE(asked.size(), 2);
}

void TestMedia::playableSoundsTaken_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("16 bits, mono") << data(QStringLiteral("click.wav"));
    QTest::newRow("24 bits, stereo, after a list chunk") << data(QStringLiteral("pcm-24bit.wav"));
    QTest::newRow("32 bits") << data(QStringLiteral("pcm-32bit.wav"));
    // Played from a plain copy of the same samples.
    QTest::newRow("32 bits, extensible") << data(QStringLiteral("extensible-32bit.wav"));
}

// The PCM sounds that the player plays are taken, for keystrokes and for
// the effects.
void TestMedia::playableSoundsTaken()
{
    QFETCH(QString, file);
    chooseSound(QStringLiteral("openAudio"), file);
    chooseSound(QStringLiteral("openAudioPulse"), file);
    QCOMPARE(game->sounds.keyPath, file);
    QCOMPARE(game->sounds.pulsePath, file);
    QVERIFY(!message(QStringLiteral("frameAudio")) || message(QStringLiteral("frameAudio"))->isHidden());
    QVERIFY(!message(QStringLiteral("frameBrillornKeyboard"))
            || message(QStringLiteral("frameBrillornKeyboard"))->isHidden());
}

BRILLORN_TEST_MAIN(TestMedia)
#include "tst_media.moc"
