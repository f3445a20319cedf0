// What the keys show once a picture on them is cleared or replaced: never
// that picture again.
//
// The Keys picture (the pictures panel) lies on every key's picture layer.
// Once "Clear Keys" has taken it away, or while it has never been chosen
// (a cancelled chooser leaves it so), no key shows a picture layer, however
// the keys come and go with the end-of-key animation: through a game over
// all characters, the special keys' explosions and the whole-keyboard wave,
// not one layer is shown, and none holds the picture's pixels. A picture
// kept in use is on all the keys again after those waves. A Keypress or
// Highlight picture, which lies on a key for a moment, is likewise held by
// no key once cleared.
//
// An end-of-key animation replaced by another is gone from the keys'
// movies once they take the new one: the next explosion of a key shows the
// new frames only, never the last frame the key showed before.
//
// From the options frame's closing on, the window's timed steps run on the
// schedulers' test clock: every explosion and wave step runs when the test
// moves the clock on, a user's pace between keystrokes, with no wait for
// the real delays.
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
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>

#include <algorithm>

namespace {

// The colours of the GIF fixtures' table: 1 red, 2 green, 3 blue.
constexpr int red = 1;
constexpr int green = 2;
constexpr int blue = 3;

// An animation of `count` frames of one colour, 50 ms each.
QByteArray oneColourGif(const QSize &size, int colour, int count)
{
    return gifbytes::drawn(size, count, 5, [colour](int, int, int) { return colour; });
}

QByteArray greenPng(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes;
}

// Whether `image` has a pixel of that colour (the fixtures' colours are
// pure, and no scaling mixes one of them into another).
bool hasColour(const QImage &image, QRgb colour)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (line[x] == colour)
                return true;
        }
    }
    return false;
}

// What a label would paint: its picture, or its movie's frame.
QImage heldImage(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    if (!pixmap.isNull())
        return pixmap.toImage();
    return label->movie() ? label->movie()->currentImage() : QImage();
}

const QRgb redPixel = qRgb(255, 0, 0);
const QRgb greenPixel = qRgb(0, 255, 0);
const QRgb bluePixel = qRgb(0, 0, 255);

// The 54 picture layers by name: img1 ... img47, then the seven wide keys'.
QStringList pictureLayers()
{
    QStringList names;
    for (int k = 1; k <= 47; ++k)
        names << QStringLiteral("img%1").arg(k);
    for (const QString &key : keyboardwatch::specialKeys())
        names << QStringLiteral("img") + key;
    return names;
}

// Every layer in `names` that shows after the log began.
class ShowLog : public QObject
{
public:
    ShowLog(const keyboardwatch::Game &game, const QStringList &names)
    {
        for (const QString &name : names)
            game.widget(name)->installEventFilter(this);
    }
    QStringList shown;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown.contains(watched->objectName()))
            shown << watched->objectName();
        return false;
    }
};

// The frames a label paints: its movie's frame as each paint begins.
class PaintLog : public QObject
{
public:
    explicit PaintLog(QLabel *label) { label->installEventFilter(this); }
    QVector<QImage> painted;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const QMovie *movie = static_cast<QLabel *>(watched)->movie();
            painted.append(movie ? movie->currentImage() : QImage());
        }
        return false;
    }
};

// "Everything !!" in the forward order.
const QString everything = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?");

// The keys' resting look comes back this long after a keystroke.
constexpr int flashDelayMs = 300;

// The entries of a random game, each exploding its key.
constexpr int randomEntries = 12;

// Between keystrokes: each key's explosion is over before the next.
constexpr int paceMs = explosionwaves::explosionMs + 100;

// From the last entry until the whole-keyboard wave has put every key back:
// its explosion, the closing sequence up to the wave, the wave's last
// pulse (3300 ms into it) and that pulse's explosion.
constexpr int closingMs = explosionwaves::explosionMs + 8000 + 3300 + explosionwaves::explosionMs;

} // namespace

class TestKeyPictures : public QObject, gamefixture::EachFunction<keyboardwatch::Game>
{
    Q_OBJECT

    animationtesting::Folder folder;

