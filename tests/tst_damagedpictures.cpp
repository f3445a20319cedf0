// Damaged and overflowing pictures chosen through the file dialog seam, on
// the keys, as the wallpaper and as the end-of-key animation: a JPEG whose
// data stops before its end marker, a GIF whose last frame is cut and a BMP
// that stops in its rows are refused as cut short, a GIF whose frames are far larger than the canvas
// it declares as too large to play, a PNG whose chunk declares a gigabyte
// as cut short, and a JPEG of 12 bits a sample and a picture of a kind the
// chooser does not offer (an XPM named as a PNG) as no picture; the
// picture chosen before stays.
// The refusal may come at once or once the file has been read off the
// window's thread.
#include "testsupport.h"
#include "zorimel.h"

#include "filechooser.h"
#include "gifbytes.h"
#include "noisepicture.h"
#include "pngbytes.h"
#include "windowtesting.h"

#include <QLabel>
#include <QTemporaryDir>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::finishedMovieFile;
    using zorimelState::pictures;
    using zorimelState::selectedGifFiles;
};

} // namespace

class TestDamagedPictures : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QTemporaryDir folder;
    QString answer;

    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }
    void choose(const QString &button, const QString &file)
    {
        answer = file;
        click(button);
    }
    // Whether a message with `text` stands in the window (in its panel,
    // which shows once opened).
    bool shows(const QString &text) const
    {
        const auto labels = game->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) {
            return !label->isHidden() && label->text().contains(text);
        });
    }
    QStringList chosen() const
    {
        const auto &p = game->pictures;
        return {p.keys.on, p.keys.path, p.wallpaperPath, game->finishedMovieFile,
                game->selectedGifFiles.value(0)};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        filechooser::setChooser([this](const filechooser::Request &) { return QStringList{answer}; });
    }
    void init() { open(); }
    void cleanup() { game.reset(); }

    void refusedAndTheChoiceStays_data();
    void refusedAndTheChoiceStays();
};

void TestDamagedPictures::refusedAndTheChoiceStays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    const QByteArray jpeg = noisepicture::jpeg(noisepicture::noise({320, 240}, 11));
    const QString cutJpeg = write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() * 6 / 10));
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        noisepicture::noise({300, 200}, 5).save(&buffer, "BMP");
    }
    const QString cutBmp = write(QStringLiteral("cut.bmp"), bmp.left(bmp.size() / 2));
    const QByteArray animation = gifbytes::gif({100, 100}, gifbytes::frames(3, {0, 0, 100, 100}));
    const QString cutGif = write(QStringLiteral("cut.gif"), animation.left(animation.size() - 60));
    // 20 frames of 8000 x 8000 on a canvas of 100 x 100.
    const QString overflowing =
        write(QStringLiteral("overflowing.gif"), gifbytes::gif({100, 100}, gifbytes::frames(20, {0, 0, 8000, 8000})));

    QByteArray deep = jpeg;
    deep[deep.indexOf("\xFF\xC0") + 4] = 12; // the frame's bits a sample
    const QString twelveBits = write(QStringLiteral("twelve.jpg"), deep);
    QByteArray xpm;
    {
        QBuffer buffer(&xpm);
        buffer.open(QIODevice::WriteOnly);
        noisepicture::noise({30, 20}, 3).save(&buffer, "XPM");
    }
    const QString otherKind = write(QStringLiteral("xpm.png"), xpm);
    // 57 bytes: the header of 1 x 1, a text chunk of 0x3FFFFFFF bytes, the end.
    const QByteArray ihdr("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13);
    const QString hugeChunk = write(QStringLiteral("chunk.png"),
                                    QByteArray("\x89PNG\r\n\x1a\n", 8) + pngbytes::pngChunk("IHDR", ihdr)
                                        + QByteArray("\x3F\xFF\xFF\xFFtEXt\0\0\0\0", 12)
                                        + pngbytes::pngChunk("IEND", QByteArray()));

    const QString cutShort = QStringLiteral("The picture is cut short.");
    const QString tooLarge = QStringLiteral("Too large to play");
    const QString notAPicture = QStringLiteral("Not a picture.");
    for (const char *button : {"openImageKeys", "openImageMain", "openImageFinished"}) {
        QTest::addRow("%s: a cut JPEG", button) << button << cutJpeg << cutShort;
        QTest::addRow("%s: a cut GIF", button) << button << cutGif << cutShort;
        QTest::addRow("%s: a cut BMP", button) << button << cutBmp << cutShort;
        QTest::addRow("%s: frames over the canvas", button) << button << overflowing << tooLarge;
        QTest::addRow("%s: a PNG chunk of a gigabyte", button) << button << hugeChunk << cutShort;
        QTest::addRow("%s: a JPEG of 12 bits", button) << button << twelveBits << notAPicture;
        QTest::addRow("%s: an XPM named as a PNG", button) << button << otherKind << notAPicture;
    }
}

void TestDamagedPictures::refusedAndTheChoiceStays()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, message);

    const QString good =
        write(QStringLiteral("good.gif"), gifbytes::gif({40, 20}, gifbytes::frames(2, {0, 0, 40, 20})));
    for (const char *open : {"openImageKeys", "openImageMain", "openImageFinished"})
        choose(QLatin1String(open), good);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(), QStringList({"1", good, good, good, good}), 5000);
    QVERIFY(!shows(message));

    choose(button, file);
    QTRY_VERIFY_WITH_TIMEOUT(shows(message), 5000);
    QCOMPARE(chosen(), QStringList({"1", good, good, good, good}));
}

BRILLORN_TEST_MAIN(TestDamagedPictures)
#include "tst_damagedpictures.moc"
