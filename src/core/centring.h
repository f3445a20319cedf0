#pragma once
#include <QPoint>
#include <QRect>

// Top-left corner that puts a window frame's centre on the centre of the
// available screen area. Integer arithmetic as the toolkit's rectangles do it
// (centre = (left + right) / 2, right = left + width - 1); no clamping, so a
// frame larger than the area overhangs it on every side.
QPoint centredTopLeft(const QRect &frame, const QRect &available);
