#pragma once
// Fresh memory that is not zero. A pixel that the program forgets to set
// shows whatever its memory held; where that memory comes fresh from the
// system it holds zero, which reads as a clear pixel, and a test of a
// picture that should be clear passes by luck.
//
// The sanitizer build's allocator fills every new block with a byte of its
// own already (the first 4 KiB of it, as it is set up by default). In the
// plain build the C library's allocator is told to do the same, through
// settings it reads only as a program starts: the test's program runs
// itself again, from the start, with them. Besides the filling byte, the
// allocator keeps no cache of freed small blocks per thread: a block
// handed back from that cache holds the cache's link in its first eight
// bytes, unfilled, which can read as clear pixels.

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define MEMORYPATTERN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEMORYPATTERN_SANITIZED 1
#endif
#endif

namespace memorypattern {

// The program runs itself again with the C library's allocator filling
// every block it hands out (with 0xA5), unless it runs so already, or the
// sanitizers' allocator fills them. Called before main() (from a static
// initialiser of the test), it runs before anything is allocated that the
// test checks; it returns only where the program does not run again.
inline bool runWithFreshMemoryFilled()
{
#if defined(__GLIBC__) && !defined(MEMORYPATTERN_SANITIZED)
    static const char settings[] = "glibc.malloc.perturb=90:glibc.malloc.tcache_count=0";
    const char *given = std::getenv("GLIBC_TUNABLES");
    if (given && std::strstr(given, settings))
        return true;
    const std::string tunables = given && *given ? std::string(given) + ':' + settings : std::string(settings);
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    // The arguments it was given, as given.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<char *> arguments;
    std::vector<std::string> kept;
    for (size_t at = 0; at < line.size(); at += kept.back().size() + 1)
        kept.emplace_back(line.c_str() + at);
    for (std::string &argument : kept)
        arguments.push_back(&argument[0]);
    arguments.push_back(nullptr);
    execv("/proc/self/exe", arguments.data());
    // Not run again: freshMemoryIsFilled() tells.
    return false;
#else
    return true;
#endif
}

// Whether a picture made now and not written shows the filling: a 1 x 1
// picture (the smallest block a picture takes) is not clear.
inline bool freshMemoryIsFilled()
{
    const QImage unwritten(1, 1, QImage::Format_ARGB32_Premultiplied);
    return qAlpha(*reinterpret_cast<const QRgb *>(unwritten.constBits())) != 0;
}

} // namespace memorypattern
