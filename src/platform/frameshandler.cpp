// The image handler through which a movie reads a Feed: it hands the movie
// the frames the animation's worker prepared, at the movie's scaled size,
// and never decodes or scales on the movie's (the window's) thread. A frame
// not ready yet is answered with the frame shown last, held a little
// longer: the animation slows, the window does not wait.
#define QT_STATICPLUGIN

#include "frames.h"
#include "framesanimation.h"
#include "framescounts.h"
#include "framespace.h"
#include "threadclock.h"

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QMovie>
#include <QVariant>

#include <chrono>
#include <mutex>

namespace frames {
namespace {

// How long a frame not ready yet is waited for before the movie asks
// again, doubling while it stays not ready.
constexpr int firstWaitMs = 20;
constexpr int longestWaitMs = 160;

// The stretch of every frame's delay that keeps the window's thread to
// windowShare, judged from its own CPU time as movies show frames: the
// painting a frame causes (the wallpaper repaints every key above it)
// falls between one frame and the next, and is counted with them.
double windowStretchNow()
{
    static std::mutex mutex;
    static Pace pace;
    const qint64 wall =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::lock_guard<std::mutex> lock(mutex);
    const double stretch = pace.stretch(wall, threadclock::nowNs(), windowShare);
    counting::setWindow(pace.busy(), stretch);
    return stretch;
}

class Handler : public QImageIOHandler
{
public:
    explicit Handler(std::shared_ptr<frames::Animation> animation) : m_animation(std::move(animation)) {}

    bool canRead() const override
    {
        const int count = m_animation->frameCount();
        return count != 0 && (count < 0 || m_next < count);
    }

    bool read(QImage *image) override
    {
        const QSize size = wantedSize();
        if (!m_view || m_view->size != size) {
            // The old size let go of first: the room its frames held in the
            // budget may be what the new one needs.
            m_view.reset();
            m_view = m_animation->view(size);
        }
        const frames::Animation::Frame frame = m_animation->frame(*m_view, m_next);
        switch (frame.state) {
        case frames::Animation::State::End:
            return false;
        case frames::Animation::State::Ready:
            *image = frame.image;
            m_last = frame.image;
            ++m_reads;
            m_delayMs = int(frame.delayMs * windowStretchNow());
            m_waitMs = firstWaitMs;
            m_next = frame.number + 1;
            counting::addShown();
            return true;
        case frames::Animation::State::Pending:
            m_next = frame.number;
            *image = waiting(size);
            ++m_reads;
            // Shown again, the last frame costs the window a painting too:
            // it is held longer by the same stretch as every frame.
            m_delayMs = int(m_waitMs * windowStretch());
            m_waitMs = qMin(m_waitMs * 2, longestWaitMs);
            return true;
        }
        return false;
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
    // The size the movie shows its frames at: its scaled size, which it
    // gives its reader only while it has one, so it is asked itself.
    QSize wantedSize() const
    {
        const auto *feed = qobject_cast<const Feed *>(device());
        if (feed && feed->movie())
            return feed->movie()->scaledSize().isValid() ? feed->movie()->scaledSize() : QSize();
        return m_scaled;
    }

    // What is shown while the frame wanted is made: the frame shown last,
    // or, before any and at another size, a clear one.
    QImage waiting(const QSize &size)
    {
        const QSize shown = size.isValid() ? size : m_animation->naturalSize().expandedTo(QSize(1, 1));
        if (!m_last.isNull() && (!size.isValid() || m_last.size() == shown))
            return m_last;
        if (m_clear.size() != shown) {
            m_clear = QImage(shown, QImage::Format_ARGB32_Premultiplied);
            m_clear.fill(Qt::transparent);
        }
        return m_clear;
    }

    const std::shared_ptr<frames::Animation> m_animation;
    std::shared_ptr<View> m_view;
    QSize m_scaled;
    QImage m_last;
    QImage m_clear;
    int m_next = 0;
    // Frames the movie has been given since it last jumped (frames held
    // longer counted), and as many in its first loop.
    int m_reads = 0;
    int m_loopReads = -1;
    int m_delayMs = 0;
    int m_waitMs = firstWaitMs;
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
