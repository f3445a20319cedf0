#include "chosenfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace chosenfile {

using mediacheck::Verdict;

namespace {

Opened refused(Verdict verdict)
{
    Opened opened;
    opened.verdict = verdict;
    return opened;
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// Why a path could not be opened. A socket, or a device whose driver or
// unit is not there, cannot be opened at all (ENXIO, ENODEV): no kind can
// be read off a descriptor, yet the error says it is no regular file.
Verdict openingVerdict(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return Verdict::Missing;
    case ENXIO:
    case ENODEV:
        return Verdict::NotAFile;
    default:
        return Verdict::Unreadable;
    }
}

} // namespace

Opened open(const QString &path)
{
    if (path.isEmpty())
        return refused(Verdict::Missing);
    // O_NONBLOCK: opening a pipe returns at once instead of waiting for a
    // writer; the kind is then read off the open descriptor, so the file
    // cannot be swapped between the check and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refused(openingVerdict(errno));
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refused(Verdict::NotAFile);
    }
    // Reads of a regular file never wait on a writer; blocking reads are
    // what the readers expect.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    Opened opened;
    opened.file = std::make_unique<QFile>();
    if (!opened.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(Verdict::Unreadable);
    }
    opened.verdict = Verdict::Usable;
    opened.size = qint64(status.st_size);
    return opened;
}

#else

// Elsewhere a name's kind is looked at before it is opened: the desktops
// there have no pipes among ordinary files.
Opened open(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return refused(Verdict::Missing);
    if (!info.isFile())
        return refused(Verdict::NotAFile);
    Opened opened;
    opened.file = std::make_unique<QFile>(path);
    if (!opened.file->open(QIODevice::ReadOnly))
        return refused(Verdict::Unreadable);
    opened.verdict = Verdict::Usable;
    opened.size = opened.file->size();
    return opened;
}

#endif

} // namespace chosenfile
