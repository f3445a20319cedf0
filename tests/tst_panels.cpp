// The options frame and its seven panels, the plain and X-ray views, the
// on-screen demo and the widget touches, driven through the real game
// window after "Start" in the menu.
#include "testsupport.h"
#include "zorimel.h"

#include "nonvitals.h"
#include "windowtesting.h"
#include "steptesting.h"

#include <QAbstractButton>
#include <QFontComboBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::demoOff;
    using zorimelState::fadeExampleTimer;
    using zorimelState::panels;
};

// Each panel: its menu button, its marker and a widget that shows only
// while it is open.
struct PanelView
{
    const char *menu;
    const char *marker;
    const char *content;
};

const PanelView panelViews[] = {
    {"menuColorMadness", "markerCm", "tabWidget"},
    {"menuBrillornKeyboard", "markerBk", "frameBrillornKeyboard"},
    {"menuFonts", "markerFonts", "frameFonts"},
    {"menuPhotos", "markerPictures", "framePhotos"},
    {"menuShadows", "markerShadows", "frameShadows"},
    {"menuAudio", "markerAudio", "frameAudio"},
    {"menuGamePlay", "markerExtra", "frameGamePlayS"},
};

const QRect windowRect(0, 0, 1211, 695);

const char *const frameWidgets[] = {"optionsShield", "tableOfContents", "closeX", "optionsArrow1",
                                    "optionsArrow2", "optionsArrow3", "optionsText1", "optionsText2"};

} // namespace

