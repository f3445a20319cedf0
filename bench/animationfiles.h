#pragma once
// The animations the benchmarks play, made byte by byte: crafted files that
// cost a player far more than their size says, and ordinary animations of
// slanted bands as users make them (tests/support/gifbytes.h). Header only,
// so that a script can write one of them to a file with a few lines of its
// own (bench/keylat-wallpaper.sh).

#include "../tests/support/gifbytes.h"

namespace animationfiles {

// The frames a second a GIF's own delays ask for: its frames over the sum
// of the delays its graphic control extensions give them, 0 where they
// give none (a player then shows frames as it likes). Walks the file's
// blocks as a decoder does; what follows a damaged block is not counted.
inline double framesPerSecond(const QByteArray &gif)
{
    const auto byte = [&gif](qint64 at) { return at < gif.size() ? quint8(gif.at(int(at))) : 0; };
    const auto colourTable = [&byte](qint64 flagsAt) { return byte(flagsAt) & 0x80 ? 3 << ((byte(flagsAt) & 7) + 1) : 0; };
    // The end of the sub-blocks that start at `at`, their terminator passed.
    const auto subBlocksEnd = [&](qint64 at) {
        while (at < gif.size() && byte(at) != 0)
            at += 1 + byte(at);
        return at + 1;
    };
    int frames = 0;
    qint64 hundredths = 0;
    qint64 at = 13 + colourTable(10);
    while (at < gif.size() && byte(at) != 0x3B) {
        if (byte(at) == 0x21) {
            if (byte(at + 1) == 0xF9 && byte(at + 2) >= 3)
                hundredths += byte(at + 4) | byte(at + 5) << 8;
            at = subBlocksEnd(at + 2);
        } else if (byte(at) == 0x2C) {
            ++frames;
            at = subBlocksEnd(at + 10 + colourTable(at + 9) + 1);
        } else {
            break;
        }
    }
    return hundredths > 0 ? frames * 100.0 / double(hundredths) : 0;
}

inline QByteArray longStrings17k()
{
    return gifbytes::longStrings(17'000);
}

inline QByteArray longStrings72k()
{
    return gifbytes::longStrings(72'000);
}

// Long strings of `bytes` bytes: a few bytes more or less make another
// file, which shares no decoding with the rest.
template<int bytes>
QByteArray longStrings()
{
    return gifbytes::longStrings(bytes);
}

inline QByteArray shortControlBlocks()
{
    return gifbytes::gif({1000, 1000}, gifbytes::shortControl(6, {0, 0, 1000, 1000}, 2, 3));
}

inline QByteArray controlChains100Mb()
{
    return gifbytes::controlChains(50'000'000);
}

inline QByteArray ordinary1000x500()
{
    return gifbytes::ordinary({1000, 500}, 8, 4);
}

// 40 frames of 800 x 600 shown 50, 60, 70 and 80 ms in turn: the delays
// written into the file gifbytes::ordinary() makes, each frame's in its
// graphic control extension (the 8 bytes before its image descriptor).
inline QByteArray ordinary800x600()
{
    QByteArray bytes = gifbytes::ordinary({800, 600}, 40, 8);
    const QByteArray control("\x21\xF9\x04", 3);
    int frame = 0;
    for (int at = bytes.indexOf(control); at >= 0 && at + 8 < bytes.size(); at = bytes.indexOf(control, at + 8)) {
        if (bytes.at(at + 8) != '\x2C')
            continue; // the same bytes within a frame's data
        bytes[at + 4] = char(5 + frame++ % 4);
    }
    return bytes;
}

inline QByteArray ordinary400x300()
{
    return gifbytes::ordinary({400, 300}, 30, 8);
}

// 10 frames of 100 x 100 at 100 ms: a small GIF as users put on the keys.
inline QByteArray ordinary100x100()
{
    return gifbytes::ordinary({100, 100}, 10, 10);
}

inline QByteArray ordinary2000x2000()
{
    return gifbytes::ordinary({2000, 2000}, 40, 4);
}

inline QByteArray ordinary2560x1600()
{
    return gifbytes::ordinary({2560, 1600}, 40, 4);
}

} // namespace animationfiles
