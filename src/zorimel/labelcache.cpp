#include "labelcache.h"
#include "withoutrepaints.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTimerEvent>

#include <algorithm>


namespace {

bool cacheOn = true;

// Looks kept per label: a key's resting, pressed and gold looks.
constexpr int picturesPerLabel = 3;

// Labels asked for at once that are worth drawing together before a repaint.
constexpr int fewestDrawnSoon = 12;

// How long the window is left alone before the pictures asked for are
// drawn, and how long they wait at most.
constexpr int drawDelayMs = 250;
constexpr int longestWaitMs = 1000;
// Labels drawn in one go at most: many looks asked for together (a theme
// applied to the whole keyboard) would keep a keystroke waiting.
constexpr int mostDrawnAtOnce = 150;

// Larger labels (the wallpaper, the panels' grounds) are drawn as Qt draws
// them: a picture of each would cost megabytes.
constexpr qint64 largestCachedArea = 100000;

// Puts `item` first in a list of the most recent few, the oldest dropped.
template <typename T>
void keepRecent(QVector<T> &recent, const T &item)
{
    if (recent.size() == picturesPerLabel)
        recent.removeLast();
    recent.prepend(item);
}

} // namespace

bool LabelCache::Look::operator==(const Look &o) const
{
    return pixmapKey == o.pixmapKey && foreground == o.foreground && background == o.background && size == o.size
           && ratio == o.ratio && alignment == o.alignment && indent == o.indent && margin == o.margin
           && textFormat == o.textFormat && flags == o.flags && text == o.text && sheet == o.sheet
           && font == o.font;
}

QVector<LabelCache *> LabelCache::caches;

LabelCache::LabelCache(QObject *parent) : QObject(parent)
{
    caches << this;
}

LabelCache::~LabelCache()
{
    caches.removeOne(this);
}

void LabelCache::setEnabled(bool on)
{
    cacheOn = on;
}

bool LabelCache::enabled()
{
    return cacheOn;
}

// From now on the label's background is drawn here (Qt would draw it before
// the label's paint event, under the picture), and its picture is kept.
void LabelCache::watch(QLabel *label)
{
    if (!cacheOn || kept.contains(label))
        return;
    // A label that came without a background keeps it that way.
    if (label->testAttribute(Qt::WA_NoSystemBackground) || label->testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    Kept k;
    k.sheet = label->styleSheet();
    kept.insert(label, k);
    label->setAttribute(Qt::WA_NoSystemBackground);
    label->installEventFilter(this);
    connect(label, &QObject::destroyed, this, [this, label] { kept.remove(label); });
}

bool LabelCache::pictureOf(const QLabel *label, QImage *image, QPoint *offset)
{
    for (const LabelCache *cache : qAsConst(caches)) {
        const auto found = cache->kept.constFind(label);
        if (found == cache->kept.constEnd())
            continue;
        if (!cacheable(label, IgnoringEffect))
            return false;
        const int i = indexOf(found->pictures, lookOf(label));
        if (i < 0)
            return false;
        // (A fade lays down the whole label from one picture.)
        if (!found->pictures.at(i).exact || !found->pictures.at(i).left.region.isEmpty())
            return false;
        *image = found->pictures.at(i).image;
        *offset = found->pictures.at(i).offset;
        return true;
    }
    return false;
}

int LabelCache::indexOf(const QVector<Picture> &pictures, const Look &look)
{
    for (int i = 0; i < pictures.size(); ++i) {
        if (pictures.at(i).look == look)
            return i;
    }
    return -1;
}

qint64 LabelCache::bytesKept() const
{
    qint64 bytes = 0;
    for (const Kept &k : kept) {
        for (const Picture &picture : k.pictures) {
            bytes += picture.image.sizeInBytes() + picture.left.drawn.size() * qint64(sizeof(QRgb))
                     + picture.left.known.size();
        }
    }
    return bytes;
}

// Labels whose drawing can change with no look to tell it by.
bool LabelCache::cacheable(const QLabel *label, Effect effect)
{
    // (A switched-off effect draws the label as it is.)
    if (effect == WithEffect && label->graphicsEffect() && label->graphicsEffect()->isEnabled())
        return false;
    if (label->movie() || label->hasFocus() || label->hasSelectedText())
        return false;
    if (qint64(label->width()) * label->height() > largestCachedArea || label->size().isEmpty())
        return false;
    return label->picture(Qt::ReturnByValue).isNull();
}

LabelCache::Look LabelCache::lookOf(const QLabel *label)
{
    Look look;
    look.sheet = label->styleSheet();
    look.text = label->text();
    look.font = label->font();
    look.pixmapKey = label->pixmap(Qt::ReturnByValue).cacheKey();
    const QPalette &palette = label->palette();
    look.foreground = palette.color(label->foregroundRole()).rgba();
    look.background = palette.color(label->backgroundRole()).rgba();
    look.size = label->size();
    look.ratio = label->devicePixelRatioF();
    look.alignment = int(label->alignment());
    look.indent = label->indent();
    look.margin = label->margin();
    look.textFormat = int(label->textFormat());
    look.flags = (label->isEnabled() ? Enabled : 0u) | (label->layoutDirection() == Qt::RightToLeft ? RightToLeft : 0u)
                 | (label->wordWrap() ? WordWrap : 0u) | (label->hasScaledContents() ? Scaled : 0u)
                 | (label->underMouse() ? UnderMouse : 0u) | (label->isActiveWindow() ? Active : 0u);
    return look;
}

// The background as Qt draws it before a widget's paint event: the palette
// fill of a label that fills its background, then the style's.
void LabelCache::paintBackground(QLabel *label, const QRegion &region)
{
    const bool filled = label->autoFillBackground();
    const bool styled = label->testAttribute(Qt::WA_StyledBackground);
    if (!filled && !styled)
        return;
    QPainter painter(label);
    if (filled) {
        for (const QRect &rect : region)
            painter.fillRect(rect, label->palette().brush(label->backgroundRole()));
    }
    if (styled) {
        painter.setClipRegion(region);
        QStyleOption option;
        option.initFrom(label);
        label->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, label);
    }
}

