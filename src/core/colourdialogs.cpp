/*
 * Looks up a dialog role's row and builds a role's stored colour text around gradient::rgbaText.
 */
#include "colourdialogs.h"

#include "gradientengine.h"

#include <algorithm>

namespace colourdialogs {

const DialogRole &role(int role)
{
    // Out-of-range roles clamp, so 0 reads role 1's row and 31 role 30's.
    return roles[std::size_t(std::clamp(role, 1, roleCount) - 1)];
}

QString colourText(const TextForm &form, int red, int green, int blue, int alpha)
{
    return QLatin1String(form.prefix) + gradient::rgbaText(red, green, blue, alpha, form.tail)
        + QLatin1String(form.suffix);
}

} // namespace colourdialogs
