// Reads of big pictures let go of: a newer choice of the same target, a
// cleared target or the window's closing drops a read under way, which then
// stops within a few milliseconds of processor time, whatever the kind of
// picture and wherever its decoder is, and prints nothing: a read the
// program drops is no error to show.
//
// The pictures are 50 megapixels of each kind the program takes, written at
// run time: a PNG, JPEGs baseline and progressive, in colour and grey, one
// whose blocks take long to check, a GIF, BMPs stored bottom-up and
// top-down. Each is read whole at its own size, as a wallpaper of that size
// would be.
#include "testsupport.h"

#include "gifbytes.h"
#include "littleendian.h"
#include "noisepicture.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pngbytes.h"
#include "readcpu.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <mutex>

#include <unistd.h>

using picturereader::View;

namespace {

// What the process prints while it lives: the toolkit's messages and
// whatever a library writes to the standard error itself.
class Printed
{
public:
    Printed()
    {
        {
            std::lock_guard<std::mutex> lock(mutex());
            lines().clear();
        }
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            std::lock_guard<std::mutex> lock(mutex());
            lines() << text;
        });
        if (m_file.open()) {
            fflush(stderr);
            m_stderr = dup(STDERR_FILENO);
            dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~Printed() { stop(); }
    // What was printed; printing goes where it did before.
    QStringList stop()
    {
        if (m_stderr >= 0) {
            fflush(stderr);
            dup2(m_stderr, STDERR_FILENO);
            ::close(m_stderr);
            m_stderr = -1;
            qInstallMessageHandler(m_previous);
            m_file.seek(0);
            const QByteArray written = m_file.readAll().trimmed();
            std::lock_guard<std::mutex> lock(mutex());
            if (!written.isEmpty())
                lines() << QString::fromLocal8Bit(written);
        }
        std::lock_guard<std::mutex> lock(mutex());
        return lines();
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    QTemporaryFile m_file;
    int m_stderr = -1;
    QtMessageHandler m_previous = nullptr;
};

// A picture whose rows and columns all differ, so that each block of its
// JPEG holds coefficients to decode; made in a moment at any size.
QImage bands(const QSize &size, QImage::Format format)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF);
    }
    return format == QImage::Format_RGB32 ? picture : picture.convertToFormat(format);
}

// A BMP of 24 bits a pixel whose rows are zeros, from the bottom up or,
// with its height given negative, from the top down.
QByteArray bmp(int width, int height, bool topDown)
{
    QByteArray bytes = picturefiles::bmpHeader(width, height);
    if (topDown)
        bytes.replace(22, 4, littleendian::le32(-height));
    bytes.resize(int(bytes.size() + (qint64(width) * 3 + 3) / 4 * 4 * height));
    return bytes;
}

// A JPEG of 7071 x 7071 whose one scan is `bytes` bytes of stuffed 0xFF
// bytes, the data the check of a JPEG's blocks walks slowest: about 0.35 s
// for 100 MB.
QByteArray longScan(qint64 bytes)
{
    QByteArray jpeg = noisepicture::jpeg(noisepicture::noise({16, 16}, 1));
    const int frame = jpeg.indexOf("\xFF\xC0");
    const QByteArray size("\x1B\x9F\x1B\x9F", 4); // 7071, 7071
    jpeg.replace(frame + 5, 4, size);
    const int scan = jpeg.indexOf("\xFF\xDA");
    const int data = scan + 2 + (uchar(jpeg.at(scan + 2)) << 8 | uchar(jpeg.at(scan + 3)));
    QByteArray file = jpeg.left(data);
    file.resize(int(data + bytes));
    for (qint64 at = data; at < data + bytes; at += 2) {
        file[int(at)] = char(0xFF);
        file[int(at + 1)] = 0;
    }
    return file + QByteArray("\xFF\xD9", 2);
}

constexpr int readBound = 60000;

enum class Drop { NewerChoice, Cleared, Closed };

} // namespace
Q_DECLARE_METATYPE(Drop)

