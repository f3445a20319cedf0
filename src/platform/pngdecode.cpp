#include "stilldecode.h"

#include "mediacheck.h"

#include <QtEndian>

#include <climits>
#include <csetjmp>
#include <cstring>

#include <png.h>

namespace stilldecode {

namespace {

// Whether each chunk after a PNG's signature fits in the bytes left, as far
// as the chunks go (to IEND, or to the end of the bytes); else `refused`
// says Cut. A chunk's length field may say up to 2 GB, and libpng sets
// aside what it says for some chunks before it reads a byte of them. Bytes
// without the signature are left to libpng, which tells a PNG's start cut
// short from no PNG. A file may hold tens of millions of empty chunks: the
// walk asks whether it is still wanted every 65536 of them (Stopped).
bool chunksFit(const QByteArray &bytes, const Going &going, Outcome &refused)
{
    constexpr qint64 header = 8, crc = 4;
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return true;
    qint64 chunks = 0;
    for (qint64 at = signature.size(); at + header <= bytes.size(); ++chunks) {
        if (chunks % 65536 == 65535 && !going()) {
            refused = Outcome::Stopped;
            return false;
        }
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const qint64 end = at + header + length + crc;
        if (end > bytes.size()) {
            refused = Outcome::Cut;
            return false;
        }
        if (std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0)
            break;
        at = end;
    }
    return true;
}

// A decode's state lives here, outside the function that may be jumped
// back to, so that nothing of it is lost in the jump.
struct Decode
{
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
    const Going *going = nullptr;
    std::jmp_buf jump;
    bool jumpLive = false; // `jump` holds run()'s jump point, and run() is under way
    Outcome outcome = Outcome::Damaged;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QImage image;
};

// libpng's error handler (libpng's own prints): a failure inside run()
// jumps back to run()'s jump point without a word.
//
// The handler is installed as the read struct is created, before run()
// sets its jump point, and stays until the struct is destroyed after run()
// has returned; outside run() `jump` holds nothing, or a frame that is
// gone, so it jumps only while `jumpLive` says run() is under way. Anywhere
// else it returns, and libpng ends the failure itself (a libpng error
// handler must not return into libpng's caller): it prints the message and
// jumps to the struct's own jump point. While png_create_read_struct() runs
// that is the one libpng sets up for the creation, which then gives null
// (Damaged here). After the creation none is set, and libpng aborts rather
// than return; nothing called there (png_create_info_struct, the destroy)
// fails through the handler, and no jump can land in a dead frame.
void failed(png_structp png, png_const_charp)
{
    auto *d = static_cast<Decode *>(png_get_error_ptr(png));
    if (d->jumpLive)
        std::longjmp(d->jump, 1);
}

// Ends the decode with `outcome`, through libpng's error path, so that
// only failed() decides where it goes. Called within run() only.
[[noreturn]] void fail(png_structp png, Outcome outcome)
{
    static_cast<Decode *>(png_get_error_ptr(png))->outcome = outcome;
    png_error(png, "ended");
}

// A warning (a chunk a little off, which the decode goes past) says
// nothing.
void quiet(png_structp, png_const_charp) {}

// The bytes asked for, once the decode is still wanted; libpng asks for a
// chunk's header, or a few kilobytes of its data, at a time.
void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *d = static_cast<Decode *>(png_get_io_ptr(png));
    if (!(*d->going)())
        fail(png, Outcome::Stopped);
    if (qint64(length) > d->bytes->size() - d->at)
        fail(png, Outcome::Cut);
    memcpy(data, d->bytes->constData() + d->at, length);
    d->at += qint64(length);
}

// The decode itself; false once the library failed or was stopped (the
// reason in d.outcome). Only plain values live in this function's frame.
bool run(Decode &d)
{
    if (setjmp(d.jump)) {
        d.jumpLive = false;
        return false;
    }
    d.jumpLive = true;
    png_set_read_fn(d.png, &d, readBytes);
    // Only the chunks the pixels need are taken in: every other one (text,
    // profiles, suggested palettes, calibration) is read past a kilobyte
    // at a time, so libpng never sets memory aside for one, nor inflates
    // one.
    png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    const int colour = png_get_color_type(d.png, d.info);
    const bool transparency = png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || transparency;
    const bool grey = !(colour & PNG_COLOR_MASK_COLOR) && !alpha;
    // Refused before the picture is allocated, counted as the program
    // counts any still picture: at 8 bits a pixel for grey (with the copy
    // that scaling makes), else 32.
    const QSize size(int(qMin(width, png_uint_32(INT_MAX))), int(qMin(height, png_uint_32(INT_MAX))));
    if (mediacheck::decodedSize(size, grey ? 8 : 32) != mediacheck::Verdict::Usable)
        fail(d.png, Outcome::TooLarge);

    // Every kind to 8 bits a channel: palettes and fewer bits expanded,
    // 16 bits rounded to 8; grey stays grey unless it has transparency.
    png_set_expand(d.png);
    png_set_scale_16(d.png);
    if (!grey) {
        png_set_gray_to_rgb(d.png);
        // 32 bits a pixel as QImage keeps them in memory: 0xAARRGGBB.
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            png_set_bgr(d.png);
            png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
        } else {
            png_set_swap_alpha(d.png);
            png_set_filler(d.png, 0xFF, PNG_FILLER_BEFORE);
        }
    }
    const int passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);

    const QImage::Format format = grey ? QImage::Format_Grayscale8
                                       : alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    d.image = QImage(int(width), int(height), format);
    if (d.image.isNull() || png_get_rowbytes(d.png, d.info) > size_t(d.image.bytesPerLine()))
        fail(d.png, Outcome::Damaged);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (!(*d.going)())
                fail(d.png, Outcome::Stopped);
            png_read_row(d.png, d.image.scanLine(int(y)), nullptr);
        }
    }
    d.jumpLive = false;
    return true;
}

} // namespace

Outcome png(const QByteArray &bytes, const Going &going, QImage &image)
{
    // A chunk that runs past the end is a picture cut short, told at once.
    image = QImage();
    Outcome refused = Outcome::Cut;
    if (!chunksFit(bytes, going, refused))
        return refused;
    Decode d;
    d.bytes = &bytes;
    d.going = &going;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, failed, quiet);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    if (!d.info) {
        png_destroy_read_struct(&d.png, nullptr, nullptr);
        return Outcome::Damaged;
    }
    const bool decoded = run(d);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    image = decoded ? d.image : QImage();
    return decoded ? Outcome::Decoded : d.outcome;
}

} // namespace stilldecode
