#include "colourundo.h"

#include "restyle.h"

#include <QVector>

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

    change();

    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (*texts[i] != textsBefore[i] && !keptTexts.contains(texts[i]))
            keptTexts.insert(texts[i], textsBefore[i]);
    }
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget *w = widgets.at(i);
        if (w && w->styleSheet() != sheetsBefore.at(i) && !keptSheets.contains(w))
            keptSheets.insert(w, Sheet{w, sheetsBefore.at(i)});
    }
}

bool ColourUndo::restore()
{
    const bool any = !keptTexts.isEmpty() || !keptSheets.isEmpty();
    for (auto it = keptTexts.cbegin(); it != keptTexts.cend(); ++it)
        *it.key() = it.value();
    for (const Sheet &kept : qAsConst(keptSheets)) {
        if (kept.widget)
            restyle(kept.widget, kept.sheet);
    }
    forget();
    return any;
}

void ColourUndo::forget()
{
    keptTexts.clear();
    keptSheets.clear();
}
