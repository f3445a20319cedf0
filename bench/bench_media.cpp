// Costs of the option media: a change of the unshifted font (every label of
// the case and the samples restyled), a key pressed while the Keys and
// Keypress targets show animations on the keys, and big pictures chosen
// on the keys and as the wallpaper: the longest time the window's event
// loop is kept away while a choice is made and laid out, and the memory
// the process holds more once it is shown (counters "gap_ms" and "held_MB";
// run with --benchmark_filter=picture); and what a GIF costs while a
// QMovie plays it on a QLabel, by the pixels and the LZW data its frames
// hold: the share of a core the process takes and its longest stall
// (counters "core" and "stall_ms"; --benchmark_filter=gif); and a file of
// 1 GiB chosen as a picture (--benchmark_filter=bigFile).
#include "zorimel.h"

#include "../tests/support/gifbytes.h"

#include "benchmain.h"
#include "benchmeasures.h"
#include "filechooser.h"
#include "mediacheck.h"
#include "picturereader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QMovie>
#include <QElapsedTimer>
#include <QFile>
#include <QFontComboBox>
#include <QImageWriter>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using benchmeasures::peakMb;
using benchmeasures::processCpuUs;
using benchmeasures::residentMb;

void fontChange(benchmark::State &state)
{
    zorimel window;
    window.show();
    QCoreApplication::processEvents();
    auto *box = window.findChild<QFontComboBox *>(QStringLiteral("fontComboBoxLowercase"));
    const int first = box->findText(QStringLiteral("DejaVu Serif"));
    const int second = box->findText(QStringLiteral("DejaVu Sans"));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        box->setCurrentIndex(flip ? first : second);
        QCoreApplication::processEvents();
    }
}

void keyPressWithPictures(benchmark::State &state)
{
    zorimel window;
    window.show();
    window.findChild<QAbstractButton *>(QStringLiteral("radioRain"))->click();
    window.findChild<QAbstractButton *>(QStringLiteral("radioKeypress"))->click();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::keyPress(&window, Qt::Key_A);
        QCoreApplication::processEvents();
        QTest::keyRelease(&window, Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

// --- big pictures

class PictureWindow : public zorimel
{
public:
    using zorimelState::pictures;
};

// Pictures as users have them: a 4K screenshot and a 48-megapixel photo,
// smooth shades with some grain (which a PNG and a JPEG compress as they
// do real pictures); a GIF whose 20 frames of 8000 x 8000 overflow its
// 100 x 100 canvas.
struct Pictures
{
    QTemporaryDir dir;
    QString screenshot = dir.filePath(QStringLiteral("screenshot.png"));
    QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    QString overflowing = dir.filePath(QStringLiteral("overflowing.gif"));

    Pictures()
    {
        grainy(QSize(3840, 2160)).save(screenshot, "PNG");
        grainy(QSize(8000, 6000)).save(photo, "JPG", 90);
        QByteArray gif("GIF89a\x64\0\x64\0\x80\0\0\0\0\0\xFF\xFF\xFF", 19);
        for (int f = 0; f < 20; ++f) {
            gif += QByteArray("\x21\xF9\x04\x04\x0A\0\0\0", 8);
            gif += QByteArray(",\0\0\0\0\x40\x1F\x40\x1F\0\x02\x01\x2C\0", 14);
        }
        gif += ';';
        QFile file(overflowing);
        if (file.open(QIODevice::WriteOnly))
            file.write(gif);
    }

    static QImage grainy(const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = int(seed >> 28);
                line[x] = qRgb((x * 255 / size.width() + grain) & 255, (y * 255 / size.height() + grain) & 255,
                               ((x + y) / 16 + grain) & 255);
            }
        }
        return image;
    }
};

Pictures &pictureFiles()
{
    static Pictures files;
    return files;
}

// Runs `step` from the event loop and keeps the loop going for `settleMs`,
// a 1-ms timer noting the longest time between two of its turns.
qint64 longestGap(const std::function<void()> &step, int settleMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    QTimer::singleShot(5, step);
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
    return longest;
}

// A picture chosen with one of the open buttons, then the radios clicked
// one after the other: each step gets the time a read takes to end.
void chooseBigPicture(benchmark::State &state, const QString &open, const QString &file,
                      const QStringList &clicks)
{
    constexpr int settleMs = 4000;
    for (auto _ : state) {
        PictureWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window did not show");
        const auto button = [&window](const QString &name) {
            return window.findChild<QAbstractButton *>(name);
        };
        filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
        longestGap([] {}, 300);
        const qint64 before = residentMb();
        qint64 gap = longestGap([&] { button(open)->click(); }, settleMs);
        for (const QString &radio : clicks)
            gap = std::max(gap, longestGap([&] { button(radio)->click(); }, settleMs));
        state.counters["gap_ms"] = double(gap);
        state.counters["held_MB"] = double(residentMb() - before);
        const auto *message = window.findChild<QLabel *>(QStringLiteral("mediaMessage"));
        state.SetLabel(message && !message->isHidden() ? message->text().toStdString() : std::string("taken"));
    }
}

