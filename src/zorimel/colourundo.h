#pragma once
// What a colour dialog changed while it was open, so that Cancel can give
// back exactly what the window showed at its opening.
//
// Every run of the dialog's slots is recorded: the first value of each colour
// text of the window and of each widget's style sheet that a run changed is
// kept. Changes made between the runs by anything else (typing, painting with
// the mouse, the option panels) are not the dialog's and are left alone.
// Re-running the old colour through the slots is not enough: some looks are
// rebuilt from scratch by them (a new keys gradient resets every painted key)
// and the dialog's colour need not be the window's (after a theme was opened).

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ColourUndo
{
public:
    // Runs `change` and keeps the value from before it of every text among
    // `texts`, and of every style sheet of a widget under `root`, that it
    // changed and that was not kept yet.
    void record(const QWidget *root, const std::vector<QString *> &texts, const std::function<void()> &change);
    // Puts back every kept value (sheets through restyle(), inside the
    // caller's RestyleBatch if any) and forgets them. False when there was
    // nothing to put back.
    bool restore();
    void forget();

private:
    struct Sheet
    {
        QPointer<QWidget> widget;
        QString sheet;
    };
    QHash<QString *, QString> keptTexts;
    QHash<const QWidget *, Sheet> keptSheets;
};
