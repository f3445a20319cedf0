#pragma once
// A UNIX socket bound at a path, for tests of chosen files that are no
// regular file: opening one fails (ENXIO) before its kind can be read off a
// descriptor.

#include <QFile>
#include <QString>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace socketfile {

// Binds a socket at `path`, in place of what is there, and leaves its node
// behind; false where it cannot be bound (a path too long for a socket).
inline bool bind(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= int(sizeof address.sun_path))
        return false;
    QFile::remove(path);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace socketfile
