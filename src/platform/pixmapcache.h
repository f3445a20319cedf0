#pragma once

// The styles' picture cache.
//
// Qt's styles draw a button face once and keep the picture in one cache for
// the whole program (QPixmapCache, 10 MB by default), under a key that
// includes the widget's palette. Setting a style sheet gives the widget a new
// palette, so every look change of Start, Stop, Soft, Strict and the wave
// switch leaves its earlier pictures behind, never drawn again. They stay
// until the cache is full: with the default size a long session grows by
// 10 MB of such pictures. The pictures the windows draw again and again
// (every keystroke and repaint of the game window) take under 1 MB.
//
// Needs a QGuiApplication.

namespace pixmapcache {

// The cache size, in kB: room for the pictures that are drawn again, twice
// over.
constexpr int limitKb = 2048;

// Sets the cache to limitKb. Pictures beyond it are drawn afresh when needed.
void keepToReusedPictures();

} // namespace pixmapcache
