#include "windowtesting.h"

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

void click(const QObject *root, const QString &name)
{
    QTest::mouseClick(child<QAbstractButton>(root, name), Qt::LeftButton);
}

FileAnswers::FileAnswers()
{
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
    answer = file;
    windowtesting::click(root, button);
}

} // namespace windowtesting