void pictureScreenshotWallpaper(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageMain"), pictureFiles().screenshot, {});
}

void pictureScreenshotKeys(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageKeys"), pictureFiles().screenshot, {});
}

void picturePhotoWallpaper(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageMain"), pictureFiles().photo, {});
}

void picturePhotoWallpaperStretch(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageMain"), pictureFiles().photo, {QStringLiteral("stretchYes")});
}

void picturePhotoWallpaperRepeat(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageMain"), pictureFiles().photo, {QStringLiteral("repeatYes")});
}

void picturePhotoKeys(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageKeys"), pictureFiles().photo, {});
}

void picturePhotoKeysNormalSize(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageKeys"), pictureFiles().photo, {QStringLiteral("normalSize")});
}

void picturePhotoKeysStretch(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageKeys"), pictureFiles().photo,
                     {QStringLiteral("normalSize"), QStringLiteral("expandGif")});
}

void pictureOverflowingGif(benchmark::State &state)
{
    chooseBigPicture(state, QStringLiteral("openImageKeys"), pictureFiles().overflowing, {});
}

// --- GIFs playing

// The GIFs the rate bound is measured with: 10 frames of 1000 x 500 shown
// 20 ms each (25 megapixels a second), coded as the row says.
QByteArray playedGif(int kind)
{
    const QRect rect(0, 0, 1000, 500);
    switch (kind) {
    case 0: // a few pixels coded: the frames' pixels alone
        return gifbytes::gif(rect.size(), gifbytes::frames(10, rect, 2));
    case 1: // every pixel coded, a clear code every two: 0.56 bytes a pixel
        return gifbytes::gif(rect.size(), gifbytes::codedFrames(10, rect, 2));
    case 2: // and 8 clear codes more every two pixels: 3.6 bytes a pixel
        return gifbytes::gif(rect.size(), gifbytes::codedFrames(10, rect, 2, 8));
    default: // 24 more: 9.6 bytes a pixel
        return gifbytes::gif(rect.size(), gifbytes::codedFrames(10, rect, 2, 24));
    }
}

// Runs the event loop for three seconds as something plays, noting the
// share of a core the process takes and its longest stall.
void measurePlaying(benchmark::State &state)
{
    const qint64 cpu = processCpuUs();
    QElapsedTimer clock;
    clock.start();
    const qint64 gap = longestGap([] {}, 3000);
    const double wall = double(clock.nsecsElapsed()) / 1000;
    state.counters["core"] = double(processCpuUs() - cpu) / wall;
    state.counters["stall_ms"] = double(gap);
}

// `gif` played from memory by a QMovie on a QLabel, scaled to `shown` (its
// own `size` when empty), at `speed` per cent.
void playOnLabel(benchmark::State &state, QByteArray gif, const QSize &size, const QSize &shown, int speed)
{
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer);
    QLabel label;
    if (!shown.isEmpty())
        movie.setScaledSize(shown);
    label.resize(shown.isEmpty() ? size : shown);
    movie.setSpeed(speed);
    label.setMovie(&movie);
    label.show();
    QCoreApplication::processEvents();
    movie.start();
    benchpace::runFor(300);
    measurePlaying(state);
    state.counters["frames"] = movie.frameCount();
}

// A GIF played for three seconds at its own size (range(1) 0) or fitted to
// a key's width of 54, at range(2) per cent of its speed.
void gifPlaying(benchmark::State &state)
{
    const QByteArray gif = playedGif(int(state.range(0)));
    for (auto _ : state) {
        playOnLabel(state, gif, QSize(1000, 500), state.range(1) != 0 ? QSize(54, 27) : QSize(), int(state.range(2)));
        state.counters["KB"] = double(gif.size()) / 1024;
    }
}

// The GIF of 1000 x 500 frames whose data sends a clear code every two
// pixels, with `extraClears` more, at the shortest delay the rate bound
// takes (2: 50 frames a second, which it refuses, when `refused`).
QByteArray fastestTaken(int extraClears, bool refused)
{
    const QRect rect(0, 0, 1000, 500);
    for (int delay = 2;; ++delay) {
        const QByteArray gif = gifbytes::gif(rect.size(), gifbytes::codedFrames(10, rect, delay, extraClears));
        if (refused || mediacheck::contents(gif) == mediacheck::Verdict::Usable)
            return gif;
    }
}

