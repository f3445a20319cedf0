// The two aids that mark the expected character while a game runs: the gold
// highlight of its ABC bar cell and key, and the crosshair, a row bar and a
// column bar that cross on the character's glyph on the keyboard. Each has
// its own button; both follow the expected character as the game moves on.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "restyle.h"

#include <cstring>

namespace {

constexpr int highlightMessageClearDelayMs = 5000;

bool flagOn(const QString &flag)
{
    return flag == QLatin1String("1");
}

// --- crosshair

// The keyboard rows from the number row (1) to the lower row (4), unshifted
// and shifted. A character's row bar is the bar of its row: h1 ... h4 for
// the unshifted characters, h1_2 ... h4_2 for the shifted ones.
const char *const unshiftedRows[] = {"`1234567890-=", "qwertyuiop[]\\", "asdfghjkl;'", "zxcvbnm,./"};
const char *const shiftedRows[] = {"~!@#$%^&*()_+", "QWERTYUIOP{}|", "ASDFGHJKL:\"", "ZXCVBNM<>?"};

// The column bar (v1 ... v29) through each character's glyph, by character
// index. The rows are staggered, so one bar serves a character on each row.
constexpr int columnBar[charmodel::characterCount] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 9,  13, 14, 15, 16, 3,  17, 18, 13, 18, 19, 5,  2,  19, // a-z
    16, 7,  4,  5,  17, 3,  18, 2,  10, 13, 9,  14, 10, 8,  11, 12, 20, 4,  19, 6,  8,  6,  1,  17, 7,  1,  // A-Z
    22, 20, 1,  17, 4,  6,  7,  8,  10, 11, 12, 24, 26, // ` 1 ... 0 - =
    21, 23, 16, 19, 5,  3,  18, 2,  13, 9,  14, 15, 25, // ~ ! ... ) _ +
    25, 27, 29, 24, 26, 14, 15, 25,                     // [ ] \ ; ' , . /
    24, 26, 28, 15, 25, 11, 12, 24,                     // { } | : " < > ?
};

// Entry of the character's row bar in lineHighlightRows (h1 h2 h3 h4 h1_2
// h2_2 h3_2 h4_2).
int rowBar(int index)
{
    const char c = charmodel::characters[index];
    for (int row = 0; row < 4; ++row) {
        if (std::strchr(unshiftedRows[row], c))
            return row;
        if (std::strchr(shiftedRows[row], c))
            return 4 + row;
    }
    return -1;
}

const char *const rowBarNames[] = {"h1", "h2", "h3", "h4", "h1_2", "h2_2", "h3_2", "h4_2"};
constexpr int columnBarCount = 29;

// The 37 bars in their stacking order: the row bars, then v1 ... v29.
QList<QLabel *> barsInOrder(QWidget *central)
{
    QList<QLabel *> bars;
    for (const char *name : rowBarNames)
        bars << central->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    for (int v = 1; v <= columnBarCount; ++v)
        bars << central->findChild<QLabel *>(QStringLiteral("v%1").arg(v), Qt::FindDirectChildrenOnly);
    return bars;
}

} // namespace

// --- gold highlight

// The gold look of the expected character: its caption and cell in the
// highlight colour of its case, its key face and cell background gold, and
// the highlight picture on its key when one is chosen. The callers decide
// whether the gold mode is on.
void zorimel::goldHighOn()
{
    const int i = expectedIndex();
    if (i < 0)
        return;
    const QString text = (charmodel::isShifted(i) ? highlightUpperColor : highlightLowerColor) + fontOf(i);
    const CharacterView view = characterView(i);
    restyle(view.caption, text);
    if (flagOn(pictures.highlight.on)) {
        view.picture->show();
        showTargetOn(view.picture, HighlightTarget);
    }
    restyle(view.face, keyShapeStyle + areas.highlight.bgStyle + areas.highlight.borderStyle);
    restyle(view.cellBackground, charShapeStyle + areas.highlight.bgStyle);
    restyle(view.cell, text);
}

// The expected character and its key at rest again (never the completed
// look: the expected character is not completed yet), with the keys picture
// where one is chosen.
void zorimel::goldHighOff()
{
    const int i = expectedIndex();
    if (i < 0)
        return;
    restyleResting(i, false);

    const CharacterView view = characterView(i);
    if (flagOn(pictures.keys.on)) {
        view.picture->show();
        showTargetOn(view.picture, KeysTarget);
    } else {
        view.picture->hide();
    }
}

// The Highlight button switches the gold mode while a game runs.
void zorimel::setGoldHigh()
{
    restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
    if (!goldHighlightOn) {
        goldHighOn();
        goldHighlightOn = true;
        ui->letterOfAlphabet2->clear();
        clearMessageLater(highlightMessageClearDelayMs);
    } else {
        goldHighlightOn = false;
        goldHighOff();
    }
}

