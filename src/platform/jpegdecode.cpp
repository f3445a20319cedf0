#include "stilldecode.h"

#include "mediacheck.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>
#include <jerror.h> // the codes of the library's failures

namespace stilldecode {

namespace {

// The input a decoder is given at a time: a few milliseconds of decoding.
constexpr qint64 pieceBytes = 64 << 10;

// libjpeg reports a failure through its error manager, which must not
// return: the decode jumps back out of the library, and so does a stop.
struct Failure
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    Outcome outcome = Outcome::Damaged;
};

struct Source
{
    jpeg_source_mgr manager;
    const QByteArray *bytes = nullptr;
    qint64 at = 0;
    const Going *going = nullptr;
};

[[noreturn]] void fail(j_common_ptr info, Outcome outcome)
{
    auto *failure = reinterpret_cast<Failure *>(info->err);
    failure->outcome = outcome;
    std::longjmp(failure->jump, 1);
}

// With a memory limit and no backing store, the library fails the arrays
// that would take it past the limit before it allocates them: a picture
// too large to hold, not a damaged one.
[[noreturn]] void failed(j_common_ptr info)
{
    fail(info, info->err->msg_code == JERR_NO_BACKING_STORE ? Outcome::TooLarge : Outcome::Damaged);
}

// Warnings (data a little off, which the decode goes past) are no one's
// business: nothing is printed.
void quiet(j_common_ptr) {}

void noop(j_decompress_ptr) {}

// The next piece of the bytes, once the decode is still wanted. The bytes
// were checked to reach their end-of-image marker, so running out of them
// is a picture cut short.
boolean fill(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    if (!(*source->going)())
        fail(reinterpret_cast<j_common_ptr>(info), Outcome::Stopped);
    const qint64 left = source->bytes->size() - source->at;
    if (left <= 0)
        fail(reinterpret_cast<j_common_ptr>(info), Outcome::Cut);
    const qint64 n = qMin(left, pieceBytes);
    source->manager.next_input_byte = reinterpret_cast<const JOCTET *>(source->bytes->constData() + source->at);
    source->manager.bytes_in_buffer = size_t(n);
    source->at += n;
    return TRUE;
}

// Asked by the library as it goes: for each row of blocks as it takes in
// the scans of a progressive JPEG (where a few kilobytes of input may
// refine the coefficients of the whole picture) and as it gives rows out.
// This is the one question between rows: jpeg_start_decompress() takes in
// every scan of a progressive JPEG in one call, where no loop of ours runs,
// and jpeg_read_scanlines() asks it for each call, that is for each row of
// a baseline JPEG, so a question in the row loop as well would only repeat
// it.
void progressing(j_common_ptr info)
{
    const auto *source = reinterpret_cast<const Source *>(reinterpret_cast<j_decompress_ptr>(info)->src);
    if (!(*source->going)())
        fail(info, Outcome::Stopped);
}

void skip(j_decompress_ptr info, long count)
{
    auto *source = reinterpret_cast<Source *>(info->src);
    while (count > 0) {
        if (source->manager.bytes_in_buffer == 0)
            fill(info);
        const size_t n = qMin(size_t(count), source->manager.bytes_in_buffer);
        source->manager.next_input_byte += n;
        source->manager.bytes_in_buffer -= n;
        count -= long(n);
    }
}

// A decode's state lives here, outside the function that may be jumped
// back to, so that nothing of it is lost in the jump.
struct Decode
{
    jpeg_decompress_struct info;
    Failure failure;
    Source source;
    jpeg_progress_mgr progress;
    QImage image;
    QRect part; // of `image`, the clip at the decoded scale
};

// The smallest scale of n/8 (n from 1 to 8) at which `clip` holds `size`.
int scaleEighths(const QSize &clip, const QSize &size)
{
    for (int n = 1; n < 8; ++n) {
        if (qint64(clip.width()) * n >= qint64(size.width()) * 8
            && qint64(clip.height()) * n >= qint64(size.height()) * 8)
            return n;
    }
    return 8;
}

// Adobe's CMYK, stored inverted, made RGB as the toolkit does.
void cmykToRgb(const JSAMPLE *in, QRgb *out, int width)
{
    for (int x = 0; x < width; ++x, in += 4) {
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// The decode itself; false once the library failed or was stopped (the
// reason in d.failure). Only plain values live in this function's frame.
bool run(Decode &d, const QRect &wanted, const QSize &size)
{
    if (setjmp(d.failure.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.info.src = &d.source.manager;
    d.info.progress = &d.progress;
    jpeg_read_header(&d.info, TRUE);
    // Refused from the size the frame declares, before the library or the
    // picture sets anything aside for the pixels. Counted at the bits a
    // pixel the picture is held at: 8 for grey, 32 for the rest.
    const bool grey = d.info.jpeg_color_space == JCS_GRAYSCALE;
    const QSize declared(int(d.info.image_width), int(d.info.image_height));
    if (mediacheck::decodedSize(declared, grey ? 8 : 32) != mediacheck::Verdict::Usable)
        fail(reinterpret_cast<j_common_ptr>(&d.info), Outcome::TooLarge);
    const QRect whole(0, 0, int(d.info.image_width), int(d.info.image_height));
    const QRect clip = wanted.isEmpty() ? whole : wanted.intersected(whole);
    if (clip.isEmpty())
        fail(reinterpret_cast<j_common_ptr>(&d.info), Outcome::Damaged);

    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    if (grey)
        d.info.out_color_space = JCS_GRAYSCALE;
    else if (cmyk)
        d.info.out_color_space = JCS_CMYK;
    else
        d.info.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    d.info.scale_num = unsigned(scaleEighths(clip.size(), size.isEmpty() ? clip.size() : size));
    d.info.scale_denom = 8;
    jpeg_calc_output_dimensions(&d.info);

    // The clip at the decoded scale, rounded outwards.
    const auto scaled = [](qint64 at, JDIMENSION decoded, JDIMENSION stored, bool up) {
        const qint64 product = at * qint64(decoded);
        return JDIMENSION(up ? (product + stored - 1) / stored : product / stored);
    };
    const JDIMENSION left = scaled(clip.left(), d.info.output_width, d.info.image_width, false);
    const JDIMENSION right = qMax(left + 1, scaled(qint64(clip.right()) + 1, d.info.output_width,
                                                   d.info.image_width, true));
    const JDIMENSION top = scaled(clip.top(), d.info.output_height, d.info.image_height, false);
    const JDIMENSION bottom = qMax(top + 1, qMin(d.info.output_height, scaled(qint64(clip.bottom()) + 1,
                                                                             d.info.output_height,
                                                                             d.info.image_height, true)));
    const JDIMENSION partWidth = qMin(right, d.info.output_width) - left;

    // What the library may hold besides the rows kept, within the bound of
    // what a decode holds: a progressive JPEG (or one of a scan per
    // component) keeps the coefficients of the whole picture, two bytes
    // for each sample of every component, whatever the scale and the part
    // it is decoded for. The rows kept are the part's, from the block
    // column that holds its left edge: at most 8 pixels for each step of
    // the widest horizontal sampling (at full scale) left of it. At least a
    // byte is left, as none would mean no limit.
    const JDIMENSION keptWidth = qMin(d.info.output_width, partWidth + JDIMENSION(8 * d.info.max_h_samp_factor));
    const qint64 kept = mediacheck::decodedBytes(QSize(int(keptWidth), int(bottom - top)), grey ? 8 : 32);
    d.info.mem->max_memory_to_use = long(qMax(qint64(1), mediacheck::maxPictureDecodedBytes - kept));
    jpeg_start_decompress(&d.info);

    // Only the columns of the part are decoded (from the block that holds
    // its left edge), and the rows above it are skipped.
    JDIMENSION from = left;
    JDIMENSION width = partWidth;
    jpeg_crop_scanline(&d.info, &from, &width);
    if (top > 0)
        jpeg_skip_scanlines(&d.info, top);

    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    d.image = QImage(int(d.info.output_width), int(bottom - top), format);
    if (d.image.isNull())
        fail(reinterpret_cast<j_common_ptr>(&d.info), Outcome::Damaged);
    d.part = QRect(int(left - from), 0, int(partWidth), int(bottom - top));
    JSAMPARRAY cmykRow = cmyk ? (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                                           d.info.output_width * 4, 1)
                              : nullptr;
    // Each row asks `going` through the progress hook (see progressing()).
    while (d.info.output_scanline < bottom) {
        const int y = int(d.info.output_scanline - top);
        JSAMPROW row = cmyk ? cmykRow[0] : reinterpret_cast<JSAMPROW>(d.image.scanLine(y));
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            fail(reinterpret_cast<j_common_ptr>(&d.info), Outcome::Cut);
        if (cmyk)
            cmykToRgb(cmykRow[0], reinterpret_cast<QRgb *>(d.image.scanLine(y)), int(d.info.output_width));
    }
    return true;
}

} // namespace

Outcome jpeg(const QByteArray &bytes, const QRect &clip, const QSize &size, const Going &going, QImage &image)
{
    // Bytes that do not start with a JPEG's start-of-image marker are no
    // JPEG: told before the library is set up, which would take them for
    // a picture cut short once they run out.
    image = QImage();
    if (!bytes.startsWith("\xFF\xD8"))
        return Outcome::Damaged;
    Decode d;
    d.info.err = jpeg_std_error(&d.failure.manager);
    d.failure.manager.error_exit = failed;
    d.failure.manager.output_message = quiet;
    d.source.manager.init_source = noop;
    d.source.manager.fill_input_buffer = fill;
    d.source.manager.skip_input_data = skip;
    d.source.manager.resync_to_restart = jpeg_resync_to_restart;
    d.source.manager.term_source = noop;
    d.progress.progress_monitor = progressing;
    d.source.manager.next_input_byte = nullptr;
    d.source.manager.bytes_in_buffer = 0;
    d.source.bytes = &bytes;
    d.source.going = &going;
    const bool decoded = run(d, clip, size);
    jpeg_destroy_decompress(&d.info);
    if (!decoded) {
        image = QImage();
        return d.failure.outcome;
    }
    QImage part = d.part == d.image.rect() ? d.image : d.image.copy(d.part);
    d.image = QImage();
    if (!size.isEmpty() && part.size() != size)
        part = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = part;
    return Outcome::Decoded;
}

} // namespace stilldecode
