// What the wallpaper shows as its size mode changes while it plays: a frame
// of the new size follows at once, even where the frame shown was to be held
// for a minute; and while the first frame of the new size is made, the
// wallpaper shows nothing, never the old frame stretched to the new size.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "frames.h"
#include "gifbytes.h"
#include "windowtesting.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>

namespace {

// `bytes` (an ordinary animation) with its first frame shown for `delay`
// hundredths of a second.
QByteArray firstHeld(QByteArray bytes, int delay)
{
    const int control = bytes.indexOf(QByteArray("\x21\xF9\x04", 3));
    bytes.replace(control + 4, 2, littleendian::le16(delay));
    return bytes;
}

// The frames of `bytes` made at `size` as a worker makes them for a movie
// of that size.
QVector<QImage> framesAt(const QByteArray &bytes, const QSize &size)
{
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QVector<QImage> made;
    for (QImage frame; reader.read(&frame);) {
        made.append(frame.convertToFormat(QImage::Format_ARGB32)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32));
    }
    return made;
}

// A frame of an ordinary animation (opaque bands), not the clear stand-in
// a movie shows while its frame is made.
bool realFrame(const QImage &image)
{
    return !image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2).alpha() == 255;
}

// Whether `image` shows nothing at all: every pixel clear, whatever the
// memory it was made in held.
bool clear(const QImage &image)
{
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

} // namespace

class TestAnimationSwitch : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    animationtesting::Folder folder;

    QLabel *wallpaper() const { return widget<QLabel>(QStringLiteral("wallpaper")); }

    void setStretched(bool stretched)
    {
        widget<QRadioButton>(stretched ? QStringLiteral("stretchYes") : QStringLiteral("stretchNo"))->click();
    }

    // `bytes` as the wallpaper, stretched or not; returns once its movie
    // shows a frame.
    void playWallpaper(const QByteArray &bytes, bool stretched)
    {
        open();
        chooseWallpaper(folder.file(QStringLiteral("wallpaper.gif"), bytes), stretched);
        QTRY_VERIFY_WITH_TIMEOUT(wallpaper()->movie() && realFrame(wallpaper()->movie()->currentImage()), 60000);
    }

private slots:
    void cleanup()
    {
        close();
        QTRY_COMPARE(frames::liveAnimations(), 0);
        QTRY_COMPARE(frames::liveWorkers(), 0);
    }

    void heldFrameGivesWayToTheNewSize_data();
    void heldFrameGivesWayToTheNewSize();
    void oldFrameIsNotShownWhileTheNewIsMade_data();
    void oldFrameIsNotShownWhileTheNewIsMade();
};

void TestAnimationSwitch::heldFrameGivesWayToTheNewSize_data()
{
    QTest::addColumn<bool>("stretchedFirst");
    QTest::newRow("Normal Size, then Stretch") << false;
    QTest::newRow("Stretch, then Normal Size") << true;
}

// A wallpaper whose first frame is held for a minute, switched while that
// frame shows: a frame of the new size shows long before the minute is over
// (making it takes the worker a moment; a third of the minute leaves room
// for any load).
void TestAnimationSwitch::heldFrameGivesWayToTheNewSize()
{
    QFETCH(bool, stretchedFirst);
    const QSize own(400, 200);
    playWallpaper(firstHeld(gifbytes::ordinary(own, 4, 4), 6000), stretchedFirst);
    QMovie *movie = wallpaper()->movie();
    const QSize stretched = wallpaper()->contentsRect().size();
    QCOMPARE(movie->currentImage().size(), stretchedFirst ? stretched : own);
    const QSize next = stretchedFirst ? own : stretched;
    setStretched(!stretchedFirst);
    QTRY_VERIFY_WITH_TIMEOUT(realFrame(movie->currentImage()) && movie->currentImage().size() == next, 20000);
}

void TestAnimationSwitch::oldFrameIsNotShownWhileTheNewIsMade_data()
{
    QTest::addColumn<bool>("stretchedFirst");
    QTest::newRow("Normal Size to Stretch") << false;
    QTest::newRow("Stretch to Normal Size") << true;
}

// The wallpaper switched from one size mode to the other and back, three
// times: at once, and until the first frame made at the new size comes,
// what it shows is clear, every pixel of it: never the last frame of the
// old size (stretched by the window, or at its stretched size where the
// wallpaper shows frames at their own), nor whatever the memory of the
// stand-in held.
void TestAnimationSwitch::oldFrameIsNotShownWhileTheNewIsMade()
{
    QFETCH(bool, stretchedFirst);
    const QSize own(400, 200);
    const QByteArray bytes = gifbytes::ordinary(own, 8, 4);
    playWallpaper(bytes, stretchedFirst);
    QMovie *movie = wallpaper()->movie();
    const QSize stretched = wallpaper()->contentsRect().size();
    const QSize first = stretchedFirst ? stretched : own;
    const QSize next = stretchedFirst ? own : stretched;
    const QVector<QImage> made = framesAt(bytes, next);
    for (int s = 1; s <= 3; ++s) {
        QVector<QImage> shown;
        bool madeShown = false;
        QMetaObject::Connection noted = connect(movie, &QMovie::frameChanged, this, [&] {
            const QImage image = movie->currentImage().convertToFormat(QImage::Format_ARGB32);
            madeShown = madeShown || made.contains(image);
            if (!madeShown)
                shown.append(image);
        });
        setStretched(!stretchedFirst);
        QVERIFY2(clear(movie->currentImage()), qPrintable(QStringLiteral("switch %1").arg(s)));
        QTRY_VERIFY_WITH_TIMEOUT(madeShown, 20000);
        disconnect(noted);
        for (const QImage &image : shown)
            QVERIFY2(clear(image), qPrintable(QStringLiteral("switch %1: a frame not made at %2 x %3")
                                                       .arg(s)
                                                       .arg(image.width())
                                                       .arg(image.height())));
        setStretched(stretchedFirst);
        QTRY_VERIFY_WITH_TIMEOUT(realFrame(movie->currentImage()) && movie->currentImage().size() == first, 20000);
    }
}

BRILLORN_TEST_MAIN(TestAnimationSwitch)
#include "tst_animationswitch.moc"
