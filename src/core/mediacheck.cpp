#include "mediacheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace mediacheck {

Verdict access(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Verdict::Missing;
    // Told by the file's kind, before it is opened: opening a pipe waits for
    // a writer, reading a device may never end.
    if (!info.isFile())
        return Verdict::NotAFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    return Verdict::Usable;
}

namespace {

// The "fmt " chunk's fields that decide whether the player plays a sound.
struct WaveFormat
{
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;

    bool playable() const
    {
        const bool pcm = format == 1;
        const bool sampleSize = bits == 8 || bits == 16 || bits == 24 || bits == 32;
        return pcm && sampleSize && channels >= 1 && channels <= 6 && rate >= 1 && rate <= 384'000;
    }
    int frameBytes() const { return channels * bits / 8; }
};

} // namespace

Verdict wave(const QByteArray &start, qint64 fileSize)
{
    if (start.size() < 12 || !start.startsWith("RIFF") || start.mid(8, 4) != "WAVE")
        return Verdict::WrongKind;
    const auto word = [&start](qint64 at) { return qFromLittleEndian<quint16>(start.constData() + at); };
    const auto dword = [&start](qint64 at) { return qFromLittleEndian<quint32>(start.constData() + at); };
    bool haveFormat = false;
    WaveFormat format;
    qint64 at = 12;
    while (at + 8 <= start.size()) {
        const QByteArray id = start.mid(int(at), 4);
        const qint64 size = dword(at + 4);
        const qint64 body = at + 8;
        if (id == "data") {
            const bool whole = body + size <= fileSize;
            return haveFormat && format.playable() && size >= format.frameBytes() && whole ? Verdict::Usable
                                                                                        : Verdict::WrongKind;
        }
        if (id == "fmt ") {
            if (size < 16 || body + 16 > start.size())
                return Verdict::WrongKind;
            format = {word(body), word(body + 2), dword(body + 4), word(body + 14)};
            haveFormat = true;
        }
        at = body + size;
    }
    return Verdict::WrongKind;
}

Verdict sound(const QString &path)
{
    const Verdict verdict = access(path);
    if (verdict != Verdict::Usable)
        return verdict;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    return wave(file.read(waveHeadBytes), file.size());
}

QSize gifCanvas(const QByteArray &head)
{
    if (head.size() < 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return QSize();
    return QSize(qFromLittleEndian<quint16>(head.constData() + 6), qFromLittleEndian<quint16>(head.constData() + 8));
}

namespace {

bool within(const QSize &size, qint64 limit)
{
    return qint64(size.width()) * size.height() <= limit;
}

} // namespace

Verdict shownSize(const QSize &decoded, int fitWidth, bool animated)
{
    if (decoded.isEmpty())
        return Verdict::WrongKind;
    if (!animated)
        return within(decoded, maxPicturePixels) ? Verdict::Usable : Verdict::TooLarge;
    // Counted in floating point: a narrow picture fitted to a width can have
    // more rows than an int holds.
    const double fittedRows = double(decoded.height()) * fitWidth / decoded.width();
    const bool fits = fitWidth <= 0 || fittedRows * fitWidth <= double(maxAnimationPixels);
    return within(decoded, maxAnimationPixels) && fits ? Verdict::Usable : Verdict::TooLargeToPlay;
}

QSize fittedToWidth(const QSize &size, int width)
{
    if (size.isEmpty())
        return QSize(0, 0);
    const qreal factor = qreal(width) / size.width();
    const QSize fitted(qRound(factor * size.width()), qRound(factor * size.height()));
    return fitted.isEmpty() ? QSize(0, 0) : fitted;
}

namespace {

constexpr qint64 megapixel = 1'000'000;

// The message of a still picture over `limit` pixels: the limit named.
QString tooLarge(qint64 limit)
{
    return QStringLiteral("Too large: over %1 megapixels.").arg(limit / megapixel);
}

} // namespace

Verdict contents(const QByteArray &file)
{
    Q_UNUSED(file)
    return Verdict::Usable;
}

QString refusal(Verdict verdict, Kind kind)
{
    switch (verdict) {
    case Verdict::Usable:
        return QString();
    case Verdict::Missing:
        return QStringLiteral("File not found.");
    case Verdict::NotAFile:
        return QStringLiteral("Not a regular file.");
    case Verdict::Unreadable:
        return QStringLiteral("File cannot be read.");
    case Verdict::WrongKind:
        return kind == Kind::Picture ? QStringLiteral("Not a picture.")
                                     : QStringLiteral("Not a WAV sound.");
    case Verdict::TooLarge:
        return tooLarge(maxPicturePixels);
    case Verdict::TooLargeToPlay:
        // Short enough for the animation panel's one line.
        return QStringLiteral("Too large to play: over %1 MP.").arg(maxAnimationPixels / megapixel);
    }
    return QString();
}

} // namespace mediacheck
