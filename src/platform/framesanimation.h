#pragma once
// One animation's frames and the worker thread that makes them (see
// frames.h for what it is for).
//
// The worker decodes the bytes frame after frame, as a player does, and
// has each frame made in every shape (a View: a size, or the part a label
// shows at its own size) that a movie wants it in. A
// movie asks for frame n of its view from the window's thread: it gets it
// at once when it is ready, and is told to wait otherwise; the worker is
// woken to make it.
//
// The worker owns the animation: letting go of it (release()) only tells
// the worker to stop, and the worker deletes it when it ends.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "framesmeter.h"
#include "framespace.h"

class QImageReader;

namespace frames {

// How a movie shows an animation's frames: scaled to `size`, or, where the
// size is invalid, at their own size, and then only the part of each that
// a label of `box` shows with `alignment` (an empty box: the whole frame).
// A label that shows a picture smaller than itself aligns it, so the part
// lands where that part of the whole frame was.
struct Shape
{
    QSize size;
    QSize box;
    Qt::Alignment alignment;

    // The size of the frames made for this shape, from frames of `own`.
    QSize shownSize(const QSize &own) const;
    // The part of a frame of `own` shown: the whole frame but for a box.
    QRect part(const QSize &own) const;

    bool operator==(const Shape &other) const
    {
        return size == other.size && box == other.box && alignment == other.alignment;
    }
    bool operator!=(const Shape &other) const { return !(*this == other); }
};

// One shape of an animation's frames. Null images are frames not made yet,
// or let go of.
struct View
{
    ~View(); // its frames no longer held, its room in the budget given back

    // Frame `n` made.
    void keep(int n, const QImage &image);
    // Frame `n` let go of: the image, for whoever frees it.
    QImage take(int n);

    Shape shape;
    QVector<QImage> frames; // by frame number
    // The bytes a pixel it was planned for, once the number of frames is
    // known too (0 before): whether all its frames fit is known for those.
    int plannedFor = 0;
    bool keepsAll = true; // false: only a few frames ahead of `at`
    // The frame a movie wants next, counted along the frames as the worker
    // decodes them over and over (pass x frame count + frame number).
    qint64 at = 0;
    // How many frames from `at` on a view that cannot keep them all makes.
    int ahead = 2;
    qint64 reserved = 0; // its room in keptFramesBudget, while it keeps all
    bool made = false; // a frame was made for it
    bool owed = false; // its first frame was owed to its movie
};

class Animation
{
public:
    explicit Animation(const QByteArray &bytes);
    Animation(const Animation &) = delete;
    Animation &operator=(const Animation &) = delete;

    // Tells the worker to stop at its next piece of work and returns; the
    // worker deletes the animation when it ends. Nothing else may use it
    // afterwards.
    void release();

    const QByteArray &bytes() const { return m_bytes; }
    // What it costs, shared with the movies that show it.
    const std::shared_ptr<Cost> &cost() const { return m_cost; }
    // The frames' own size, as far as known before a frame is decoded (a
    // GIF's canvas).
    QSize naturalSize() const { return m_natural; }

    // The view of `shape`, shared by every movie that shows the frames so.
    // A part that is the whole frame is the whole frame's view.
    std::shared_ptr<View> view(Shape shape);
    // A movie lets go of `view`. Where no other movie shows it, its room in
    // the budget is given back at once, and its frames are freed by the
    // worker, off the window's thread (a large view holds hundreds of
    // megabytes, which take the system a while to take back).
    void letGo(std::shared_ptr<View> view);

    enum class State { Ready, Pending, End };
    struct Frame
    {
        State state = State::Pending;
        QImage image;
        int delayMs = 0;
        // How long a frame of a view that keeps only a few is held at
        // least, so that its worker can make the next one at the share it
        // has now: a floor under the delay, which holding the frames for
        // painting does not lengthen.
        int holdMs = 0;
        // Where above 0, the longest a frame is held however long the
        // painting holds it: the delay, raised to the worker's time, times
        // the stretch for painting, is cut to it.
        int mostMs = 0;
        // The frame given: the one asked for, or, where the worker has
        // passed it without making it for this view, the first one made
        // after it, or the next one the worker makes. For a frame pending,
        // the frame to ask for next.
        int number = 0;
    };
    // Frame `n` of `view` for a movie about to show it.
    Frame frame(View &view, int n);

    // The number of frames once the worker knows it (-1 before); how many
    // times more the frames are played, as the toolkit's readers say it
    // (-1: for ever).
    int frameCount() const;
    int loopCount() const;

private:
    ~Animation();
    void run();
    void plan(View &view, int bytesPerPixel);
    qint64 position(int pass, int n) const;
    bool held(const View &view, int n) const;
    bool needs(const View &view, int n, int pass) const;
    bool anyNeeds(int from, int to, int pass, bool keptOnly = false) const;
    bool anyUnmade() const;
    void letGoBehind(View &view);
    int servedFrom(const View &view, int n) const;
    void store(int n, const QImage &decoded, int delayMs);
    bool restart();
    // Waits as long as the worker must to stay within its share; false
    // when the animation is let go of. Called only where the worker holds
    // nothing another thread may need: between frames, and in the reads of
    // a reader already set up (see Decoding).
    bool keepToShare();
    // The CPU time the worker spent, its pool's for it included, in all;
    // what it spent since it was last counted, added to its cost.
    qint64 spentNow() const;
    void countSpent();

    const QByteArray m_bytes;
    const QSize m_natural;
    const std::shared_ptr<Cost> m_cost = std::make_shared<Cost>();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Set under the lock; read without it where the worker must not take
    // it (its reader's set-up).
    std::atomic<bool> m_quit{false};
    std::vector<std::weak_ptr<View>> m_views;
    // What movies let go of, for the worker to free.
    std::vector<std::shared_ptr<View>> m_droppedViews;
    std::vector<QImage> m_droppedFrames;
    QVector<int> m_delays;
    int m_count = -1;
    int m_loops = 0;
    bool m_broken = false;
    int m_bytesPerPixel = 0; // of the frames kept, once one is made
    int m_pass = -1; // how many times the worker began again
    int m_decodedAt = 0; // the frame the reader gives next, for movies
    qint64 m_frameCpuNs = 0; // the CPU time the worker takes to make a frame
    // A first frame owed to a new view: the worker does not pause for its
    // share until it is made (for at most two frames), within an allowance.
    bool m_owed = false;
    int m_owedFrames = 0;

    // The worker's own, used on its thread alone.
    class Decoding;
    std::unique_ptr<Decoding> m_decoding; // before the reader, which reads it
    std::unique_ptr<QImageReader> m_reader;
    int m_next = 0; // the frame the reader gives next
    Spending m_spending;
    Spending m_least; // at leastShare: what the worker keeps, giving way
    qint64 m_pooledNs = 0; // CPU time the pool spent for this worker
    qint64 m_counted = 0; // what the worker and its pool spent, as counted so far
    // What the worker may spend over its share on frames owed, and whether
    // it went on without a pause for one since it last looked.
    Allowance m_allowance;
    bool m_owing = false;
};

} // namespace frames
