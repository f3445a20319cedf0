/*
 * Records what a change does to given strings and to the style sheets of a window's widgets, and
 * later puts them back. record() snapshots both, runs the change, and for each value that moved
 * keeps its value before (back) and after (left). restore() puts back only values still equal to
 * left, reports those something else touched, and then forgets everything.
 */
#include "colourundo.h"

#include "restyle.h"

// Example: a run turns A into B, giving back A and left B. Something else turns B into C, and the
// next run turns C into D. C differs from B, so back becomes C, others is set, and left becomes D.
void ColourUndo::keep(Kept<QString> *kept, const QString &before, const QString &after)
{
    // A value something else changed since the last run goes back to what
    // that left, not to the opening's.
    if (kept->left != before) {
        kept->back = before;
        kept->others = true;
    }
    kept->left = after;
}

void ColourUndo::record(const QWidget *root, const std::vector<QString *> &texts,
                        const std::function<void()> &change)
{
    std::vector<QString> textsBefore;
    textsBefore.reserve(texts.size());
    for (const QString *text : texts)
        textsBefore.push_back(*text);
    // Guarded pointers: a slot that deletes a widget leaves no stale one.
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    QVector<QPointer<QWidget>> widgets;
    QVector<QString> sheetsBefore;
    widgets.reserve(children.size());
    sheetsBefore.reserve(children.size());
    for (QWidget *w : children) {
        widgets.append(w);
        sheetsBefore.append(w->styleSheet());
    }

    // Widgets the change creates are not in the snapshot, so they are never recorded.
    change();

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &before = textsBefore[i];
        if (*texts[i] == before)
            continue;
        const auto kept = keptTexts.find(texts[i]);
        if (kept == keptTexts.end())
            keptTexts.insert(texts[i], Kept<QString>{before, *texts[i]});
        else
            keep(&kept.value(), before, *texts[i]);
    }
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *w = widgets.at(i);
        if (!w || w->styleSheet() == sheetsBefore.at(i))
            continue;
        const auto kept = keptSheets.find(w);
        if (kept == keptSheets.end())
            keptSheets.insert(w, Sheet{w, {sheetsBefore.at(i), w->styleSheet()}});
        else
            keep(&kept->sheet, sheetsBefore.at(i), w->styleSheet());
    }
}

ColourUndo::Outcome ColourUndo::restore()
{
    Outcome outcome;
    outcome.any = !keptTexts.isEmpty() || !keptSheets.isEmpty();
    for (auto it = keptTexts.cbegin(); it != keptTexts.cend(); ++it) {
        QString *text = it.key();
        // A text counts as touched by others if it moved after the last run, or between two runs.
        if (*text != it->left || it->others)
            outcome.othersTexts.insert(text);
        if (*text == it->left && *text != it->back) {
            *text = it->back;
            outcome.putBack.insert(text);
        }
    }
    for (const Sheet &kept : qAsConst(keptSheets)) {
        // A deleted widget's guarded pointer is null, so its entry is skipped.
        if (!kept.widget)
            continue;
        const bool others = kept.widget->styleSheet() != kept.sheet.left;
        if (others || kept.sheet.others)
            outcome.othersWidgets.append(kept.widget);
        // A sheet that others changed is reported but left as it is.
        if (!others)
            restyle(kept.widget, kept.sheet.back);
    }
    forget();
    return outcome;
}

void ColourUndo::forget()
{
    keptTexts.clear();
    keptSheets.clear();
}
