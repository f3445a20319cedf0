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
    watched.insert(label, Watched());
    label->installEventFilter(this);
    connect(label, &QObject::destroyed, this, [this, label] { watched.remove(label); });
}

// The label's drawing depends on its text, the layout settings below, and
// what the events in lookEvents change: its style sheet, font, palette,
// size, enabled state and direction (the window-wide style sheet is set
// once, with the form).
QString InkCulling::lookOf(const QLabel *label)
{
    const QChar sep(0x1f);
    return label->styleSheet() + sep + label->font().key() + sep
           + QString::number(label->palette().color(label->foregroundRole()).rgba(), 16) + sep
           + QString::number(label->width()) + QLatin1Char('x') + QString::number(label->height()) + sep
           + QString::number(int(label->isEnabled())) + QString::number(int(label->layoutDirection()));
}

int InkCulling::layoutOf(const QLabel *label)
{
    return int(label->alignment()) ^ (label->indent() << 16) ^ (label->margin() << 22)
           ^ (int(label->wordWrap()) << 28) ^ (int(label->textFormat()) << 29);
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
        if (measuring || !cullingOn)
            return false;
        return paintSkipped(static_cast<QLabel *>(object), static_cast<QPaintEvent *>(event));
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange: {
        const auto found = watched.find(static_cast<QLabel *>(object));
        if (found != watched.end())
            found->lookChanged = true;
        return false;
    }
    default:
        return false;
    }
}

bool InkCulling::paintSkipped(QLabel *label, QPaintEvent *event)
{
    const auto found = watched.find(label);
    if (found == watched.end() || alwaysPaintedInFull(label))
        return false;
    Watched &w = found.value();
    const int layout = layoutOf(label);
    if (w.lookChanged || w.layout != layout || w.text != label->text()) {
        w.look = lookOf(label) + QChar(0x1f) + label->text() + QChar(0x1f) + QString::number(layout);
        w.text = label->text();
        w.layout = layout;
        w.lookChanged = false;
        const auto ink = w.inkOfLook.constFind(w.look);
        w.known = ink != w.inkOfLook.constEnd();
        if (w.known)
            w.ink = ink.value();
    }
    if (!w.known) {
        // Painted in full this time; the ink is measured after the repaint.
        if (!pending.contains(label))
            pending.append(label);
        if (!measureQueued) {
            measureQueued = true;
            QMetaObject::invokeMethod(this, &InkCulling::measurePending, Qt::QueuedConnection);
        }
        return false;
    }
    return !event->region().intersects(w.ink);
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
        if (w.known || w.lookChanged || w.text != label->text() || w.layout != layoutOf(label))
            continue; // painted since; measured when a repaint finds it unknown again
        w.ink = measure(label);
        w.inkOfLook.insert(w.look, w.ink);
        w.known = true;
    }
}

// Renders the label alone, its background included, onto a transparent
// image.
QRect InkCulling::measure(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QRect();
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    measuring = true;
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    measuring = false;
    const QRect bounds = inkBounds(image);
    if (bounds.isEmpty())
        return QRect();
    const QRect ink(QPoint(int(bounds.left() / ratio), int(bounds.top() / ratio)),
                    QPoint(int((bounds.right() + 1) / ratio), int((bounds.bottom() + 1) / ratio)));
    return ink.adjusted(-inkMargin, -inkMargin, inkMargin, inkMargin);
}
