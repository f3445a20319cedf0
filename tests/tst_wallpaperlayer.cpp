// An animated wallpaper's new frames reach the screen without the window
// repainting the widgets over it, and what reaches the screen is what the
// window itself paints: the frame under every widget, with what changed
// over it since (a key lit by the pointer, a text) and nothing that is gone.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "gifbytes.h"
#include "windowtesting.h"

#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

using animationtesting::hangMs;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

// Paint events the window's widgets other than `label` are sent, of those
// whose painted region lies outside `spared` (in the window's coordinates)
// where one is given.
class PaintCount : public QObject
{
public:
    PaintCount(QWidget *window, QWidget *label, const QRect &spared = QRect())
        : m_window(window), m_label(label), m_spared(spared)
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
        if (m_spared.isNull() || !painted.intersects(m_spared))
            ++count;
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_label;
    QRect m_spared;
};

// How many pixels of `a` and `b` differ by more than rounding, and the
// first of them.
QString differences(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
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

} // namespace

class TestWallpaperLayer : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;
    // The frames the wallpaper's movie has shown since it was chosen.
    int frames = 0;

    // `bytes` chosen as the wallpaper, stretched or at its own size, not
    // repeated: played until its first loop is made and kept and the
    // window settled.
    void playWallpaper(bool stretched, const QByteArray &bytes)
    {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        widget<QRadioButton>(QStringLiteral("repeatNo"))->click();
        chooseWallpaper(folder.file(QStringLiteral("wallpaper.gif"), bytes), stretched);
        QMovie *movie = &game->pictures.wallpaperMovie;
        QTRY_VERIFY_WITH_TIMEOUT(widget<QLabel>(QStringLiteral("wallpaper"))->movie() == movie, hangMs);
        frames = 0;
        connect(movie, &QMovie::frameChanged, this, [this] { ++frames; });
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 12, hangMs);
    }

private slots:
    void cleanup() { close(); }

    void framesComeWithoutRepaintingTheWidgetsOverThem_data();
    void framesComeWithoutRepaintingTheWidgetsOverThem();
    void aFrameSmallerThanTheLabelRepaintsOnlyWhereItLies();
};

void TestWallpaperLayer::framesComeWithoutRepaintingTheWidgetsOverThem_data()
{
    QTest::addColumn<bool>("stretched");
    QTest::newRow("own size") << false;
    QTest::newRow("stretched") << true;
}

// An opaque animation larger than the window as the wallpaper: once it
// plays, ten frames come with a few paint events at most (the window's
// own painting of each sends one to every widget over the label, some
// 540). What the screen shows is what the window paints, after a frame
// and again after a widget over it changed and the next frame came.
void TestWallpaperLayer::framesComeWithoutRepaintingTheWidgetsOverThem()
{
    QFETCH(bool, stretched);
    playWallpaper(stretched, gifbytes::numbered(QSize(1400, 800), 6, 4));
    if (QTest::currentTestFailed())
        return;
    QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));
    QMovie &movie = game->pictures.wallpaperMovie;

    PaintCount paints(game.get(), label);
    const int before = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= before + 10, hangMs);
    QVERIFY2(paints.count < 60, qPrintable(QStringLiteral("%1 paint events for %2 frames")
                                                .arg(paints.count)
                                                .arg(frames - before)));

    // What reaches the screen against what the window paints, with the
    // movie held at a frame.
    const auto sameAsPainted = [&](const QString &step) {
        movie.setPaused(true);
        QCoreApplication::processEvents();
        const QImage screen = game->screen()->grabWindow(game->winId()).toImage();
        const QImage painted = game->grab().toImage();
        const QString differ = differences(screen, painted);
        QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step, differ)));
        movie.setPaused(false);
    };
    sameAsPainted(QStringLiteral("playing"));
    if (QTest::currentTestFailed())
        return;
    // A widget over the wallpaper changes, and one goes: the frames after
    // show both.
    widget<QLabel>(QStringLiteral("labelInstructionsLeft"))->setText(QStringLiteral("changed"));
    widget<QLabel>(QStringLiteral("labelInstructionsRight"))->hide();
    const int changed = frames;
    QTRY_VERIFY_WITH_TIMEOUT(frames >= changed + 3, hangMs);
    sameAsPainted(QStringLiteral("after a change"));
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

BRILLORN_TEST_MAIN(TestWallpaperLayer)
#include "tst_wallpaperlayer.moc"
