#pragma once
// Setting a style sheet re-polishes the widget and its children even when the
// text is the same as before; a repaint of the whole keyboard sets hundreds of
// sheets, most of them unchanged. restyle() sets a sheet only when its text
// differs, so what the user sees is the same and the unchanged ones cost a
// string comparison.
//
// One keystroke can restyle a widget more than once (the resting look, then
// the gold one). While a RestyleBatch lives, restyle() only notes the last
// sheet of each widget; when the outermost batch ends, each widget gets its
// final sheet once. Nothing is drawn in between, so the user sees the same.
// A sheet set directly with setStyleSheet after the widget's last restyle()
// of the batch is kept.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class RestyleBatch
{
public:
    RestyleBatch() { ++state().depth; }
    ~RestyleBatch()
    {
        if (--state().depth == 0)
            flush();
    }
    RestyleBatch(const RestyleBatch &) = delete;
    RestyleBatch &operator=(const RestyleBatch &) = delete;

    // Batches on (the default) or off, for comparing the two.
    static void setEnabled(bool on) { state().enabled = on; }
    static bool collecting() { return state().enabled && state().depth > 0; }
    // Notes `sheet` as the widget's sheet at the end of the batch.
    static void defer(QWidget *widget, const QString &sheet);

private:
    struct Pending
    {
        QPointer<QWidget> widget;
        QString sheet; // to set at the end
        QString seen;  // the widget's sheet at its last restyle()
    };
    struct State
    {
        int depth = 0;
        bool enabled = true;
        QVector<Pending> pending;
        QHash<const QWidget *, int> entry;
    };
    static State &state()
    {
        static State s;
        return s;
    }
    static void flush();
};

inline void restyle(QWidget *widget, const QString &sheet)
{
    if (RestyleBatch::collecting())
        RestyleBatch::defer(widget, sheet);
    else if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
