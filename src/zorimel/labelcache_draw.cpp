// Drawing the labels' pictures (labelcache.h): where they are drawn, how
// many at once, and which of them may be kept.
#include "labelcache.h"
#include "captionglyphs.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace {

// A label is drawn from its picture only where Qt draws at most one pixel in
// this many of its own (a rounded key face's corners: one in ten to one in
// forty; a caption on a rounded ground: one in five).
constexpr int mostDrawnByQt = 4;

// The smallest rectangle inside `box` holding every drawn pixel (null when
// none is).
QRect drawnArea(const QImage &image, const QRect &box)
{
    int top = box.bottom() + 1, bottom = -1, left = box.right() + 1, right = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = box.left(); x <= box.right(); ++x) {
            if (qAlpha(line[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        top = qMin(top, y);
        bottom = y;
        left = qMin(left, first);
        right = qMax(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether the label draws a gradient that Qt works out along each row of
// pixels from where the repaint begins on that row, in steps that round: a
// linear gradient across, a radial or a conical one (a linear gradient from
// top to bottom is the same all along a row). Drawn whole into a picture
// and in part by a later repaint, a few of its pixels come out a level
// apart. Its background as the sheets resolve it, and the gradients of the
// label's own sheet (its border's).
bool gradientAlongRows(const QLabel *label)
{
    const auto across = [](const QGradient *gradient) {
        if (gradient->type() != QGradient::LinearGradient)
            return true;
        const auto *linear = static_cast<const QLinearGradient *>(gradient);
        return linear->start().x() != linear->finalStop().x();
    };
    if (const QGradient *gradient = label->palette().brush(label->backgroundRole()).gradient(); gradient && across(gradient))
        return true;
    const QString sheet = label->styleSheet();
    if (!sheet.contains(QLatin1String("gradient"), Qt::CaseInsensitive))
        return false;
    if (sheet.contains(QLatin1String("qradialgradient"), Qt::CaseInsensitive)
        || sheet.contains(QLatin1String("qconicalgradient"), Qt::CaseInsensitive))
        return true;
    static const QRegularExpression linear(QStringLiteral("qlineargradient\\s*\\(([^)]*)\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression x1(QStringLiteral("\\bx1\\s*:\\s*([-+]?[0-9.]+)")), x2(QStringLiteral("\\bx2\\s*:\\s*([-+]?[0-9.]+)"));
    for (auto found = linear.globalMatch(sheet); found.hasNext();) {
        const QString arguments = found.next().captured(1);
        const QRegularExpressionMatch from = x1.match(arguments), to = x2.match(arguments);
        const double start = from.hasMatch() ? from.captured(1).toDouble() : 0;
        const double stop = to.hasMatch() ? to.captured(1).toDouble() : 0;
        if (start != stop)
            return true;
    }
    return false;
}

// A rectangle of logical pixels in the device pixels of `ratio`.
QRect devicePixels(const QRect &box, qreal ratio)
{
    return QRect((QPointF(box.topLeft()) * ratio).toPoint(), (QSizeF(box.size()) * ratio).toSize());
}

} // namespace

// Pictures are drawn where their labels lie in the window: rounded outlines
// are smoothed from the coordinates they are drawn at, and drawn elsewhere
// their edge pixels could come out a shade apart from the window's. The
// canvas grows to what the window needs. (On a display that scales pixels,
// each label is drawn alone at the canvas's corner.)
bool LabelCache::canvasFor(const QRect &box, qreal ratio)
{
    const QPoint corner = box.bottomRight() + QPoint(1, 1);
    const QSize needed = (QSizeF(corner.x(), corner.y()) * ratio).toSize();
    if (canvas.width() < needed.width() || canvas.height() < needed.height() || canvas.devicePixelRatio() != ratio) {
        for (QImage *image : {&ground, &canvas}) {
            *image = QImage(needed.expandedTo(image->size()), QImage::Format_ARGB32_Premultiplied);
            if (image->isNull())
                return false;
            image->setDevicePixelRatio(ratio);
            // Touched all at once: memory touched for the first time costs a
            // page fault, and scattered over later pictures they add up.
            image->fill(Qt::transparent);
        }
    }
    return true;
}

void LabelCache::clearCanvas(const QRect &box)
{
    const QRect pixels = devicePixels(box, canvas.devicePixelRatio()).intersected(canvas.rect());
    for (QImage *image : {&ground, &canvas}) {
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb *>(image->scanLine(y)) + pixels.left(), pixels.width(), QRgb(0));
    }
}

// The labels' backgrounds on the ground, their contents on the canvas.
void LabelCache::renderParts(const std::function<void(QImage *)> &render)
{
    part = Part::Background;
    render(&ground);
    part = Part::Contents;
    render(&canvas);
}

// The places in `parent` where drawing it with its children could draw
// more than the labels asked for: a widget that is not a watched label,
// a watched label with widgets of its own (they paint themselves), and a
// label with an effect (a fade lays down its picture and a shadow its
// shadow without the paint event that keeps the label out), with all its
// effect draws.
QVector<QRect> LabelCache::placesKeptOut(const QWidget *parent) const
{
    QVector<QRect> places;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isHidden() || w->isWindow())
            continue;
        const QGraphicsEffect *effect = w->graphicsEffect();
        if (effect && effect->isEnabled())
            places << effect->boundingRect().toAlignedRect().translated(w->pos()).united(w->geometry());
        else if (!kept.contains(qobject_cast<QLabel *>(w)) || w->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            places << w->geometry();
    }
    return places;
}

// Text blends its glyphs' smoothed edges over what lies under them in one
// rounding, a picture of it blends in two: alike only for a caption in a
// colour whose channels are each none or full (black, white, pure colours),
// as every solid fill does. Rich text may colour its parts otherwise.
bool LabelCache::blendsAlike(const Look &look)
{
    if (look.text.isEmpty() || look.pixmapKey != 0)
        return true;
    if (look.textFormat == Qt::RichText || (look.textFormat == Qt::AutoText && Qt::mightBeRichText(look.text)))
        return false;
    const QRgb colour = look.foreground;
    const auto whole = [](int channel) { return channel == 0 || channel == 255; };
    if (qAlpha(colour) != 255 || !whole(qRed(colour)) || !whole(qGreen(colour)) || !whole(qBlue(colour)))
        return false;
    // Glyphs meeting in a pixel blend there twice (captionglyphs.h).
    return !captionglyphs::mayShareAPixel(look.text, look.font, look.flags & WordWrap);
}

// The picture of a label drawn at `box`: its background on the ground, its
// contents on the canvas.
//
// Qt draws a label's layers (its background's fill and border, its
// contents) one by one over what lies under it, each blended in 8 bits a
// channel; blended together first and then over the window, a half-covered
// layer (the smoothed corner of a rounded background, a caption's edge over
// a see-through one) can come out a level apart. The picture holds only the
// pixels where none can: the background covers them whole or not at all,
// and the contents do too wherever the background draws. The few others
// (a rounded background's corners, a caption's edges over a background) are
// left clear in the picture and drawn as Qt draws them on every repaint
// (`left`). A label with more such pixels is drawn wholly as Qt draws it
// (`exact` false).
LabelCache::Picture LabelCache::cut(const QLabel *label, const QRect &box, const Look &look)
{
    Picture picture;
    picture.look = look;
    if (!blendsAlike(look) || gradientAlongRows(label)) {
        picture.exact = false;
        return picture;
    }
    const QRect pixels = devicePixels(box, look.ratio).intersected(canvas.rect());
    QVector<QRect> apart; // runs of pixels in a row, in the order QRegion keeps them
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        auto *back = reinterpret_cast<QRgb *>(ground.scanLine(y));
        const auto *front = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int under = qAlpha(back[x]), covered = qAlpha(front[x]);
            if ((under == 0 || under == 255) && (covered == 0 || covered == 255 || under == 0)) {
                if (covered != 0)
                    back[x] = front[x];
                continue;
            }
            // Drawn by Qt: only a few pixels, and only at one pixel a pixel.
            if (++count > pixels.width() * pixels.height() / mostDrawnByQt || look.ratio != 1) {
                picture.exact = false;
                return picture;
            }
            picture.left.contents = picture.left.contents || covered != 0;
            back[x] = 0;
            if (!apart.isEmpty() && apart.last().top() == y && apart.last().right() == x - 1)
                apart.last().setRight(x);
            else
                apart << QRect(x, y, 1, 1);
        }
    }
    for (QRect &run : apart)
        run.translate(-box.topLeft());
    setLeftToQt(picture.left, apart);
    const QRect area = drawnArea(ground, pixels);
    if (area.isNull())
        return picture; // the picture has no pixel
    if (look.ratio == 1) {
        picture.image = ground.copy(area);
        picture.offset = area.topLeft() - box.topLeft();
    } else {
        picture.image = ground.copy(pixels);
        picture.image.setDevicePixelRatio(look.ratio);
    }
    return picture;
}

// Draws each label, background and contents, on a transparent picture, as
// its repaint would (without its children, which paint themselves).
//
// Qt readies the whole window before it draws any widget apart (about as
// costly as drawing ten labels), so labels side by side under one parent
// are drawn together: the parent draws just their places, and every other
// label there keeps out. Only a label with nothing else drawn in its place
// (no widget of another kind above or under it, no other label drawn with
// it) is drawn so.
void LabelCache::draw(const QVector<Request> &requests)
{
    QVector<Request> alone;
    QHash<QWidget *, QVector<Request>> together;
    for (const Request &r : requests) {
        QWidget *parent = r.label->parentWidget();
        if (r.look.ratio == 1 && parent && r.label->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
            together[parent] << r;
        else
            alone << r;
    }
    for (auto group = together.begin(); group != together.end(); ++group) {
        QWidget *parent = group.key();
        // A parent with an effect of its own would lay it over the
        // pictures.
        if (parent->graphicsEffect() && parent->graphicsEffect()->isEnabled()) {
            alone += group.value();
            continue;
        }
        const QVector<QRect> others = placesKeptOut(parent);
        // Labels in the places of other widgets are drawn alone; the rest
        // in rounds of labels side by side.
        const QPoint origin = parent->mapTo(parent->window(), QPoint());
        QVector<Request> waiting;
        for (const Request &r : qAsConst(group.value())) {
            const QRect place = r.label->geometry();
            const QPoint at = place.topLeft() + origin;
            const bool apart = at.x() >= 0 && at.y() >= 0 && std::none_of(others.cbegin(), others.cend(),
                                                     [&place](const QRect &o) { return o.intersects(place); });
            (apart ? waiting : alone) << r;
        }
        while (!waiting.isEmpty()) {
            QVector<Request> batch, later;
            QRegion places;
            for (const Request &r : qAsConst(waiting)) {
                const QRect place = r.label->geometry();
                if (places.intersects(place)) {
                    later << r;
                } else {
                    batch << r;
                    places += place;
                }
            }
            waiting = later;
            if (!canvasFor(places.boundingRect().translated(origin), 1))
                break;
            for (const Request &r : qAsConst(batch))
                clearCanvas(r.label->geometry().translated(origin));
            // The parent draws nothing of its own either.
            const bool noBackground = parent->testAttribute(Qt::WA_NoSystemBackground);
            parent->setAttribute(Qt::WA_NoSystemBackground);
            parent->installEventFilter(this);
            for (const Request &r : qAsConst(batch))
                drawing << r.label;
            drawingParent = parent;
            renderParts([&](QImage *image) {
                parent->render(image, places.boundingRect().topLeft() + origin, places, QWidget::DrawChildren);
            });
            drawingParent = nullptr;
            drawing.clear();
            parent->removeEventFilter(this);
            parent->setAttribute(Qt::WA_NoSystemBackground, noBackground);
            for (const Request &r : qAsConst(batch))
                keep(r.label, cut(r.label, r.label->geometry().translated(origin), r.look));
        }
    }
    for (const Request &r : qAsConst(alone)) {
        // (A label reaching past the window's top or left edge is drawn at
        // the canvas's corner.)
        QPoint at = r.look.ratio == 1 ? r.label->mapTo(r.label->window(), QPoint()) : QPoint();
        if (at.x() < 0 || at.y() < 0)
            at = QPoint();
        const QRect box(at, r.look.size);
        if (!canvasFor(box, r.look.ratio))
            continue;
        clearCanvas(box);
        drawing << r.label;
        renderParts([&](QImage *image) { r.label->render(image, at, QRegion(), QWidget::RenderFlags()); });
        drawing.clear();
        keep(r.label, cut(r.label, box, r.look));
    }
}
