#include "inkculling.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPicture>
#include <QPixmap>

namespace {

bool cullingOn = true;

// Antialiasing and hinting may put a glyph's edge a pixel further out on
// another paint device than in the rendering that measured it.
constexpr int inkMargin = 2;

// The smallest rectangle holding every pixel that is not fully transparent,
// in the image's device pixels.
QRect inkBounds(const QImage &image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

InkCulling::InkCulling(QObject *parent)
    : QObject(parent)
{
}

void InkCulling::setEnabled(bool on)
{
    cullingOn = on;
}

bool InkCulling::enabled()
{
    return cullingOn;
}

void InkCulling::watch(QLabel *label)
{
    if (watched.contains(label))
        return;
    Watched w;
    w.backgroundOurs = !label->testAttribute(Qt::WA_NoSystemBackground);
    watched.insert(label, w);
    label->installEventFilter(this);
    connect(label, &QObject::destroyed, this, [this, label] { watched.remove(label); });
}

bool InkCulling::Look::operator==(const Look &o) const
{
    return text == o.text && sheet == o.sheet && font == o.font && colour == o.colour && size == o.size
           && alignment == o.alignment && indent == o.indent && margin == o.margin && textFormat == o.textFormat
           && wordWrap == o.wordWrap && enabled == o.enabled && rightToLeft == o.rightToLeft;
}

InkCulling::Look InkCulling::lookOf(const QLabel *label)
{
    Look look;
    look.sheet = label->styleSheet();
    look.text = label->text();
    look.font = label->font();
    look.colour = label->palette().color(label->foregroundRole()).rgba();
    look.size = label->size();
    look.alignment = int(label->alignment());
    look.indent = label->indent();
    look.margin = label->margin();
    look.textFormat = int(label->textFormat());
    look.wordWrap = label->wordWrap();
    look.enabled = label->isEnabled();
    look.rightToLeft = label->layoutDirection() == Qt::RightToLeft;
    return look;
}

bool InkCulling::sameTextLayout(const Look &look, const QLabel *label)
{
    return look.text == label->text() && look.alignment == int(label->alignment())
           && look.indent == label->indent() && look.margin == label->margin()
           && look.textFormat == int(label->textFormat()) && look.wordWrap == label->wordWrap();
}

// A picture or a movie changes without the look changing, and an effect
// draws from the label's whole drawing.
bool InkCulling::alwaysPaintedInFull(const QLabel *label)
{
    if (label->graphicsEffect() || label->movie())
        return true;
    return !label->pixmap(Qt::ReturnByValue).isNull() || !label->picture(Qt::ReturnByValue).isNull();
}

bool InkCulling::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (measuring == Measuring::Background)
            return true;
        if (measuring == Measuring::All || !cullingOn)
            return false;
        return paintSkipped(static_cast<QLabel *>(object), static_cast<QPaintEvent *>(event));
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange: {
        auto *label = static_cast<QLabel *>(object);
        const auto found = watched.find(label);
        if (found == watched.end())
            return false;
        Watched &w = found.value();
        w.lookChanged = true;
        // A new style sheet comes with its palette and font (they were
        // sent first): a look seen before keeps its background left out
        // or gets it back before the next repaint.
        const bool known = event->type() == QEvent::StyleChange && cullingOn && knowLook(label, w);
        leaveOutBackground(label, w, known && w.ink.blankBackground);
        return false;
    }
    default:
        return false;
    }
}

bool InkCulling::knowLook(QLabel *label, Watched &w)
{
    if (w.lookChanged || !sameTextLayout(w.look, label)) {
        w.look = lookOf(label);
        w.lookChanged = false;
        const auto ink = w.inkOfLook.constFind(w.look);
        w.known = ink != w.inkOfLook.constEnd();
        if (w.known)
            w.ink = ink.value();
    }
    return w.known;
}

bool InkCulling::paintSkipped(QLabel *label, QPaintEvent *event)
{
    const auto found = watched.find(label);
    if (found == watched.end())
        return false;
    Watched &w = found.value();
    if (w.backgroundLeftOut && label->autoFillBackground()) {
        // Filled by the palette from now on (a change that sends no event):
        // painted again with its background.
        leaveOutBackground(label, w, false);
        label->update();
        return false;
    }
    if (!knowLook(label, w)) {
        // Painted in full this time; the ink is measured after the repaint.
        queue(label);
        return false;
    }
    // Left out from the next repaint on (this one has painted it).
    if (w.ink.blankBackground && !w.backgroundLeftOut)
        queue(label);
    return !alwaysPaintedInFull(label) && !event->region().intersects(w.ink.text);
}

void InkCulling::queue(QLabel *label)
{
    if (!pending.contains(label))
        pending.append(label);
    if (!measureQueued) {
        measureQueued = true;
        QMetaObject::invokeMethod(this, &InkCulling::measurePending, Qt::QueuedConnection);
    }
}

void InkCulling::measurePending()
{
    measureQueued = false;
    const QVector<QPointer<QLabel>> labels = std::move(pending);
    pending.clear();
    for (const QPointer<QLabel> &label : labels) {
        if (!label || !label->isVisible() || alwaysPaintedInFull(label))
            continue;
        const auto found = watched.find(label);
        if (found == watched.end())
            continue;
        Watched &w = found.value();
        if (w.lookChanged || !sameTextLayout(w.look, label))
            continue; // changed since; seen again at its next repaint
        if (!w.known) {
            w.ink = measure(label);
            w.inkOfLook.insert(w.look, w.ink);
            w.known = true;
        }
        leaveOutBackground(label, w, w.ink.blankBackground);
    }
}

// A background drawn by a style sheet with states (":hover" ...) or filled
// by the palette may change without an event; such labels keep theirs.
void InkCulling::leaveOutBackground(QLabel *label, Watched &w, bool leaveOut)
{
    if (leaveOut && (!w.backgroundOurs || label->autoFillBackground()
                     || label->styleSheet().contains(QLatin1Char('{'))))
        leaveOut = false;
    if (leaveOut == w.backgroundLeftOut)
        return;
    w.backgroundLeftOut = leaveOut;
    label->setAttribute(Qt::WA_NoSystemBackground, leaveOut);
}

// Renders the label alone onto a transparent image: its background, then
// the whole of it.
InkCulling::Ink InkCulling::measure(QLabel *label)
{
    Ink ink;
    const qreal ratio = label->devicePixelRatioF();
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return ink;
    image.setDevicePixelRatio(ratio);
    const bool leftOut = label->testAttribute(Qt::WA_NoSystemBackground);
    label->setAttribute(Qt::WA_NoSystemBackground, false);
    for (const Measuring part : {Measuring::Background, Measuring::All}) {
        image.fill(Qt::transparent);
        measuring = part;
        label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        measuring = Measuring::No;
        const QRect bounds = inkBounds(image);
        if (part == Measuring::Background) {
            ink.blankBackground = bounds.isEmpty();
        } else if (!bounds.isEmpty()) {
            const QRect text(QPoint(int(bounds.left() / ratio), int(bounds.top() / ratio)),
                             QPoint(int((bounds.right() + 1) / ratio), int((bounds.bottom() + 1) / ratio)));
            ink.text = text.adjusted(-inkMargin, -inkMargin, inkMargin, inkMargin);
        }
    }
    label->setAttribute(Qt::WA_NoSystemBackground, leftOut);
    return ink;
}
