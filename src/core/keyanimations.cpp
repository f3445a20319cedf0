/*
 * Finds an animation's row by linear search; a value not in the table falls back to the first row.
 */
#include "keyanimations.h"

namespace keyanimations {

const AnimationRow &animation(Animation which)
{
    for (const AnimationRow &row : animations) {
        if (row.animation == which)
            return row;
    }
    return animations[0];
}

} // namespace keyanimations
