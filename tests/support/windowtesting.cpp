/*
 * Drives the game window as a user would: opens it from the menu, clicks buttons found by name,
 * and tells the demo's step widgets by name. FileAnswers swaps in a file chooser that records each
 * request and answers with `answer`, then puts the previous chooser back.
 */
#include "windowtesting.h"

#include "onscreendemo.h"
#include "openingwindow.h"
#include "zorimel.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace windowtesting {

void openFromMenu(zorimel *game)
{
    QTest::mouseClick(child<QPushButton>(game->menuWindow(), QStringLiteral("startLearnRussianTyping")),
                      Qt::LeftButton);
}

bool isDemoStep(const QString &objectName)
{
    // Box names run from "demo1" to "demo<boxCount>" inclusive; with boxCount 3, "demo3" matches
    // and "demo4" does not.
    for (int box = 1; box <= onscreendemo::boxCount; ++box) {
        if (objectName == QStringLiteral("demo%1").arg(box))
            return true;
    }
    for (const onscreendemo::ArrowPlace &place : onscreendemo::arrows) {
        if (objectName == QLatin1String(place.arrow))
            return true;
    }
    return false;
}

void click(const QObject *root, const QString &name)
{
    QTest::mouseClick(child<QAbstractButton>(root, name), Qt::LeftButton);
}

FileAnswers::FileAnswers()
{
    // An empty `answer` gives an empty list, read as a cancelled dialog.
    previous = filechooser::setChooser([this](const filechooser::Request &request) {
        requests.append(request);
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    });
}

FileAnswers::~FileAnswers()
{
    filechooser::setChooser(previous);
}

void FileAnswers::click(const QObject *root, const QString &button, const QString &file)
{
    // Set before the click, since the chooser reads `answer` when the button asks.
    answer = file;
    windowtesting::click(root, button);
}

} // namespace windowtesting
