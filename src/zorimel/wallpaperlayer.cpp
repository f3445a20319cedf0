#include "wallpaperlayer.h"

#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace wallpaperlayer {
namespace {

const char composerName[] = "wallpaperlayer";

class Composer : public QObject
{
public:
    explicit Composer(QLabel *label) : QObject(label), m_label(label)
    {
        setObjectName(QLatin1String(composerName));
    }
    ~Composer() override { qApp->removeEventFilter(this); }

    void play(QMovie *movie)
    {
        if (m_movie)
            disconnect(m_movie, nullptr, this, nullptr);
        m_movie = movie;
        setComposing(false);
        // The label's own connection repaints the label, and so everything
        // over it, for every frame; without it, the frames come here. Where
        // it cannot be taken away, the label goes on painting them itself.
        if (!QObject::disconnect(movie, SIGNAL(updated(QRect)), m_label, SLOT(_q_movieUpdated(QRect))))
            return;
        connect(movie, &QMovie::updated, this, [this](const QRect &rect) { frameChanged(rect); });
        connect(movie, &QMovie::stateChanged, this, [this](QMovie::MovieState state) {
            if (state != QMovie::Running)
                setComposing(false);
        });
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        // While the layer is drawn the label paints nothing of its own.
        if (m_rendering)
            return widget == m_label;
        // The label shows something else now (a still picture), or the
        // movie is gone: no frame of it is composed until it shows again.
        if (!m_movie || m_label->movie() != m_movie) {
            setComposing(false);
            return false;
        }
        // What the toolkit paints in the window may have changed what lies
        // over the wallpaper: the layer is drawn again there.
        QWidget *window = m_label->window();
        if (widget->window() == window)
            m_stale += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(window, QPoint()));
        return false;
    }

private:
    void frameChanged(const QRect &rect)
    {
        if (m_label->movie() != m_movie) {
            disconnect(m_movie, nullptr, this, nullptr);
            m_movie = nullptr;
            setComposing(false);
            return;
        }
        // A frame not composed is painted by the label as it would have
        // been: only where the frame lies, which for one smaller than the
        // label is a small part of the window.
        if (!composed()) {
            setComposing(false);
            QMetaObject::invokeMethod(m_label, "_q_movieUpdated", Qt::DirectConnection, Q_ARG(QRect, rect));
        }
    }

    // Paints in the window are watched only while frames are composed: at
    // other times the toolkit paints the label and all over it itself, and
    // the first frame composed after draws the layer whole.
    void setComposing(bool on)
    {
        if (on == m_composing)
            return;
        m_composing = on;
        m_layer = QImage();
        m_stale = QRegion();
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    // The label's contents, where the frame is painted.
    QRect contents() const
    {
        const int margin = m_label->margin();
        return m_label->contentsRect().adjusted(margin, margin, -margin, -margin);
    }

    // Whether the frame hides all that lies under it, and nothing but the
    // parent's children over the label can lie over it.
    bool coversContents(const QPixmap &frame) const
    {
        if (frame.isNull() || frame.hasAlphaChannel() || m_label->margin() != 0)
            return false;
        if (frame.size() / frame.devicePixelRatioF() != contents().size())
            return false;
        const QObjectList &siblings = m_label->parentWidget()->children();
        const QRect own = m_label->geometry();
        for (QObject *o : siblings) {
            if (o == m_label)
                break;
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisible() && !w->isWindow() && w->geometry().intersects(own))
                return false;
        }
        return true;
    }

    bool composed()
    {
        QWidget *window = m_label->window();
        QWindow *handle = window->windowHandle();
        QBackingStore *store = window->backingStore();
        if (!handle || !handle->isExposed() || !store || !m_label->isVisible() || !m_label->parentWidget())
            return false;
        const QPixmap frame = m_movie->currentPixmap();
        if (!coversContents(frame))
            return false;
        const QRect area = contents();
        const QRect target(m_label->mapTo(window, area.topLeft()), area.size());
        setComposing(true);
        drawLayer(target);
        store->beginPaint(target);
        {
            QPainter painter(store->paintDevice());
            painter.setClipRect(target);
            painter.drawPixmap(target.topLeft(), frame);
            painter.drawImage(target.topLeft(), m_layer);
        }
        store->endPaint();
        store->flush(target, handle);
        return true;
    }

    // Draws the layer again where it is stale: the label's parent's
    // children over the label, on clear pixels.
    void drawLayer(const QRect &target)
    {
        const qreal ratio = m_label->devicePixelRatioF();
        QRegion stale = m_stale & target;
        if (m_layer.size() != target.size() * ratio || m_layer.devicePixelRatioF() != ratio) {
            m_layer = QImage(target.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_layer.setDevicePixelRatio(ratio);
            stale = target;
        }
        m_stale = QRegion();
        if (stale.isEmpty())
            return;
        const QRegion inLayer = stale.translated(-target.topLeft());
        {
            QPainter clear(&m_layer);
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.setClipRegion(inLayer);
            clear.fillRect(m_layer.rect(), Qt::transparent);
        }
        QWidget *parent = m_label->parentWidget();
        const QRegion inParent = stale.translated(-parent->mapTo(m_label->window(), QPoint()));
        const bool background = m_label->testAttribute(Qt::WA_NoSystemBackground);
        m_label->setAttribute(Qt::WA_NoSystemBackground, true);
        m_rendering = true;
        parent->render(&m_layer, inLayer.boundingRect().topLeft(), inParent, QWidget::DrawChildren);
        m_rendering = false;
        m_label->setAttribute(Qt::WA_NoSystemBackground, background);
    }

    QLabel *const m_label;
    QPointer<QMovie> m_movie;
    QImage m_layer; // what lies over the label's contents
    QRegion m_stale; // in the window's coordinates
    bool m_composing = false;
    bool m_rendering = false;
};

} // namespace

void compose(QLabel *label, QMovie *movie)
{
    auto *composer = static_cast<Composer *>(
        label->findChild<QObject *>(QLatin1String(composerName), Qt::FindDirectChildrenOnly));
    if (!composer)
        composer = new Composer(label);
    composer->play(movie);
}

} // namespace wallpaperlayer
