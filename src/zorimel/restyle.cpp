#include "restyle.h"

void RestyleBatch::defer(QWidget *widget, const QString &sheet)
{
    State &s = state();
    const auto found = s.entry.constFind(widget);
    if (found == s.entry.constEnd()) {
        s.entry.insert(widget, s.pending.size());
        s.pending.append({widget, sheet, widget->styleSheet()});
        return;
    }
    Pending &p = s.pending[found.value()];
    p.widget = widget;
    p.sheet = sheet;
    p.seen = widget->styleSheet();
}

void RestyleBatch::flush()
{
    State &s = state();
    // Taken out first: setting a sheet sends events, and what they restyle
    // is set at once (the batch is closed).
    const QVector<Pending> pending = std::move(s.pending);
    s.pending.clear();
    s.entry.clear();
    for (const Pending &p : pending) {
        QWidget *w = p.widget;
        if (!w)
            continue;
        const QString current = w->styleSheet();
        if (current == p.seen && current != p.sheet)
            w->setStyleSheet(p.sheet);
    }
}
