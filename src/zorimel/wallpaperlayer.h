#pragma once
// An animated wallpaper's frames, shown without repainting the window.
//
// The wallpaper label lies under every other widget of the game window, so
// a new frame of its movie would have the toolkit repaint all of them over
// it: some 540 widgets, near 30 ms of the window's thread a frame. Instead,
// what lies over the wallpaper is kept as a picture of its own (the layer),
// and each new frame is written straight into the window's backing store
// with the layer over it: a frame and one blend. The layer is drawn again
// only where the toolkit painted something since (a key that lit, a panel
// that opened), and only as far as that.
//
// Frames that let anything under the label show (a frame with clear
// pixels, one smaller than the label, a margin) are left to the toolkit, as
// is every frame while the label or its window cannot be seen.

class QLabel;
class QMovie;

namespace wallpaperlayer {

// Shows `movie`'s new frames on `label` as above, for as long as the label
// shows that movie. Call again after each setMovie() on the label.
void compose(QLabel *label, QMovie *movie);

} // namespace wallpaperlayer
