#pragma once
// Runs `change` with every call to repaint `widget` ignored: for a change
// that leaves what the widget shows as it was, or whose repaint the caller
// asks for itself, where Qt would repaint the whole widget. (The attribute,
// unlike setUpdatesEnabled(), asks for no repaint when it is cleared.)
#include <QWidget>

template <typename Change>
void withoutRepaints(QWidget *widget, Change change)
{
    if (!widget) {
        change();
        return;
    }
    const bool updatesOff = widget->testAttribute(Qt::WA_UpdatesDisabled);
    widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    change();
    widget->setAttribute(Qt::WA_UpdatesDisabled, updatesOff);
}