class TestPictureDrops : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QMap<QString, QString> files;
    QString small;
    readcpu::WholeReads wholeReads; // by picture

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QSize fifty(7071, 7071);
        const QImage colour = bands(fifty, QImage::Format_RGB32);
        const QMap<QString, QByteArray> pictures{
            {"PNG", pngbytes::blackPng(10000, 5000)},
            {"JPEG", noisepicture::jpeg(colour)},
            // 24 MP: read whole, a progressive JPEG of 50 MP holds its
            // coefficients (150 MB) beside its picture, past the bound.
            {"progressive JPEG", noisepicture::jpeg(bands({6000, 4000}, QImage::Format_RGB32), true)},
            {"grey JPEG", noisepicture::jpeg(bands(fifty, QImage::Format_Grayscale8))},
            {"GIF", gifbytes::gif(fifty, gifbytes::frames(1, QRect(QPoint(), fifty)), true, -1)},
            {"BMP", bmp(fifty.width(), fifty.height(), false)},
            {"top-down BMP", bmp(fifty.width(), fifty.height(), true)},
            {"JPEG of a long scan", longScan(100 << 20)},
        };
        for (auto p = pictures.cbegin(); p != pictures.cend(); ++p) {
            const QString path = dir.filePath(QString(p.key()).replace(' ', '-'));
            QVERIFY(picturefiles::write(path, p.value()));
            files.insert(p.key(), path);
        }
        small = dir.filePath(QStringLiteral("small.png"));
        QVERIFY(pngbytes::writeBlackPng(small, 8, 4));
    }

    void droppedReadStopsAtOnce_data();
    void droppedReadStopsAtOnce();
};

void TestPictureDrops::droppedReadStopsAtOnce_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<Drop>("drop");
    QTest::addColumn<bool>("bytesGiven"); // the file's bytes given to the read, and held by the test
    const QMap<Drop, QString> drops{
        {Drop::NewerChoice, "a newer choice"}, {Drop::Cleared, "cleared"}, {Drop::Closed, "closing"}};
    for (const char *picture :
         {"PNG", "JPEG", "progressive JPEG", "grey JPEG", "JPEG of a long scan", "GIF", "BMP", "top-down BMP"}) {
        // The long scan's 100 MB take 0.06 s to read here, 0.4 s to check
        // (longer in the sanitizers' build) and 0.2 s to decode. Given its
        // bytes, as a later read of the same file is (Result::file), it is
        // dropped while it is checked; the test holds the bytes, so that
        // letting go of them (5 to 30 ms, more on a busy machine) is not
        // counted as work of the check's.
        const bool bytesGiven = QLatin1String(picture) == QLatin1String("JPEG of a long scan");
        for (auto d = drops.cbegin(); d != drops.cend(); ++d)
            QTest::addRow("%s, %s", picture, qPrintable(d.value())) << QString(picture) << d.key() << bytesGiven;
    }
}

// A read is dropped a third of the way through the processor time it takes
// when no one drops it (measured once for each picture, as the decoders of
// one machine or build read some kinds several times faster than others);
// from then on it spends at most 100 ms more (the sanitizers' slowdown
// times that in their build), the newer read included, and prints nothing.
void TestPictureDrops::droppedReadStopsAtOnce()
{
    QFETCH(QString, picture);
    QFETCH(Drop, drop);
    QFETCH(bool, bytesGiven);
    // Declared before the reads, which post to it: it outlives them.
    QObject context;
    int taken = 0;
    picturereader::Request request;
    request.path = files.value(picture);
    QFile file(request.path);
    const QByteArray held = bytesGiven && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QVERIFY(held.isEmpty() != bytesGiven);
    request.bytes = held;
    request.views = {View{View::Part, 0, QSize(10000, 10000), Qt::AlignCenter}};
    const qint64 wholeMs = wholeReads.ms(picture, request);
    QVERIFY2(wholeMs >= 0, "the picture does not read undisturbed");
    const qint64 dropAtMs = wholeMs / 3;
    auto loads = std::make_unique<picturereader::Loads>();
    Printed printed;
    const qint64 start = readcpu::readingMs();
    loads->start(0, request, &context, [&taken](const picturereader::Result &) { ++taken; });
    // Looked at every 10 ms, so that the read is dropped near that point.
    QVERIFY2(QTest::qWaitFor([&] { return readcpu::readingMs() - start >= dropAtMs; }, readBound),
             "the read never spent a third of what it takes");
    QVERIFY2(loads->pending(0), "the read ended before it was dropped");

    const qint64 dropped = readcpu::readingMs();
    if (drop == Drop::NewerChoice) {
        request.path = small;
        request.bytes.clear();
        loads->start(0, request, &context, [&taken](const picturereader::Result &) { taken += 100; });
        loads->waitForReads();
    } else if (drop == Drop::Cleared) {
        loads->cancel(0);
        loads->waitForReads();
    } else {
        loads.reset();
    }
    const qint64 after = readcpu::readingMs() - dropped;
    const QStringList lines = printed.stop();
    qInfo("%lld ms after the drop, %lld before, of %lld undisturbed", after, dropped - start,
          wholeMs);
    QVERIFY2(after <= 100 * testsupport::slowdown,
             qPrintable(QStringLiteral("%1 ms spent after the drop").arg(after)));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(taken, drop == Drop::NewerChoice ? 100 : 0);
}

BRILLORN_TEST_MAIN(TestPictureDrops)
#include "tst_picturedrops.moc"
