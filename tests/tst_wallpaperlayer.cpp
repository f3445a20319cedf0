// An animated wallpaper's new frames reach the screen without the window
// repainting the widgets over it, and what reaches the screen is what the
// window itself paints: the frame under every widget, with what changed
// over it since (a key lit by the pointer, a text) and nothing that is gone,
// pixel for pixel at the window's device pixel ratio (the suite runs it at
// 1 and at 2).
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "gifbytes.h"
#include "windowtesting.h"

#include <QBackingStore>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>

using animationtesting::hangMs;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

// The on-screen demo's step boxes and arrows of `window`: the demo's own
// timer lights and shows them, whatever the wallpaper does.
QList<QWidget *> demoSteps(QWidget *window)
{
    QList<QWidget *> steps;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (windowtesting::isDemoStep(w->objectName()))
            steps.append(w);
    }
    return steps;
}

// Where `steps` lie now, in the window's coordinates.
QRegion area(const QList<QWidget *> &steps, QWidget *window)
{
    QRegion all;
    for (QWidget *w : steps)
        all += QRect(w->mapTo(window, QPoint()), w->size());
    return all;
}

// Paint events the window's widgets other than `label` are sent, of those
// whose painted region lies outside `spared` (in the window's coordinates)
// where one is given, and outside the demo's steps.
class PaintCount : public QObject
{
public:
    PaintCount(QWidget *window, QWidget *label, const QRect &spared = QRect())
        : m_window(window), m_label(label), m_spared(spared), m_demo(demoSteps(window))
    {
        qApp->installEventFilter(this);
    }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType() || object == m_label)
            return false;
        auto *widget = static_cast<QWidget *>(object);
        if (widget->window() != m_window)
            return false;
        const QRegion painted =
            static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(m_window, QPoint()));
        if ((m_spared.isNull() || !painted.intersects(m_spared)) && !painted.intersects(area(m_demo, m_window)))
            ++count;
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_label;
    QRect m_spared;
    QList<QWidget *> m_demo;
};

// How many pixels of `a` and `b` differ by more than rounding, and the
// first of them (in device pixels).
QString differences(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.devicePixelRatioF() != b.devicePixelRatioF())
        return QStringLiteral("sizes differ: %1 x %2 at %3 against %4 x %5 at %6")
            .arg(a.width())
            .arg(a.height())
            .arg(a.devicePixelRatioF())
            .arg(b.width())
            .arg(b.height())
            .arg(b.devicePixelRatioF());
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QPoint first;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qAbs(qRed(p[col]) - qRed(q[col])) > 2 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 2 ||
                qAbs(qBlue(p[col]) - qBlue(q[col])) > 2) {
                if (count++ == 0)
                    first = QPoint(col, row);
            }
        }
    }
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(count).arg(first.x()).arg(first.y());
}

// What `window` shows on the screen: its backing store, in device pixels at
// the window's ratio. The offscreen platform shows a window as its backing
// store holds it, and its own grab of the window copies it from there, but
// cut to the window's size in logical pixels: a quarter of it at a ratio
// of 2. Read between paints, as the window's last paint left it.
QImage onScreen(QWidget *window)
{
    QPaintDevice *store = window->backingStore()->paintDevice();
    if (store->devType() != QInternal::Image)
        return QImage();
    return static_cast<QImage *>(store)->copy();
}

// `image`, a look of `window`, with the demo's steps blacked out: their
// timer may fire between the window's last paint and the look taken.
QImage withoutDemo(QImage image, QWidget *window)
{
    QPainter painter(&image);
    for (const QRect &rect : area(demoSteps(window), window))
        painter.fillRect(rect, Qt::black);
    painter.end();
    return image;
}

// `count` frames of `size` of moving bands (gifbytes::band()) with every
// fourth band clear, each drawn on a clear canvas: pixels clear in one
// frame are coloured in the next, and the other way round.
QByteArray clearBands(const QSize &size, int count)
{
    QVector<gifbytes::Frame> all(count);
    for (int n = 0; n < count; ++n) {
        QByteArray pixels(size.width() * size.height(), '\0');
        for (int i = 0; i < pixels.size(); ++i) {
            const int x = i % size.width();
            const int y = i / size.width();
            pixels[i] = char((x + y / 2 + 10 * n) / 40 % 4);
        }
        gifbytes::Frame &f = all[n];
        f.rect = QRect(QPoint(0, 0), size);
        f.delay = 4;
        f.transparent = 0;
        f.disposal = 2; // the frame's place cleared before the next
        f.data = gifbytes::lzw(pixels);
    }
    return gifbytes::gif(size, all);
}

