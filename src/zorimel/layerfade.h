#pragma once
// The opacity effect of a fading key layer. It draws exactly as
// QGraphicsOpacityEffect does (the layer rendered into a picture, the
// picture drawn at the opacity), but it keeps that picture from one frame to
// the next while the layer stays the same, where a plain opacity effect
// renders the layer again (through the toolkit's whole render path) on every
// frame of the fade; and a change of opacity repaints the layer's place
// through its parent, which leaves the layer itself unchanged.
//
// The picture is rendered again whenever the layer may look different: a
// label's text, picture or movie frame changed, its style, font, palette,
// enabled state, hover state, geometry or visibility changed, or it lies
// elsewhere on the painted surface. Layers that are not labels render on
// every frame, as a plain opacity effect does.
#include <QGraphicsOpacityEffect>
#include <QPixmap>
#include <QPointer>
#include <QTransform>
#include <QWidget>

class LayerFade : public QGraphicsOpacityEffect
{
    Q_OBJECT
    // What the fade's animation drives.
    Q_PROPERTY(qreal fade READ opacity WRITE setFade)

public:
    // The effect for `faded`, which the caller then sets as its graphics effect.
    LayerFade(QWidget *faded, QObject *parent);

    void setFade(qreal opacity);

    // Starts with the picture `earlier` kept of the same layer (the fade-in
    // after a fade-out): it stays valid as long as the layer stays the same.
    void keepPictureOf(const LayerFade &earlier);

protected:
    void draw(QPainter *painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the layer showed when its picture was rendered.
    struct Look
    {
        QString text;
        qint64 pixmapKey = 0;
        const void *movie = nullptr;
        int movieFrame = -1;
        QTransform device;
        bool operator==(const Look &o) const
        {
            return text == o.text && pixmapKey == o.pixmapKey && movie == o.movie && movieFrame == o.movieFrame
                   && device == o.device;
        }
    };
    Look lookNow(const QPainter *painter) const;
    QPixmap renderLayer(QPoint *offset) const;

    QPointer<QWidget> layer;
    QPixmap picture;
    QPoint pictureOffset;
    Look pictureLook;
    bool pictureValid = false;
};
