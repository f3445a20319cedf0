#pragma once
// Pictures of the forms, decoded when their label is first painted instead
// of when the form is built: most of them sit on panels that stay closed (or
// wait outside the window until they slide in) for a whole session, and
// decoding them all took about half of the game window's build time. The
// label paints the same picture, loaded from the same file, the first time
// it appears on screen.
//
// A label that has been given anything else to show before then (a picture,
// a movie or a text) keeps it and never loads its form picture: it would
// have replaced the form picture anyway.
class QLabel;
class QString;

namespace formpictures {

// Gives `label` the picture in `file` when it is first painted.
void setWhenShown(QLabel *label, const QString &file);

// The file still waiting for `label`'s first paint, or an empty text.
QString pending(const QLabel *label);

// Decodes the waiting picture now, as the first paint would (for labels
// that will be on screen as soon as their window opens).
void decodeNow(QLabel *label);

} // namespace formpictures
