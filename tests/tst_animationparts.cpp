// A wallpaper animation at its own size, larger than the window: the label
// is given only the part of each frame it shows, and shows exactly what it
// showed of the whole frame, at the same places, whatever its alignment,
// when the alignment changes while it plays, when a border moves the
// label's contents, within the label's margin, and in a window laid out
// either way.
#include "testsupport.h"
#include "zorimel.h"

#include "animationtesting.h"
#include "gifbytes.h"
#include "windowtesting.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>

#include <functional>

using animationtesting::hangMs;

// The frames a change may take to show, counted as the animation's worker
// gives them to movies: the first one given after it has the new shape
// (the last one shown stands in meanwhile), the rest is room to spare.
constexpr qint64 fewFrames = 3;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

// Two like frames of `size`, drawn so that no part of them looks like
// another part: a part shown a pixel out of place shows.
QByteArray unevenGif(const QSize &size)
{
    return gifbytes::drawn(size, 2, 10,
                           [](int, int x, int y) { return 1 + (x / 3 + y / 5 * 7 + (x / 50) * (y / 40)) % 3; });
}

// The first frame of `gif`, whole, as the toolkit's reader decodes it.
QImage wholeFrame(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "gif").read();
}

// The box `label` aligns its picture in: its contents within its margin.
QRect inside(const QLabel *label)
{
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

// What `label` paints within its border and margin, without the widgets
// that lie over it.
QImage painted(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image.copy(inside(label));
}

} // namespace

class TestAnimationParts : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    animationtesting::Folder folder;

private slots:
    void cleanup() { close(); }

    void labelShowsThePartItShowedOfTheWholeFrame_data();
    void labelShowsThePartItShowedOfTheWholeFrame();
};

void TestAnimationParts::labelShowsThePartItShowedOfTheWholeFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("first");  // the alignment chosen before the file
    QTest::addColumn<QString>("second"); // and the one chosen while it plays
    const Qt::LayoutDirection ltr = Qt::LeftToRight;
    const Qt::LayoutDirection rtl = Qt::RightToLeft;
    // The wallpaper's contents are 1211 x 695.
    QTest::newRow("larger both ways") << QSize(1500, 900) << ltr << 0 << "alignCenter" << "rightBottom";
    QTest::newRow("odd differences") << QSize(1300, 778) << ltr << 0 << "middleTop" << "alignCenter";
    QTest::newRow("wider only") << QSize(1600, 300) << ltr << 0 << "leftTop" << "middleBottom";
    QTest::newRow("higher only") << QSize(400, 1000) << ltr << 0 << "alignRight" << "alignLeft";
    QTest::newRow("smaller both ways") << QSize(600, 400) << ltr << 0 << "rightTop" << "alignCenter";
    QTest::newRow("right to left") << QSize(1500, 900) << rtl << 0 << "leftTop" << "alignRight";
    QTest::newRow("right to left, odd") << QSize(1300, 778) << rtl << 0 << "rightBottom" << "middleTop";
    QTest::newRow("a margin") << QSize(1500, 900) << ltr << 7 << "alignCenter" << "leftBottom";
    QTest::newRow("a margin, right to left") << QSize(1600, 300) << rtl << 12 << "leftTop" << "alignCenter";
}

// The label beside a still label of the same place, sheet, margin and
// alignment that shows the whole frame: within the margin both look the
// same, first with the first alignment and the window's direction, then
// with the second alignment, then with a border of 9 pixels that moves
// the contents, then with the window's direction turned. The movie's
// frames are never larger than the box within the margin they are shown
// in, and a frame of the new shape is the first frame given after each
// change: the label shows it within a few frames, however slowly they
// come.
void TestAnimationParts::labelShowsThePartItShowedOfTheWholeFrame()
{
    QFETCH(QSize, size);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, margin);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QByteArray gif = unevenGif(size);
    const QImage whole = wholeFrame(gif);
    QCOMPARE(whole.size(), size);

    open();
    game->setLayoutDirection(direction);
    QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));
    label->setMargin(margin);
    widget<QRadioButton>(QStringLiteral("repeatNo"))->click();
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    widget<QRadioButton>(first)->click();
    QMovie &movie = game->pictures.wallpaperMovie;

    QLabel still(label->parentWidget());
    still.setPixmap(QPixmap::fromImage(whole));
    still.setMargin(margin);
    const auto looksAlike = [&](const QString &step, const std::function<void()> &change) {
        const qint64 framesBefore = frames::counts().shown;
        change();
        still.setGeometry(label->geometry());
        still.setStyleSheet(label->styleSheet());
        still.setAlignment(label->alignment());
        const QImage expected = painted(&still);
        const auto framesSince = [&] { return frames::counts().shown - framesBefore; };
        animationtesting::waitUntil([&] { return painted(label) == expected || framesSince() > fewFrames; }, hangMs);
        QVERIFY2(painted(label) == expected,
                 qPrintable(QStringLiteral("%1: not the pixels of the whole frame after %2 frames")
                                .arg(step)
                                .arg(framesSince())));
        const QSize shown = movie.currentPixmap().size();
        const QSize box = inside(label).size();
        QVERIFY2(shown.width() <= box.width() && shown.height() <= box.height(),
                 qPrintable(QStringLiteral("%1: frames of %2 x %3 given to a box of %4 x %5")
                                .arg(step)
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(box.width())
                                .arg(box.height())));
    };
    looksAlike(first, [&] {
        windowtesting::FileAnswers answers;
        answers.click(game.get(), QStringLiteral("openImageMain"), folder.file(QStringLiteral("large.gif"), gif));
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(label->movie(), &movie);
    looksAlike(second, [&] { widget<QRadioButton>(second)->click(); });
    if (QTest::currentTestFailed())
        return;
    looksAlike(QStringLiteral("a border"), [&] {
        label->setStyleSheet(label->styleSheet() + QStringLiteral("border: 9px solid black; border-radius: 0px;"));
    });
    if (QTest::currentTestFailed())
        return;
    looksAlike(QStringLiteral("the direction turned"), [&] {
        game->setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
    });
}

BRILLORN_TEST_MAIN(TestAnimationParts)
#include "tst_animationparts.moc"
