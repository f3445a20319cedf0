#pragma once
// Every label of the game window has a style-sheet background: transparent,
// with rounded corners, for the key captions and ABC bar cells. Qt draws it
// anew (builds the rounded outline, fills it with the transparent colour) on
// every repaint that touches the label, and a keystroke repaints dozens of
// labels: the crosshair's bars cross the whole keyboard.
//
// BlankBackgrounds watches labels and leaves out a background that draws no
// pixel at all (Qt::WA_NoSystemBackground), so the window shows the same.
// Whether a look's background is blank is found by drawing it alone once;
// any event that may change the background (a new style sheet, palette,
// size ...) brings it back at once, and a look seen before is known again
// without drawing.

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

class QLabel;

class BlankBackgrounds : public QObject
{
public:
    explicit BlankBackgrounds(QObject *parent = nullptr);

    void watch(QLabel *label);
    // Finds now whether the label's background draws anything, instead of
    // after its next repaint (for a window polished before it opens).
    void settleNow(QLabel *label);

    // On (the default) or off, for comparing the two; read when a window
    // sets up its watching and at each change of a look.
    static void setEnabled(bool on);
    static bool enabled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // All that a label's background depends on while the program runs (the
    // window-wide style sheet is set once, with the form); each comes with
    // one of the events in eventFilter().
    struct Look
    {
        QString sheet;
        QFont font;
        unsigned int colour = 0; // the background colour of the palette, as RGBA
        QSize size;
        bool enabled = true;
        bool rightToLeft = false;
        bool operator==(const Look &o) const
        {
            return sheet == o.sheet && font == o.font && colour == o.colour && size == o.size
                   && enabled == o.enabled && rightToLeft == o.rightToLeft;
        }
        friend uint qHash(const Look &look, uint seed)
        {
            return qHash(look.sheet, seed) ^ qHash(look.font, seed) ^ look.colour
                   ^ uint(look.size.width() << 16) ^ uint(look.size.height());
        }
    };
    static Look lookOf(const QLabel *label);
    static bool eligible(const QLabel *label);
    static bool drawsNothing(QLabel *label);
    struct Watched
    {
        bool settled = false; // the attribute below matches the label's look
        bool leftOut = false;
        QHash<Look, bool> blankOfLook; // every look drawn so far
    };
    void settle(QLabel *label, Watched &w);
    void settleLater(QLabel *label);
    void settlePending();

    QHash<const QLabel *, Watched> watched;
    QVector<QPointer<QLabel>> pending;
    bool settleQueued = false;
};