    // The options frame opens on the real clock, its slides as a user sees
    // them.
    void openOptions(const char *menu)
    {
        StepScheduler::useTestClock(false);
        click(QStringLiteral("options"));
        click(QLatin1String(menu));
    }
    // The options frame closed, and the key movies given their file again
    // (what the closing runs a moment later), on the test's clock, which
    // runs the game that follows.
    void closeOptions()
    {
        StepScheduler::useTestClock(true);
        click(QStringLiteral("closeX"));
        StepScheduler::advanceTestClock(optionsframe::finishedMovieReloadMs);
    }
    // The chooser of `button` answers `file` (empty: cancelled).
    void choose(const QString &button, const QString &file)
    {
        windowtesting::FileAnswers answers;
        answers.click(game.get(), button, file);
    }
    // An end-of-key upload of frames of one colour, read and checked off
    // the window's thread: the keys play it, and its preview shows it.
    bool upload(const QString &name, const QSize &size, QRgb colour)
    {
        const int index = colour == redPixel ? red : blue;
        choose(QStringLiteral("openImageFinished"), folder.file(name, oneColourGif(size, index, 6)));
        const auto *preview = widget<QLabel>(QStringLiteral("tnCurrentImage"));
        return QTest::qWaitFor([&] { return preview->movie() && hasColour(preview->movie()->currentImage(), colour); },
                               animationtesting::hangMs)
               && widget<QRadioButton>(QStringLiteral("useUploaded"))->isChecked();
    }

private slots:
    void init() { openShown(); }
    void cleanup() { closeWithItsAnimations(); }

    void keysPictureComesBackOnlyWhileInUse_data();
    void keysPictureComesBackOnlyWhileInUse();
    void picturesGoneFromEveryKeyLayer_data();
    void picturesGoneFromEveryKeyLayer();
    void newAnimationNeverShowsTheOldFrame_data();
    void newAnimationNeverShowsTheOldFrame();
};

void TestKeyPictures::keysPictureComesBackOnlyWhileInUse_data()
{
    QTest::addColumn<QString>("picture");   // chosen for Keys: "png", "gif" or none
    QTest::addColumn<QStringList>("after"); // then, in turn: "clear" or "cancel" (a cancelled chooser)
    QTest::addColumn<QString>("animation"); // the end-of-key animation's radio
    QTest::addColumn<bool>("inUse");        // the keys still carry the picture
    QTest::addColumn<QString>("play");      // "forward": "Everything !!" to its end; "random": a few
                                            // entries of a random game; "stopped": a game stopped at
                                            // once after its first entry's explosion

    const QStringList clear{"clear"};
    const QStringList cancel{"cancel"};
    QTest::newRow("cleared picture, Fire Ball") << "png" << clear << "explosion" << false << "forward";
    QTest::newRow("cleared picture, Butterfly") << "png" << clear << "butterfly" << false << "forward";
    QTest::newRow("cleared animation, Angry Emoticon") << "gif" << clear << "angryE" << false << "forward";
    QTest::newRow("cleared, then a cancelled chooser, Birds Dancing")
        << "png" << QStringList{"clear", "cancel"} << "birdsdancing" << false << "forward";
    QTest::newRow("none chosen, a cancelled chooser, Fire Ball")
        << QString() << cancel << "explosion" << false << "forward";
    QTest::newRow("cleared picture, random, Butterfly") << "png" << clear << "butterfly" << false << "random";
    QTest::newRow("cleared picture, stopped, Fire Ball") << "png" << clear << "explosion" << false << "stopped";
    QTest::newRow("cleared animation, stopped, Butterfly") << "gif" << clear << "butterfly" << false << "stopped";
    QTest::newRow("kept picture, Butterfly") << "png" << QStringList() << "butterfly" << true << "forward";
    QTest::newRow("kept animation, Fire Ball") << "gif" << QStringList() << "explosion" << true << "forward";
    QTest::newRow("kept after a cancelled chooser, Angry Emoticon")
        << "png" << cancel << "angryE" << true << "forward";
    QTest::newRow("kept picture, random, Fire Ball") << "png" << QStringList() << "explosion" << true << "random";
    QTest::newRow("kept animation, stopped, Fire Ball") << "gif" << QStringList() << "explosion" << true << "stopped";
}

