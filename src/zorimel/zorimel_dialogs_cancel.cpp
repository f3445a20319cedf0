// Cancel of a colour dialog, once ColourUndo has put back what the dialog
// left: what something else did while the dialog was open stays, but may
// have been drawn with the dialog's colour, so it is drawn again from what is
// in force now. An area rebuilt meanwhile (another gradient type, another
// dialog's colour) is built again from the colours put back, and the keys
// drawn meanwhile (painted, typed) are drawn again at rest. (The small
// samples on the colour tabs are drawn by several slots by rules of their
// own; one drawn meanwhile keeps its look until it is drawn again.)
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "colourdialogs.h"
#include "restyle.h"

namespace {

// The keys' colour area.
constexpr int keysArea = 1;

// The colour area a role's colour goes into (0: none).
int areaOfRole(int role)
{
    const auto *rule = colourdialogs::areaColour(colourdialogs::previewAreaColours, role);
    if (!rule)
        rule = colourdialogs::areaColour(colourdialogs::finalAreaColours, role);
    return rule ? rule->area : 0;
}

} // namespace

void zorimel::redrawAfterCancel(int role, const ColourUndo::Outcome &undone)
{
    const int area = areaOfRole(role);
    const bool rebuild = area != 0 && rebuiltMeanwhile(area, undone);
    if (rebuild)
        rebuildArea(area, undone);
    const QHash<const QWidget *, int> keyOf = keyWidgets();
    std::bitset<charmodel::keyCount> keys;
    if (rebuild && area == keysArea)
        keys.set();
    for (const QWidget *w : undone.othersWidgets) {
        if (const int key = keyOf.value(w))
            keys.set(std::size_t(key - 1));
    }
    for (int key = 1; key <= charmodel::keyCount; ++key) {
        if (keys[std::size_t(key - 1)])
            restyleRestingKey(key);
    }
}

// True when something else rebuilt the area's looks while the dialog was
// open, and Cancel put back one of the colours they were built from.
bool zorimel::rebuiltMeanwhile(int area, const ColourUndo::Outcome &undone)
{
    const AreaView v = areaView(area);
    bool looks = false;
    bool sources = undone.putBack.contains(v.stop) || undone.putBack.contains(v.width);
    for (const GradientHalf *h : {&v.background, &v.border}) {
        looks = looks || undone.othersTexts.contains(h->style);
        for (const QString *colour : {h->color, h->gradColor, h->colorName, h->gradColorName})
            sources = sources || undone.putBack.contains(colour);
    }
    return looks && sources;
}

// The area's looks from its colours. A rebuild of the keys' look hands it to
// every key's paint and to the paint area's start: each takes the new look
// but where something else put another look there since.
void zorimel::rebuildArea(int area, const ColourUndo::Outcome &undone)
{
    if (area != keysArea) {
        grad(area);
        return;
    }
    const QString oldBackground = areas.key.bgStyle;
    const QString oldBorder = areas.key.borderStyle;
    runEngine(keysArea);
    const auto follow = [&undone](QString &copy, const QString &old, const QString &now) {
        if (copy == old || !undone.othersTexts.contains(&copy))
            copy = now;
    };
    follow(areas.paint.bgStyle, oldBackground, areas.key.bgStyle);
    follow(areas.paint.borderStyle, oldBorder, areas.key.borderStyle);
    for (QString &background : paint.keyBackground)
        follow(background, oldBackground, areas.key.bgStyle);
    for (QString &border : paint.keyBorder)
        follow(border, oldBorder, areas.key.borderStyle);
    restyleKeysSamples();
}

// The labels of every key (1-54): faces, captions, ABC bar cells and their
// backgrounds, home-row marks.
QHash<const QWidget *, int> zorimel::keyWidgets() const
{
    QHash<const QWidget *, int> keyOf;
    for (int k = 0; k < charmodel::characterKeyCount; ++k) {
        keyOf.insert(keyBackgrounds.at(k), k + 1);
        keyOf.insert(keyUpperLabels.at(k), k + 1);
    }
    for (int j = 0; j < charmodel::keyCount - charmodel::characterKeyCount; ++j)
        keyOf.insert(specialFace(j), charmodel::characterKeyCount + 1 + j);
    for (int k = 0; k < charmodel::keyCount; ++k)
        keyOf.insert(keyLowerLabels.at(k), k + 1);
    for (int i = 0; i < charmodel::characterCount; ++i) {
        keyOf.insert(abcLabels.at(i), charmodel::keyNumber(i));
        keyOf.insert(abcBgLabels.at(i), charmodel::keyNumber(i));
    }
    keyOf.insert(ui->underScoreLeft, 6);
    keyOf.insert(ui->underScoreRight, 10);
    return keyOf;
}

// Key `key` (1-54) at rest; a held key keeps its pressed look, its release
// draws it at rest.
void zorimel::restyleRestingKey(int key)
{
    if (key > charmodel::characterKeyCount) {
        const int j = key - charmodel::characterKeyCount - 1;
        restyleRestingSpecial(j, specialFace(j));
        return;
    }
    const int lower = charmodel::unshiftedIndexOfKey(key);
    const int upper = charmodel::shiftedIndexOfKey(key);
    if (heldKeys[std::size_t(lower)] || heldKeys[std::size_t(upper)])
        return;
    restyleResting(lower, isKeyPressed[std::size_t(lower)]);
    restyleResting(upper, isKeyPressed[std::size_t(upper)]);
}
