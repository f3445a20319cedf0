#pragma once
// The start-up background style of a gradient area: a vertical linear
// gradient whose first stop (at 0) takes the gradient colour and whose second
// stop, at the stop text's position, takes the main colour.

#include <QString>

// Returns "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
// stop: 0 <gradColor>, stop: <stop>  <mainColor>);" on one line. The two
// blanks between the stop text and the main colour belong to the text: the
// theme files store the style as it is.
QString gradientRule(const QString &gradColor, const QString &stop, const QString &mainColor);