// GIFs chosen in the window for the keys (range(1) 0) or the wallpaper (1),
// playing three seconds: the one above at 50 frames a second (range(0) 0),
// at the fastest the bound takes (1), the same with 24 clear codes more
// every two pixels (2), and 100 x 100 frames at 50 a second (3).
void gifOnTarget(benchmark::State &state)
{
    const QRect small(0, 0, 100, 100);
    const QByteArray gif = state.range(0) == 3 ? gifbytes::gif(small.size(), gifbytes::codedFrames(10, small, 2))
                                               : fastestTaken(state.range(0) == 2 ? 24 : 0, state.range(0) == 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("played.gif"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(gif) != gif.size())
            state.SkipWithError("the GIF was not written");
    }
    for (auto _ : state) {
        PictureWindow window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("the window did not show");
        filechooser::setChooser([file](const filechooser::Request &) { return QStringList{file}; });
        const QString open = state.range(1) == 0 ? QStringLiteral("openImageKeys") : QStringLiteral("openImageMain");
        window.findChild<QAbstractButton *>(open)->click();
        benchpace::runFor(2000);
        measurePlaying(state);
        const auto *message = window.findChild<QLabel *>(QStringLiteral("mediaMessage"));
        state.SetLabel(message && !message->isHidden() ? message->text().toStdString() : std::string("taken"));
    }
}

// A GIF of a 10 x 10 canvas whose two small frames end at its trailer,
// followed by ten frames of 2000 x 2000, played by a QMovie on a QLabel
// fitted to a key for three seconds: the whole file (range(0) 0), as the
// toolkit read it from its path, or the movie the check makes of it (1).
void gifAfterTrailer(benchmark::State &state)
{
    const QByteArray checked = gifbytes::gif({10, 10}, gifbytes::frames(2, {0, 0, 10, 10}, 10));
    const QByteArray after =
        gifbytes::gif({10, 10}, gifbytes::codedFrames(10, {0, 0, 2000, 2000}, 2)).mid(13 + 12 + 19);
    const QByteArray file = checked + after;
    for (auto _ : state)
        playOnLabel(state, state.range(0) == 0 ? file : mediacheck::gifMovie(file), QSize(10, 10), QSize(54, 54), 100);
}

// A sparse file of 1 GiB that starts as a JPEG ("FF D8 FF E0") named .jpg
// (range(0) 0), or of 1 GiB and a byte (1): the time a read takes to
// refuse it and the memory it takes meanwhile ("refuse_ms", "peak_MB"),
// and the time the window's reads take to close 200 ms into one
// ("close_ms").
void bigFileRead(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("\xFF\xD8\xFF\xE0", 4) != 4
            || !file.resize((qint64(1) << 30) + state.range(0)))
            state.SkipWithError("the file was not written");
    }
    picturereader::Request request;
    request.path = path;
    request.views = {picturereader::View{picturereader::View::Part, 0, QSize(54, 54), Qt::AlignCenter}};
    for (auto _ : state) {
        const qint64 before = peakMb(true);
        QElapsedTimer clock;
        clock.start();
        const picturereader::Result result = picturereader::read(request);
        state.counters["refuse_ms"] = double(clock.elapsed());
        state.counters["peak_MB"] = double(peakMb(false) - before);
        state.SetLabel(mediacheck::refusal(result.verdict, mediacheck::Kind::Picture).toStdString());
        QObject context;
        auto loads = std::make_unique<picturereader::Loads>();
        loads->start(0, request, &context, [](const picturereader::Result &) {});
        benchpace::runFor(200);
        clock.restart();
        loads.reset();
        state.counters["close_ms"] = double(clock.elapsed());
    }
}

} // namespace

BENCHMARK(gifAfterTrailer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(bigFileRead)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(gifOnTarget)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(gifPlaying)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {100}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(pictureScreenshotWallpaper)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(pictureScreenshotKeys)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoWallpaper)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoWallpaperStretch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoWallpaperRepeat)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoKeys)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoKeysNormalSize)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(picturePhotoKeysStretch)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(pictureOverflowingGif)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(fontChange)->Unit(benchmark::kMillisecond);
BENCHMARK(keyPressWithPictures)->Unit(benchmark::kMicrosecond);

BRILLORN_BENCH_MAIN()
