#pragma once
// Work at start that the menu does not need, done before the game window
// shows so that its first moments cost no more than later ones:
//  - polishing the game window's widgets (about 2,000 of them) and writing
//    the captions drawn in missing symbol fonts as their symbols;
//  - decoding the pictures that show as soon as the game window opens
//    (formpictures.h);
//  - settling the widgets that have never been shown, those of the windows
//    the game window owns (help, about) included: the move and resize events
//    the toolkit holds back for them until they show. The first effect
//    drawn in the game window (a key's fade renders the key into a picture)
//    would deliver all of them at once, and the help pages would lay out
//    their text then, with its pictures and fonts: a stall of tens of
//    milliseconds in the middle of the fade. Before that, the pages' inline
//    pictures are decoded and their fonts looked up, a piece at a time, so
//    that no one piece of the settling takes long.
//
// Immediate: the captions only, at once, as a window built in a test
// expects (the toolkit does the rest as the window shows and draws).
// Deferred: the polish requests the toolkit queues for every new
// widget under the root (they would all run before the menu's first paint)
// are set aside, and the work runs after the first paint of another window
// under the root (the menu), in slices of a few milliseconds each, so the
// menu appears at once and keeps answering; finish() does what is left at
// once (before the game window is shown). The captions are rewritten in the
// same order either way, and the toolkit polishes every widget that is shown
// before it is shown.
#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

class QLabel;
class QTextDocument;
class QWidget;

class StartUpWork : public QObject
{
public:
    enum class Mode { Immediate, Deferred };

    // Takes the widgets under `window` as they stand now.
    StartUpWork(QWidget *window, Mode mode);

    // Deferred: the menu has been painted already, so the slices start as
    // soon as the event loop runs, after the polish requests queued so far.
    void startWhenIdle();
    // Does what is left now.
    void finish();
    bool isDone() const { return done; }

    // The longest time one slice may take (the menu answers in between; one
    // widget's polish takes well under a millisecond, a picture's decoding
    // a few).
    static constexpr int sliceBudgetMs = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // A piece of a rich text's layout done ahead: the picture at `position`
    // decoded (`picture` is its format), or else the text of the block that
    // starts there shaped in its fonts.
    struct TextPiece
    {
        QPointer<QTextDocument> document;
        int position = 0;
        QTextCharFormat picture;
    };

    // One piece of work; false when nothing is left.
    bool step();
    // The next step decodes a picture.
    bool decodingNext() const;
    bool isUnderRoot(const QObject *object) const;
    void startSlices();
    void listTextPieces(QTextDocument *document);
    static void prepareText(const TextPiece &piece);
    static void settle(QWidget *widget);

    QWidget *root;
    QList<QPointer<QWidget>> captions;  // labels and buttons, in tree order
    QList<QPointer<QWidget>> widgets;   // every widget, children before parents
    QList<QPointer<QLabel>> pictures;   // waiting pictures that show when the window opens
    QList<QPointer<QTextDocument>> documents; // the rich texts of text boxes never shown
    QList<TextPiece> textPieces;
    QList<QPointer<QWidget>> unsettled; // every widget of every window, parents first
    int nextCaption = 0;
    int nextWidget = 0;
    int nextPicture = 0;
    int nextDocument = 0;
    int nextTextPiece = 0;
    int nextUnsettled = 0;
    bool fullSymbols = false;
    bool done = false;
    QBasicTimer sliceTimer;
    QBasicTimer idleTimer;
    int sliceCount = 0;
    qint64 longestSliceNs = 0;
};
