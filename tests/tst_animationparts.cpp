// A wallpaper animation at its own size, larger than the window: the label
// is given only the part of each frame it shows, and shows exactly what it
// showed of the whole frame, at the same places, whatever its alignment,
// when the alignment changes while it plays, and when a border moves the
// label's contents.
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

using animationtesting::hangMs;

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

// What `label` paints within its border, without the widgets that lie
// over it.
QImage painted(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image.copy(label->contentsRect());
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
    QTest::addColumn<QString>("first");  // the alignment chosen before the file
    QTest::addColumn<QString>("second"); // and the one chosen while it plays
    // The wallpaper's contents are 1211 x 695.
    QTest::newRow("larger both ways") << QSize(1500, 900) << "alignCenter" << "rightBottom";
    QTest::newRow("odd differences") << QSize(1300, 778) << "middleTop" << "alignCenter";
    QTest::newRow("wider only") << QSize(1600, 300) << "leftTop" << "middleBottom";
    QTest::newRow("higher only") << QSize(400, 1000) << "alignRight" << "alignLeft";
    QTest::newRow("smaller both ways") << QSize(600, 400) << "rightTop" << "alignCenter";
}

// The label beside a still label of the same place, sheet and alignment
// that shows the whole frame: both look the same, first with the first
// alignment, then with the second, then with a border of 9 pixels that
// moves the contents. The movie's frames are never larger than the
// contents they are shown in.
void TestAnimationParts::labelShowsThePartItShowedOfTheWholeFrame()
{
    QFETCH(QSize, size);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QByteArray gif = unevenGif(size);
    const QImage whole = wholeFrame(gif);
    QCOMPARE(whole.size(), size);

    open();
    widget<QRadioButton>(QStringLiteral("repeatNo"))->click();
    widget<QRadioButton>(QStringLiteral("stretchNo"))->click();
    widget<QRadioButton>(first)->click();
    windowtesting::FileAnswers answers;
    answers.click(game.get(), QStringLiteral("openImageMain"), folder.file(QStringLiteral("large.gif"), gif));
    QLabel *label = widget<QLabel>(QStringLiteral("wallpaper"));
    QMovie &movie = game->pictures.wallpaperMovie;
    QTRY_VERIFY_WITH_TIMEOUT(label->movie() == &movie && !movie.currentPixmap().isNull(), hangMs);

    QLabel still(label->parentWidget());
    still.setGeometry(label->geometry());
    still.setPixmap(QPixmap::fromImage(whole));
    const auto looksAlike = [&](const QString &step) {
        still.setStyleSheet(label->styleSheet());
        still.setAlignment(label->alignment());
        const QImage expected = painted(&still);
        // The movie's frame of the new shape comes from its worker.
        QTRY_VERIFY2_WITH_TIMEOUT(painted(label) == expected,
                                  qPrintable(QStringLiteral("%1: not the pixels of the whole frame").arg(step)),
                                  hangMs);
        const QSize shown = movie.currentPixmap().size();
        const QSize contents = label->contentsRect().size();
        QVERIFY2(shown.width() <= contents.width() && shown.height() <= contents.height(),
                 qPrintable(QStringLiteral("%1: frames of %2 x %3 given to contents of %4 x %5")
                                .arg(step)
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(contents.width())
                                .arg(contents.height())));
    };
    looksAlike(first);
    if (QTest::currentTestFailed())
        return;
    widget<QRadioButton>(second)->click();
    looksAlike(second);
    if (QTest::currentTestFailed())
        return;
    label->setStyleSheet(label->styleSheet() + QStringLiteral("border: 9px solid black; border-radius: 0px;"));
    looksAlike(QStringLiteral("a border"));
}

BRILLORN_TEST_MAIN(TestAnimationParts)
#include "tst_animationparts.moc"
