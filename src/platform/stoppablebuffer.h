#pragma once
// Bytes in memory read through a device that stops giving them once they
// are no longer wanted. A decoder pulls its input a few kilobytes at a
// time; when a read fails it gives up, so a decode that is no longer
// wanted (a newer choice, the window closing, a cost over its bound) ends
// within one piece instead of running to its end.

#include <QByteArray>
#include <QIODevice>

#include <functional>

class StoppableBuffer : public QIODevice
{
public:
    // `wanted` is asked before every read, on the reading thread. It may
    // wait only where the reader holds nothing another thread needs: never
    // while the reader is being set up, for in Qt 5 every reader's set-up,
    // on any device, holds one lock of the toolkit's while the format
    // plugins peek at the first bytes.
    StoppableBuffer(const QByteArray &bytes, std::function<bool()> wanted)
        : m_bytes(bytes), m_wanted(std::move(wanted))
    {
        // Unbuffered: every read the decoder makes reaches readData(), so
        // it stops within the decoder's own piece.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    // Whether a read was refused because the bytes were no longer wanted.
    bool stopped() const { return m_stopped; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_stopped || (m_wanted && !m_wanted())) {
            m_stopped = true;
            return -1;
        }
        const qint64 at = pos();
        const qint64 n = qBound(qint64(0), qint64(m_bytes.size()) - at, maxSize);
        if (n > 0)
            memcpy(data, m_bytes.constData() + at, size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    const std::function<bool()> m_wanted;
    bool m_stopped = false;
};
