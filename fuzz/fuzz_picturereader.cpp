// The whole read of a chosen picture on any bytes, as the window runs it:
// the core's checks, the kind and size the read takes from the header, the
// program's own decoders and the toolkit's readers it still calls, the
// scaling to each view and the wallpaper's tile. The bytes come as an
// earlier read's (Request::bytes); a BMP's are then also written to a file
// and read from it as a chosen file is, piece by piece (the read of
// run-length codes stops where they end).
//
// The views are taken from a hash of the bytes, so that every seed stays the
// whole file a program wrote and each change the fuzzer makes also changes
// the sizes and alignments asked for: a fitted width, a stretched box and
// parts of a few sizes, aligned at each corner, edge and the centre, a tile
// in a temporary folder, and now and then a read let go of after a few asks.
//
// Besides the sanitizers' reports and libFuzzer's bound on one allocation
// (scripts/fuzz.sh), it traps where:
// - the heap held while one read runs grows past what a read may hold: the
//   decoded picture (mediacheck::maxPictureDecodedBytes) and its file's
//   bytes, with room for the libraries' own tables;
// - a usable still picture does not give one image per view at the size
//   the view shows it, or a refused read gives any image or tile;
// - a tile is left on disk after the read's result is dropped;
// - a BMP read from a file, as a chosen file is read, is judged otherwise
//   than its bytes given (but for a file refused as too large for its
//   picture where its bytes are refused as cut short or no picture), or
//   gives other pictures, or keeps more than the file's first bytes (of
//   run-length codes, more than up to their end).
#include "bmplayout.h"
#include "mediacheck.h"
#include "picturereader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdio>

namespace {

using picturereader::View;

// --- the heap one read holds

// Room for what the libraries hold besides the picture and the file (a
// JPEG's Huffman tables and row buffers, a PNG's rows, the views).
constexpr size_t libraryBytes = 32u << 20;
// The allocations smaller than this are not looked at: the bound is about
// pictures and coefficient arrays, and reading the sanitizer's counts on
// every small block would slow the fuzzer many times.
constexpr size_t lookFromBytes = 1u << 20;

std::atomic<size_t> baseline{0}; // the heap held before the read; 0 outside one
std::atomic<size_t> bound{0};

void lookAtHeap(const volatile void *, size_t size)
{
    const size_t from = baseline.load(std::memory_order_relaxed);
    if (from == 0 || size < lookFromBytes)
        return;
    const size_t held = __sanitizer_get_current_allocated_bytes();
    if (held > from && held - from > bound.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "picture read holds %zu bytes, over its bound of %zu\n", held - from, bound.load());
        __builtin_trap();
    }
}

void forgetFree(const volatile void *) {}

// --- what the read is asked for

quint64 hashOf(const uint8_t *data, size_t size)
{
    quint64 h = 1469598103934665603ull; // FNV-1a
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Takes `bits` bits off the hash.
class Bits
{
public:
    explicit Bits(quint64 h) : h_(h) {}
    int take(int bits)
    {
        const int v = int(h_ & ((1u << bits) - 1));
        h_ = (h_ >> bits) | (h_ << (64 - bits));
        return v;
    }

private:
    quint64 h_;
};

constexpr Qt::Alignment alignments[] = {
    Qt::AlignCenter,
    Qt::AlignLeft | Qt::AlignTop,
    Qt::AlignRight | Qt::AlignBottom,
    Qt::AlignHCenter | Qt::AlignTop,
    Qt::AlignLeft | Qt::AlignVCenter,
    Qt::AlignRight | Qt::AlignTop,
    Qt::AlignLeft | Qt::AlignBottom,
    Qt::AlignHCenter | Qt::AlignBottom,
};

// A side of a box: from 1 pixel to a key's or a small window's.
int side(Bits &bits)
{
    return 1 + bits.take(8) + (bits.take(1) ? 0 : bits.take(2) * 256);
}

QString tileFolder;

picturereader::Request requestFor(const QByteArray &bytes, Bits &bits)
{
    picturereader::Request request;
    request.bytes = bytes;
    request.views.append(View{View::Fitted, side(bits), QSize(side(bits), side(bits)), alignments[bits.take(3)]});
    request.views.append(View{View::Stretched, 0, QSize(side(bits), side(bits)), Qt::AlignCenter});
    const int parts = 1 + bits.take(1);
    for (int i = 0; i < parts; ++i)
        request.views.append(View{View::Part, 0, QSize(side(bits), side(bits)), alignments[bits.take(3)]});
    request.fitWidth = bits.take(1) ? side(bits) : 0;
    if (bits.take(1)) {
        request.tileFile = tileFolder + QStringLiteral("/tile");
        request.tileBox = QSize(side(bits), side(bits));
    }
    return request;
}

void check(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "picture read: %s\n", what);
        __builtin_trap();
    }
}

