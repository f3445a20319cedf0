#pragma once
// Work at start that the menu does not need: polishing the game window's
// widgets (about 2,000 of them), writing the captions drawn in missing
// symbol fonts as their symbols, decoding the pictures that show as soon as
// the game window opens (formpictures.h), and whatever else a caller adds.
//
// Immediate: done at once, as a window built in a test expects. Deferred:
// the polish requests the toolkit queues for every new widget under the
// root (they would all run before the menu's first paint) are set aside, and
// the work runs after the first paint of another window under the root (the
// menu), in slices of a few milliseconds each, so the menu appears at once
// and keeps answering; finish() does what is left at once (before the game
// window is shown). The captions are rewritten in the same order either way,
// and the toolkit polishes every widget that is shown before it is shown.
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class StartUpWork : public QObject
{
public:
    enum class Mode { Immediate, Deferred };

    // Takes the widgets under `root` as they stand now.
    StartUpWork(QWidget *root, Mode mode);

    // A step done after the widgets (at once when immediate).
    void addStep(std::function<void()> step);
    // Deferred: the menu has been painted already, so the slices start as
    // soon as the event loop runs, after the polish requests queued so far.
    void startWhenIdle();
    // Does what is left now.
    void finish();
    bool isDone() const { return done; }

    // The longest time one slice may start new work (the menu answers in
    // between; one widget's polish takes well under a millisecond).
    static constexpr int sliceBudgetMs = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // One piece of work; false when nothing is left.
    bool step();
    bool decodingNext() const;
    bool isUnderRoot(const QObject *object) const;
    void startSlices();

    QWidget *root;
    QList<QPointer<QWidget>> captions; // labels and buttons, in tree order
    QList<QPointer<QWidget>> widgets;  // every widget, children before parents
    QList<QPointer<QLabel>> pictures;  // waiting pictures that show when the window opens
    QList<std::function<void()>> steps;
    int nextCaption = 0;
    int nextWidget = 0;
    int nextPicture = 0;
    int nextStep = 0;
    bool fullSymbols = false;
    bool done = false;
    QBasicTimer sliceTimer;
    QBasicTimer idleTimer;
    int sliceCount = 0;
    qint64 longestSliceNs = 0;
};
