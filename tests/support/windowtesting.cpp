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

} // namespace windowtesting
