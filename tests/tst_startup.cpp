// The game window as start-up leaves it, and the switching between the game
// window, the menu and the other secondary windows, driven through their
// buttons as a user would.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "aboutwindow.h"
#include "exploreworld.h"
#include "instructions.h"
#include "openingwindow.h"
#include "selfexplore.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

template <typename W>
W *window(zorimel &game)
{
    W *w = game.findChild<W *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(w);
    return w;
}

QPushButton *button(QWidget *window, const char *name)
{
    return windowtesting::child<QPushButton>(window, QLatin1String(name));
}

// Runs `action` inside the application's event loop and tells whether the
// program ends there within `waitMs` (the toolkit quits through the event
// loop when the last window closes). A quit returns at once, so waiting long
// costs nothing where the program ends; where it must keep running, a short
// wait is enough, since slowness cannot make it quit.
bool endsProgramWithin(const std::function<void()> &action, int waitMs)
{
    // The guard dies with this call, so it can never end a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    QTimer::singleShot(0, [&action, &guard, waitMs] {
        action();
        guard.start(waitMs);
    });
    return QCoreApplication::exec() == 0;
}
bool endsProgram(const std::function<void()> &action) { return endsProgramWithin(action, 10000); }
bool keepsRunning(const std::function<void()> &action) { return !endsProgramWithin(action, 300); }

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorimel> game;
    openingWindow *menu = nullptr;


