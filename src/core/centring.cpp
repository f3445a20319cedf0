/*
 * Centres a copy of the frame on the area and returns that copy's top-left corner.
 */
#include "centring.h"

QPoint centredTopLeft(const QRect &frame, const QRect &available)
{
    QRect moved = frame;
    // moveCenter keeps the frame's size and changes only its position.
    moved.moveCenter(available.center());
    return moved.topLeft();
}
