#include "layerfade.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>

LayerFade::LayerFade(QWidget *faded, QObject *parent) : QGraphicsOpacityEffect(parent), layer(faded)
{
    if (qobject_cast<QLabel *>(faded))
        faded->installEventFilter(this);
}

void LayerFade::setFade(qreal value)
{
    QWidget *parent = layer ? layer->parentWidget() : nullptr;
    if (!parent || layer->graphicsEffect() != this || !layer->isVisible()) {
        setOpacity(value);
        return;
    }
    // The layer takes no repaint of its own for the new opacity (the
    // attribute, unlike setUpdatesEnabled(), asks for none when cleared);
    // its place is repainted instead, which draws it through this effect
    // again.
    const bool updatesOff = layer->testAttribute(Qt::WA_UpdatesDisabled);
    layer->setAttribute(Qt::WA_UpdatesDisabled, true);
    setOpacity(value);
    layer->setAttribute(Qt::WA_UpdatesDisabled, updatesOff);
    parent->update(layer->geometry());
}

void LayerFade::keepPictureOf(const LayerFade &earlier)
{
    if (earlier.layer != layer || !earlier.pictureValid)
        return;
    picture = earlier.picture;
    pictureOffset = earlier.pictureOffset;
    pictureLook = earlier.pictureLook;
    pictureValid = true;
}

bool LayerFade::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
        pictureValid = false;
        picture = QPixmap();
        break;
    default:
        break;
    }
    return false;
}

LayerFade::Look LayerFade::lookNow(const QPainter *painter) const
{
    Look look;
    const auto *label = static_cast<const QLabel *>(layer.data());
    look.text = label->text();
    look.pixmapKey = label->pixmap(Qt::ReturnByValue).cacheKey();
    look.movie = label->movie();
    look.movieFrame = label->movie() ? label->movie()->currentFrameNumber() : -1;
    look.device = painter->deviceTransform();
    return look;
}

// The layer rendered into a picture, as QGraphicsOpacityEffect renders it.
// Every render first walks the whole window (about 2,000 widgets) to deliver
// move and resize events still held back, and switches each widget's
// updates off and on again around them, unless the window's own updates are
// off. So the window's are switched off for the render instead: the same
// pixels, with less than half the walk's work (the first frame of a whole
// keyboard's fade renders 216 layers). While they are off, only a repaint
// of the window itself would be lost, and drawing a layer asks for none.
QPixmap LayerFade::renderLayer(QPoint *offset) const
{
    QWidget *window = layer ? layer->window() : nullptr;
    const bool wereOff = window && window->testAttribute(Qt::WA_UpdatesDisabled);
    if (window)
        window->setAttribute(Qt::WA_UpdatesDisabled, true);
    QPixmap rendered = sourcePixmap(Qt::DeviceCoordinates, offset, QGraphicsEffect::NoPad);
    if (window)
        window->setAttribute(Qt::WA_UpdatesDisabled, wereOff);
    return rendered;
}

// As QGraphicsOpacityEffect::draw, with the layer's picture kept.
void LayerFade::draw(QPainter *painter)
{
    const qreal value = opacity();
    if (qFuzzyIsNull(value))
        return;
    if (qFuzzyIsNull(value - 1)) {
        drawSource(painter);
        return;
    }
    const bool keeps = layer && qobject_cast<QLabel *>(layer) && !sourceIsPixmap();
    Look look;
    if (keeps)
        look = lookNow(painter);
    if (!keeps || !pictureValid || !(look == pictureLook)) {
        picture = renderLayer(&pictureOffset);
        pictureLook = look;
        pictureValid = keeps;
    }
    if (picture.isNull())
        return;
    painter->save();
    painter->setOpacity(value);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(pictureOffset, picture);
    painter->restore();
}
