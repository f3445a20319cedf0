#pragma once
// A movie that plays bytes through a feed, as the window plays them, for
// the tests of animations that drive movies without the window.

#include "frames.h"

#include <QByteArray>
#include <QMovie>
#include <QSize>

namespace animationtesting {

struct Played
{
    // Shown at `size` (invalid: the frames' own size); not started.
    explicit Played(const QByteArray &bytes, const QSize &size = QSize())
    {
        feed.play(movie, bytes);
        movie.setScaledSize(size);
    }
    frames::Feed feed;
    QMovie movie; // goes first, while the feed it reads is still there
};

} // namespace animationtesting
