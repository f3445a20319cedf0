#pragma once
// What the tests of animations share: the process's CPU clock (every
// thread's time: the window's, the workers', the toolkit's pool), a wait
// for what they count, a folder of the files they choose, movies that
// play bytes as the window plays them, and the toolkit's pool held.

#include "frames.h"
#include "testsupport.h"
#include "threadclock.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QRunnable>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QVector>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace animationtesting {

// The longest a test waits for a step of the program: only a hang takes
// it (a loaded machine makes a step several times slower, the sanitizers
// as much again).
constexpr int hangMs = int(120000 * testsupport::slowdown);

inline qint64 processCpuNs()
{
    return threadclock::processNs();
}

// Runs the event loop until `done`, or until `deadlineMs` of wall time
// have passed: a deadline that only ends a hang, or a fault too slow to
// wait for. What was counted meanwhile is judged either way. The loop
// waits for events as the program's own does, so that a movie's timer is
// served when it falls due (a wait that sleeps between rounds of events
// would make every frame late).
template <typename Done>
void waitUntil(Done done, double deadlineMs)
{
    QEventLoop loop;
    QTimer check;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() >= deadlineMs)
            loop.quit();
    });
    check.start(50);
    if (!done())
        loop.exec();
}

// Files written for a test, gone with it.
class Folder
{
public:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// The frames of `bytes` as the toolkit's own reader decodes them, made as
// a movie of `size` shows them (its own size where `size` is invalid).
inline QVector<QImage> decodedFrames(const QByteArray &bytes, const QSize &size)
{
    QBuffer buffer(const_cast<QByteArray *>(&bytes));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QVector<QImage> frames;
    QImage frame;
    while (reader.read(&frame)) {
        frame =
            frame.convertToFormat(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (size.isValid() && size != frame.size())
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.append(frame);
    }
    return frames;
}

// A movie playing bytes through a feed, as the window plays them.
struct Played
{
    // Shown at `size` (invalid: the frames' own size); not started.
    explicit Played(const QByteArray &bytes, const QSize &size = QSize())
    {
        feed.play(movie, bytes);
        movie.setScaledSize(size);
    }
    frames::Feed feed;
    QMovie movie; // goes first, while the feed it reads is still there
};

// The frame `movie` shows once it has the frame `n` ready: it is asked
// again until the worker has made it.
inline QImage frameShown(QMovie &movie, int n, const QImage &expected)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        // Another frame first: a movie asked for the frame it shows reads
        // nothing.
        movie.jumpToFrame(n == 0 ? 1 : 0);
        movie.jumpToFrame(n);
        if (movie.currentImage() == expected)
            break;
        QTest::qWait(5);
    }
    return movie.currentImage();
}

// Every thread of the toolkit's pool held while it lives, or until let go
// of: the making of a frame that a worker hands the pool waits meanwhile,
// however the threads are scheduled. Should the test wait for such a
// worker, the pool is let go of after a minute all the same, and the test
// fails rather than hang.
class PoolHeld
{
public:
    PoolHeld()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        for (int t = 0; t < pool->maxThreadCount(); ++t) {
            pool->start(QRunnable::create([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_letGo.wait(lock, [this] { return m_released; });
            }));
        }
        m_deadline = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_letGo.wait_for(lock, std::chrono::minutes(1), [this] { return m_released; })) {
                m_released = true;
                m_letGo.notify_all();
            }
        });
    }
    ~PoolHeld()
    {
        release();
        m_deadline.join();
        // Gone with the application, which waited for it.
        if (QThreadPool *pool = QThreadPool::globalInstance())
            pool->waitForDone();
    }
    PoolHeld(const PoolHeld &) = delete;
    PoolHeld &operator=(const PoolHeld &) = delete;

    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_letGo.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    bool m_released = false;
    std::thread m_deadline;
};

} // namespace animationtesting