private slots:
    void init()
    {
        game = std::make_unique<zorimel>();
        menu = game->menuWindow();
    }
    void cleanup() { game.reset(); }

    void startState()
    {
        QVERIFY(menu->isVisible());
        QVERIFY(!game->isVisible());
        QVERIFY(!window<instructions>(*game)->isVisible());
        QVERIFY(!window<selfExplore>(*game)->isVisible());
        QVERIFY(!window<exploreWorld>(*game)->isVisible());
        QVERIFY(!window<aboutWindow>(*game)->isVisible());
        QCOMPARE(game->size(), QSize(1211, 695));
        QCOMPARE(game->minimumSize(), QSize(1211, 695));
        QCOMPARE(game->maximumSize(), QSize(1211, 695));
        QCOMPARE(game->windowTitle(), QStringLiteral("Brillorn: English"));
        QVERIFY(!game->windowIcon().isNull());
        QVERIFY(!menu->windowIcon().isNull());
        QVERIFY(!window<instructions>(*game)->windowIcon().isNull());

        // The keyboard lies above its faces: the key caps are not covered.
        auto *cap = game->findChild<QLabel *>(QStringLiteral("r1_2"));
        auto *face = game->findChild<QLabel *>(QStringLiteral("bg1"));
        const QObjectList siblings = cap->parentWidget()->children();
        QVERIFY(siblings.indexOf(cap) > siblings.indexOf(face));
        // The cell backgrounds, covers and pulse labels wait hidden or below.
        QVERIFY(!game->findChild<QLabel *>(QStringLiteral("pulsate54"))->isVisibleTo(game.get()));
        QVERIFY(!game->findChild<QLabel *>(QStringLiteral("displayNone1"))->isVisibleTo(game.get()));
        QCOMPARE(game->findChild<QLabel *>(QStringLiteral("typeOfGame"))->text(), QStringLiteral("a - ?"));
        QCOMPARE(siblings.first(), static_cast<QObject *>(game->findChild<QLabel *>(QStringLiteral("wallpaper"))));

        // Start-up lowers the cell backgrounds, then the key pictures and the
        // key faces one by one in their list order, then the wallpaper; the
        // bottom of the stack shows those lists' orders (the special keys
        // after the 47 character keys, Caps Lock first and Tab last).
        // (Widgets lowered by later steps lie between them and are left out.)
        QStringList bottom;
        const QRegularExpression layer(QStringLiteral(
            "^(wallpaper|(bg|img)(\\d+|Tab|BackSpace|ShiftLeft|ShiftRight|Enter|Spacebar|CapsLock)|r\\d+bg)$"));
        for (QObject *sibling : siblings) {
            if (layer.match(sibling->objectName()).hasMatch())
                bottom << sibling->objectName();
        }
        QStringList expected{QStringLiteral("wallpaper")};
        const QStringList specials{"Tab", "BackSpace", "ShiftLeft", "ShiftRight", "Enter", "Spacebar", "CapsLock"};
        for (const char *stem : {"bg", "img"}) {
            for (const QString &key : specials)
                expected << QLatin1String(stem) + key;
            for (int k = 47; k >= 1; --k)
                expected << QLatin1String(stem) + QString::number(k);
        }
        for (int i = 94; i >= 1; --i)
            expected << QStringLiteral("r%1bg").arg(i);
        QCOMPARE(bottom, expected);
        // The shields were raised one by one: shield47 lies over shield1.
        QVERIFY(siblings.indexOf(game->findChild<QLabel *>(QStringLiteral("shield47")))
                > siblings.indexOf(game->findChild<QLabel *>(QStringLiteral("shield1"))));
    }

    void startOpensTheGameWindowCentred()
    {
        windowtesting::click(menu, "startLearnRussianTyping");
        QVERIFY(game->isVisible());
        QVERIFY(!menu->isVisible());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint centre = game->frameGeometry().center();
        QVERIFY(qAbs(centre.x() - available.center().x()) <= 1);
        QVERIFY(qAbs(centre.y() - available.center().y()) <= 1);

        // "Help" brings the menu back over the game window; a second "Start"
        // re-centres a moved game window and closes the other windows.
        windowtesting::click(game.get(), "helpButton");
        QVERIFY(menu->isVisible());
        windowtesting::click(menu, "owAboutButton");
        QVERIFY(window<aboutWindow>(*game)->isVisible());
        game->move(10, 10);
        windowtesting::click(menu, "startLearnRussianTyping");
        QVERIFY(!window<aboutWindow>(*game)->isVisible());
        QVERIFY(!menu->isVisible());
        QVERIFY(qAbs(game->frameGeometry().center().x() - available.center().x()) <= 1);
    }

    void exitEndsTheProgramOnlyBeforeStart()
    {
        QVERIFY(endsProgram([this] { windowtesting::click(menu, "owExitPushButton"); }));
        QVERIFY(!menu->isVisible());

        // Exit while the help window, opened before "Start", is still open.
        init();
        windowtesting::click(menu, "openInstructions");
        QVERIFY(endsProgram([this] { windowtesting::click(menu, "owExitPushButton"); }));

        init();
        windowtesting::click(menu, "startLearnRussianTyping");
        windowtesting::click(game.get(), "helpButton");
        QVERIFY(keepsRunning([this] { windowtesting::click(menu, "owExitPushButton"); }));
        QVERIFY(!menu->isVisible());
        QVERIFY(game->isVisible());

        // Closing the game window ends the program.
        QVERIFY(endsProgram([this] { windowtesting::click(game.get(), "pbQuit"); }));
    }

    // Each "Close Window": the help window only hides itself; the others
    // also bring the menu back to the front.
    void closeWindowButtons_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("closer");
        QTest::addColumn<QString>("windowClass");
        QTest::newRow("help") << "openInstructions" << "mgExitButton" << "instructions";
        QTest::newRow("self-explore") << "owInstructionsForSE" << "seExitbutton" << "selfExplore";
        QTest::newRow("about") << "owAboutButton" << "awExitButton" << "aboutWindow";
        // The links window has no working opener; shown directly, its own
        // button still brings the menu back.
        QTest::newRow("links") << "" << "etwExitButton" << "exploreWorld";
    }
    void closeWindowButtons()
    {
        QFETCH(QString, opener);
        QFETCH(QString, closer);
        QFETCH(QString, windowClass);
        QMainWindow *win = nullptr;
        for (QMainWindow *w : game->findChildren<QMainWindow *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QLatin1String(w->metaObject()->className()) == windowClass)
                win = w;
        }
        QVERIFY(win);
        if (opener.isEmpty())
            win->show();
        else
            windowtesting::click(menu, opener);
        QVERIFY(win->isVisible());
        QVERIFY(keepsRunning([&] { windowtesting::click(win, closer); }));
        QVERIFY(!win->isVisible());
        QVERIFY(menu->isVisible());
    }

    // The window manager can close the title-bar-only windows too (Alt+F4);
    // before "Start" that must not end the program while the menu is open.
    void windowManagerCloseKeepsTheMenu()
    {
        windowtesting::click(menu, "owAboutButton");
        QVERIFY(keepsRunning([this] { window<aboutWindow>(*game)->close(); }));
        QVERIFY(menu->isVisible());
        // Closing the menu itself still ends the program.
        QVERIFY(endsProgram([this] { menu->close(); }));
    }

    void linksWindowCannotBeOpened()
    {
        QPushButton *opener = button(menu, "owExploreTheWorld");
        QVERIFY(!opener->isEnabled());
        QVERIFY(opener->geometry().left() >= menu->width());
        QTest::mouseClick(opener, Qt::LeftButton);
        QVERIFY(!window<exploreWorld>(*game)->isVisible());
    }
};

BRILLORN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
