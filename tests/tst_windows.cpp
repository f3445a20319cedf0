// The secondary windows on their own: the menu, help, self-explore, links and
// about windows. How the game window switches between them is tested with the
// game window.

#include "testsupport.h"

#include "aboutwindow.h"
#include "centring.h"
#include "exploreworld.h"
#include "helpmap.h"
#include "instructions.h"
#include "linkopener.h"
#include "openingwindow.h"
#include "selfexplore.h"

#include "windowtesting.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTabBar>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

// The windows keep their forms to themselves: their widgets are found by name.
using windowtesting::child;

using WindowFactory = std::function<QMainWindow *()>;

// Records every address handed to the link opener while it lives.
class LinkRecorder
{
public:
    // `opens`: false stands for a desktop where no web browser can be started.
    explicit LinkRecorder(bool opens = true)
    {
        // Every call appends the address to opened before giving back the fixed answer, so a test
        // sees the hand-over even when the opener reports failure; whatever opener setOpener gives
        // back is kept for the destructor.
        previous = linkopener::setOpener([this, opens](const QUrl &url) {
            opened << url;
            return opens;
        });
    }
    // The installed lambda holds this, so it must not stay in force once the recorder is gone;
    // restoring the earlier opener also lets recorders follow one another, as the two in
    // demoLinkNotOpenedSaysWhere do.
    ~LinkRecorder() { linkopener::setOpener(previous); }
    // In call order, with repeats kept, so a test can tell one hand-over from two.
    QList<QUrl> opened;

private:
    // The opener that was in force when this recorder was made.
    linkopener::Opener previous;
};

// The exact flags expected of every window with a Close Window button: CustomizeWindowHint with
// only WindowTitleHint leaves out the system menu, close, minimise and maximise buttons that
// windowFrame forbids.
constexpr Qt::WindowFlags titleBarOnly = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

// Left-clicks the Map page where a user would: on whichever child is on top
// at that point, or on the page itself.
void clickMap(instructions &help, const QPoint &pagePoint, Qt::MouseButton button)
{
    // pagePoint is in the page's coordinates; childAt gives the topmost child there, so the click
    // reaches what a user's click would, in the page's own stacking order.
    QWidget *page = child(&help, "tab_5");
    QWidget *target = page->childAt(pagePoint);
    // A point that no child covers goes to the page itself.
    if (!target)
        target = page;
    // mouseClick takes a position in the clicked widget's own coordinates, hence the mapping from
    // the page.
    QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(page, pagePoint));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a factory in data rows, which they can only do for
