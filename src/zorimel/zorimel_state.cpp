/*
 * Builds the start values of the game window's state: gradient backgrounds and areas with one
 * colour on both stops, settings tabs with only the first selected, and painted keys that copy the
 * paint area's look.
 */
#include "zorimel_state.h"

zorimelState::GradientBackground zorimelState::GradientBackground::uniform(const QString &color,
                                                                         const QString &colorName)
{
    GradientBackground b;
    b.bgColor = color;
    b.bgGradColor = color;
    b.bgColorName = colorName;
    b.bgGradColorName = colorName;
    // Composed only after both colours are set, so the rule sees the same colour at both stops,
    // with the default stop ".5".
    b.bgStyle = gradientRule(b.bgGradColor, b.stop, b.bgColor);
    return b;
}

zorimelState::GradientArea zorimelState::GradientArea::uniform(const QString &bgColor,
                                                             const QString &bgColorName,
                                                             const QString &borderColor,
                                                             const QString &borderColorName,
                                                             const QString &borderStyle)
{
    GradientArea a;
    // Assigns through the base part only, so the border fields keep their defaults until set
    // below.
    static_cast<GradientBackground &>(a) = GradientBackground::uniform(bgColor, bgColorName);
    a.borderColor = borderColor;
    a.borderGradColor = borderColor;
    a.borderColorName = borderColorName;
    a.borderGradColorName = borderColorName;
    a.borderStyle = borderStyle;
    return a;
}

std::array<QString, zorimelState::settingsTabCount> zorimelState::firstTabSelected()
{
    // Ten tabs become "1", "0", ..., "0".
    auto tabs = filled<settingsTabCount>(QStringLiteral("0"));
    tabs[0] = QStringLiteral("1");
    return tabs;
}

zorimelState::zorimelState()
{
    // Painted keys start as the paint area looks.
    paint.keyBackground.fill(areas.paint.bgStyle);
    // The paint area is built without a border style, so every key border starts empty.
    paint.keyBorder.fill(areas.paint.borderStyle);
}

zorimelState::~zorimelState() = default;
