// What a still picture's read takes and refuses, by the limits README
// states: a JPEG behind megabytes of colour profiles is taken, a picture far
// wider than high shows on a key as a row, and what a picture takes decoded
// is bounded, not only its pixels: one of 16 bits a channel over the bound
// (a zip bomb of a few hundred kilobytes among them) is refused from its
// header, holding nothing and reading no more of its file, and one within
// it holds no more than the bound while it is read.
#include "testsupport.h"

#include "bytesread.h"
#include "noisepicture.h"
#include "peakmemory.h"
#include "picturefiles.h"
#include "picturereader.h"
#include "pngbytes.h"

#include <QTemporaryDir>
#include <QtEndian>

using picturereader::View;
Q_DECLARE_METATYPE(mediacheck::Verdict)

namespace {

constexpr qint64 mb = 1 << 20;

// A JPEG of 100 x 75 behind `metadata` bytes of colour profile segments
// (APP2, of at most 65,533 bytes each), as a camera writes its profile.
QByteArray jpegBehind(qint64 metadata)
{
    const QByteArray jpeg = noisepicture::jpeg(noisepicture::noise({100, 75}, 9));
    QByteArray bytes = jpeg.left(2);
    bytes.reserve(int(metadata + metadata / 65533 * 4 + jpeg.size() + 4));
    for (qint64 left = metadata; left > 0;) {
        const int body = int(qMin<qint64>(left, 65533));
        char length[2];
        qToBigEndian(quint16(body + 2), length);
        bytes += QByteArray("\xFF\xE2", 2) + QByteArray(length, 2) + QByteArray(body, 'p');
        left -= body;
    }
    return bytes + jpeg.mid(2);
}

} // namespace

class TestPictureLimits : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    picturereader::Result read(const QByteArray &bytes, const QVector<View> &views)
    {
        const QString path = dir.filePath(QStringLiteral("picture"));
        if (!picturefiles::write(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        picturereader::Request request;
        request.path = path;
        request.views = views;
        return picturereader::read(request);
    }

private slots:
    void jpegBehindMetadata_data();
    void jpegBehindMetadata();
    void wideStripOnAKey();
    void decodedBytesBounded_data();
    void decodedBytesBounded();
    void refusedFromItsHeader_data();
    void refusedFromItsHeader();
};

void TestPictureLimits::jpegBehindMetadata_data()
{
    QTest::addColumn<qint64>("metadata");
    QTest::addColumn<mediacheck::Verdict>("verdict");
    QTest::newRow("16.8 MB of colour profiles") << qint64(16'800'000) << mediacheck::Verdict::Usable;
    QTest::newRow("65 MB: more than any camera writes")
        << qint64(65 * mb) << mediacheck::Verdict::FileTooLarge;
}

// The frame header that gives a JPEG's size follows its metadata: it is
// read up to, and the picture taken, unless the metadata is beyond any
// camera's (maxJpegMetadataBytes).
void TestPictureLimits::jpegBehindMetadata()
{
    QFETCH(qint64, metadata);
    QFETCH(mediacheck::Verdict, verdict);
    const picturereader::Result result =
        read(jpegBehind(metadata), {View{View::Fitted, 54, QSize(54, 54), Qt::AlignCenter}});
    QCOMPARE(int(result.verdict), int(verdict));
    if (verdict == mediacheck::Verdict::Usable) {
        QCOMPARE(result.size, QSize(100, 75));
        QCOMPARE(result.images.value(0).size(), QSize(54, 41));
    }
}

// A picture of 40,000,000 x 1 (40 megapixels, within the limit) fitted to a
// key's width has no row: it shows as one, and stretched over the wide keys
// as they are.
void TestPictureLimits::wideStripOnAKey()
{
    const QString path = dir.filePath(QStringLiteral("strip.bmp"));
    const QByteArray header = picturefiles::bmpHeader(40'000'000, 1);
    QVERIFY(picturefiles::sparseFile(path, header, header.size() + qint64(120'000'000)));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Fitted, 54, QSize(54, 54), Qt::AlignCenter},
                     View{View::Stretched, 0, QSize(200, 54), Qt::AlignCenter}};
    const picturereader::Result result = picturereader::read(request);
    QFile::remove(path);
    QCOMPARE(result.verdict, mediacheck::Verdict::Usable);
    QCOMPARE(result.size, QSize(40'000'000, 1));
    QCOMPARE(result.images.value(0).size(), QSize(54, 1));
    QCOMPARE(result.images.value(1).size(), QSize(200, 54));
}

