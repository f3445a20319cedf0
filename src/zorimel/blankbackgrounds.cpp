#include "blankbackgrounds.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

bool leavingOut = true;

} // namespace

BlankBackgrounds::BlankBackgrounds(QObject *parent)
    : QObject(parent)
{
}

void BlankBackgrounds::setEnabled(bool on)
{
    leavingOut = on;
}

bool BlankBackgrounds::enabled()
{
    return leavingOut;
}

// A label that came without a background keeps it that way.
void BlankBackgrounds::watch(QLabel *label)
{
    if (watched.contains(label) || label->testAttribute(Qt::WA_NoSystemBackground))
        return;
    watched.insert(label, Watched());
    label->installEventFilter(this);
    connect(label, &QObject::destroyed, this, [this, label] { watched.remove(label); });
}

BlankBackgrounds::Look BlankBackgrounds::lookOf(const QLabel *label)
{
    Look look;
    look.sheet = label->styleSheet();
    look.font = label->font();
    look.colour = label->palette().color(label->backgroundRole()).rgba();
    look.size = label->size();
    look.enabled = label->isEnabled();
    look.rightToLeft = label->layoutDirection() == Qt::RightToLeft;
    return look;
}

// Only a style-sheet background can be left out: one filled from the
// palette, or drawn by a style sheet with states (":hover" ...), may change
// without an event.
bool BlankBackgrounds::eligible(const QLabel *label)
{
    return label->testAttribute(Qt::WA_StyledBackground) && !label->autoFillBackground()
           && !label->styleSheet().contains(QLatin1Char('{'));
}

// Draws the background alone as a repaint does (the style's widget
// background, on a painter set up as the label's own) and looks for a pixel.
bool BlankBackgrounds::drawsNothing(QLabel *label)
{
    const qreal ratio = label->devicePixelRatioF();
    QImage image((QSizeF(label->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        const QPalette &palette = label->palette();
        painter.setPen(QPen(palette.brush(label->foregroundRole()), 1));
        painter.setBackground(palette.brush(label->backgroundRole()));
        painter.setFont(label->font());
        painter.setBrushOrigin(QPoint());
        QStyleOption option;
        option.initFrom(label);
        label->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, label);
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

bool BlankBackgrounds::eventFilter(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange: {
        auto *label = static_cast<QLabel *>(object);
        const auto found = watched.find(label);
        if (found == watched.end())
            return false;
        Watched &w = found.value();
        w.settled = false;
        if (event->type() == QEvent::StyleChange && leavingOut) {
            // A new style sheet comes with its palette and font (they were
            // sent first): the background is known before the repaint.
            settle(label, w);
        } else if (w.leftOut) {
            label->setAttribute(Qt::WA_NoSystemBackground, false);
            w.leftOut = false;
        }
        return false;
    }
    case QEvent::Paint: {
        auto *label = static_cast<QLabel *>(object);
        const auto found = watched.find(label);
        if (found == watched.end())
            return false;
        Watched &w = found.value();
        if (w.leftOut && label->autoFillBackground()) {
            // Filled from the palette now (a change that sends no event):
            // painted again with its background.
            label->setAttribute(Qt::WA_NoSystemBackground, false);
            w.leftOut = false;
            w.settled = false;
            label->update();
        }
        if (!w.settled && leavingOut)
            settleLater(label);
        return false;
    }
    default:
        return false;
    }
}

void BlankBackgrounds::settle(QLabel *label, Watched &w)
{
    bool leaveOut = false;
    if (eligible(label)) {
        const Look look = lookOf(label);
        auto found = w.blankOfLook.constFind(look);
        if (found == w.blankOfLook.constEnd())
            found = w.blankOfLook.insert(look, drawsNothing(label));
        leaveOut = found.value();
    }
    if (leaveOut != w.leftOut) {
        label->setAttribute(Qt::WA_NoSystemBackground, leaveOut);
        w.leftOut = leaveOut;
    }
    w.settled = true;
}

void BlankBackgrounds::settleNow(QLabel *label)
{
    const auto found = watched.find(label);
    if (found != watched.end() && !found->settled && leavingOut)
        settle(label, found.value());
}

// After the repaint under way: the label's first one, or its first after a
// change that came without a new style sheet.
void BlankBackgrounds::settleLater(QLabel *label)
{
    if (!pending.contains(label))
        pending.append(label);
    if (!settleQueued) {
        settleQueued = true;
        QMetaObject::invokeMethod(this, &BlankBackgrounds::settlePending, Qt::QueuedConnection);
    }
}

void BlankBackgrounds::settlePending()
{
    settleQueued = false;
    const QVector<QPointer<QLabel>> labels = std::move(pending);
    pending.clear();
    for (const QPointer<QLabel> &label : labels) {
        if (!label)
            continue;
        const auto found = watched.find(label);
        if (found != watched.end() && !found->settled)
            settle(label, found.value());
    }
}