// registered meta-types.
Q_DECLARE_METATYPE(WindowFactory)

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    // Resources compiled into a static library are not registered on their own; without this every
    // picture would load as null.
    void initTestCase()
    {
        // The pictures live in a static library (brillorn_resources).
        Q_INIT_RESOURCE(resources);
    }

    // --- the frame of the five windows ---

    void windowFrame_data()
    {
        // Each row builds a fresh, hidden window; the test takes ownership of it.
        QTest::addColumn<WindowFactory>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("titleBarOnly");
        // Empty for a window without a Close Window button, and closeGeometry is then not checked.
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<QRect>("closeGeometry");

        // The menu is the one row with ordinary flags and no Close Window button; its Exit button
        // is tried in menuButtons.
        QTest::newRow("menu") << WindowFactory([] { return new openingWindow; }) << QSize(700, 551)
                              << "Brillorn: English" << false << QString() << QRect();
        QTest::newRow("help") << WindowFactory([] { return new instructions; }) << QSize(944, 687) << "Instructions"
                              << true << "mgExitButton" << QRect(442, 640, 120, 31);
        QTest::newRow("self-explore") << WindowFactory([] { return new selfExplore; }) << QSize(702, 457)
                                      << "Brillorn: English - Self-Explore" << true << "seExitbutton"
                                      << QRect(290, 412, 120, 31);
        QTest::newRow("links") << WindowFactory([] { return new exploreWorld; }) << QSize(639, 366)
                               << "Brillorn: English - Explore the World" << true << "etwExitButton"
                               << QRect(258, 322, 120, 31);
        QTest::newRow("about") << WindowFactory([] { return new aboutWindow; }) << QSize(543, 305)
                               << "Brillorn English - About" << true << "awExitButton" << QRect(210, 260, 120, 31);
    }

    // Built but not yet shown, so size, flags and position all come from construction.
    void windowFrame()
    {
        QFETCH(WindowFactory, make);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(bool, titleBarOnly);
        QFETCH(QString, closeButton);
        QFETCH(QRect, closeGeometry);

        // The unique_ptr deletes the window at the end of the row, even when a failing check
        // returns early.
        std::unique_ptr<QMainWindow> window(make());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->size(), size);
        // Minimum and maximum equal to the size make it fixed, which the resize further down
        // relies on.
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        QCOMPARE(window->windowTitle(), title);

        // The title-bar buttons none of the four titled windows may have.
        const Qt::WindowFlags forbidden = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
        if (titleBarOnly) {
            // The leading :: reaches the namespace constant, which the fetched bool of the same
            // name hides here.
            QCOMPARE(window->windowFlags(), ::titleBarOnly);
            QCOMPARE(window->windowFlags() & forbidden, Qt::WindowFlags());
        } else {
            // A default QMainWindow carries whatever flags the platform gives a plain window, so
            // the menu is compared with that and not a fixed value.
            QMainWindow plain;
            QCOMPARE(window->windowFlags(), plain.windowFlags());
        }

        // Centred once, on construction, on the primary screen's work area.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Checked before show, so the position can only have been set by the constructor.
        QCOMPARE(window->pos(), centredTopLeft(QRect(QPoint(0, 0), size), available));

        // Skipped for the menu, whose row has no button name.
        if (!closeButton.isEmpty()) {
            auto *button = window->findChild<QPushButton *>(closeButton);
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Close Window"));
            QCOMPARE(button->geometry(), closeGeometry);
        }

        // Shown, the window keeps its size.
        window->show();
        // Waits until the window system has mapped the window, so the resize below acts on a real
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Asks for 100 px more each way; the equal minimum and maximum keep the window at its
        // size.
        window->resize(size + QSize(100, 100));
        QCOMPARE(window->size(), size);

        // "Close Window" hides the window and tells whoever opened it.
        if (!closeButton.isEmpty()) {
            // The string form of the signal lets one spy serve every window class; a class without
            // closed() gives an invalid spy whose count stays 0, failing the check below.
            QSignalSpy closed(window.get(), SIGNAL(closed()));
            QTest::mouseClick(window->findChild<QPushButton *>(closeButton), Qt::LeftButton);
            QVERIFY(!window->isVisible());
            // One click, exactly one closed(): none would leave the opener waiting, two would
            // reach it twice.
            QCOMPARE(closed.count(), 1);
        }
    }

    void menuButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        // SIGNAL() gives the encoded string that QSignalSpy's const char * constructor expects.
        QTest::addColumn<QByteArray>("request"); // the signal a click emits; none for Exit
        QTest::newRow("start") << "startLearnRussianTyping" << "Start" << QRect(80, 192, 521, 51)
                               << QByteArray(SIGNAL(startRequested()));
        QTest::newRow("instructions") << "openInstructions" << "Instructions" << QRect(80, 288, 521, 51)
                                      << QByteArray(SIGNAL(instructionsRequested()));
        QTest::newRow("self-explore") << "owInstructionsForSE" << "Self-Explore the Keyboard"
                                      << QRect(80, 390, 521, 51) << QByteArray(SIGNAL(selfExploreRequested()));
        QTest::newRow("about") << "owAboutButton" << "About" << QRect(110, 474, 91, 41)
                               << QByteArray(SIGNAL(aboutRequested()));
        // No request: a click on Exit must hide the menu instead.
        QTest::newRow("exit") << "owExitPushButton" << "Exit" << QRect(480, 474, 91, 41) << QByteArray();
    }

    // Each menu button can be seen and pressed: nothing covers it. A click
    // asks for what the button names; Exit closes the menu.
    void menuButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(QByteArray, request);

        // A new menu for each row, so no row sees another's clicks.
        openingWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *button = menu.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), geometry);
        QVERIFY(button->isEnabled());
        // The topmost child at the button's centre must be the button itself, so nothing is
        // stacked over the point clicked below.
        QCOMPARE(child(&menu, "centralwidget")->childAt(geometry.center()), button);

        QSignalSpy clicked(button, &QPushButton::clicked);
        // Built only for rows that name a signal; for Exit the pointer stays empty and the last
        // check expects a hidden menu.
        std::unique_ptr<QSignalSpy> requested;
        if (!request.isEmpty())
            requested = std::make_unique<QSignalSpy>(&menu, request.constData());
        // Clicks what lies on top at the centre, as a user would; the check above makes that the
        // button.
        QTest::mouseClick(child(&menu, "centralwidget")->childAt(geometry.center()), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        if (requested)
            QCOMPARE(requested->count(), 1);
        // Rows that ask for something leave the menu shown; only Exit, with no spy, hides it.
        QCOMPARE(menu.isVisible(), requested != nullptr);
    }

    // The links window is built but no control a user can reach shows it.
    void linksWindowStaysHidden()
    {
        // Both on the stack; nothing else ever shows the links window here.
        openingWindow menu;
        exploreWorld links;
        // The test wires the opener to show the links window itself, so any click that got through
        // would leave links visible at the end.
        connect(child<QPushButton>(&menu, "owExploreTheWorld"), &QPushButton::clicked, &links, &QWidget::show);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        QPushButton *opener = child<QPushButton>(&menu, "owExploreTheWorld");
        // Disabled, and its geometry lies wholly outside the menu's rect.
        QVERIFY(!opener->isEnabled());
        QVERIFY(!menu.rect().intersects(opener->geometry()));

        // No point of the menu reaches the opener.
        for (int y = 0; y < menu.height(); ++y)
            for (int x = 0; x < menu.width(); ++x)
                QVERIFY(child(&menu, "centralwidget")->childAt(x, y) != opener);

        // Neither a click on it nor the keyboard sets it off.
        QTest::mouseClick(opener, Qt::LeftButton);
        // click() does nothing on a disabled button, so links must stay hidden after this as well.
        opener->click();
        // Eight rounds of Tab then Space; Space goes to the focused widget, or to the menu when
        // none has focus.
        for (int i = 0; i < 8; ++i) {
            // Checked before each Tab, so the focus the menu starts with counts too.
            QVERIFY(QApplication::focusWidget() != opener);
            QTest::keyClick(&menu, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &menu, Qt::Key_Space);
        }
        // The one outcome that any path into the opener's clicked signal would change.
        QVERIFY(!links.isVisible());
    }

    // --- the help window ---

    void helpTabs()
    {
        // Not shown: tab titles, order and the current page are fixed at construction.
        instructions help;
        QTabWidget *tabs = child<QTabWidget>(&help, "tabWidget");
        // Order matters: tab i must carry the i-th title.
        const QStringList titles = {"Map", "Starting the Game", "Buttons", "Virtual Instructor", "After the Game"};
        QCOMPARE(tabs->count(), titles.size());
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(tabs->tabText(i), titles.at(i));
        // The Map page, tab_5, is the one in front when the window opens.
        QCOMPARE(tabs->currentWidget(), child(&help, "tab_5"));
        QVERIFY(tabs->tabBar()->isMovable());
        // The explanation label starts empty until a frame of the map is clicked.
        QVERIFY(child<QLabel>(&help, "mgDisplay")->text().isEmpty());
    }

    // Every one of the 41 frames is on top somewhere, so every one can be hit,
    // and the three pairs share their text.
    void everyFrameCanBeHit()
    {
        // Layers with a negative entry carry no text and are not frames, so they are skipped and
        // not counted.
        int frames = 0;
        QSet<int> entries;
        for (int i = 0; i < helpmap::layerCount; ++i) {
            const helpmap::MapLayer &layer = helpmap::layers[i];
            if (layer.entry < 0)
                continue;
            ++frames;
            // A set, so frames sharing one text count once; entryCount must equal the distinct
            // entries seen.
            entries.insert(layer.entry);
            bool reachable = false;
            const QRect r = layer.frame;
            // Scans the frame with both edges included, since QRect's right and bottom are inside
            // it, and stops at the first point where the hit test names this layer; a frame wholly
            // covered by later layers fails.
            for (int y = r.top(); y <= r.bottom() && !reachable; ++y)
                for (int x = r.left(); x <= r.right() && !reachable; ++x)
                    reachable = helpmap::layerAt(QPoint(x, y)) == i;
            QVERIFY2(reachable, layer.objectName);
            // Every entry's text opens with a bold heading, as the map's explanation label shows
            // it.
            QVERIFY2(helpmap::entryText(layer.entry).startsWith("<b>"), layer.objectName);
        }
        QCOMPARE(frames, helpmap::frameCount);
        QCOMPARE(entries.size(), helpmap::entryCount);
    }

    // The widgets of the Map page are stacked as the table says: at every
    // point the child on top is the layer the hit test names.
    void mapStackingMatchesTable()
    {
        // Shown, so the page and its children have their real geometry.
        instructions help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QWidget *page = child(&help, "tab_5");
        int labels = 0;
        // Counts the page's direct QLabel children only: the table must have one layer per label,
        // no more and no fewer.
        for (QObject *child : page->children())
            labels += qobject_cast<QLabel *>(child) ? 1 : 0;
        QCOMPARE(labels, helpmap::layerCount);
        // Every second point in each direction, a quarter of the page's points.
        for (int y = 0; y < page->height(); y += 2) {
            for (int x = 0; x < page->width(); x += 2) {
                const QPoint p(x, y);
                QWidget *top = page->childAt(p);
                const int layer = helpmap::layerAt(p);
                // A negative layer means the hit test names nothing there, so no child may be on
                // top and the expected name is empty.
                const QString expected = layer < 0 ? QString() : QLatin1String(helpmap::layers[layer].objectName);
                QCOMPARE(top ? top->objectName() : QString(), expected);
            }
        }
    }

    void mapClick_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        // An empty start means the label must keep the text it had before the click.
        QTest::addColumn<QString>("shown"); // start of the text shown; empty: left as it was

        // Kept as int because the column type is int; mapClick casts it back to a button.
        const int left = Qt::LeftButton;
        QTest::newRow("step 1 beside its buttons") << QPoint(215, 30) << left << "<b>First step";
        QTest::newRow("reverse inside step 1") << QPoint(230, 70) << left << "<b>Reverse</b>";
        QTest::newRow("forward inside step 1") << QPoint(320, 80) << left << "<b>Forward</b>";
        QTest::newRow("uppercase choice") << QPoint(100, 230) << left << "<b>Uppercase</b>";
        QTest::newRow("uppercase row") << QPoint(400, 195) << left << "<b>Uppercase</b>";
        // With the next row, pins the overlap's edge: at y 211 the uppercase row is still on top,
        // one pixel lower the lowercase row is.
        QTest::newRow("rows overlap") << QPoint(400, 211) << left << "<b>Uppercase</b>";
        QTest::newRow("lowercase row below overlap") << QPoint(400, 212) << left << "<b>Lowercase</b>";
        QTest::newRow("lowercase choice") << QPoint(100, 280) << left << "<b>Lowercase</b>";
        QTest::newRow("number line row") << QPoint(400, 260) << left << "<b>Number Line Plus+</b>";
        QTest::newRow("start alone") << QPoint(400, 70) << left << "<b>Start  </b>";
        // At x 400 only Start is hit; 13 px to the right, Stop lies over it and wins.
        QTest::newRow("start and stop overlap") << QPoint(413, 70) << left << "<b>Stop  </b>";
        QTest::newRow("soft and strict overlap") << QPoint(580, 35) << left << "<b>Strict Difficulty </b>";
        QTest::newRow("soft alone") << QPoint(580, 20) << left << "<b>Soft Difficulty </b>";
        QTest::newRow("highlight over lines") << QPoint(650, 70) << left << "<b>Highlight</b>";
        QTest::newRow("lines") << QPoint(650, 85) << left << "<b>Lines </b>";
        QTest::newRow("number line row over uppercase choice") << QPoint(177, 240) << left
                                                               << "<b>Number Line Plus+</b>";
        QTest::newRow("lowercase choice over keyboard") << QPoint(177, 290) << left << "<b>Lowercase</b>";
        QTest::newRow("keyboard") << QPoint(400, 350) << left << "<b>Keyboard</b>";
        QTest::newRow("instructor over letters displayed") << QPoint(718, 120) << left
                                                           << "<b>Virtural Instructor  </b>";
        QTest::newRow("keypress timer over letters displayed") << QPoint(800, 156) << left
                                                               << "<b>Keypress Color Timer </b>";
        QTest::newRow("current game over animation") << QPoint(306, 150) << left << "<b>Current Game</b>";
        QTest::newRow("hide non-vitals over display box") << QPoint(730, 480) << left << "<b>Hide Non-Vitals </b>";
        // These four points lie outside every frame, so the earlier text must stay.
        QTest::newRow("picture outside every frame") << QPoint(130, 465) << left << "";
        QTest::newRow("display box") << QPoint(400, 550) << left << "";
        QTest::newRow("side caption") << QPoint(30, 200) << left << "";
        QTest::newRow("page outside the picture") << QPoint(40, 20) << left << "";
        // Only a left click changes the text; right and middle clicks on frames leave it.
        QTest::newRow("right click on a frame") << QPoint(230, 70) << int(Qt::RightButton) << "";
        QTest::newRow("middle click on a frame") << QPoint(400, 350) << int(Qt::MiddleButton) << "";
    }

    void mapClick()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QFETCH(QString, shown);

        instructions help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // A known text set first, so rows that expect no change can tell an untouched label from
        // one rewritten.
        const QString before = QStringLiteral("<b>Earlier</b><br>text");
        child<QLabel>(&help, "mgDisplay")->setText(before);

        // Turns the int column back into a mouse button.
        clickMap(help, point, Qt::MouseButton(button));

        const QString text = child<QLabel>(&help, "mgDisplay")->text();
        if (shown.isEmpty())
            QCOMPARE(text, before);
        else
            QVERIFY2(text.startsWith(shown), qPrintable(text));
        // Hit test and window agree.
        const int entry = helpmap::entryAt(point);
        if (!shown.isEmpty())
            QCOMPARE(text, helpmap::entryText(entry));
    }

    // The explanation stays while the user switches pages and comes back.
    void mapTextSurvivesPageSwitch()
    {
        instructions help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        clickMap(help, QPoint(400, 350), Qt::LeftButton);
        const QString shown = child<QLabel>(&help, "mgDisplay")->text();
        QVERIFY(shown.startsWith("<b>Keyboard</b>"));
        // Index 2 is the Buttons page, which hides the Map page.
        child<QTabWidget>(&help, "tabWidget")->setCurrentIndex(2);
        // With another page in front, clicks on the window do not reach the map.
        QTest::mouseClick(&help, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        // Back to the Map page, at index 0.
        child<QTabWidget>(&help, "tabWidget")->setCurrentIndex(0);
        // The text from the keyboard click must still be there, untouched by the page switch and
        // the click on another page.
        QCOMPARE(child<QLabel>(&help, "mgDisplay")->text(), shown);
    }

    // --- text pages ---

    void textPagesAreReadOnly_data()
    {
        // view names the text view; contains is a phrase that must be in its plain text.
        QTest::addColumn<WindowFactory>("make");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("contains");
        QTest::newRow("starting the game") << WindowFactory([] { return new instructions; }) << "textEdit_2"
                                           << "Push the Start button.";
        QTest::newRow("buttons") << WindowFactory([] { return new instructions; }) << "textEdit"
                                 << "Advanced Keyboard Options";
        QTest::newRow("virtual instructor") << WindowFactory([] { return new instructions; }) << "textBrowser_4"
                                            << "will become animated from time to time";
        QTest::newRow("after the game") << WindowFactory([] { return new instructions; }) << "textEdit_5"
                                        << "Both of these will be turned off when the game ends.";
        QTest::newRow("self-explore") << WindowFactory([] { return new selfExplore; }) << "textEdit"
                                      << "Highlight and Lines are only when the game is in play.";
    }

    void textPagesAreReadOnly()
    {
        QFETCH(WindowFactory, make);
        QFETCH(QString, view);
        QFETCH(QString, contains);

        // Owned here and shown, so key clicks reach a visible view.
        std::unique_ptr<QMainWindow> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *edit = window->findChild<QTextEdit *>(view);
        QVERIFY(edit);
        // Only the help window has tabs: it brings the view's page, its parent, to the front; the
        // self-explore view is always in front.
        if (auto *help = qobject_cast<instructions *>(window.get()))
            child<QTabWidget>(help, "tabWidget")->setCurrentWidget(edit->parentWidget());
        // Taken after showing, so only the key presses below can change it.
        const QString before = edit->toPlainText();
        // The message gives the first 200 characters, enough to see which text is there.
        QVERIFY2(before.contains(contains), qPrintable(before.left(200)));

        // Typing, Backspace, select-all and Delete would each change an editable view; the text
        // must come out unchanged.
        edit->setFocus();
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->toPlainText(), before);
    }

    // Every picture the help pages and the menu show is compiled in: a missing
    // one would leave a hole in the page without any message.
    void picturesAreCompiledIn()
    {
        // Not shown yet: the pages' HTML is read straight from the constructed views.
        instructions help;
        QStringList missing;
        // The first capture is the src value up to its closing quote, a resource path.
        const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (const char *pageName : {"textEdit_2", "textEdit", "textBrowser_4", "textEdit_5"}) {
            const QTextEdit *page = child<QTextEdit>(&help, pageName);
            auto it = image.globalMatch(page->toHtml());
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                ++pictures;
                // QImage is null when the name cannot be found or decoded, so each such name is
                // listed.
                if (QImage(name).isNull())
                    missing << name;
            }
        }
        // 23 img tags across the four pages, repeats counted, so a removed or added picture also
        // fails.
        QCOMPARE(pictures, 23);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));

        // Their pictures are decoded when the windows are painted.
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // QTRY_VERIFY retries until it passes or times out, since the pixmap may only be set once
        // events have run.
        QTRY_VERIFY(!child<QLabel>(&help, "map")->pixmap(Qt::ReturnByValue).isNull());
        openingWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QTRY_VERIFY(!child<QLabel>(&menu, "label_4")->pixmap(Qt::ReturnByValue).isNull());
        // Checked once, after the wait for label_4 has let the menu's events run.
        QVERIFY(!child<QLabel>(&menu, "label_5")->pixmap(Qt::ReturnByValue).isNull());
    }

    void selfExploreShowsNoScrollBars()
    {
        selfExplore window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTextEdit *edit = child<QTextEdit>(&window, "textEdit");
        // Both policies off, and both bars hidden once the window is shown.
        QCOMPARE(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!edit->verticalScrollBar()->isVisible());
        QVERIFY(!edit->horizontalScrollBar()->isVisible());
    }

    // --- links ---

    void openLinkAcceptsOnlyWebAddresses_data()
    {
        // passed: openLink accepts the address and hands it to the opener exactly once.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("passed");
        QTest::newRow("https") << "https://www.bbc.co.uk/learningenglish/" << true;
        QTest::newRow("http") << "http://example.org/a?b=c" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("relative") << "learningenglish/" << false;
        QTest::newRow("empty") << "" << false;
        // An http or https address must also name a host; this one has an empty host.
        QTest::newRow("no host") << "https:///path" << false;
    }

    void openLinkAcceptsOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, passed);
        // The recorder reports success, so a false return can only come from openLink's own check.
        LinkRecorder recorder;
        QCOMPARE(linkopener::openLink(QUrl(address)), passed);
        // A refused address never reaches the opener.
        QCOMPARE(recorder.opened.size(), passed ? 1 : 0);
    }

    void linksOpenThroughOpener_data()
    {
        QTest::addColumn<WindowFactory>("make");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("address");

        // The menu's one link comes from the class's constant; the links window gives one row per
        // entry of its table.
        QTest::newRow("menu: demonstration videos")
            << WindowFactory([] { return new openingWindow; }) << "label_6" << "Demonstration Videos"
            << QString::fromLatin1(openingWindow::demoVideosAddress);
        // Each row is named after its label, so the rows are distinct.
        for (const exploreWorld::Link &link : exploreWorld::links) {
            QTest::newRow(qPrintable(QStringLiteral("links: ") + link.labelName))
                << WindowFactory([] { return new exploreWorld; }) << link.labelName << link.caption << link.address;
        }
    }

    // A click on the caption hands the address to the link opener and to
    // nothing else; the label does not open it on its own.
    void linksOpenThroughOpener()
    {
        QFETCH(WindowFactory, make);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, address);

        LinkRecorder recorder;
        std::unique_ptr<QMainWindow> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *link = window->findChild<QLabel *>(label);
        QVERIFY(link);
        // With external links off, the label cannot open an address itself; only the opener sees a
        // click.
        QVERIFY(!link->openExternalLinks());
        // Compares the visible caption, with any HTML markup stripped.
        QCOMPARE(QTextDocumentFragment::fromHtml(link->text()).toPlainText(), caption);

        // The caption starts at the label's left edge unless the label centres it.
        const int captionWidth = link->fontMetrics().horizontalAdvance(caption);
        // A centred caption is hit at the label's middle; otherwise at the middle of the caption's
        // run from the left edge, capped to the label: a 120 px caption in a 300 px label gives x
        // 60, a 400 px one gives x 150.
        const int x = link->alignment() & Qt::AlignHCenter ? link->width() / 2 : qMin(captionWidth, link->width()) / 2;
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(x, link->height() / 2));

        // Exactly one hand-over, of exactly the table's address.
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(address)});
    }

    // Where no web browser can be started, "Demonstration Videos" says so in
    // the menu, with the address, which can be selected to copy: seen whole,
    // over no button. A link opened later takes the message away.
    void demoLinkNotOpenedSaysWhere()
    {
        const QString address = QString::fromLatin1(openingWindow::demoVideosAddress);
        openingWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto *link = child<QLabel>(&menu, "label_6");
        const QPoint middle(link->width() / 2, link->height() / 2);
        {
            // Stands for a desktop where the opener reports that no browser started.
            LinkRecorder noBrowser(false);
            QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, middle);
            // The address still went to the opener once; its failure is what brings up the
            // message.
            QCOMPARE(noBrowser.opened, QList<QUrl>{QUrl(address)});
        }
        // The message label is looked up by name once the opener has failed.
        auto *said = menu.findChild<QLabel *>(QStringLiteral("linkMessage"));
        QVERIFY(said);
        QVERIFY(said->isVisible());
        QCOMPARE(said->text(), QStringLiteral("No web browser could be started. Open this address in one:\n") + address);
        QVERIFY(said->textInteractionFlags() & Qt::TextSelectableByMouse);
        // The whole label, in the menu's coordinates, lies inside the menu.
        QVERIFY(menu.rect().contains(QRect(said->mapTo(&menu, QPoint(0, 0)), said->size())));
        const QFontMetrics metrics(said->font());
        // Every line, the address included, must fit the label's width, so it is seen whole.
        for (const QString &line : said->text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= said->contentsRect().width(), qPrintable(line));
        // Room for at least the two lines the text has.
        QVERIFY(2 * metrics.lineSpacing() <= said->contentsRect().height());
        // No visible button may overlap the message.
        for (const QPushButton *button : menu.findChildren<QPushButton *>()) {
            if (button->isVisible())
                QVERIFY2(!button->geometry().intersects(said->geometry()), qPrintable(button->objectName()));
        }
        // Nothing lies over the label at its centre, so it can be selected there.
        QCOMPARE(child(&menu, "centralwidget")->childAt(said->geometry().center()), said);

        // Reports success; after it the message must be gone.
        LinkRecorder browser;
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(address)});
        QVERIFY(!said->isVisible());
    }

    void linksWindowGrid()
    {
        exploreWorld links;
        // Headings in the order they must run down the window, with their captions in the next
        // list.
        const QStringList headings = {"label_10", "label_7", "label_6", "label_8"};
        const QStringList texts = {"Color", "Learn English", "Translator", "Other"};
        // Starts at -1, so a first heading at y 0 still passes; each later one must be strictly
        // lower.
        int previousY = -1;
        for (int i = 0; i < headings.size(); ++i) {
            auto *heading = links.findChild<QLabel *>(headings.at(i));
            QCOMPARE(heading->text(), texts.at(i));
            QVERIFY(heading->y() > previousY);
            previousY = heading->y();
        }
        // Every link label has a tooltip and ends inside the window's width.
        for (const exploreWorld::Link &link : exploreWorld::links) {
            auto *label = links.findChild<QLabel *>(link.labelName);
            QVERIFY(!label->toolTip().isEmpty());
            QVERIFY(label->geometry().right() < links.width());
        }
        // The white background lies under everything.
        const QObjectList layers = child(&links, "centralwidget")->children();
        // children() lists siblings in stacking order, the last on top; the index leaves exactly
        // 14 siblings after label_4, all stacked above it.
        QCOMPARE(layers.indexOf(child<QLabel>(&links, "label_4")), layers.size() - 15);
    }

    void aboutTexts()
    {
        aboutWindow about;
        // The trailing space separates this caption from the name that follows it.
        QCOMPARE(child<QLabel>(&about, "label_3")->text(), QStringLiteral("Contact information at "));
        // The README shipped with the program, named and not linked: no
        // placeholder address.
        const QLabel *contact = child<QLabel>(&about, "label_4");
        QCOMPARE(contact->text(), QStringLiteral("README.md"));
        // Plain text, so the name is never turned into a link.
        QCOMPARE(contact->textFormat(), Qt::PlainText);
        const QString creditText = child<QLabel>(&about, "label_5")->text();
        const QStringList credit = creditText.split('\n');
        // Two line breaks split the credit into three lines.
        QCOMPARE(credit.size(), 3);
        QVERIFY(creditText.contains("the Brillorn: English developers"));
        // Markup stripped, so the checks read the description as shown.
        const QString description = QTextDocumentFragment::fromHtml(child<QLabel>(&about, "label_6")->text()).toPlainText();
        QVERIFY(description.startsWith("Brillorn: English is an educational software program"));
        QVERIFY(description.contains("Mission Statement"));
        // U+201C and U+201D are the curly opening and closing quotation marks around the
        // quotation.
        QVERIFY(description.contains(QChar(0x201c) + QStringLiteral("You spent a long time")));
        QVERIFY(description.contains(QStringLiteral("now learn how to type it.") + QChar(0x201d)));
    }
};

BRILLORN_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