// A widget of one colour, whatever the window's style sheet says.
class Patch : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::magenta); }
};

// Where a patch lies beside the wallpaper label: none, in its parent's
// children before the label (under it) or after (over it).
enum class PatchPlace { None, Under, Over };

} // namespace

Q_DECLARE_METATYPE(PatchPlace)

class TestWallpaperLayer : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;
    // The frames the wallpaper's movie has shown since it was chosen.
    int frames = 0;

    // `bytes` chosen as the wallpaper, stretched or at its own size,
    // centred, not repeated, with a patch at `patch`: played until its
    // first loop is made and kept and the window settled.
    void playWallpaper(bool stretched, const QByteArray &bytes, PatchPlace patch = PatchPlace::None)
    {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        addPatch(patch);
        widget<QRadioButton>(QStringLiteral("repeatNo"))->click();
        widget<QRadioButton>(QStringLiteral("alignCenter"))->click();
        chooseWallpaper(folder.file(QStringLiteral("wallpaper.gif"), bytes), stretched);
        QMovie *movie = &game->pictures.wallpaperMovie;
        QTRY_VERIFY_WITH_TIMEOUT(widget<QLabel>(QStringLiteral("wallpaper"))->movie() == movie, hangMs);
        frames = 0;
        connect(movie, &QMovie::frameChanged, this, [this] { ++frames; });
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 12, hangMs);
    }

    // A patch of 300 x 200 in the middle of the wallpaper label, a sibling
    // of it at `place`, shown.
    void addPatch(PatchPlace place)
    {
        if (place == PatchPlace::None)
            return;
        QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));
        auto *patch = new Patch(label->parentWidget());
        patch->setGeometry(QRect(label->geometry().center() - QPoint(150, 100), QSize(300, 200)));
        if (place == PatchPlace::Under)
            patch->stackUnder(label);
        else
            patch->raise();
        patch->show();
    }

    // What reaches the screen against what the window paints, with the
    // movie held at a frame: both in device pixels.
    void sameAsPainted(const QString &step)
    {
        QMovie &movie = game->pictures.wallpaperMovie;
        movie.setPaused(true);
        QCoreApplication::processEvents();
        const QImage shown = onScreen(game.get());
        QVERIFY2(!shown.isNull(), "the window's backing store is no image");
        const QImage screen = withoutDemo(shown, game.get());
        const QImage painted = withoutDemo(game->grab().toImage(), game.get());
        const QString differ = differences(screen, painted);
        QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step, differ)));
        movie.setPaused(false);
    }

private slots:
    void cleanup() { close(); }

    void framesComeWithoutRepaintingTheWidgetsOverThem_data();
    void framesComeWithoutRepaintingTheWidgetsOverThem();
    void aFrameSmallerThanTheLabelRepaintsOnlyWhereItLies();
    void framesLeftToTheWindowShowAsItPaintsThem_data();
    void framesLeftToTheWindowShowAsItPaintsThem();
};

void TestWallpaperLayer::framesComeWithoutRepaintingTheWidgetsOverThem_data()
{
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<PatchPlace>("patch");
    QTest::newRow("own size") << false << PatchPlace::None;
    QTest::newRow("stretched") << true << PatchPlace::None;
    QTest::newRow("a widget over it") << false << PatchPlace::Over;
}

