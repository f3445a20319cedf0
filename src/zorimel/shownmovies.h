#pragma once
// Movies that play only while someone can see them. A thumbnail on a panel
// that stays closed, or in a window that is hidden, would otherwise decode
// its frames all session long for nobody. A guarded movie pauses as soon as
// its label is hidden, lies outside its window or shows another movie, and
// goes on from the frame it stopped at, at its own speed, when the label is
// next painted. One that has not started yet starts at that paint, so the
// first picture the user sees is its first frame.
#include <functional>

class QLabel;
class QMovie;
class QObject;
class QWidget;

namespace shownmovies {

// Sets `movie` on `label` and starts it when the label is first painted.
void playWhenShown(QLabel *label, QMovie *movie);

// Guards a movie that the code sets on `label` and starts itself.
void pauseWhileUnseen(QLabel *label, QMovie *movie);

// Whether `label` shows `movie` where it can be seen now.
bool seen(const QLabel *label, const QMovie *movie);

// Whether `widget` can be seen now: shown, in a window that is not
// minimised, and not wholly outside it.
bool seen(const QWidget *widget);

// Runs `then` once, just before `widget` is next painted (while `context`
// lives): for periodic work that stopped while nobody could see it.
void onNextPaint(QWidget *widget, QObject *context, std::function<void()> then);

// Runs `then` whenever the place of `widget`'s contents may have changed
// (while `context` lives): its size, its contents' margins (a style sheet's
// border) or its direction.
void onContentsMoved(QWidget *widget, QObject *context, std::function<void()> then);

} // namespace shownmovies