void LabelCache::keep(const QLabel *label, const Picture &picture)
{
    const auto found = kept.find(label);
    if (found != kept.end())
        keepRecent(found->pictures, picture);
}

// The label's repaint from its picture of the present look. Without one it
// is drawn as Qt draws it, and painted a second time in one of its last few
// looks, that look is drawn into a picture after the repaint (a picture
// cannot be drawn inside the label's own repaint). A look shown only once (a
// counter's number, the gold of the next character) would cost more to draw
// than it saves.
bool LabelCache::paint(QLabel *label, QPaintEvent *event)
{
    if (!cacheable(label)) {
        paintBackground(label, event->region());
        return false;
    }
    Kept &k = kept[label];
    const Look look = lookOf(label);
    if (const int i = indexOf(k.pictures, look); i >= 0) {
        if (i > 0)
            k.pictures.move(i, 0);
        Picture &picture = k.pictures.first();
        if (!picture.exact) {
            paintBackground(label, event->region());
            return false;
        }
        return paintFrom(label, picture, event);
    }
    paintBackground(label, event->region());
    const int missed = k.missedLooks.indexOf(look);
    if (missed >= 0) {
        k.missedLooks.remove(missed);
        drawLater(label);
    } else {
        keepRecent(k.missedLooks, look);
    }
    return false;
}

// The pictures are drawn once the window has been left alone for a moment
// (or at the latest a second after the first was asked for), many in one
// pass, not in the answer to a keystroke: Qt readies the whole window before it
// draws any widget apart, and the looks that come and go with each
// keystroke are cheaper drawn as they are.
void LabelCache::drawLater(QLabel *label)
{
    pending.append(label);
    if (!drawTimer.isActive())
        waitingSince.start();
    drawTimer.start(qBound(0, longestWaitMs - int(waitingSince.elapsed()), drawDelayMs), this);
}

void LabelCache::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != drawTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    drawTimer.stop();
    drawPending(mostDrawnAtOnce);
}