void TestPictureLimits::decodedBytesBounded_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colour"); // PNG colour type: 0 grey, 2 RGB, 6 RGBA
    QTest::addColumn<mediacheck::Verdict>("verdict");
    const mediacheck::Verdict refused = mediacheck::Verdict::TooLargeDecoded;
    const mediacheck::Verdict usable = mediacheck::Verdict::Usable;
    // 8 bytes a pixel, 400 MB; 389 KB on disk.
    QTest::newRow("50 MP, 16-bit RGBA: a zip bomb") << QSize(10000, 5000) << 16 << 6 << refused;
    QTest::newRow("50 MP, 16-bit RGB") << QSize(10000, 5000) << 16 << 2 << refused;
    // 100 MB, and its copy of 200 MB for scaling.
    QTest::newRow("50 MP, 16-bit grey") << QSize(10000, 5000) << 16 << 0 << refused;
    // 246 MB, made ready for scaling where it lies.
    QTest::newRow("31 MP, 16-bit RGBA") << QSize(7000, 4400) << 16 << 6 << usable;
    QTest::newRow("50 MP, 8-bit RGBA") << QSize(10000, 5000) << 8 << 6 << usable;
    // 50 MB, and its copy of 200 MB for scaling.
    QTest::newRow("50 MP, 8-bit grey") << QSize(10000, 5000) << 8 << 0 << usable;
}

// Read for the wallpaper stretched and for a key fitted: a picture over the
// bound of what it takes decoded is refused from its header, before its
// pixels are read or decoded; one within it is taken, and the process holds
// no more at its peak than the bound and a little more (the file's bytes,
// the decoder's rows, the views).
void TestPictureLimits::decodedBytesBounded()
{
    QFETCH(QSize, size);
    QFETCH(int, bits);
    QFETCH(int, colour);
    QFETCH(mediacheck::Verdict, verdict);
    const QByteArray png = pngbytes::blackPng(size.width(), size.height(), bits, colour);
    const qint64 before = peakmemory::peakResident(true);
    const picturereader::Result result = read(png, {View{View::Stretched, 0, QSize(1211, 695), Qt::AlignCenter},
                                                    View{View::Fitted, 54, QSize(54, 54), Qt::AlignCenter}});
    const qint64 grown = peakmemory::peakResident(false) - before;
    QCOMPARE(result.verdict, verdict);
    if (before < 0 || !peakmemory::exact)
        return;
    const qint64 bound = verdict == mediacheck::Verdict::Usable ? mediacheck::maxPictureDecodedBytes + 40 * mb
                                                                 : 40 * mb;
    QVERIFY2(grown < bound, qPrintable(QStringLiteral("%1 MB more held at the peak").arg(grown / mb)));
}

void TestPictureLimits::refusedFromItsHeader_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colour"); // PNG colour type: 0 grey, 6 RGBA
    // Each would be within the bound at 32 bits a pixel, the toolkit's
    // most common: only the bits its header declares refuse it.
    QTest::newRow("32 MP, 16-bit RGBA") << QSize(8000, 4000) << 6;
    QTest::newRow("50 MP, 16-bit grey") << QSize(10000, 5000) << 0;
}

// A picture of 16 bits a channel that takes too much decoded is refused
// from the bits a pixel its header declares, before the rest of its file
// is read: here 16 MB follow its pixels, of which nothing is read.
void TestPictureLimits::refusedFromItsHeader()
{
    QFETCH(QSize, size);
    QFETCH(int, colour);
    const QByteArray png = pngbytes::blackPng(size.width(), size.height(), 16, colour);
    const QString path = dir.filePath(QStringLiteral("deep.png"));
    QVERIFY(picturefiles::sparseFile(path, png, png.size() + 16 * mb));
    picturereader::Request request;
    request.path = path;
    request.views = {View{View::Fitted, 54, QSize(54, 54), Qt::AlignCenter}};
    picturereader::Result result;
    const qint64 bytes = bytesread::during([&] { result = picturereader::read(request); });
    QFile::remove(path);
    QCOMPARE(result.verdict, mediacheck::Verdict::TooLargeDecoded);
    QVERIFY2(bytes < mb, qPrintable(QStringLiteral("%1 bytes read").arg(bytes)));
}

BRILLORN_TEST_MAIN(TestPictureLimits)
#include "tst_picturelimits.moc"
