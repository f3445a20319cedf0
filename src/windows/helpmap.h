#pragma once

// The clickable map of the help window: the picture of the game window, the
// 41 black frames drawn over its controls and the 38 explanations they show.
//
// Everything here is plain data plus one pure hit test, so the click rule can
// be checked without building any widget.

#include <QPoint>
#include <QRect>
#include <QString>

namespace helpmap {

// One child of the Map page. `entry` is the index into the explanation texts
// for a frame, or -1 for the page's other labels (the picture, the display box
// and the two side captions), which take the pointer but explain nothing.
struct MapLayer {
    const char *objectName;
    QRect frame;  // page coordinates
    int entry;
};

constexpr int layerCount = 45;
constexpr int frameCount = 41;
constexpr int entryCount = 38;

// The Map page's children from bottom to top, in their final stacking order.
extern const MapLayer layers[layerCount];

// The untranslated explanation of entry `entry` (0..entryCount-1), rich text.
const char *entrySource(int entry);

// The explanation as shown, through the translation lookup of the help window.
QString entryText(int entry);

// The entry whose frame is the topmost child of the Map page at `pagePoint`,
// or -1 when the topmost child there is not a frame or nothing is there.
int entryAt(const QPoint &pagePoint);

// The layer index (into `layers`) of the topmost child at `pagePoint`, or -1.
int layerAt(const QPoint &pagePoint);

} // namespace helpmap
