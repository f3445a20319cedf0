#include "mediacheck.h"

#include <QFile>
#include <QFileInfo>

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

bool isWaveHeader(const QByteArray &head)
{
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

Verdict sound(const QString &path)
{
    const Verdict verdict = access(path);
    if (verdict != Verdict::Usable)
        return verdict;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    return isWaveHeader(file.read(12)) ? Verdict::Usable : Verdict::WrongKind;
}

Verdict pictureSize(const QSize &size)
{
    if (size.isEmpty())
        return Verdict::WrongKind;
    return qint64(size.width()) * size.height() > maxPicturePixels ? Verdict::TooLarge : Verdict::Usable;
}

QSize fittedToWidth(const QSize &size, int width)
{
    if (size.isEmpty())
        return QSize(0, 0);
    const qreal factor = qreal(width) / size.width();
    const QSize fitted(qRound(factor * size.width()), qRound(factor * size.height()));
    return fitted.isEmpty() ? QSize(0, 0) : fitted;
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
        return QStringLiteral("Too large: over 50 megapixels.");
    }
    return QString();
}

} // namespace mediacheck
