#include "keyanimations.h"

#include <QtGlobal>

namespace keyanimations {

const AnimationRow &animation(Animation which)
{
    for (const AnimationRow &row : animations) {
        if (row.animation == which)
            return row;
    }
    return animations[0];
}

QSize fittedToWidth(const QSize &frame, int width)
{
    if (frame.isEmpty())
        return QSize();
    return QSize(width, qRound(double(frame.height()) * width / frame.width()));
}

} // namespace keyanimations
