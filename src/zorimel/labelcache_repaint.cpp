// A label's repaint from its picture (labelcache.h), and the pixels the
// picture leaves to Qt (cut()): the smoothed corners of a rounded
// background and a caption's edges over it, which blend a level apart laid
// down from a picture.
//
// Qt could draw them alone on a repaint, clipped to them, but that costs
// nearly what the whole label costs (the style sheet builds and fills the
// rounded outline however little of it is shown). What Qt drew there is
// remembered instead: each of those pixels is drawn over the pixel found
// under it and nothing else, the same every time for the same look at the
// same place on the same kind of device. When every pixel asked for has one
// of its last few drawings remembered over the very pixel now under it,
// those are written back as they are. Otherwise Qt draws them anew (the
// background clipped to them, or the whole label where its contents draw
// in them) and they are remembered.
#include "labelcache.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace {

// Qt's drawings remembered per pixel, each with the pixel it was drawn
// over (a bar of the crosshair under a key's corner, or the ground).
constexpr int pairsKept = 3;

bool readable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void LabelCache::setLeftToQt(LeftToQt &left, const QVector<QRect> &runs)
{
    left.runs = runs;
    left.region.setRects(runs.constData(), runs.size());
    left.firsts.resize(runs.size());
    int count = 0;
    for (int i = 0; i < runs.size(); ++i) {
        left.firsts[i] = count;
        count += runs.at(i).width();
    }
}

int LabelCache::LeftToQt::pairOf(int pixel, QRgb under) const
{
    const int kept = qMin(int(known.at(pixel)), pairsKept);
    for (int pair = 0; pair < kept; ++pair) {
        if (drawn.at(2 * (pairsKept * pixel + pair)) == under)
            return pair;
    }
    return -1;
}

// known[pixel] counts the drawings remembered, the first `pairsKept` and
// then round again from pairsKept to twice that: the oldest is replaced.
void LabelCache::LeftToQt::remember(int pixel, QRgb under, QRgb qts)
{
    int pair = pairOf(pixel, under);
    if (pair < 0) {
        quint8 &count = known[pixel];
        pair = count % pairsKept;
        count = quint8(count + 1 < 2 * pairsKept ? count + 1 : pairsKept);
    }
    drawn[2 * (pairsKept * pixel + pair)] = under;
    drawn[2 * (pairsKept * pixel + pair) + 1] = qts;
}

// Only a painter that lays pixels down unchanged (no transformation but a
// move by whole pixels, no opacity, no clip of its own, no other blending)
// on an image of 32-bit pixels at one pixel a pixel.
LabelCache::Device LabelCache::deviceOf(const QPainter &painter)
{
    Device device;
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return device;
    const QTransform &transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || painter.opacity() != 1 || painter.hasClipping()
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return device;
    const QPoint at(qRound(transform.dx()), qRound(transform.dy()));
    if (QPointF(at) != QPointF(transform.dx(), transform.dy()))
        return device;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    if (!readable(image->format()) || image->devicePixelRatio() != 1)
        return device;
    device.image = image;
    device.at = at;
    return device;
}

// The pixels of `region` (a part of `left.region`) on the device, with
// what lies under them now. False when they cannot be read there.
bool LabelCache::LeftToQt::find(const QRegion &asked, const Device &device, Found *found)
{
    QImage *image = device.image;
    if (!image || !image->rect().contains(asked.boundingRect().translated(device.at)))
        return false;
    // What was remembered on another device, or at another place on it
    // (a gradient is worked out from the device's coordinates), is dropped.
    const int pixels = firsts.isEmpty() ? 0 : firsts.constLast() + runs.constLast().width();
    if (known.size() != pixels || at != device.at || format != int(image->format())) {
        known.fill(0, pixels);
        drawn.resize(2 * pairsKept * pixels);
        at = device.at;
        format = int(image->format());
    }
    int count = 0;
    for (const QRect &rect : asked)
        count += rect.width() * rect.height();
    found->numbers.reserve(count);
    found->pixels.reserve(count);
    found->under.reserve(count);
    found->drawn.reserve(count);
    for (const QRect &rect : asked) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // (A run holds every pixel of the region's rectangle in its row:
            // runs in one row are apart.)
            const QRect row(rect.left(), y, 1, 1);
            const auto run = std::lower_bound(runs.cbegin(), runs.cend(), row, [](const QRect &a, const QRect &b) {
                return a.top() < b.top() || (a.top() == b.top() && a.right() < b.left());
            });
            if (run == runs.cend() || run->top() != y || !run->contains(rect.right(), y))
                return false;
            const int first = firsts.at(int(run - runs.cbegin())) + rect.left() - run->left();
            auto *line = reinterpret_cast<QRgb *>(image->scanLine(y + device.at.y())) + device.at.x();
            for (int x = rect.left(); x <= rect.right(); ++x) {
                found->numbers << first + x - rect.left();
                found->pixels << line + x;
                found->under << line[x];
            }
        }
    }
    found->known = true;
    for (int i = 0; i < found->numbers.size() && found->known; ++i) {
        const int n = found->numbers.at(i);
        const int pair = pairOf(n, found->under.at(i));
        found->known = pair >= 0;
        if (found->known)
            found->drawn << drawn.at(2 * (pairsKept * n + pair) + 1);
    }
    return true;
}

// Writes what Qt drew over the pixels found, all known.
void LabelCache::LeftToQt::drawKnown(const Found &found)
{
    for (int i = 0; i < found.pixels.size(); ++i)
        *found.pixels.at(i) = found.drawn.at(i);
}

// Remembers what Qt has just drawn over the pixels found.
void LabelCache::LeftToQt::rememberDrawn(const Found &found)
{
    for (int i = 0; i < found.numbers.size(); ++i)
        remember(found.numbers.at(i), found.under.at(i), *found.pixels.at(i));
}

// A repaint from the label's picture: the picture laid down, and the pixels
// it leaves to Qt drawn as Qt draws them.
bool LabelCache::paintFrom(QLabel *label, Picture &picture, QPaintEvent *event)
{
    // (Nothing to do where the picture has no pixel: a bar's strip
    // crossing a caption beside its glyph.)
    const QRegion &region = event->region();
    bool lay = false;
    if (!picture.image.isNull()) {
        const QSize size = (QSizeF(picture.image.size()) / picture.image.devicePixelRatio()).toSize();
        lay = region.intersects(QRect(picture.offset, size));
    }
    LeftToQt &left = picture.left;
    const QRegion leftToQt = left.region.isEmpty() || !region.intersects(left.region.boundingRect())
                                 ? QRegion()
                                 : region & left.region;
    if (!lay && leftToQt.isEmpty())
        return true;
    LeftToQt::Found found;
    bool readBack = true; // Qt's drawing there can be read back
    {
        QPainter painter(label);
        if (!leftToQt.isEmpty())
            readBack = left.find(leftToQt, deviceOf(painter), &found);
        // Where the contents draw in the pixels left to Qt, Qt draws
        // the whole label: they are not drawn apart.
        if (lay && (leftToQt.isEmpty() || found.known || !left.contents))
            painter.drawImage(picture.offset, picture.image);
    }
    // (The painter ends first: Qt draws with one of its own.)
    if (leftToQt.isEmpty())
        return true;
    if (found.known) {
        LeftToQt::drawKnown(found);
        return true;
    }
    if (!left.contents) {
        paintBackground(label, leftToQt);
    } else {
        paintBackground(label, region);
        if (!readBack)
            return false;
        static_cast<QObject *>(label)->event(event);
    }
    if (readBack)
        left.rememberDrawn(found);
    return true;
}
