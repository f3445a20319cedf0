#pragma once
// A repaint paints every widget under the changed area, also where a widget
// draws nothing: a crosshair bar that comes or goes repaints a thin strip
// through the whole keyboard, and each key caption and ABC bar cell in that
// strip lays out and draws its text again, mostly far from the strip.
//
// InkCulling watches labels and leaves out what draws nothing: a paint event
// that lies wholly outside the label's ink (the pixels its paint event
// covers), and a background that draws no pixel at all (every label of the
// game window has a transparent background with rounded corners, which Qt
// fills anew on each repaint). The window shows the same pixels.
//
// The ink of a look (text, style sheet, size, alignment) is measured by
// rendering the label alone once, after the look first appears; until then
// the label is painted in full. A label with a graphics effect, a picture or
// a movie always gets its paint events. A background is left out only while
// the look it was measured in lasts: any event that may change it (a new
// style sheet, palette, size ...) brings it back at once.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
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
    // All that the label's own drawing depends on (the window-wide style
    // sheet is set once, with the form). The text and its layout settings
    // change without an event; the rest comes with the events in
    // eventFilter().
    struct Look
    {
        QString sheet;
        QString text;
        QFont font;
        unsigned int colour = 0; // the text colour, as RGBA
        QSize size;
        int alignment = 0;
        int indent = 0;
        int margin = 0;
        int textFormat = 0;
        bool wordWrap = false;
        bool enabled = true;
        bool rightToLeft = false;
        bool operator==(const Look &o) const;
        friend uint qHash(const Look &look, uint seed)
        {
            return qHash(look.text, seed) ^ qHash(look.sheet, seed) ^ qHash(look.font, seed) ^ look.colour
                   ^ uint(look.size.width() << 16) ^ uint(look.size.height()) ^ uint(look.alignment);
        }
    };
    static Look lookOf(const QLabel *label);
    static bool sameTextLayout(const Look &look, const QLabel *label);
    struct Ink
    {
        QRect text; // in the label's coordinates; empty: draws nothing
        bool blankBackground = false;
    };
    struct Watched
    {
        bool lookChanged = true;
        Look look; // when last recomputed
        Ink ink;
        bool known = false;
        bool backgroundLeftOut = false;
        bool backgroundOurs = true; // false: the label had no background of its own
        QHash<Look, Ink> inkOfLook;  // every look measured so far
    };
    static bool alwaysPaintedInFull(const QLabel *label);
    // Brings the look up to date; true when its ink is known.
    bool knowLook(QLabel *label, Watched &w);
    bool paintSkipped(QLabel *label, QPaintEvent *event);
    void queue(QLabel *label);
    void measurePending();
    Ink measure(QLabel *label);
    void leaveOutBackground(QLabel *label, Watched &w, bool leaveOut);

    QHash<const QLabel *, Watched> watched;
    QVector<QPointer<QLabel>> pending;
    enum class Measuring { No, Background, All } measuring = Measuring::No;
    bool measureQueued = false;
};