class TestPanels : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    bool inView(const QString &name) const
    {
        QWidget *w = widget(name);
        return w->isVisible() && w->geometry().intersects(windowRect);
    }
    // The panel whose menu button was last set to "Close", or "" for none;
    // fails when the panels disagree with their buttons and markers.
    QString openPanel() const
    {
        QString open;
        for (const PanelView &p : panelViews) {
            const bool isOpen = widget<QAbstractButton>(p.menu)->text() == QLatin1String("Close");
            if (!isOpen && widget<QAbstractButton>(p.menu)->text() != QLatin1String("Open"))
                return QStringLiteral("bad caption on ") + p.menu;
            if (widget(p.marker)->isVisible() != isOpen || inView(p.content) != isOpen)
                return QStringLiteral("marker or content of ") + p.menu + QStringLiteral(" out of step");
            if (isOpen) {
                if (!open.isEmpty())
                    return QStringLiteral("two panels open");
                open = QLatin1String(p.menu);
            }
        }
        return open;
    }
    // "" when `name` is on top at `at` (a point of the central widget),
    // otherwise what covers it.
    QString coveredAt(const QString &name, QPoint at) const
    {
        QWidget *w = widget(name);
        QWidget *top = game->centralWidget()->childAt(at);
        if (top == w || w->isAncestorOf(top))
            return QString();
        return name + QLatin1String(" under ") + (top ? top->objectName() : QString());
    }
    // The slides of the frame: animations of the frame's widgets.
    int runningAnimations() const
    {
        int n = 0;
        for (const char *name : frameWidgets)
            n += widget(name)->findChildren<QPropertyAnimation *>().size();
        return n;
    }
    // Waits until the slides that start up to `lastStartMs` from now have
    // started and every slide has ended.
    void slidesEnd(int lastStartMs)
    {
        QVERIFY(steptesting::probeAt(lastStartMs));
        steptesting::settlesBy(0, [this] { return runningAnimations() == 0; }, game.get());
        QCOMPARE(runningAnimations(), 0);
    }

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { close(); }

    // At start every panel is closed, the frame is out of view, and what
    // stands in the top band of the window is the band's own widgets.
    void startsClosedWithTheTopBandClear()
    {
        QCOMPARE(openPanel(), QString());
        for (const char *name : frameWidgets)
            QVERIFY2(!widget(name)->geometry().intersects(windowRect), name);
        for (const char *name : {"soft", "scoreboard", "circleOne", "circleTwo", "circleThree",
                                 "circleFour", "labelKeyboardOptions", "startGame"}) {
            QWidget *w = widget(name);
            // The top band: the widget's part above row 21.
            const QRect band = w->geometry().intersected(QRect(0, 0, 1211, 21));
            QVERIFY2(!band.isEmpty(), name);
            QCOMPARE(coveredAt(name, band.center()), QString());
        }
        QCOMPARE(runningAnimations(), 0);
    }

    void frameSlidesInAndOut()
    {
        click("options");
        slidesEnd(1200); // the last slide starts at 1200 ms
        const std::pair<const char *, QRect> open[] = {
            {"optionsShield", QRect(-4, -75, 1211, 337)}, {"tableOfContents", QRect(1070, 0, 142, 695)},
            {"closeX", QRect(890, 629, 90, 66)},          {"optionsArrow1", QRect(890, 4, 70, 56)},
            {"optionsArrow2", QRect(890, 74, 70, 56)},    {"optionsArrow3", QRect(890, 144, 70, 56)},
            {"optionsText1", QRect(890, 204, 180, 23)},   {"optionsText2", QRect(890, 228, 180, 23)},
        };
        for (const auto &place : open)
            QCOMPARE(widget(place.first)->geometry(), place.second);
        QVERIFY(widget("optionsShield")->isVisible());
        QCOMPARE(widget("letterOfAlphabet2")->styleSheet(), QStringLiteral("color: white;   font: 10pt 'MS Shell Dlg 2';"));

        click("closeX");
        slidesEnd(200); // the last slides start at 200 ms
        for (const auto &place : open)
            QVERIFY2(!widget(place.first)->geometry().intersects(windowRect), place.first);
        QCOMPARE(widget("letterOfAlphabet2")->styleSheet(), QStringLiteral("color: #6e6e6e;   font: 10pt 'MS Shell Dlg 2';"));
    }

    // Opening again while the frame is still closing restarts the opening:
    // the frame ends open, with no slide of the closing running late and
    // never more than one slide per widget.
    void reopeningWhileClosingEndsOpen()
    {
        click("options");
        QVERIFY(steptesting::probeAt(300));
        click("closeX");
        // Before the closing's step at 60 ms lets the frame open again: ignored.
        bool shownAfterEarlyClick = false;
        QVERIFY(steptesting::probeAt(30, [&] {
            click("options");
            shownAfterEarlyClick = game->panels.tocShown;
        }));
        QVERIFY(shownAfterEarlyClick);
        QVERIFY(steptesting::settlesBy(60, [this] { return !game->panels.tocShown; })); // the closing's step at 60 ms
        click("options");
        // Counted on every pass of the event loop until the last slide of the
        // opening has started.
        int most = 0;
        bool started = false;
        steptesting::Probes lastSlide;
        lastSlide.at(1200, [&] { started = true; });
        QVERIFY(QTest::qWaitFor([&] {
            most = qMax(most, runningAnimations());
            return started;
        }, steptesting::lateByMs));
        QVERIFY(most <= 8);
        slidesEnd(0);
        QCOMPARE(widget("tableOfContents")->pos(), QPoint(1070, 0));
        QCOMPARE(widget("optionsShield")->pos(), QPoint(-4, -75));
        QCOMPARE(widget("closeX")->pos(), QPoint(890, 629));
    }

    // Menu clicks in a row: which panel is open after the last one.
    void openOneClosesOne_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("open");
        QTest::newRow("one") << QStringList{"menuFonts"} << "menuFonts";
        QTest::newRow("same twice") << QStringList{"menuPhotos", "menuPhotos"} << "";
        QTest::newRow("another") << QStringList{"menuColorMadness", "menuShadows"} << "menuShadows";
        QTest::newRow("three") << QStringList{"menuAudio", "menuBrillornKeyboard", "menuGamePlay"} << "menuGamePlay";
        QTest::newRow("key effects") << QStringList{"menuShadows", "menuBrillornKeyboard"} << "menuBrillornKeyboard";
        QTest::newRow("back to the first")
            << QStringList{"menuGamePlay", "menuFonts", "menuGamePlay"} << "menuGamePlay";
        QTest::newRow("close button") << QStringList{"menuShadows", "closeX"} << "";
        QTest::newRow("every panel")
            << QStringList{"menuColorMadness", "menuBrillornKeyboard", "menuFonts", "menuPhotos",
                           "menuShadows",      "menuAudio",            "menuGamePlay"}
            << "menuGamePlay";
    }
    void openOneClosesOne()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, open);
        click("options");
        for (const QString &name : clicks) {
            click(name);
            QVERIFY(!openPanel().contains(QLatin1Char(' ')));
        }
        QCOMPARE(openPanel(), open);
        // The fade preview runs only while the key-located effects show.
        QCOMPARE(game->fadeExampleTimer.isActive(), open == QLatin1String("menuBrillornKeyboard"));
        // The game play boxes take the shield's place while they show.
        QCOMPARE(widget("optionsShield")->isVisible(), open != QLatin1String("menuGamePlay"));
        QCOMPARE(game->focusWidget(), game.get());
    }

    // A menu button clicked while the frame slides away, still in view,
    // opens nothing: Start, Stop and Options stay on top and the frame opens
    // again as before.
    void menuButtonWhileClosingOpensNothing_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("afterMs");
        QTest::newRow("colours, 100 ms") << "menuColorMadness" << 100;
        QTest::newRow("pictures, 300 ms") << "menuPhotos" << 300;
        QTest::newRow("shadows, 30 ms") << "menuShadows" << 30;
        QTest::newRow("game play box, 300 ms") << "menuGamePlay" << 300;
    }
    void menuButtonWhileClosingOpensNothing()
    {
        QFETCH(QString, menu);
        QFETCH(int, afterMs);
        click("options");
        steptesting::settlesBy(0, [this] { return widget("tableOfContents")->pos() == QPoint(1070, 0); }, game.get());
        QCOMPARE(widget("tableOfContents")->pos(), QPoint(1070, 0));
        click("closeX");
        QVERIFY(steptesting::probeAt(afterMs));
        click(menu);
        slidesEnd(200);
        QVERIFY(!game->panels.tocShown);
        QCOMPARE(openPanel(), QString());
        for (const char *name : {"start", "stop", "options"})
            QCOMPARE(coveredAt(name, widget(name)->geometry().center()), QString());
        click("options");
        click(menu);
        QCOMPARE(openPanel(), menu);
    }

    // A font box that had the keyboard focus gives it back to the game window
    // when its panel closes, so typed keys light the keys again.
    void closingAPanelGivesTheKeysBack()
    {
        click("options");
        click("menuFonts");
        auto *box = widget<QFontComboBox>("fontComboBoxLowercase");
        QVERIFY(box->isEnabled());
        box->setFocus();
        QCOMPARE(game->focusWidget(), box);
        click("menuPhotos");
        QVERIFY(!box->isEnabled());
        QCOMPARE(game->focusWidget(), game.get());
        QTest::keyPress(game.get(), Qt::Key_Q);
        QVERIFY(widget("r17")->styleSheet().contains(QLatin1String("color: blue;")));
        QTest::keyRelease(game.get(), Qt::Key_Q);
    }

    void wallpaperTabBringsItsColourFrame()
    {
        click("options");
        widget<QTabWidget>("tabWidget")->setCurrentIndex(5);
        click("menuColorMadness");
        QVERIFY(inView("frameWallpaper"));
        QVERIFY(inView("swapGradient7"));
        click("menuColorMadness");
        widget<QTabWidget>("tabWidget")->setCurrentIndex(2);
        click("menuColorMadness");
        QVERIFY(!widget("frameWallpaper")->isVisible());
        QVERIFY(!widget("swapGradient7")->isVisible());
    }

    // "Hide" leaves the keyboard alone; "Show" brings the rest back with the
    // current mode's check mark and the start covers hidden.
    void plainView()
    {
        QVERIFY(widget("shieldStart")->isHidden());
        click("hideNonVitals");
        QCOMPARE(widget<QAbstractButton>("hideNonVitals")->text(), QStringLiteral("Show"));
        for (const char *name : nonvitals::widgets)
            QVERIFY2(widget(name)->isHidden(), name);
        for (const char *name : nonvitals::checkMarks)
            QVERIFY2(widget(name)->isHidden(), name);
        QVERIFY(widget("r1")->isVisible());
        QVERIFY(widget("bg1")->isVisible());
        QVERIFY(widget("leMatch")->isVisible());
        QVERIFY(widget("hideNonVitals")->isVisible());
        QVERIFY(game->demoOff);

        click("hideNonVitals");
        QCOMPARE(widget<QAbstractButton>("hideNonVitals")->text(), QStringLiteral("Hide"));
        QVERIFY(widget("options")->isVisible());
        QVERIFY(widget("scoreboard")->isVisible());
        QVERIFY(widget("checkBoth")->isVisible());
        QVERIFY(widget("checkNone")->isHidden());
        for (const char *cover : {"shieldConsonants", "shieldVarious", "shieldNumberLine", "shieldEverything", "shieldStart"})
            QVERIFY2(widget(cover)->isHidden(), cover);
        // The demo's arrows come back above the window, out of view.
        QVERIFY(!inView("arrow6"));
    }

    void colourXRay()
    {
        click("options");
        click("menuColorMadness");
        widget<QTabWidget>("tabWidget")->setCurrentIndex(5);
        click("menuColorMadness");
        click("menuColorMadness");
        QVERIFY(inView("frameWallpaper"));
        click("xRayColorMadnessOff");
        for (const char *name : {"tabWidget", "frameTabShield", "optionsShield", "optionsText1", "scoreboard", "options"})
            QVERIFY2(widget(name)->isHidden(), name);
        for (const char *name : {"frameWallpaper", "xRayColorMadnessOn", "tableOfContents", "closeX", "bg1"})
            QVERIFY2(widget(name)->isVisible(), name);
        // Closing the panel with "On" checked gives the game screen back.
        click("menuShadows");
        QVERIFY(widget("scoreboard")->isVisible());
        QVERIFY(widget<QAbstractButton>("xRayColorMadnessOff")->isChecked());
        click("menuColorMadness");
        click("xRayColorMadnessOn");
        QVERIFY(widget("tabWidget")->isVisible());
        QVERIFY(widget("optionsShield")->isVisible());
    }

    void pictureXRay()
    {
        click("options");
        click("menuPhotos");
        click("xRayVision");
        for (const char *name : nonvitals::picturePanelExtras)
            QVERIFY2(widget(name)->isHidden(), name);
        for (const char *name : {"optionsShield", "optionsArrow2", "scoreboard"})
            QVERIFY2(widget(name)->isHidden(), name);
        for (const char *name : {"framePhotosMain", "openImageMain", "clearMainImage", "xRayVision", "r5"})
            QVERIFY2(widget(name)->isVisible(), name);
        click("xRayVision");
        for (const char *name : {"framePhotos", "openImageKeys", "optionsShield", "scoreboard"})
            QVERIFY2(widget(name)->isVisible(), name);
    }

    // The demo runs one cycle however often it is started, and a game stops
    // it for good.
    void demoRunsOneChainAndStopsForAGame()
    {
        const QString lit = QStringLiteral("background-color: lightsteelblue;  border: 1px solid black;");
        // "Start" in the menu began the demo; starting it again a second
        // later restarts the cycle instead of running a second one. The
        // cycle lights its first box at 3.5 s and its second at 7 s; the
        // looks are taken on the demo's own timer queue, in step with it.
        const auto looks = [this, lit] {
            QStringList out{widget("demo1")->styleSheet() == lit ? "demo1 lit" : "demo1 unlit"};
            for (const char *arrow : {"arrow1", "arrow2", "arrow3"})
                out << QLatin1String(arrow) + (inView(arrow) ? " shown" : " away");
            return out;
        };
        QStringList lookAt2800, lookAt3600;
        steptesting::Probes probes;
        probes.at(1000, [&] {
            game->demo();
            probes.at(2800, [&] { lookAt2800 = looks(); }); // 3.8 s after the first start
            probes.at(3600, [&] { lookAt3600 = looks(); });
        });
        QVERIFY(probes.wait());
        QCOMPARE(lookAt2800, QStringList({"demo1 unlit", "arrow1 away", "arrow2 away", "arrow3 away"}));
        QCOMPARE(lookAt3600, QStringList({"demo1 lit", "arrow1 shown", "arrow2 shown", "arrow3 shown"}));

        click("start");
        for (const char *name : {"demo1", "demo2", "demo3", "demo4", "arrow1", "arrow2", "arrow3", "arrow6"})
            QVERIFY2(!inView(name), name);
        QVERIFY(steptesting::probeAt(3700)); // past the next step of the stopped cycle
        QVERIFY(widget("demo2")->styleSheet() != lit);
        QVERIFY(!inView("arrow6"));
        click("stop");
    }

    void bridges()
    {
        click("options");
        click("menuColorMadness");
        click("bridgeTop");
        QVERIFY(widget("bridge1")->isVisible());
        click("bridgeBottom");
        QVERIFY(widget("bridge2")->isVisible());
        click("bridgeTop");
        QVERIFY(widget("bridge1")->isHidden());
        click("bridgeTop");
        click("menuFonts");
        click("menuColorMadness");
        QVERIFY(widget("bridge1")->isHidden());
        QVERIFY(widget("bridge2")->isHidden());
        QVERIFY(!widget<QAbstractButton>("bridgeTop")->isChecked());
        QVERIFY(!widget<QAbstractButton>("bridgeBottom")->isChecked());
    }

    // One Fusion style object serves the listed option widgets, however
    // often it is applied. The tab labels cast their shadows.
    void widgetTouches()
    {
        const auto fusionStyles = [this] {
            int n = 0;
            for (QStyle *style : game->findChildren<QStyle *>())
                n += style->objectName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
            return n;
        };
        QCOMPARE(fusionStyles(), 1);
        game->makeFusion();
        QCOMPARE(fusionStyles(), 1);
        for (int n = 1; n <= 10; ++n) {
            auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(
                widget(QStringLiteral("labelTab%1").arg(n))->graphicsEffect());
            QVERIFY(shadow);
            QCOMPARE(shadow->offset(), QPointF(4, 4));
        }
    }
};

BRILLORN_TEST_MAIN(TestPanels)
#include "tst_panels.moc"
