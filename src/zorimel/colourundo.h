#pragma once
// What a colour dialog changed while it was open, so that Cancel can take
// back what its preview did and nothing else.
//
// Every run of the dialog's slots is recorded: of each colour text of the
// window and each widget's style sheet that a run changed, the value to go
// back to and the value the run left are kept. Changes made between the runs
// by anything else (typing, painting with the mouse, the option panels,
// another dialog) are not the dialog's: Cancel puts a value back only where
// it still is what the dialog's last run left, and a value that something
// else changed before a later run is what that run's value goes back to.
// Re-running the old colour through the slots is not enough: some looks are
// rebuilt from scratch by them (a new keys gradient resets every painted key)
// and the dialog's colour need not be the window's (after a theme was opened).

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <vector>

class ColourUndo
{
public:
    // Runs `change` and keeps, for every text among `texts` and every style
    // sheet of a widget under `root` that it changed, the value before it
    // (unless one is kept and nothing else changed the value since) and the
    // value after it.
    void record(const QWidget *root, const std::vector<QString *> &texts, const std::function<void()> &change);

    // What Cancel did and left.
    struct Outcome
    {
        bool any = false;                  // the dialog had changed something
        QSet<const QString *> putBack;     // texts given back a value of before the dialog's runs
        QSet<const QString *> othersTexts; // texts something else changed while it was open
        QVector<QWidget *> othersWidgets;  // sheets something else changed while it was open
    };
    // Puts back every kept value that is still what the dialog left (sheets
    // through restyle(), inside the caller's RestyleBatch if any), and
    // forgets them all. What something else changed meanwhile may hold the
    // dialog's colour still: the outcome names it, for the caller to draw
    // again from what was put back.
    Outcome restore();
    void forget();

private:
    template <typename T>
    struct Kept
    {
        T back;              // the value Cancel gives back
        T left;              // the value the dialog's last run left
        bool others = false; // something else changed it while the dialog was open
    };
    struct Sheet
    {
        QPointer<QWidget> widget;
        Kept<QString> sheet;
    };
    // The kept values of a value that went from `before` to `after` in a run.
    static void keep(Kept<QString> *kept, const QString &before, const QString &after);
    QHash<QString *, Kept<QString>> keptTexts;
    QHash<const QWidget *, Sheet> keptSheets;
};