// A press of the expected character's key, as either of its characters,
// paints the pressed look over the gold; the key face turns gold again at
// once, and so does the cell when the pressed character is the expected one.
void zorimel::keyGoldHigh(int n)
{
    const int i = n - 1;
    const int expected = expectedIndex();
    if (expected < 0 || (expected != i && expected != charmodel::partner(i)))
        return;
    const QString text = keypressLowerColorCopy + fontOf(i);
    const CharacterView view = characterView(i);
    restyle(view.caption, text);
    if (flagOn(pictures.keypress.on)) {
        showTargetOn(view.picture, KeypressTarget);
    } else {
        restyle(view.face, keyShapeStyle + areas.highlight.bgStyle);
    }
    // "Keypress overrides highlight" keeps the keypress picture.
    if (!ui->checkBox->isChecked())
        showTargetOn(view.picture, HighlightTarget);
    if (expected == currentCharIndex) {
        restyle(view.cellBackground, charShapeStyle + areas.highlight.bgStyle);
        restyle(view.cell, text);
    }
}

// Forward and reverse games of every set end on the keys of z, ?, a and `
// (keys 26, 47, 1 and 27). When the gold mode is off and no keys picture
// covers every key, a highlight picture left on those keys goes.
void zorimel::killGoldHighForGoodAtEnd()
{
    if (goldHighlightOn)
        return;
    if (!pictures.keys.on.isEmpty() && pictures.keys.on != QLatin1String("0"))
        return;
    if (!flagOn(pictures.highlight.on))
        return;
    for (int key : {26, 47, 1, 27})
        keyImages.at(key - 1)->hide();
}

// --- crosshair

void zorimel::fillLinehighlightH()
{
    for (const char *name : rowBarNames)
        lineHighlightRows << ui->centralWidget->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    for (QLabel *bar : qAsConst(lineHighlightRows)) {
        bar->hide();
        bar->setStyleSheet(areas.lineHigh.rowStyle);
    }
}

void zorimel::fillLinehighlightV()
{
    for (int v = 1; v <= columnBarCount; ++v)
        lineHighlightColumns << ui->centralWidget->findChild<QLabel *>(QStringLiteral("v%1").arg(v),
                                                                        Qt::FindDirectChildrenOnly);
    for (QLabel *bar : qAsConst(lineHighlightColumns)) {
        bar->hide();
        bar->setStyleSheet(areas.lineHigh.columnStyle);
    }
}

// The bars behind everything but the wallpaper.
void zorimel::lineHighlightLower()
{
    for (QLabel *bar : barsInOrder(ui->centralWidget))
        bar->lower();
    ui->wallpaper->lower();
}

// The bars in front of everything.
void zorimel::lineHighlightRaise()
{
    for (QLabel *bar : barsInOrder(ui->centralWidget))
        bar->raise();
}

void zorimel::lineHighOptions_function()
{
    if (!lineHighOptionsShown) {
        ui->frameLinehighlight->show();
        lineHighOptionsShown = true;
        ui->frameLinehighlight->move(0, 0);
        ui->swapGradient6->move(466, 118);
        ui->frameLinehighlight->raise();
        ui->swapGradient6->raise();
    } else {
        ui->frameLinehighlight->hide();
        lineHighOptionsShown = false;
        ui->frameLinehighlight->move(1500, 0);
        ui->swapGradient6->move(1464, 103);
    }
}

// The Lines button switches the crosshair while a game runs.
void zorimel::setLineHigh()
{
    if (!lineHighlightOn) {
        lineHighOn();
        lineHighlightOn = true;
        clearMessageLater(highlightMessageClearDelayMs);
    } else {
        lineHighlightOn = false;
        lineHighOff();
    }
}

void zorimel::lineHighOn()
{
    const int i = expectedIndex();
    if (i < 0 || lineHighlightRows.isEmpty())
        return;
    lineHighlightRows.at(rowBar(i))->show();
    lineHighlightColumns.at(columnBar[i] - 1)->show();
}

// The crosshair's bars on the expected character while it is on.
QList<QLabel *> zorimel::crosshairBars() const
{
    const int i = expectedIndex();
    if (!lineHighlightOn || i < 0 || lineHighlightRows.isEmpty())
        return {};
    return {lineHighlightRows.at(rowBar(i)), lineHighlightColumns.at(columnBar[i] - 1)};
}

// From the bars of the previous character to the expected one's: a bar that
// stays is left alone, so nothing under it is painted again.
void zorimel::moveCrosshair(const QList<QLabel *> &barsBefore)
{
    const QList<QLabel *> barsNow = crosshairBars();
    for (QLabel *bar : barsBefore) {
        if (!barsNow.contains(bar))
            bar->hide();
    }
    for (QLabel *bar : barsNow)
        bar->show();
}

void zorimel::lineHighOff()
{
    const int i = expectedIndex();
    if (i < 0 || lineHighlightRows.isEmpty())
        return;
    lineHighlightRows.at(rowBar(i))->hide();
    lineHighlightColumns.at(columnBar[i] - 1)->hide();
}
