#include "windowtesting.h"

#include "openingwindow.h"
#include "zorimel.h"

#include <QPushButton>
#include <QTest>

namespace windowtesting {

void openFromMenu(zorimel *game)
{
    QTest::mouseClick(child<QPushButton>(game->menuWindow(), QStringLiteral("startLearnRussianTyping")),
                      Qt::LeftButton);
}

} // namespace windowtesting
