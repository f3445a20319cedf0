// The budget of frames kept whole, given back: an animation whose reader
// learns how many frames it has only at their end takes room for its frames
// one at a time; once they outgrow what is left of the budget it keeps a
// few at a time, and the room it had taken is free again, for an animation
// that fits to be kept whole.
#define QT_STATICPLUGIN

#include "testsupport.h"

#include "frames.h"
#include "gifbytes.h"
#include "animationtesting.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QMovie>
#include <QtPlugin>

#include <memory>

namespace {

// The first bytes of a file in the format below; a GIF follows them.
const QByteArray uncountedHeader = QByteArrayLiteral("UNCOUNTED\n");

// A reader that cannot tell how many frames it holds before it reaches the
// end of them, as some formats cannot: GIF frames behind a header of its
// own, whose count it does not say.
class UncountedHandler : public QImageIOHandler
{
public:
    bool canRead() const override { return gif()->canRead(); }
    bool read(QImage *image) override { return gif()->read(image); }
    int imageCount() const override { return 0; } // not known
    int loopCount() const override { return -1; } // for ever
    int nextImageDelay() const override { return gif()->nextImageDelay(); }
    bool supportsOption(ImageOption option) const override { return option == Size || option == Animation; }
    QVariant option(ImageOption option) const override
    {
        if (option == Size)
            return gif()->size();
        return option == Animation ? QVariant(true) : QVariant();
    }

private:
    QImageReader *gif() const
    {
        if (!m_reader) {
            m_bytes = device()->readAll().mid(uncountedHeader.size());
            m_buffer.setBuffer(&m_bytes);
            m_buffer.open(QIODevice::ReadOnly);
            m_reader = std::make_unique<QImageReader>(&m_buffer, "gif");
        }
        return m_reader.get();
    }

    mutable QByteArray m_bytes;
    mutable QBuffer m_buffer;
    mutable std::unique_ptr<QImageReader> m_reader;
};

using animationtesting::Played;

} // namespace

class UncountedPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "tst_animationbudget.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        if (format == "uncounted")
            return CanRead;
        if (!format.isEmpty() || !device || !device->isReadable())
            return Capabilities();
        return device->peek(uncountedHeader.size()) == uncountedHeader ? CanRead : Capabilities();
    }
    QImageIOHandler *create(QIODevice *device, const QByteArray &) const override
    {
        auto *handler = new UncountedHandler;
        handler->setDevice(device);
        handler->setFormat("uncounted");
        return handler;
    }
};

Q_IMPORT_PLUGIN(UncountedPlugin)

class TestAnimationBudget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveAnimations(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, 30000);
    }

    void roomIsFreeAgainAfterASizeKeepsAFew();
};

// 40 frames of 5.2 MB where shown, counted only at their end: the first 32
// take 166 MB of the budget's 168 as they come, the 33rd does not fit, and
// from then on a few are kept at a time. Once that animation goes, one of
// 20 frames of 0.5 MB is kept whole: after its first loop its frames are
// decoded no more.
void TestAnimationBudget::roomIsFreeAgainAfterASizeKeepsAFew()
{
    const QByteArray uncounted = uncountedHeader + gifbytes::ordinary(QSize(40, 40), 40, 2);
    {
        QBuffer buffer(const_cast<QByteArray *>(&uncounted));
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("uncounted"));
        QCOMPARE(reader.imageCount(), 0);
    }
    auto large = std::make_unique<Played>(uncounted, QSize(1300, 1000));
    const qint64 decodedBefore = frames::counts().decoded;
    const qint64 frameBytes = 5'200'000;
    large->movie.start();
    // Every frame is made while it keeps them all, whatever its movie
    // shows: once 33 are decoded, 32 at least are stored. Few of them kept
    // then tell that the 33rd did not fit.
    QTRY_VERIFY2_WITH_TIMEOUT(frames::counts().decoded - decodedBefore >= 33 &&
                                  frames::counts().keptBytes <= 9 * frameBytes,
                              qPrintable(QStringLiteral("%1 decoded, %2 MB kept")
                                             .arg(frames::counts().decoded - decodedBefore)
                                             .arg(frames::counts().keptBytes >> 20)),
                              60000);
    large.reset();
    QTRY_COMPARE_WITH_TIMEOUT(frames::liveWorkers(), 0, 30000);

    const int count = 20;
    Played fits(gifbytes::ordinary(QSize(40, 30), count, 2), QSize(400, 300));
    int loops = 0;
    connect(&fits.movie, &QMovie::frameChanged, this, [&loops](int n) { loops += n == 0; });
    fits.movie.start();
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, 60000);
    const qint64 decoded = frames::counts().decoded;
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 4, 60000);
    QVERIFY2(frames::counts().decoded == decoded, qPrintable(QStringLiteral("%1 frames decoded again in two loops, %2 KB kept")
                                                                 .arg(frames::counts().decoded - decoded)
                                                                 .arg(frames::counts().keptBytes >> 10)));
}

BRILLORN_TEST_MAIN(TestAnimationBudget)
#include "tst_animationbudget.moc"
