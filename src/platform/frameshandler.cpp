// The image handler through which a movie reads a Feed: it hands the movie
// the frames the animation's worker prepared, at the movie's scaled size,
// and never decodes or scales on the movie's (the window's) thread. A frame
// not ready yet is answered with the frame shown last, held a little
// longer: the animation slows, the window does not wait.
#define QT_STATICPLUGIN

#include "frames.h"
#include "framesanimation.h"
#include "framescounts.h"
#include "framesmeter.h"

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QMovie>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace frames {
namespace {

// How long a frame not ready yet is waited for before the movie asks
// again, doubling while it stays not ready.
constexpr int firstWaitMs = 20;
constexpr int longestWaitMs = 160;

// What is shown while a frame of another size than the last is made, by a
// movie that shows frames at their own size: one clear pixel.
const QImage &clearPixel()
{
    static const QImage pixel = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return pixel;
}

// The same for a movie with a scaled size: a clear image of that size. The
// toolkit's movie scales a frame of another size than its scaled one on the
// window's thread, so a smaller stand-in would cost the window a frame's
// worth of writing at every ask (22 ms for 1920 x 1080 here). Zeroed memory
// from the system is clear without being written.
QImage clearImage(const QSize &size)
{
    const size_t line = size_t(size.width()) * 4;
    void *zeroes = std::calloc(size_t(size.height()), line);
    if (!zeroes)
        return clearPixel();
    return QImage(static_cast<uchar *>(zeroes), size.width(), size.height(), qsizetype(line),
                  QImage::Format_ARGB32_Premultiplied, std::free, zeroes);
}

class Handler : public QImageIOHandler
{
public:
    explicit Handler(std::shared_ptr<frames::Animation> animation) : m_animation(std::move(animation)) {}
    ~Handler() override { m_animation->letGo(std::move(m_view)); }

    bool canRead() const override
    {
        const int count = m_animation->frameCount();
        return count != 0 && (count < 0 || m_next < count);
    }

    bool read(QImage *image) override
    {
        const Shape shape = wantedShape();
        if (!m_view || m_shape != shape) {
            // The old shape let go of first: the room its frames held in the
            // budget may be what the new one needs.
            m_animation->letGo(std::move(m_view));
            m_view = m_animation->view(shape);
            m_shape = shape;
        }
        const QSize &size = shape.size;
        const frames::Animation::Frame frame = m_animation->frame(*m_view, m_next);
        if (frame.state == frames::Animation::State::End)
            return false;
        const QSize shown = m_view->shape.shownSize(m_animation->naturalSize());
        const bool ready = frame.state == frames::Animation::State::Ready;
        if (ready) {
            *image = frame.image;
            m_last = frame.image;
            m_clear = QImage();
        } else {
            // The last frame only where it has the size shown: a frame of
            // another size would show stretched, or at the old size where
            // the movie shows frames at their own. (Where the frames' own
            // size is not known, a movie at that size keeps its last frame.)
            const bool sameSize = !shown.isEmpty() ? m_last.size() == shown : !size.isValid();
            if (!m_last.isNull() && sameSize) {
                *image = m_last;
            } else if (size.isValid()) {
                // One stand-in a size, kept for the asks that follow.
                if (m_clear.size() != size)
                    m_clear = clearImage(size);
                *image = m_clear;
            } else {
                *image = clearPixel();
            }
        }
        // Either way the movie is given a picture to show, and the window
        // paints it: that painting is part of what the animation costs, by
        // the pixels of the picture given (a clear pixel costs nothing
        // like a frame of the size shown).
        const std::shared_ptr<Cost> &cost = m_animation->cost();
        meter::given(cost, qint64(image->width()) * image->height());
        const qint64 now = meter::wallNs();
        const double stretch = cost->stretch(now);
        const qint64 lateNs = lateness(now);
        ++m_reads;
        if (ready) {
            m_delayMs = int(frame.delayMs * stretch);
            if (frame.mostMs > 0)
                m_delayMs = std::min(m_delayMs, frame.mostMs);
            m_plannedMs = m_delayMs;
            // Frames not held longer on purpose keep to their own
            // timeline: this one's delay is shortened by how late the
            // movie asked for it.
            if (stretch <= 1.0)
                m_delayMs = std::max(0, m_delayMs - int(lateNs * speed() / 100 / 1'000'000));
            m_delayMs = std::max(m_delayMs, frame.holdMs);
            m_plannedMs = std::max(m_plannedMs, frame.holdMs);
            m_waitMs = firstWaitMs;
            m_next = frame.number + 1;
            counting::addShown();
        } else {
            m_next = frame.number;
            // Shown again, the last frame costs a painting too: it is held
            // longer by the same stretch as every frame of the animation.
            m_delayMs = int(m_waitMs * stretch);
            m_plannedMs = m_delayMs;
            m_waitMs = qMin(m_waitMs * 2, longestWaitMs);
        }
        m_askedNs = now;
        return true;
    }

    bool supportsOption(ImageOption option) const override
    {
        return option == Size || option == ScaledSize || option == Animation;
    }

    QVariant option(ImageOption option) const override
    {
        if (option == Size)
            return m_animation->naturalSize();
        if (option == Animation)
            return true;
        if (option == ScaledSize)
            return m_scaled;
        return QVariant();
    }

    void setOption(ImageOption option, const QVariant &value) override
    {
        if (option == ScaledSize)
            m_scaled = value.toSize();
    }

    int imageCount() const override { return qMax(m_animation->frameCount(), 0); }
    int loopCount() const override { return m_animation->loopCount(); }
    int nextImageDelay() const override { return m_delayMs; }
    int currentImageNumber() const override { return m_next - 1; }

    bool jumpToImage(int n) override
    {
        const int count = m_animation->frameCount();
        if (n < 0 || (count >= 0 && n >= count))
            return false;
        if (n == 0 && m_loopReads > 0 && m_reads == m_loopReads && m_next > 0 && m_next < count) {
            // After its first loop the movie ends a loop once it has shown
            // as many frames as that loop had, without asking. Frames held
            // longer this time are still to come: they are shown first.
            m_reads = 0;
            return true;
        }
        if (n == 0 && m_next == count && m_loopReads < 0)
            m_loopReads = m_reads;
        m_next = n;
        m_reads = n;
        return true;
    }

    bool jumpToNextImage() override { return jumpToImage(m_next + 1); }

private:
    // The movie's speed, in per cent of the frames' own.
    int speed() const
    {
        const auto *feed = qobject_cast<const Feed *>(device());
        return feed && feed->movie() ? feed->movie()->speed() : 100;
    }

    // How much later than the delay given with the last frame the movie
    // asks for this one, at `nowNs`. The toolkit's movie counts a delay
    // from when it was given the frame, and its timer comes late while the
    // window's thread is busy with other work: uncorrected, every late
    // frame would slow the animation for good. Only lateness of up to the
    // last frame's whole delay (before it was shortened) counts: a later
    // ask follows a stall, a stop or a jump, after which the frames go on
    // from there.
    qint64 lateness(qint64 nowNs) const
    {
        const int movieSpeed = speed();
        if (m_askedNs < 0 || movieSpeed <= 0)
            return 0;
        const qint64 toNs = 1'000'000 * 100 / movieSpeed;
        const qint64 late = nowNs - m_askedNs - m_delayMs * toNs;
        return late > 0 && late <= m_plannedMs * toNs ? late : 0;
    }

    // How the movie shows its frames: at its scaled size, which it gives
    // its reader only while it has one, so it is asked itself; else at
    // their own size, as far as its feed's label shows them.
    Shape wantedShape() const
    {
        const auto *feed = qobject_cast<const Feed *>(device());
        if (!feed || !feed->movie())
            return {m_scaled, QSize(), Qt::Alignment()};
        if (feed->movie()->scaledSize().isValid())
            return {feed->movie()->scaledSize(), QSize(), Qt::Alignment()};
        return {QSize(), feed->shownBox(), feed->shownAlignment()};
    }

    const std::shared_ptr<frames::Animation> m_animation;
    std::shared_ptr<View> m_view;
    Shape m_shape; // as asked for: the view's own may be whole for it
    QSize m_scaled;
    QImage m_last;
    QImage m_clear; // the stand-in at the scaled size
    int m_next = 0;
    // Frames the movie has been given since it last jumped (frames held
    // longer counted), and as many in its first loop.
    int m_reads = 0;
    int m_loopReads = -1;
    int m_delayMs = 0;
    int m_plannedMs = 0; // the same before it was shortened for lateness
    int m_waitMs = firstWaitMs;
    qint64 m_askedNs = -1; // when the movie last asked for a frame
};

} // namespace
} // namespace frames

class FramesPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "frameshandler.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override
    {
        const auto *feed = qobject_cast<frames::Feed *>(device);
        return format == frames::formatName && feed && feed->hasBytes() ? CanRead : Capabilities();
    }

    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override
    {
        auto *feed = qobject_cast<frames::Feed *>(device);
        if (!feed || !feed->hasBytes())
            return nullptr;
        auto *handler = new frames::Handler(feed->animation());
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "frameshandler.moc"
