#pragma once
// One animation's frames and the worker thread that makes them (see
// frames.h for what it is for).
//
// The worker decodes the bytes frame after frame, as a player does, and
// scales each frame to every size (a View) that a movie wants it at. A
// movie asks for frame n of its view from the window's thread: it gets it
// at once when it is ready, and is told to wait otherwise; the worker is
// woken to make it.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QVector>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QImageReader;

namespace frames {

// One size of an animation's frames. Null images are frames not made yet,
// or let go of.
struct View
{
    ~View(); // its frames no longer counted as kept

    // Frame `n` made, or let go of (a null image).
    void keep(int n, const QImage &image);

    QSize size;              // invalid: the frames' own size
    QVector<QImage> frames;  // by frame number
    bool keepsAll = true;    // false: only a few frames ahead of `wanted`
    int wanted = 0;          // the frame a movie wants next
    // How many frames ahead of `wanted` a view that cannot keep them all
    // makes.
    int ahead = 0;
};

class Animation
{
public:
    explicit Animation(const QByteArray &bytes);
    ~Animation(); // stops the worker at its next piece and waits for it
    Animation(const Animation &) = delete;
    Animation &operator=(const Animation &) = delete;

    const QByteArray &bytes() const { return m_bytes; }
    // The frames' own size, as far as known before a frame is decoded (a
    // GIF's canvas).
    QSize naturalSize() const { return m_natural; }

    // The view of `size`, shared by every movie that shows that size.
    std::shared_ptr<View> view(const QSize &size);

    enum class State { Ready, Pending, End };
    struct Frame
    {
        State state = State::Pending;
        QImage image;
        int delayMs = 0;
    };
    // Frame `n` of `view` for a movie about to show it.
    Frame frame(View &view, int n);

    // The number of frames once the worker knows it (-1 before); how many
    // times more the frames are played, as the toolkit's readers say it
    // (-1: for ever).
    int frameCount() const;
    int loopCount() const;

private:
    void run();
    bool needs(const View &view, int n) const;
    bool anyNeeds(int n) const;
    bool anyNeedsBefore(int n) const;
    void store(int n, const QImage &decoded, int delayMs);
    bool restart();
    // Waits as long as the worker must to stay within its share; false
    // when the animation is going.
    bool keepToShare();

    const QByteArray m_bytes;
    const QSize m_natural;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::vector<std::weak_ptr<View>> m_views;
    QVector<int> m_delays;
    int m_count = -1;
    int m_loops = 0;
    bool m_broken = false;
    qint64 m_frameWallNs = 0; // how long the worker takes to make a frame
    qint64 m_lastMadeNs = 0;  // when it made the last, while it works on

    // The worker's own, used on its thread alone.
    class Decoding;
    std::unique_ptr<Decoding> m_decoding; // before the reader, which reads it
    std::unique_ptr<QImageReader> m_reader;
    int m_next = 0; // the frame the reader gives next
    qint64 m_windowWallNs = 0;
    qint64 m_windowCpuNs = 0;

    std::thread m_thread;
};

} // namespace frames
