#pragma once
// Checks on the graphics effects (shadows, fades) of a window: how many it
// owns, and that each is installed on a widget, so none is made and left.

#include <QGraphicsEffect>
#include <QSet>
#include <QWidget>

namespace effecttesting {

inline int effectCount(const QWidget *window)
{
    return window->findChildren<QGraphicsEffect *>().size();
}

inline bool everyEffectInstalled(const QWidget *window)
{
    QSet<QGraphicsEffect *> installed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->graphicsEffect())
            installed.insert(w->graphicsEffect());
    }
    for (QGraphicsEffect *e : window->findChildren<QGraphicsEffect *>()) {
        if (!installed.contains(e))
            return false;
    }
    return true;
}

} // namespace effecttesting
