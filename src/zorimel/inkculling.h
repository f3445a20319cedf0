#pragma once
// A repaint paints every widget under the changed area, also where a widget
// draws nothing: a crosshair bar that comes or goes repaints a thin strip
// through the whole keyboard, and each key caption and ABC bar cell in that
// strip lays out and draws its text again, mostly far from the strip.
//
// InkCulling watches labels that draw a text over their background and skips
// a paint event that lies wholly outside the label's ink (the pixels its
// paint event covers). The background is painted as before, so the window
// shows the same pixels.
//
// The ink of a look (text, style sheet, size, alignment) is measured by
// rendering the label alone once, after the look first appears; until then
// the label is painted in full. A label with a graphics effect, a picture or
// a movie is always painted in full.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

class QLabel;
class QPaintEvent;

class InkCulling : public QObject
{
public:
    explicit InkCulling(QObject *parent = nullptr);

    void watch(QLabel *label);

    // On (the default) or off, for comparing the two; read when a window
    // sets up its culling and at each paint.
    static void setEnabled(bool on);
    static bool enabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the label's drawing depends on besides its text and text
    // layout settings; recomputed after an event that may change it.
    static QString lookOf(const QLabel *label);
    struct Watched
    {
        bool lookChanged = true;
        QString look;   // lookOf() when last recomputed
        QString text;   // and the text and layout settings then
        int layout = 0;
        QRect ink;      // in the label's coordinates; empty: draws nothing
        bool known = false;
        QHash<QString, QRect> inkOfLook; // every look measured so far
    };
    static int layoutOf(const QLabel *label);
    static bool alwaysPaintedInFull(const QLabel *label);
    bool paintSkipped(QLabel *label, QPaintEvent *event);
    void measurePending();
    QRect measure(QLabel *label);

    QHash<const QLabel *, Watched> watched;
    QVector<QPointer<QLabel>> pending;
    bool measuring = false;
    bool measureQueued = false;
};
