#include "shownmovies.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>

namespace shownmovies {
namespace {

// Belongs to the movie; watches the label's paints and hides.
class Guard : public QObject
{
public:
    Guard(QLabel *watched, QMovie *guarded, bool startWhenShown)
        : QObject(guarded), label(watched), movie(guarded), waitingToStart(startWhenShown)
    {
        watched->installEventFilter(this);
        connect(guarded, &QMovie::frameChanged, this, [this] {
            if (this->label && !seen(shownLabel(), this->movie))
                pause();
        });
    }

    ~Guard() override
    {
        // The label may be in its own destruction here (the movie is its
        // child), so it is only a QObject by now.
        if (label)
            label->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Before the label paints, so that this very paint shows the frame.
        if (event->type() == QEvent::Paint && shownLabel()->movie() == movie)
            resume();
        else if (event->type() == QEvent::Hide)
            pause();
        return false;
    }

private:
    void pause()
    {
        if (movie->state() != QMovie::Running)
            return;
        movie->setPaused(true);
        pausedHere = true;
    }

    void resume()
    {
        if (waitingToStart) {
            waitingToStart = false;
            movie->start();
        } else if (pausedHere && movie->state() == QMovie::Paused) {
            movie->setPaused(false);
        }
        pausedHere = false;
    }

    // Only while the label is alive and whole (its events, the movie's frames).
    QLabel *shownLabel() const { return static_cast<QLabel *>(label.data()); }

    QPointer<QObject> label;
    QMovie *movie;
    bool waitingToStart;
    bool pausedHere = false;
};

// Runs its step at the widget's next paint, then goes.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *watched, QObject *context, std::function<void()> step)
        : QObject(context), widget(watched), then(std::move(step))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && widget) {
            widget->removeEventFilter(this);
            widget = nullptr;
            then();
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> widget;
    std::function<void()> then;
};

// Runs its step each time the widget's contents may have moved.
class ContentsWatch : public QObject
{
public:
    ContentsWatch(QWidget *watched, QObject *context, std::function<void()> step)
        : QObject(context), then(std::move(step))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::ContentsRectChange || type == QEvent::LayoutDirectionChange)
            then();
        return false;
    }

private:
    std::function<void()> then;
};

} // namespace

void playWhenShown(QLabel *label, QMovie *movie)
{
    label->setMovie(movie);
    new Guard(label, movie, true);
}

void pauseWhileUnseen(QLabel *label, QMovie *movie)
{
    new Guard(label, movie, false);
}

bool seen(const QLabel *label, const QMovie *movie)
{
    return label->movie() == movie && seen(static_cast<const QWidget *>(label));
}

bool seen(const QWidget *widget)
{
    return widget->isVisible() && !widget->window()->isMinimized() && !widget->visibleRegion().isEmpty();
}

void onNextPaint(QWidget *widget, QObject *context, std::function<void()> then)
{
    new PaintWatch(widget, context, std::move(then));
}

void onContentsMoved(QWidget *widget, QObject *context, std::function<void()> then)
{
    new ContentsWatch(widget, context, std::move(then));
}

} // namespace shownmovies
