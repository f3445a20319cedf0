#pragma once
// A watchdog over a pipe that a test gives the program to open.

#include <QFile>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

// Puts `from` at `to` under a second name, as one step: a test that swaps
// a pipe and a file at one path never leaves the path missing.
inline bool linkOver(const QString &from, const QString &through, const QString &to)
{
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(through).constData()) == 0
        && ::rename(QFile::encodeName(through).constData(), QFile::encodeName(to).constData()) == 0;
}

// Frees a program that waits on a pipe: unless dismissed within `wait`, it
// keeps opening the pipe for writing and closing it again, so that each
// reader blocked in opening it goes on and reads its end. The test then sees
// how long the program took instead of hanging, and whether anyone opened
// the pipe at all (freedReader).
class PipeWatchdog
{
public:
    PipeWatchdog(const QString &pipe, std::chrono::seconds wait)
        : path(QFile::encodeName(pipe).toStdString()), thread([this, wait] { watch(wait); })
    {
    }
    ~PipeWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            dismissed = true;
        }
        woken.notify_all();
        thread.join();
    }

private:
    void watch(std::chrono::seconds wait)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (woken.wait_for(lock, wait, [this] { return dismissed; }))
            return;
        while (!dismissed) {
            // Opening for writing without waiting succeeds only while a
            // reader has the pipe open, or waits to.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                freed = true;
                ::close(fd);
            }
            woken.wait_for(lock, std::chrono::milliseconds(50), [this] { return dismissed; });
        }
    }
public:
    bool freedReader() const { return freed; }

private:
    std::string path;
    std::atomic<bool> freed{false};
    std::mutex mutex;
    std::condition_variable woken;
    bool dismissed = false;
    std::thread thread;
};

// Frees at once, while it lives, every reader that waits on one of `pipes`:
// held around a window's closing, which waits for the window's reads, so
// that a test that found a read waiting on a pipe still ends. The pipes
// must keep their names until then.
class PipesFreed
{
public:
    explicit PipesFreed(const QStringList &pipes)
    {
        for (const QString &pipe : pipes)
            watchdogs.emplace_back(pipe, std::chrono::seconds(0));
    }

private:
    std::list<PipeWatchdog> watchdogs;
};
