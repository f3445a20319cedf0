/*
 * Delegates to the engine's type-1 background fragment, so its text always matches what the areas
 * build.
 */
#include "gradientrule.h"

#include "gradientengine.h"

QString gradientRule(const QString &gradColor, const QString &stop, const QString &mainColor)
{
    gradient::Colours colours;
    colours.color = mainColor;
    colours.gradColor = gradColor;
    return gradient::fragment(gradient::Form::Background, 1, colours, stop, QString());
}