// What a result must be, whatever the bytes.
void checkResult(const picturereader::Request &request, const picturereader::Result &result)
{
    if (result.verdict != mediacheck::Verdict::Usable) {
        check(result.images.isEmpty() && result.tileFile.isEmpty(), "a refused read gives pictures");
        return;
    }
    if (result.animated)
        return;
    check(result.images.size() == request.views.size(), "not one picture per view");
    for (int i = 0; i < request.views.size(); ++i) {
        const picturereader::Piece p = picturereader::piece(result.size, request.views.at(i));
        check(result.images.at(i).size() == p.size, "a view's picture is not the size it shows");
    }
}

QString fileFolder;

// `bytes`, a BMP, read from a file as `request` asks, against `given`, its
// read from the bytes themselves.
void checkFromAFile(const QByteArray &bytes, picturereader::Request request, const picturereader::Result &given)
{
    QFile file(fileFolder + QStringLiteral("/chosen.bmp"));
    check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "the file could not be written");
    file.close();
    request.bytes.clear();
    request.path = file.fileName();
    request.tileFile.clear();
    const picturereader::Result read = picturereader::read(request);
    file.remove();
    using mediacheck::Verdict;
    const bool unended = given.verdict == Verdict::WrongKind || given.verdict == Verdict::Cut;
    check(read.verdict == given.verdict || (read.verdict == Verdict::FileTooLarge && unended),
          "a BMP read from a file is judged otherwise than its bytes");
    if (read.verdict == Verdict::Usable) {
        check(read.images == given.images, "a BMP read from a file gives other pictures than its bytes");
        check(bytes.startsWith(read.file), "a read keeps more than the file's first bytes");
        check(!mediacheck::bmpLayout(bytes).runLength() || mediacheck::contents(read.file.chopped(1)) == Verdict::Cut,
              "a read keeps more than a BMP's run-length codes");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The toolkit's readers (plugins among them) as the program finds
    // them; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end, as the program keeps it: what the platform
    // integration holds is not taken for a leak at exit.
    new QGuiApplication(*argc, *argv);
    static QTemporaryDir folder;
    tileFolder = folder.path();
    static QTemporaryDir files;
    fileFolder = files.path();
    __sanitizer_install_malloc_and_free_hooks(lookAtHeap, forgetFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    Bits bits(hashOf(data, size));
    const picturereader::Request request = requestFor(bytes, bits);
    // One read in four is let go of after a few asks.
    const bool letGo = bits.take(2) == 0;
    int asks = letGo ? 1 + bits.take(6) : -1;
    const auto stillWanted = [&asks] { return asks < 0 || asks-- > 0; };

    bound = mediacheck::maxPictureDecodedBytes + size + libraryBytes;
    baseline = __sanitizer_get_current_allocated_bytes();
    picturereader::Result result = picturereader::read(request, stillWanted);
    baseline = 0;

    checkResult(request, result);
    if (!letGo && bytes.startsWith("BM")) {
        baseline = __sanitizer_get_current_allocated_bytes();
        checkFromAFile(bytes, request, result);
        baseline = 0;
    }
    check(result.tileFile.isEmpty() || QFile::exists(result.tileFile), "a tile named but not written");
    picturereader::dropTile(result);
    check(QDir(tileFolder).isEmpty(), "a tile left behind");
    return 0;
}
