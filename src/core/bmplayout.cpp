#include "bmplayout.h"

#include <QtEndian>

#include <algorithm>
#include <climits>

namespace mediacheck {

namespace {

constexpr qint64 fileHeaderBytes = 14;

bool knownInfoSize(quint32 size)
{
    // OS/2's two, the information header and its later versions.
    return size == 12 || size == 64 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Whether pixels of `bits` can be stored with `compression`; OS/2's larger
// header gives its own meanings to the codes from 3 on.
bool knownCoding(int bits, quint32 compression, bool os2)
{
    switch (compression) {
    case BmpLayout::None:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BmpLayout::Runs8:
        return bits == 8;
    case BmpLayout::Runs4:
        return bits == 4;
    case BmpLayout::BitFields:
        return !os2 && (bits == 16 || bits == 32);
    }
    return false;
}

BmpLayout judged(BmpLayout l, BmpLayout::Read read)
{
    l.read = read;
    return l;
}

} // namespace

BmpLayout bmpLayout(const QByteArray &bytes)
{
    using Read = BmpLayout::Read;
    BmpLayout l;
    const qint64 size = bytes.size();
    if (!bytes.startsWith("BM"))
        return judged(l, size < 2 && QByteArray("BM").startsWith(bytes) ? Read::More : Read::Damaged);
    if (size < fileHeaderBytes + 4)
        return judged(l, Read::More);
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 infoSize = qFromLittleEndian<quint32>(b + fileHeaderBytes);
    if (!knownInfoSize(infoSize))
        return judged(l, Read::Damaged);
    if (size < fileHeaderBytes + infoSize)
        return judged(l, Read::More);
    const uchar *info = b + fileHeaderBytes;
    const bool oldest = infoSize == 12;
    qint64 width = 0, height = 0;
    quint32 colours = 0;
    if (oldest) {
        width = qFromLittleEndian<quint16>(info + 4);
        height = qFromLittleEndian<quint16>(info + 6);
        l.bits = qFromLittleEndian<quint16>(info + 10);
    } else {
        width = qFromLittleEndian<qint32>(info + 4);
        height = qFromLittleEndian<qint32>(info + 8);
        l.bits = qFromLittleEndian<quint16>(info + 14);
        l.compression = qFromLittleEndian<quint32>(info + 16);
        colours = qFromLittleEndian<quint32>(info + 32);
    }
    l.topDown = height < 0;
    height = qAbs(height);
    if (width <= 0 || height == 0 || !knownCoding(l.bits, l.compression, infoSize == 64))
        return judged(l, Read::Damaged);
    l.width = int(width);
    l.height = int(qMin(height, qint64(INT_MAX)));

    // The colour masks end a later version's header; after the information
    // header of 40 bytes, they follow it. Only a header that holds an alpha
    // mask gives alpha.
    qint64 headersEnd = fileHeaderBytes + infoSize;
    if (l.bits == 16) {
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x3E0;
        l.masks[2] = 0x1F;
    }
    if (l.compression == BmpLayout::BitFields) {
        const uchar *m = info + 40;
        if (infoSize == 40) {
            if (size < headersEnd + 12)
                return judged(l, Read::More);
            m = b + headersEnd;
            headersEnd += 12;
        }
        for (int i = 0; i < 3; ++i)
            l.masks[i] = qFromLittleEndian<quint32>(m + 4 * i);
        if (infoSize >= 56)
            l.masks[3] = qFromLittleEndian<quint32>(info + 52);
    }

    // Counted at 32 bits a pixel, as the decoder gives it.
    if (decodedSize(QSize(l.width, l.height), 32) != Verdict::Usable)
        return judged(l, Read::TooLarge);

    l.pixelsAt = qFromLittleEndian<quint32>(b + 10);
    l.paletteAt = headersEnd;
    l.entryBytes = oldest ? 3 : 4;
    l.rowBytes = (qint64(l.width) * l.bits + 31) / 32 * 4;
    if (l.bits > 8)
        return judged(l, l.pixelsAt < headersEnd ? Read::Damaged : size < l.rowsEnd() ? Read::Cut : Read::Whole);
    // More colours than any palette holds: no palette.
    if (colours > 256)
        return judged(l, Read::Damaged);
    const qint64 most = qint64(1) << l.bits;
    const qint64 declared = colours > 0 ? qMin(qint64(colours), most) : most;
    if (l.pixelsAt <= headersEnd)
        l.pixelsAt = headersEnd + declared * l.entryBytes;
    l.colours = int(qMin(declared, (l.pixelsAt - headersEnd) / l.entryBytes));
    if (headersEnd + qint64(l.colours) * l.entryBytes > size)
        return judged(l, Read::Cut);
    // Run-length codes are walked to their end by bmpRuns().
    return judged(l, !l.runLength() && size < l.rowsEnd() ? Read::Cut : Read::Whole);
}

BmpRunWalk::BmpRunWalk(const BmpLayout &layout) : layout_(layout), at_(layout.pixelsAt)
{
    code_.nibbles = layout.compression == BmpLayout::Runs4;
}

RunsEnd BmpRunWalk::walk(const QByteArray &bytes, const std::function<bool(const BmpRun &)> &each)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    while (!ended_ && code_.stored < layout_.height) {
        if (at_ + 2 > size)
            return RunsEnd::Cut;
        const uint count = b[at_];
        const uint escape = b[at_ + 1];
        // A run of `count`, or `escape` indexes spelt out, padded to two
        // bytes; a move takes two bytes more.
        const qint64 spelt = count > 0 || escape < 3 ? 0 : code_.nibbles ? (escape + 1) / 2 : escape;
        const qint64 length = 2 + (count == 0 && escape == 2 ? 2 : (spelt + 1) / 2 * 2);
        // Nothing of a code is taken before all of it is there: a walk cut
        // short goes on from its start.
        if (at_ + length > size)
            return RunsEnd::Cut;
        const qint64 from = at_ + 2;
        at_ += length;
        if (count == 0 && escape == 1) {
            ended_ = true;
            break;
        }
        code_.x += code_.count; // past the pixels of the code before
        code_.count = 0;
        code_.moves = count == 0 && (escape == 0 || escape == 2);
        if (code_.moves) {
            code_.x = escape == 0 ? 0 : qMin(layout_.width, code_.x + b[from]);
            code_.stored += escape == 0 ? 1 : b[from + 1];
        } else {
            code_.count = int(qMin(qint64(count > 0 ? count : escape), qint64(layout_.width - code_.x)));
            code_.spelt = count > 0 ? nullptr : b + from;
            code_.runIndexes = uchar(escape);
        }
        if (each && !each(code_))
            return RunsEnd::Stopped;
    }
    return RunsEnd::Ended;
}

RunsEnd bmpRuns(const QByteArray &bytes, const BmpLayout &layout, const std::function<bool(const BmpRun &)> &each)
{
    return BmpRunWalk(layout).walk(bytes, each);
}

} // namespace mediacheck
