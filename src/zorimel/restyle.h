#pragma once
// Setting a style sheet re-polishes the widget and its children even when the
// text is the same as before; a repaint of the whole keyboard sets hundreds of
// sheets, most of them unchanged. restyle() sets a sheet only when its text
// differs, so what the user sees is the same and the unchanged ones cost a
// string comparison.

#include <QString>
#include <QWidget>

inline void restyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
