#pragma once
// The game window is well over a thousand labels, nearly all with a
// style-sheet background (rounded, often transparent) and a caption. Qt
// draws each of them anew (builds the rounded outline, fills it, lays out
// and draws the text) on every repaint that touches it, and a keystroke
// repaints dozens: the crosshair's bars cross the whole keyboard, and every
// label under a changed area is painted again.
//
// LabelCache keeps what a watched label draws, background and contents, as a
// picture, and lays that picture down on its repaints instead. A look the
// label shows a second time is drawn into a picture once the window has been
// left alone for a moment (many labels in one pass: Qt readies the whole
// window before it draws any widget apart; a hundred and fifty at most, so a
// keystroke never waits long for them). A label usually takes turns between a few
// looks (a key at rest, pressed, gold), so the last few looks of each label
// are kept. A picture is used only for the very look it was drawn in: the
// style sheet, font, colours, size, state, text and picture of the label at
// the time. A label that draws nothing costs nothing at all.
//
// Labels that change without a look to tell by (a movie, selectable text,
// a graphics effect of their own) are drawn as Qt draws them. So are large
// labels, whose pictures would cost more memory than they save time.
//
// The kept picture is the label's own drawing on a transparent ground, drawn
// where the label lies in the window and laid over what lies under it: the
// very pixels Qt draws there. Only the label itself is drawn into it (a
// neighbour that draws without a paint event, as a fading or shadowed one
// does, is never drawn along), and only the pixels whose layers blend alike
// drawn together or one by one are laid down from it (see cut()). A few
// others (the smoothed corners of a rounded background, a caption's edges
// over it) are drawn as Qt draws them, and what Qt drew there over each
// pixel under them is remembered (labelcache_repaint.cpp); a label with
// more is drawn wholly as Qt draws it.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QPaintEvent;
class QPainter;

class LabelCache : public QObject
{
    Q_OBJECT
public:
    explicit LabelCache(QObject *parent = nullptr);
    ~LabelCache() override;

    // Keeps the label's pictures from now on (nothing when the cache is off).
    void watch(QLabel *label);

    // The picture the label shows now, without a graphics effect of its
    // own, in its own coordinates: `image` at `offset` (a null image when
    // it draws nothing). False when no cache keeps a picture of its present
    // look.
    static bool pictureOf(const QLabel *label, QImage *image, QPoint *offset);

    // Draws the picture of the label's present look before the window's
    // next repaint, together with the others asked for at the same time,
    // when they are many (labels about to fade: a fade starts from the
    // picture).
    static void drawSoon(QLabel *label);

    // Draws the pictures of the present looks of all watched labels at
    // once, as the pass that draws them would at this moment (for tests,
    // which call it at the awkward moments of an effect).
    static void drawEveryLookNow();

    // On (the default) or off, for comparing the two; read by watch().
    static void setEnabled(bool on);
    static bool enabled();

    // The bytes of all pictures kept now.
    qint64 bytesKept() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // The bits of Look::flags.
    enum LookFlag : unsigned int { Enabled = 1, RightToLeft = 2, WordWrap = 4, Scaled = 8, UnderMouse = 16, Active = 32 };
    // All a label's drawing depends on.
    struct Look
    {
        QString sheet;
        QString text;
        QFont font;
        qint64 pixmapKey = 0;
        unsigned int foreground = 0; // RGBA of the text and background roles
        unsigned int background = 0;
        QSize size;
        qreal ratio = 1;
        int alignment = 0;
        int indent = 0;
        int margin = 0;
        int textFormat = 0;
        unsigned int flags = 0; // enabled, right to left, word wrap, scaled, under the mouse, active
        bool operator==(const Look &o) const;
    };
    // Where a label's painter draws: `at` is the label's origin on `image`
    // (none when its drawing there cannot be read back pixel by pixel).
    struct Device
    {
        QImage *image = nullptr;
        QPoint at;
    };
    // The pixels of a picture left to Qt (a rounded background's smoothed
    // corners, a caption's edges over it, see cut()), with what Qt drew at
    // each of them over the pixel it found there, the last few times
    // (labelcache_repaint.cpp).
    struct LeftToQt
    {
        QRegion region;        // in the label's coordinates
        QVector<QRect> runs;   // the same pixels, row by row
        QVector<int> firsts;   // the number of each run's first pixel
        QPoint at;             // the label's place on the device they were drawn on
        int format = 0;        // and the device's pixel format
        bool contents = false; // the label's contents draw in some of them
        QVector<QRgb> drawn;   // per pixel: the pixel under it and Qt's, a few times
        QVector<quint8> known; // per pixel: the drawings remembered (see remember())

        struct Found
        {
            QVector<int> numbers; // among the pixels above
            QVector<QRgb *> pixels;
            QVector<QRgb> under;
            bool known = false;  // Qt's drawing over each of them remembered
            QVector<QRgb> drawn; // (when known) those drawings
        };
        bool find(const QRegion &asked, const Device &device, Found *found);
        static void drawKnown(const Found &found);
        void rememberDrawn(const Found &found);
        int pairOf(int pixel, QRgb under) const; // -1: none remembered over `under`
        void remember(int pixel, QRgb under, QRgb qts);
    };
    struct Picture
    {
        Look look;
        QImage image; // null: the label draws nothing
        QPoint offset;
        bool exact = true; // false: drawn as Qt draws it (see cut())
        LeftToQt left;     // clear in `image`
    };
    struct Kept
    {
        QVector<Picture> pictures; // most recent first
        QString sheet;             // the label's own sheet at its last style change
        QVector<Look> missedLooks; // last painted with no picture, most recent first
    };

    enum Effect { WithEffect, IgnoringEffect };
    static bool cacheable(const QLabel *label, Effect effect = WithEffect);
    static Look lookOf(const QLabel *label);
    static int indexOf(const QVector<Picture> &pictures, const Look &look); // -1: none
    static void paintBackground(QLabel *label, const QRegion &region);
    static Device deviceOf(const QPainter &painter);
    static void setLeftToQt(LeftToQt &left, const QVector<QRect> &runs);
    struct Request
    {
        QLabel *label;
        Look look;
    };
    void draw(const QVector<Request> &requests);
    QVector<QRect> placesKeptOut(const QWidget *parent) const;
    bool canvasFor(const QRect &box, qreal ratio); // large enough for `box`
    void clearCanvas(const QRect &box);
    static bool blendsAlike(const Look &look);
    Picture cut(const QLabel *label, const QRect &box, const Look &look);
    void renderParts(const std::function<void(QImage *)> &render);
    void keep(const QLabel *label, const Picture &picture);
    bool paint(QLabel *label, QPaintEvent *event);
    static bool paintFrom(QLabel *label, Picture &picture, QPaintEvent *event);
    void drawLater(QLabel *label);
    void drawPending(int most = -1); // (-1: all)
    static void switchEffectsQuietly(const QVector<QLabel *> &labels, bool on);
    void drawSoonNow();

    QHash<const QLabel *, Kept> kept;
    static QVector<LabelCache *> caches;
    QVector<QPointer<QLabel>> soon; // asked for by drawSoon()
    QVector<const QLabel *> drawing; // the labels being drawn into pictures now
    const QWidget *drawingParent = nullptr; // drawing them all at once
    QVector<QPointer<QLabel>> pending;
    // What pictures are drawn on: the labels' backgrounds and their contents.
    QImage ground;
    QImage canvas;
    enum class Part { Background, Contents };
    Part part = Part::Contents;
    QBasicTimer drawTimer;
    QElapsedTimer waitingSince;
};
