#pragma once
// What the tests of animations share: the process's CPU clock (every
// thread's time: the window's, the workers', the toolkit's pool), a wait
// for what they count, a folder of the files they choose, and movies that
// play bytes as the window plays them.

#include "frames.h"
#include "testsupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <ctime>

namespace animationtesting {

// The longest a test waits for a step of the program: only a hang takes
// it (a loaded machine makes a step several times slower, the sanitizers
// as much again).
constexpr int hangMs = int(120000 * testsupport::slowdown);

inline qint64 processCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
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
    Played(const QByteArray &bytes, const QSize &size = QSize())
    {
        feed.play(movie, bytes);
        movie.setScaledSize(size);
    }
    frames::Feed feed;
    QMovie movie;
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

} // namespace animationtesting
