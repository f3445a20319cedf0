// The pixels a label's picture leaves to Qt (labelcache.h, cut()): the
// smoothed corners of a rounded background, which blend a level apart laid
// down from a picture.
//
// Qt draws them on a repaint, clipped to them, as it draws the whole label.
// That costs nearly what the whole label costs (the style sheet builds and
// fills the rounded outline however little of it is shown), so what Qt drew
// is remembered: each of those pixels is drawn over the pixel found under
// it and nothing else, the same every time for the same look at the same
// place on the same kind of device. Found the same under every pixel asked
// for, with Qt's drawing over it one of the last two remembered, the
// remembered pixels are written as they are; otherwise Qt draws them anew
// and they are remembered.
#include "labelcache.h"

#include <QLabel>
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

// Draws the pixels of `region` (a part of `left.region`) as Qt draws them.
void LabelCache::paintLeftToQt(QLabel *label, LeftToQt &left, const QRegion &region, const Device &device)
{
    QImage *image = device.image;
    if (!image || !image->rect().contains(region.boundingRect().translated(device.at))) {
        paintBackground(label, region);
        return;
    }
    // What was remembered on another device, or at another place on it
    // (a gradient is worked out from the device's coordinates), is dropped.
    const int pixels = left.firsts.isEmpty() ? 0 : left.firsts.constLast() + left.runs.constLast().width();
    if (left.known.size() != pixels || left.at != device.at || left.format != int(image->format())) {
        left.known.fill(0, pixels);
        left.drawn.resize(2 * pairsKept * pixels);
        left.at = device.at;
        left.format = int(image->format());
    }
    // The pixels asked for, by their number among `left`'s, each with
    // where it lies on the image.
    struct Asked
    {
        int number;
        QRgb *pixel;
    };
    QVector<Asked> asked;
    for (const QRect &rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // (A run holds every pixel of the region's rectangle in its row:
            // runs in one row are apart.)
            const QRect row(rect.left(), y, 1, 1);
            const auto run = std::lower_bound(left.runs.cbegin(), left.runs.cend(), row, [](const QRect &a, const QRect &b) {
                return a.top() < b.top() || (a.top() == b.top() && a.right() < b.left());
            });
            if (run == left.runs.cend() || run->top() != y || !run->contains(rect.right(), y)) {
                paintBackground(label, region);
                return;
            }
            const int first = left.firsts.at(int(run - left.runs.cbegin())) + rect.left() - run->left();
            auto *line = reinterpret_cast<QRgb *>(image->scanLine(y + device.at.y())) + device.at.x();
            for (int x = rect.left(); x <= rect.right(); ++x)
                asked << Asked{first + x - rect.left(), line + x};
        }
    }
    QVector<QRgb> under(asked.size());
    bool known = true;
    for (int i = 0; i < asked.size() && known; ++i) {
        under[i] = *asked.at(i).pixel;
        known = left.pairOf(asked.at(i).number, under.at(i)) >= 0;
    }
    if (known) {
        for (int i = 0; i < asked.size(); ++i) {
            const int n = asked.at(i).number;
            *asked.at(i).pixel = left.drawn.at(2 * (pairsKept * n + left.pairOf(n, under.at(i))) + 1);
        }
        return;
    }
    for (int i = 0; i < asked.size(); ++i)
        under[i] = *asked.at(i).pixel;
    paintBackground(label, region);
    for (int i = 0; i < asked.size(); ++i)
        left.remember(asked.at(i).number, under.at(i), *asked.at(i).pixel);
}