// An opaque animation larger than the window as the wallpaper, under the
// window's widgets (and in one row a widget more, raised over them all):
// once it plays, ten frames come with a few paint events at most (the
// window's own painting of each sends one to every widget over the label,
// some 540). What the screen shows is what the window paints, after a
// frame, and again after widgets over it changed and the next frames came:
// changed while frames are composed, and while the movie is held.
void TestWallpaperLayer::framesComeWithoutRepaintingTheWidgetsOverThem()
{
    QFETCH(bool, stretched);
    QFETCH(PatchPlace, patch);
    playWallpaper(stretched, gifbytes::numbered(QSize(1400, 800), 6, 4), patch);
    if (QTest::currentTestFailed())
        return;
    QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));

    PaintCount paints(game.get(), label);
    const int before = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= before + 10, hangMs);
    QVERIFY2(paints.count < 60, qPrintable(QStringLiteral("%1 paint events for %2 frames")
                                                .arg(paints.count)
                                                .arg(frames - before)));
    sameAsPainted(QStringLiteral("playing"));
    if (QTest::currentTestFailed())
        return;
    // A widget over the wallpaper changes, and one goes, between two frames
    // composed: the frames after show both.
    const int held = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= held + 2, hangMs);
    QLabel *left = widget<QLabel>(QStringLiteral("labelInstructionsLeft"));
    QLabel *right = widget<QLabel>(QStringLiteral("labelInstructionsRight"));
    left->setText(QStringLiteral("changed"));
    right->hide();
    const int changed = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= changed + 3, hangMs);
    sameAsPainted(QStringLiteral("after a change"));
    if (QTest::currentTestFailed())
        return;
    // The same while the movie is held, when no frame is composed.
    game->pictures.wallpaperMovie.setPaused(true);
    left->setText(QStringLiteral("changed again"));
    right->show();
    QCoreApplication::processEvents();
    game->pictures.wallpaperMovie.setPaused(false);
    const int resumed = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= resumed + 3, hangMs);
    sameAsPainted(QStringLiteral("after a change while held"));
}

// A 100 x 100 animation at its own size is smaller than the label, so its
// frames are painted by the window: ten frames repaint the widgets over the
// frame, and next to none elsewhere (a repaint of the whole label would
// send one to each of some 540 widgets a frame).
void TestWallpaperLayer::aFrameSmallerThanTheLabelRepaintsOnlyWhereItLies()
{
    playWallpaper(false, gifbytes::numbered(QSize(100, 100), 6, 4));
    if (QTest::currentTestFailed())
        return;
    QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));
    QMovie &movie = game->pictures.wallpaperMovie;
    QCOMPARE(movie.currentPixmap().size(), QSize(100, 100));

    const QRect inLabel = label->style()->itemPixmapRect(label->contentsRect(), int(label->alignment()),
                                                         movie.currentPixmap());
    const QRect shown(label->mapTo(game.get(), inLabel.topLeft()), inLabel.size());
    PaintCount elsewhere(game.get(), label, shown);
    const int before = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= before + 10, hangMs);
    QVERIFY2(elsewhere.count < 60, qPrintable(QStringLiteral("%1 paint events away from the frame for %2 frames")
                                                   .arg(elsewhere.count)
                                                   .arg(frames - before)));
}

void TestWallpaperLayer::framesLeftToTheWindowShowAsItPaintsThem_data()
{
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<PatchPlace>("patch");
    // The wallpaper's contents are 1211 x 695.
    QTest::newRow("clear pixels") << clearBands(QSize(1400, 800), 6) << PatchPlace::None;
    QTest::newRow("smaller than the label") << gifbytes::numbered(QSize(100, 100), 6, 4) << PatchPlace::None;
    QTest::newRow("a widget under it") << gifbytes::numbered(QSize(1400, 800), 6, 4) << PatchPlace::Under;
}

// Frames that let something under the label show, or that a widget under
// the label would be drawn over, are painted by the window: what reaches
// the screen is what the window paints, frame after frame (the clear
// pixels show what is under the label, not the last frame; the small frame
// lies where the alignment puts it; the frame hides the widget under it).
void TestWallpaperLayer::framesLeftToTheWindowShowAsItPaintsThem()
{
    QFETCH(QByteArray, animation);
    QFETCH(PatchPlace, patch);
    playWallpaper(false, animation, patch);
    if (QTest::currentTestFailed())
        return;
    for (int step = 1; step <= 3; ++step) {
        const int before = frames;
        QTRY_VERIFY_WITH_TIMEOUT(frames >= before + 3, hangMs);
        sameAsPainted(QStringLiteral("step %1").arg(step));
        if (QTest::currentTestFailed())
            return;
    }
}

BRILLORN_TEST_MAIN(TestWallpaperLayer)
#include "tst_wallpaperlayer.moc"
