/*
 * Turns an area's gradient type, colours, stop text and border width into exact style-sheet text.
 * fragment() builds one fragment from the openings table. build() takes the area's AreaRule, which
 * rule() finds in areaTable, decides which halves to rebuild and calls fragment() for each one.
 * The value-text helpers clamp slider and colour values into the text the fragments take.
 * pulseStep() and pulseStopText() advance and format a pulsation level that pulseBorder() turns
 * into a border, and the caller holds that level and its direction between calls.
 */
#include "gradientengine.h"

#include <algorithm>
#include <array>

namespace gradient {

namespace {

// The opening of each type's gradient, between "background-color: " or
// "border-color: " and the gradient colour. Type 0 has none.
const std::array<const char *, typeCount> openings = {
    nullptr,
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 ",
    "qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 ",
    "qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, stop: 0 ",
    "qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5, stop : 0 ",
    "qradialgradient(spread:repeat, cx:  .5, cy:  .5, radius: .1,fx:0.5, fy:0.5,   stop : 0 ",
};

// rule() searches this table front to back, so if an area number appeared twice only its first row
// would ever match. Only area 4 sets borderType3UsesNames, and only area 5 rebuilds nothing but
// its background.
constexpr AreaRule areaTable[] = {
    {1, Halves::Separate, Form::Border, true, false},
    {2, Halves::Separate, Form::Border, true, false},
    {3, Halves::BorderElseBackground, Form::Border, true, false},
    {4, Halves::BorderElseBackground, Form::Border, true, true},
    {5, Halves::BackgroundOnly, Form::Background, false, false},
    {6, Halves::Separate, Form::Background, false, false},
    {7, Halves::Separate, Form::Border, true, false},
    {8, Halves::Separate, Form::Border, true, false},
    {27, Halves::Separate, Form::Border, true, false},
};

} // namespace

QString fragment(Form form, int type, const Colours &colours, const QString &stop,
                 const QString &width, bool namesForType3)
{
    if (type < 0 || type >= typeCount)
        return QString();
    // Type 4 always reads the colour names, and type 3 reads them only when the flag is set. For
    // example, type 3 without the flag uses the rgba text in colours.color.
    const bool names = type == 4 || (type == 3 && namesForType3);
    const QString &color = names ? colours.colorName : colours.color;
    const QString &gradColor = names ? colours.gradColorName : colours.gradColor;

    if (type == 0) {
        if (form == Form::Background)
            return QLatin1String("background-color: ") + color + QLatin1String("; ");
        return QLatin1String("border-style:solid; border-width: ") + width
            + QLatin1String("px; border-color: ") + color + QLatin1String(";");
    }
    // Type 0 has already returned above, so the null opening is never read. Example: type 1,
    // gradient colour G, stop ".5" and colour C give "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
    // stop: 0 G, stop: .5  C);".
    const QString gradient = QLatin1String(openings[std::size_t(type)]) + gradColor
        + QLatin1String(", stop: ") + stop + QLatin1String("  ") + color + QLatin1String(");");
    if (form == Form::Background)
        return QLatin1String("background-color: ") + gradient;
    // Here "border-width:" has no blank after the colon, unlike the type-0 text. The theme files
    // store both forms as built, so both must stay as they are.
    return QLatin1String("border-style:solid; border-width:") + width + QLatin1String("px; border-color: ")
        + gradient;
}

const AreaRule *rule(int area)
{
    for (const AreaRule &r : areaTable) {
        if (r.area == area)
            return &r;
    }
    return nullptr;
}

AreaOutput build(const AreaRule &rule, const AreaInput &in)
{
    AreaOutput out;
    // For an out-of-range type both Built flags stay false, so the caller keeps the old fragments
    // of both halves.
    if (in.type < 0 || in.type >= typeCount)
        return out;
    bool border = false;
    bool background = false;
    switch (rule.halves) {
    case Halves::Separate:
        border = in.borderOn;
        background = in.backgroundOn;
        break;
    // Exactly one half is rebuilt: with borderOn true only the border, otherwise only the
    // background.
    case Halves::BorderElseBackground:
        border = in.borderOn;
        background = !in.borderOn;
        break;
    case Halves::BackgroundOnly:
        background = true;
        break;
    }
    if (border) {
        out.borderBuilt = true;
        out.border = fragment(rule.borderHalfForm, in.type, in.border, in.stop, in.width,
                              rule.borderType3UsesNames);
    }
    if (background) {
        out.backgroundBuilt = true;
        // The background half never reads the colour names for type 3, because the flag keeps its
        // default of false.
        out.background = fragment(Form::Background, in.type, in.background, in.stop, in.width);
    }
    return out;
}

QString stopText(int position)
{
    // Example: position 5 gives ".5", position 12 clamps to 10 and gives "1", and position -3
    // clamps to 0 and gives "0".
    position = std::clamp(position, 0, stopPositions - 1);
    if (position == 0)
        return QStringLiteral("0");
    if (position == stopPositions - 1)
        return QStringLiteral("1");
    return QLatin1Char('.') + QString::number(position);
}

QString widthText(int value, int limit)
{
    return QString::number(std::clamp(value, 0, limit));
}

QString rgbaText(int red, int green, int blue, int alpha, const char *tail)
{
    const auto part = [](int v) { return QString::number(std::clamp(v, 0, 255)); };
    return QLatin1String("rgba(") + part(red) + QLatin1String(", ") + part(green) + QLatin1String(", ")
        + part(blue) + QLatin1String(", ") + part(alpha) + QLatin1String(tail);
}

QString noBorder()
{
    return QStringLiteral("border-style:none; border-width:0px;  border-color: transparent;");
}

QString pulseStopText(float level)
{
    // Six significant digits expose the float rounding of the level, which is why a value can show
    // as "0.839999".
    return QString::number(double(level), 'g', 6);
}

void pulseStep(float &level, bool &falling)
{
    if (!falling) {
        // The step is added in double precision and then stored back as a float, so the error
        // builds up as single-precision accumulation.
        level = float(double(level) + 0.01);
        if (double(level) >= 0.9)
            falling = true;
    } else {
        level = float(double(level) - 0.01);
        if (double(level) <= 0.1)
            falling = false;
    }
}

QString pulseBorder(int type, const Colours &colours, const QString &stop, const QString &width)
{
    // Type 0 gives the no-border text here, not the solid border fragment that fragment() would
    // build.
    if (type == 0)
        return noBorder();
    return fragment(Form::Border, type, colours, stop, width);
}

} // namespace gradient
