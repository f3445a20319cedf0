#pragma once
// The GIF part of mediacheck::contents(), gifMovie() and gifCanvas()
// (mediacheck.h says what they do), in a source of its own.

#include "mediacheck.h"

namespace mediacheck {

// Whether the bytes start as a GIF (87a or 89a).
bool isGif(const QByteArray &file);

// contents() of a GIF.
Verdict gifContents(const QByteArray &file);

// The frames of a GIF up to its trailer, or to a block the decoder stops
// at: more than one makes it an animation.
int gifFrames(const QByteArray &file);

} // namespace mediacheck
