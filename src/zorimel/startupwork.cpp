#include "startupwork.h"

#include "fonts.h"
#include "formpictures.h"
#include "startupphases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimerEvent>

StartUpWork::StartUpWork(QWidget *root, Mode mode)
    : QObject(root), root(root)
{
    if (mode == Mode::Immediate) {
        fonts::applySymbolFontFallbacks(root);
        done = true;
        return;
    }
    fullSymbols = fonts::installSymbolFontSubstitutes();
    qApp->installEventFilter(this);
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // The game window's own captions: the menu may be up already.
        if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) && w->window() == root)
            captions << w;
    }
}

void StartUpWork::startWhenIdle()
{
    if (!done)
        idleTimer.start(0, this);
}

void StartUpWork::addStep(std::function<void()> step)
{
    if (done)
        step();
    else
        steps << std::move(step);
}

bool StartUpWork::isUnderRoot(const QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    for (const QWidget *w = static_cast<const QWidget *>(object); w; w = w->parentWidget()) {
        if (w == root)
            return true;
    }
    return false;
}

bool StartUpWork::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PolishRequest && isUnderRoot(watched))
        return true;
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() != root && isUnderRoot(watched)) {
        if (!idleTimer.isActive())
            startupphases::mark("menu painted");
        startSlices();
    }
    return false;
}

void StartUpWork::startSlices()
{
    idleTimer.stop();
    qApp->removeEventFilter(this);
    if (done)
        return;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    // Children first: a parent's polish would polish every child it still
    // has in one go, too long for one slice. The other windows are polished
    // when they first show, as the toolkit does.
    for (int i = all.size() - 1; i >= 0; --i) {
        if (all.at(i)->window() == root)
            widgets << all.at(i);
    }
    // The pictures inside the window when it opens (those outside wait until
    // their panel slides in).
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->window() == root && !formpictures::pending(label).isEmpty() && label->isVisibleTo(root)
            && root->rect().intersects(QRect(label->mapTo(root, QPoint(0, 0)), label->size())))
            pictures << label;
    }
    sliceTimer.start(0, this);
}

void StartUpWork::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == idleTimer.timerId()) {
        // Polish requests still queued are set aside with the others.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        startSlices();
        return;
    }
    if (event->timerId() != sliceTimer.timerId())
        return;
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    int steps = 0;
    while (more && slice.elapsed() < sliceBudgetMs) {
        // A picture's decoding can take most of a slice: it gets one of its own.
        const bool decoding = decodingNext();
        if (decoding && steps > 0)
            break;
        more = step();
        ++steps;
        if (decoding)
            break;
    }
    ++sliceCount;
    longestSliceNs = qMax(longestSliceNs, slice.nsecsElapsed());
    if (!more) {
        sliceTimer.stop();
        if (startupphases::enabled()) {
            const QByteArray report = QStringLiteral("deferred start-up work done (%1 slices, longest %2 ms)")
                                          .arg(sliceCount).arg(longestSliceNs / 1e6, 0, 'f', 1).toUtf8();
            startupphases::mark(report.constData());
        }
    }
}

void StartUpWork::finish()
{
    if (done)
        return;
    qApp->removeEventFilter(this);
    if (widgets.isEmpty())
        startSlices();
    while (step()) {
    }
    sliceTimer.stop();
    startupphases::mark("deferred start-up work finished at once");
}

bool StartUpWork::decodingNext() const
{
    return nextCaption >= captions.size() && nextWidget >= widgets.size() && nextPicture < pictures.size();
}

bool StartUpWork::step()
{
    if (done)
        return false;
    if (nextCaption < captions.size()) {
        if (QWidget *w = captions.at(nextCaption++))
            fonts::rewriteSymbolCaption(w, fullSymbols);
        return true;
    }
    if (nextWidget < widgets.size()) {
        if (QWidget *w = widgets.at(nextWidget++))
            w->ensurePolished();
        return true;
    }
    if (nextPicture < pictures.size()) {
        if (QLabel *label = pictures.at(nextPicture++))
            formpictures::decodeNow(label);
        return true;
    }
    if (nextStep < steps.size()) {
        // Kept aside: a step may add another.
        const std::function<void()> s = steps.at(nextStep++);
        s();
        return true;
    }
    captions.clear();
    widgets.clear();
    pictures.clear();
    steps.clear();
    done = true;
    return false;
}