// A game over all characters played to the end of its closing waves, a
// few entries of a random game (whose keys come back after each
// explosion), or a game stopped while its first key is blown away: while
// the Keys picture is not in use, none of the 54 picture layers shows at
// any moment and none holds the picture, neither its pixels nor the Keys
// movie; while it is, every one shows it at the end.
void TestKeyPictures::keysPictureComesBackOnlyWhileInUse()
{
    QFETCH(QString, picture);
    QFETCH(QStringList, after);
    QFETCH(QString, animation);
    QFETCH(bool, inUse);
    QFETCH(QString, play);

    openOptions("menuPhotos");
    auto *wideKey = widget<QLabel>(QStringLiteral("imgSpacebar"));
    const QMovie *keysMovie = nullptr;
    if (!picture.isEmpty()) {
        const QByteArray bytes = picture == QLatin1String("png") ? greenPng(QSize(120, 60))
                                                                 : oneColourGif(QSize(120, 60), green, 4);
        choose(QStringLiteral("openImageKeys"), folder.file(QStringLiteral("keys.") + picture, bytes));
        QTRY_VERIFY_WITH_TIMEOUT(hasColour(heldImage(wideKey), greenPixel), animationtesting::hangMs);
        keysMovie = wideKey->movie();
        QCOMPARE(keysMovie != nullptr, picture == QLatin1String("gif"));
    }
    for (const QString &step : qAsConst(after)) {
        if (step == QLatin1String("clear"))
            click(QStringLiteral("clearKeysImage"));
        else
            choose(QStringLiteral("openImageKeys"), QString());
    }
    ShowLog shows(*this, pictureLayers());
    click(QStringLiteral("menuBrillornKeyboard"));
    click(animation);
    closeOptions();

    const bool random = play == QLatin1String("random");
    startGame(random ? QStringLiteral("pbRandomAll") : QStringLiteral("pbForwardAll"));
    if (play == QLatin1String("stopped")) {
        type(expected());
        QVERIFY(keyAway(1));
        click(QStringLiteral("stop"));
        // Whatever the explosion left pending has its moment.
        StepScheduler::advanceTestClock(closingMs);
        QCOMPARE(text(QStringLiteral("labelCorrect")), QStringLiteral("1"));
    } else {
        const int entries = random ? randomEntries : everything.size();
        for (int n = 0; n < entries; ++n) {
            const QString c = expected();
            if (!random)
                QCOMPARE(c, everything.mid(n, 1));
            type(c);
            StepScheduler::advanceTestClock(paceMs);
        }
        QCOMPARE(text(QStringLiteral("labelCorrect")), QString::number(entries));
        if (!random)
            StepScheduler::advanceTestClock(closingMs);
    }
    // The explosions and waves have run to their end: every key is whole
    // again.
    QCOMPARE(brokenKeys(), QStringList());
    // The resting looks that follow keystrokes run on the real clock.
    QVERIFY(steptesting::probeAt(flashDelayMs));

    QStringList wrong;
    for (const QString &name : pictureLayers()) {
        const auto *layer = widget<QLabel>(name);
        const bool holds = hasColour(heldImage(layer), greenPixel);
        if (inUse && (!layer->isVisible() || !holds))
            wrong << name + (layer->isVisible() ? " without the picture" : " hidden");
        if (!inUse && (layer->isVisible() || !layer->pixmap(Qt::ReturnByValue).isNull() || holds))
            wrong << name + (layer->isVisible() ? " shown" : " holding a picture");
        if (!inUse && keysMovie && layer->movie() == keysMovie)
            wrong << name + " holding the Keys movie";
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    if (!inUse)
        QVERIFY2(shows.shown.isEmpty(), qPrintable("shown during the game: " + shows.shown.join(QLatin1Char(' '))));
}

void TestKeyPictures::picturesGoneFromEveryKeyLayer_data()
{
    QTest::addColumn<QString>("target"); // Keypress or Highlight, as the panel's buttons name it
    QTest::addColumn<bool>("cleared");   // its Clear, or else a cancelled chooser

    for (const char *target : {"Keypress", "Highlight"}) {
        QTest::addRow("%s, cleared", target) << QString::fromLatin1(target) << true;
        QTest::addRow("%s, cancelled chooser", target) << QString::fromLatin1(target) << false;
    }
}

// A Keypress or Highlight picture lies on the keys of a game ("a" pressed,
// or gold while expected) and stays on their picture layers, hidden, once
// they are at rest. Cleared, or no longer in use after a cancelled
// chooser, it is held by none of the 54 layers.
void TestKeyPictures::picturesGoneFromEveryKeyLayer()
{
    QFETCH(QString, target);
    QFETCH(bool, cleared);

    openOptions("menuPhotos");
    const QString open = QStringLiteral("openImage") + target;
    choose(open, folder.file(QStringLiteral("picture.png"), greenPng(QSize(120, 60))));
    QTRY_VERIFY_WITH_TIMEOUT(hasColour(heldImage(widget<QLabel>(QStringLiteral("display") + target)), greenPixel),
                             animationtesting::hangMs);
    closeOptions();

    startGame(QStringLiteral("pbForwardVarious"));
    if (target == QLatin1String("Highlight"))
        click(QStringLiteral("goldenHighlight"));
    type(QStringLiteral("ab"));
    const auto holding = [this] {
        QStringList names;
        for (const QString &name : pictureLayers()) {
            if (hasColour(heldImage(widget<QLabel>(name)), greenPixel))
                names << name;
        }
        return names;
    };
    // The keys at rest again, the picture left on a layer.
    QVERIFY(steptesting::probeAt(flashDelayMs));
    QVERIFY(!holding().isEmpty());
    click(QStringLiteral("stop"));

    openOptions("menuPhotos");
    if (cleared)
        click(QStringLiteral("clear") + target + QStringLiteral("Image"));
    else
        choose(open, QString());
    QVERIFY2(holding().isEmpty(), qPrintable("still held by " + holding().join(QLatin1Char(' '))));
}

void TestKeyPictures::newAnimationNeverShowsTheOldFrame_data()
{
    QTest::addColumn<QString>("before");  // "upload" (a red GIF) or a supplied animation's radio
    QTest::addColumn<QString>("after");   // "upload" (a blue GIF) or a supplied animation's radio
    QTest::addColumn<bool>("normalSize"); // "Normal Size" clicked with the new animation
    QTest::addColumn<QSize>("oldSize");   // the red upload's size; the blue one is 96 x 96

    const QSize larger(192, 120);
    QTest::newRow("upload after upload") << "upload" << "upload" << false << larger;
    QTest::newRow("upload after upload, normal size") << "upload" << "upload" << true << larger;
    // Two uploads of as many bytes, only their contents differ.
    QTest::newRow("upload after an upload as long") << "upload" << "upload" << false << QSize(96, 96);
    QTest::newRow("upload after an upload as long, normal size") << "upload" << "upload" << true << QSize(96, 96);
    QTest::newRow("upload after Butterfly") << "butterfly" << "upload" << false << larger;
    QTest::newRow("upload after Fire Ball") << "explosion" << "upload" << false << larger;
    QTest::newRow("Angry Emoticon after Butterfly") << "butterfly" << "angryE" << false << larger;
    QTest::newRow("Birds Dancing after an upload") << "upload" << "birdsdancing" << false << larger;
}

// The key of "a" explodes with one animation; another is chosen. Once the
// keys take it (an upload at once, a supplied animation as the options
// frame closes), the key's movie no longer holds the frame it showed last,
// and the key's next explosion paints the new animation's frames, never
// that one.
void TestKeyPictures::newAnimationNeverShowsTheOldFrame()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, normalSize);
    QFETCH(QSize, oldSize);
    const QLatin1String upload("upload");
    const QSize newSize(96, 96);
    if (oldSize == newSize)
        QCOMPARE(oneColourGif(oldSize, red, 6).size(), oneColourGif(newSize, blue, 6).size());

    openOptions("menuBrillornKeyboard");
    if (before == upload)
        QVERIFY(this->upload(QStringLiteral("old.gif"), oldSize, redPixel));
    else
        click(before);
    closeOptions();

    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    QVERIFY(keyAway(1));
    QMovie *keyMovie = pulseMovie(1);
    QVERIFY(keyMovie);
    QTRY_VERIFY_WITH_TIMEOUT(before == upload ? hasColour(keyMovie->currentImage(), redPixel)
                                              : !keyMovie->currentImage().isNull(),
                             animationtesting::hangMs);
    StepScheduler::advanceTestClock(explosionwaves::explosionMs);
    QVERIFY(!shown(QStringLiteral("pulsate1")));
    const QImage oldFrame = keyMovie->currentImage();
    QVERIFY(!oldFrame.isNull());
    click(QStringLiteral("stop"));

    openOptions("menuBrillornKeyboard");
    if (after == upload) {
        QVERIFY(this->upload(QStringLiteral("new.gif"), newSize, bluePixel));
        QVERIFY2(keyMovie->currentImage() != oldFrame, "the key's movie holds the frame it showed last");
    } else {
        click(after);
    }
    if (normalSize)
        click(QStringLiteral("normalSizeBK"));
    closeOptions();
    QVERIFY2(keyMovie->currentImage() != oldFrame, "the key's movie holds the frame it showed last");

    auto *pulse = widget<QLabel>(QStringLiteral("pulsate1"));
    PaintLog paints(pulse);
    startGame(QStringLiteral("pbForwardVarious"));
    type(QStringLiteral("a"));
    QVERIFY(shown(QStringLiteral("pulsate1")));
    QCOMPARE(pulse->movie(), keyMovie);
    // Until a frame of the new animation is painted: the explosion lasts
    // as long as the test says.
    const auto newFrame = [&](const QImage &painted) {
        return after == upload ? hasColour(painted, bluePixel) : !painted.isNull() && painted != oldFrame;
    };
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(paints.painted.cbegin(), paints.painted.cend(), newFrame),
                             animationtesting::hangMs);
    for (const QImage &painted : qAsConst(paints.painted))
        QVERIFY2(painted != oldFrame, "the key's explosion painted the frame of the animation before");
    StepScheduler::advanceTestClock(explosionwaves::explosionMs);
    QVERIFY(!shown(QStringLiteral("pulsate1")));
}

BRILLORN_TEST_MAIN(TestKeyPictures)
#include "tst_keypictures.moc"