void LabelCache::drawPending(int most)
{
    QVector<QPointer<QLabel>> labels = std::move(pending);
    pending.clear();
    // The rest next, after what the user did meanwhile.
    if (most >= 0 && labels.size() > most) {
        pending = labels.mid(most);
        labels.resize(most);
        drawTimer.start(0, this);
    }
    QVector<Request> requests;
    for (const QPointer<QLabel> &label : labels) {
        if (!label || !label->isVisible() || !cacheable(label, IgnoringEffect))
            continue;
        const auto found = kept.constFind(label);
        if (found == kept.constEnd())
            continue;
        const Look look = lookOf(label);
        const bool known = indexOf(found->pictures, look) >= 0;
        const bool asked = std::any_of(requests.cbegin(), requests.cend(),
                                       [&label](const Request &r) { return r.label == label; });
        if (!known && !asked)
            requests << Request{label, look};
    }
    if (requests.isEmpty())
        return;
    // A picture is the label itself, without an effect of its own (a fade
    // lays the picture down at its opacity).
    QVector<QLabel *> underEffects;
    for (const Request &r : qAsConst(requests)) {
        const QGraphicsEffect *effect = r.label->graphicsEffect();
        if (effect && effect->isEnabled())
            underEffects << r.label;
    }
    switchEffectsQuietly(underEffects, false);
    draw(requests);
    switchEffectsQuietly(underEffects, true);
}

// Qt repaints the whole parent of a label whose effect is switched off or
// on (the effect's bounds may have changed). Once their effects are back,
// the labels look as they did: nothing is repainted, as nothing would be
// without the pictures.
void LabelCache::switchEffectsQuietly(const QVector<QLabel *> &labels, bool on)
{
    for (QLabel *label : labels)
        withoutRepaints(label->parentWidget(), [label, on] { label->graphicsEffect()->setEnabled(on); });
}

void LabelCache::drawSoon(QLabel *label)
{
    for (LabelCache *cache : qAsConst(caches)) {
        if (!cache->kept.contains(label))
            continue;
        if (cache->soon.isEmpty())
            QMetaObject::invokeMethod(cache, &LabelCache::drawSoonNow, Qt::QueuedConnection);
        cache->soon.append(label);
        return;
    }
}

// A few labels are left to draw themselves apart (the fade of one key: in
// the answer to its keystroke, the pictures would only add to it); many,
// asked for together (the whole keyboard fading), are drawn together now.
void LabelCache::drawSoonNow()
{
    const QVector<QPointer<QLabel>> labels = std::move(soon);
    soon.clear();
    if (labels.size() < fewestDrawnSoon)
        return;
    pending += labels;
    drawTimer.stop();
    drawPending();
}

bool LabelCache::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint: {
        const bool drawingNow = !drawing.isEmpty();
        if (drawingNow && object == drawingParent)
            return true;
        auto *label = static_cast<QLabel *>(object);
        if (drawingNow) {
            // Drawing pictures: the labels drawn paint their background or
            // their contents as Qt paints them, every other one keeps out.
            if (!drawing.contains(label))
                return true;
            if (part == Part::Contents)
                return false;
            paintBackground(label, static_cast<QPaintEvent *>(event)->region());
            return true;
        }
        return paint(label, static_cast<QPaintEvent *>(event));
    }
    case QEvent::StyleChange: {
        // A new sheet of the label's own is part of its look; a change from
        // elsewhere (an enclosing widget's sheet, the style, a property the
        // sheet selects on) makes every picture kept so far stale.
        auto *label = static_cast<QLabel *>(object);
        const auto found = kept.find(label);
        if (found != kept.end()) {
            const QString sheet = label->styleSheet();
            if (sheet == found->sheet)
                found->pictures.clear();
            found->sheet = sheet;
        }
        return false;
    }
    default:
        return false;
    }
}

void LabelCache::drawEveryLookNow()
{
    for (LabelCache *cache : qAsConst(caches)) {
        for (auto k = cache->kept.cbegin(); k != cache->kept.cend(); ++k)
            cache->pending << const_cast<QLabel *>(k.key());
        cache->drawTimer.stop();
        cache->drawPending();
    }
}
