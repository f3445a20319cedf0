// The gradient editor of the colour panels on the game window: type and stop
// sliders, swap buttons, background/border radios and border widths restyle
// the keys, the ABC bar cells and the panels' samples; the game-play boxes
// pulsate; the instructor picture turns. The controls are driven as the user
// drives them (values set on the sliders and spin boxes, clicks on buttons).
#include "steptesting.h"
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <memory>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::rotateTimer;
};

const QString shape = QStringLiteral("border-radius: 10px;");
const QString blackVertical = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);");

QString horizontal(const QString &colour, const QString &stop = QStringLiteral(".5"))
{
    return QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 %1, stop: %2  %1);")
        .arg(colour, stop);
}

// Counts the style changes a widget goes through.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// The style sheets a widget took, in order, and when.
class StyleLog : public QObject
{
public:
    explicit StyleLog(QWidget *w) : widget(w)
    {
        clock.start();
        w->installEventFilter(this);
    }
    QStringList sheets;
    QList<qint64> times;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A re-polish with the same sheet is no new look.
        if (e->type() == QEvent::StyleChange && (sheets.isEmpty() || sheets.last() != widget->styleSheet())) {
            sheets << widget->styleSheet();
            times << clock.elapsed();
        }
        return false;
    }

private:
    QWidget *widget;
    QElapsedTimer clock;
};

} // namespace

class TestColours : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QSlider *slider(const QString &name) const { return widget<QSlider>(name); }
    QSpinBox *spin(const QString &name) const { return widget<QSpinBox>(name); }
    void release(QSlider *s, int value)
    {
        s->setSliderDown(true);
        s->setValue(value);
        s->setSliderDown(false);
    }
    void typeKey(Qt::Key key) { QTest::keyClick(game.get(), key); }

private slots:
    void init()
    {
        open();
        QVERIFY(game->isVisible());
    }
    void cleanup() { game.reset(); }

    void typeSliderRestylesItsArea_data();
    void typeSliderRestylesItsArea();
    void keysTypeSliderLeavesOtherAreasAlone();
    void stopSliderAndModeRadiosRememberPerHalf();
    void swapButtonExchangesColours();
    void borderWidthSliderAndSpinBoxInStep_data();
    void borderWidthSliderAndSpinBoxInStep();
    void keysBorderWidthRestylesFacesOnce();
    void keysBorderWidthWithoutDragReachesFaces_data();
    void keysBorderWidthWithoutDragReachesFaces();
    void colourChangeKeepsCompletedAndGold();
    void pulsationSteps();
    void pulsationOnTwiceIsOneTimer();
    void rotationTurnsACopy();
};

// Type 2 (horizontal) in the background half of each area, with its start
// colours, on the widgets that show the area.
void TestColours::typeSliderRestylesItsArea_data()
{
    QTest::addColumn<QString>("typeSlider");
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<QString>("look");

    QTest::newRow("keys") << "hoSlider1" << QStringList{"bg1", "bgSpacebar", "demoLetter1Bg", "aKeysMap5"}
                          << shape + horizontal("black");
    QTest::newRow("keys, cells") << "hoSlider1" << QStringList{"r1bg", "r94bg"} << shape + horizontal("black");
    QTest::newRow("keypress") << "hoSlider2" << QStringList{"demoLetterCenterBG"}
                              << shape + horizontal("black")
                                     + "border-style:none; border-width:0px;  border-color: transparent;";
    QTest::newRow("mouse-over") << "hoSlider3" << QStringList{"demoLetterRightBg"} << shape + horizontal("gold");
    QTest::newRow("highlight") << "hoSlider4" << QStringList{"demoLetterHiBg"} << shape + horizontal("gold");
    QTest::newRow("highlight button") << "hoSlider4" << QStringList{"goldenHighlight"}
                                      << shape + horizontal("gold") + "color: black;";
    QTest::newRow("line highlight, both bars") << "hoSlider6" << QStringList{"h1", "v29", "liHordisplay", "lineScreen2"}
                                               << horizontal("blue");
    QTest::newRow("wallpaper") << "hoSlider7" << QStringList{"wallpaper"} << horizontal("white");
    QTest::newRow("paint") << "hoSlider8" << QStringList{"demoLetter4Bg", "demoLetter1Bg"} << shape + horizontal("black");
    QTest::newRow("game-play boxes") << "hoSlider27" << QStringList{"leMatchBg", "leUserBg"}
                                     << shape + horizontal("white") + "border: 1px solid #6e6e6e;";
}

void TestColours::typeSliderRestylesItsArea()
{
    QFETCH(QString, typeSlider);
    QFETCH(QStringList, widgets);
    QFETCH(QString, look);
    slider(typeSlider)->setValue(2);
    for (const QString &name : qAsConst(widgets))
        QCOMPARE(sheet(name), look);
}

void TestColours::keysTypeSliderLeavesOtherAreasAlone()
{
    const QStringList others = {"demoLetterCenterBG", "demoLetterRightBg", "wallpaper", "leMatchBg", "h1", "dem1"};
    QStringList before;
    for (const QString &name : others)
        before << sheet(name);
    slider("hoSlider1")->setValue(4);
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(sheet(others.at(i)), before.at(i));
    // The finished-keys type reaches the previews, not the keys.
    slider("hoSlider5")->setValue(0);
    QVERIFY(sheet("dem1").startsWith(shape + "background-color: rgb(115, 115, 115);  color: white; "));
    QVERIFY(sheet("bg1").contains("qradialgradient"));
}

void TestColours::stopSliderAndModeRadiosRememberPerHalf()
{
    slider("slider1")->setValue(10);
    const QString bgAtOne = QStringLiteral(
        "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: 1  black);");
    QCOMPARE(sheet("bg1"), shape + bgAtOne);
    QCOMPARE(sheet("r1bg"), shape + bgAtOne);

    // The border half has its own type and stop; the background keeps its look.
    click("borderLeft");
    QCOMPARE(slider("hoSlider1")->value(), 1);
    QCOMPARE(slider("slider1")->value(), 5);
    slider("hoSlider1")->setValue(0);
    slider("slider1")->setValue(0); // position 0 is not remembered
    QCOMPARE(sheet("bg1"), shape + bgAtOne + "border-style:solid; border-width: 0px; border-color: black;");
    QCOMPARE(sheet("r1bg"), shape + bgAtOne);

    click("backgroundLeft");
    QCOMPARE(slider("hoSlider1")->value(), 1);
    QCOMPARE(slider("slider1")->value(), 10);
    click("borderLeft");
    QCOMPARE(slider("hoSlider1")->value(), 0);
    QCOMPARE(slider("slider1")->value(), 5);

    // The wallpaper's radios move the wallpaper's sliders only.
    slider("hoSlider7")->setValue(3);
    click("borderWallpaper");
    QCOMPARE(slider("hoSlider7")->value(), 1);
    QCOMPARE(slider("hoSlider1")->value(), 0);
    click("backgroundWallpaper");
    QCOMPARE(slider("hoSlider7")->value(), 3);
}

void TestColours::swapButtonExchangesColours()
{
    game->areas.key.bgColor = QStringLiteral("red");
    game->areas.key.bgGradColor = QStringLiteral("blue");
    game->areas.key.bgColorName = QStringLiteral("#ff0000");
    game->areas.key.bgGradColorName = QStringLiteral("#0000ff");
    const QString swapped = QStringLiteral(
        "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 red, stop: .5  blue);");
    click("swapGradient1");
    QCOMPARE(sheet("bg1"), shape + swapped);
    QCOMPARE(sheet("r50bg"), shape + swapped);
    QCOMPARE(sheet("demoLetter1Bg"), shape + swapped);
    // The names are swapped with them: the radial type shows the same order.
    slider("hoSlider1")->setValue(4);
    QVERIFY(sheet("bg1").contains("stop : 0 #ff0000, stop: .5  #0000ff);"));
    click("swapGradient1");
    QVERIFY(sheet("bg1").contains("stop : 0 #0000ff, stop: .5  #ff0000);"));

    // A swap in the border half of the keypress leaves its background alone.
    game->areas.keypress.borderColor = QStringLiteral("red");
    click("borderCenter");
    click("swapGradient2");
    QCOMPARE(game->areas.keypress.borderGradColor, QStringLiteral("red"));
    QCOMPARE(game->areas.keypress.bgColor, QStringLiteral("black"));
}

void TestColours::borderWidthSliderAndSpinBoxInStep_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("sliderEnd");
    QTest::addColumn<int>("spinEnd");

    QTest::newRow("keys, 25 typed") << "borderLeft" << "1" << "demoLetter1Bg" << 25 << 10 << 25;
    QTest::newRow("keypress, 7 typed") << "borderCenter" << "2" << "demoLetterCenterBG" << 7 << 7 << 7;
    QTest::newRow("mouse-over, 99") << "borderRight" << "3" << "demoLetterRightBg" << 99 << 10 << 99;
    QTest::newRow("wallpaper, 1200") << "borderWallpaper" << "5" << "wallpaper" << 1200 << 10 << 1200;
    QTest::newRow("game-play, 150") << "borderGamePlay" << "27" << "leMatchBg" << 150 << 10 << 150;
}

void TestColours::borderWidthSliderAndSpinBoxInStep()
{
    QFETCH(QString, radio);
    QFETCH(QString, number);
    QFETCH(QString, sample);
    QFETCH(int, typed);
    QFETCH(int, sliderEnd);
    QFETCH(int, spinEnd);
    QSlider *widthSlider = slider("sliderBorderWidth" + number);
    QSpinBox *widthSpin = spin("spinBox" + number);
    click(radio);
    widthSlider->setValue(3);
    QCOMPARE(widthSpin->value(), 3);
    QVERIFY2(sheet(sample).contains("border-width:3px;"), qPrintable(sheet(sample)));
    widthSpin->setValue(typed);
    QCOMPARE(widthSlider->value(), sliderEnd);
    QCOMPARE(widthSpin->value(), spinEnd);
    QVERIFY2(sheet(sample).contains(QStringLiteral("border-width:%1px;").arg(typed)), qPrintable(sheet(sample)));
    // Back on the slider, the spin box follows it down.
    widthSlider->setValue(9);
    QCOMPARE(widthSpin->value(), 9);
    QVERIFY(sheet(sample).contains("border-width:9px;"));
}

// Dragging the keys' width slider restyles the samples at every step and the
// key faces once, on release; each face gets one new look, not two.
void TestColours::keysBorderWidthRestylesFacesOnce()
{
    click("borderLeft");
    QSlider *widthSlider = slider("sliderBorderWidth1");
    StyleChanges faceChanges(widget("bg7"));
    widthSlider->setSliderDown(true);
    widthSlider->setValue(2);
    widthSlider->setValue(4);
    QVERIFY(sheet("demoLetter1Bg").contains("border-width:4px;"));
    QVERIFY(!sheet("bg7").contains("border-width"));
    QCOMPARE(faceChanges.count, 0);
    widthSlider->setSliderDown(false);
    QVERIFY(sheet("bg7").contains("border-width:4px;"));
    QCOMPARE(faceChanges.count, 1);
    // A width typed into the spin box reaches the faces at once, once.
    spin("spinBox1")->setValue(6);
    QVERIFY(sheet("bg7").contains("border-width:6px;"));
    QCOMPARE(faceChanges.count, 2);
}

// A width set without a drag, as the user sets it in the open colours
// panel, reaches the 54 key faces at once: a click on the slider's groove,
// a turn of the mouse wheel over it, and the keys' "Border" radio taking
// over the paint width.
void TestColours::keysBorderWidthWithoutDragReachesFaces_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("sliderEnd");

    QTest::newRow("groove click") << "groove" << 10 << 10;
    QTest::newRow("wheel") << "wheel" << 3 << 3;
    QTest::newRow("border radio takes the paint width") << "paint" << 6 << 6;
    QTest::newRow("border radio takes a paint width above 10") << "paint" << 14 << 10;
}

void TestColours::keysBorderWidthWithoutDragReachesFaces()
{
    QFETCH(QString, gesture);
    QFETCH(int, width);
    QFETCH(int, sliderEnd);
    const auto mouseClick = [this](const QString &name) { QTest::mouseClick(widget<QWidget>(name), Qt::LeftButton); };
    mouseClick("options");
    mouseClick("menuColorMadness");
    QSlider *widthSlider = slider("sliderBorderWidth1");
    if (gesture == QLatin1String("paint")) {
        // Paint borders of that width, then back to the keys.
        mouseClick("labelTab7");
        mouseClick("rainbowBorder");
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                dialog->accept();
        }
        spin("spinBox8")->setValue(width);
        mouseClick("labelTab1");
        QVERIFY(widthSlider->isVisible());
        mouseClick("borderLeft");
    } else {
        mouseClick("labelTab1");
        QVERIFY(widthSlider->isVisible());
        mouseClick("borderLeft");
        if (gesture == QLatin1String("groove")) {
            // On the groove, right of the handle: one page up.
            QStyleOptionSlider option;
            option.initFrom(widthSlider);
            option.orientation = Qt::Horizontal;
            option.minimum = widthSlider->minimum();
            option.maximum = widthSlider->maximum();
            option.sliderPosition = option.sliderValue = widthSlider->value();
            option.tickPosition = widthSlider->tickPosition();
            option.subControls = QStyle::SC_All;
            const QRect groove = widthSlider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                       QStyle::SC_SliderGroove, widthSlider);
            QTest::mouseClick(widthSlider, Qt::LeftButton, {}, QPoint(groove.right() - 4, groove.center().y()));
        } else {
            const QPointF at(widthSlider->width() / 2, widthSlider->height() / 2);
            QWheelEvent turn(at, widthSlider->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(widthSlider, &turn);
        }
    }
    QCOMPARE(widthSlider->value(), sliderEnd);
    QCOMPARE(spin("spinBox1")->value(), width);
    const QString border = QStringLiteral("border-width:%1px;").arg(width);
    QVERIFY2(sheet("demoLetter1Bg").contains(border), qPrintable(sheet("demoLetter1Bg")));
    for (const char *face : {"bg1", "bg26", "bg47", "bgSpacebar", "bgBackSpace"})
        QVERIFY2(sheet(face).contains(border), qPrintable(face + (": " + sheet(face))));
}

void TestColours::colourChangeKeepsCompletedAndGold()
{
    click("pbForwardVarious");
    click("start");
    click("goldenHighlight");
    typeKey(Qt::Key_A);
    typeKey(Qt::Key_Space);
    // The entry is done with once it clears.
    QVERIFY(steptesting::settlesBy(typinggame::defaultClearDelayMs,
                                   [this] { return sheet("r1bg").contains("rgb(115, 115, 115)"); }));
    const QString finishedCell = sheet("r1bg");
    QVERIFY(sheet("bg2").contains("gold"));

    slider("hoSlider1")->setValue(2);
    QCOMPARE(sheet("r1bg"), finishedCell);
    QVERIFY(sheet("bg2").contains("gold"));
    QCOMPARE(sheet("bg3"), shape + horizontal("black"));
    QCOMPARE(sheet("r3bg"), shape + horizontal("black"));

    release(slider("slider1"), 8);
    QCOMPARE(sheet("r1bg"), finishedCell);
    QVERIFY(sheet("bg2").contains("gold"));

    // The highlight's own type reaches the gold key at once.
    slider("hoSlider4")->setValue(0);
    QCOMPARE(sheet("bg2"), shape + "background-color: gold; ");
    // The finished keys' type reaches the completed cell.
    slider("hoSlider5")->setValue(0);
    QCOMPARE(sheet("r1bg"), shape + "background-color: rgb(115, 115, 115); ");
}

// The first ticks write the stops 0, 0.01, 0.02 into the boxes' background,
// without the shape prefix; Off stops the steps.
void TestColours::pulsationSteps()
{
    const QString border = QStringLiteral("border: 1px solid #6e6e6e;");
    const auto box = [&](const QString &stop) {
        return QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white, "
                              "stop: %1  white);").arg(stop) + border;
    };
    StyleLog match(widget("leMatchBg"));
    StyleLog user(widget("leUserBg"));
    click("pulsateOnGamePlay");
    QVERIFY(widget<QRadioButton>("pulsateOnGamePlay")->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(match.sheets.size() >= 3, 30000);
    QCOMPARE(match.sheets.mid(0, 3), QStringList({box("0"), box("0.01"), box("0.02")}));
    QCOMPARE(user.sheets.first(), box("0"));

    click("pulsateOffGamePlay");
    const int stoppedAt = match.sheets.size();
    QVERIFY(steptesting::probeAt(350)); // past the next steps a running timer would take
    QCOMPARE(match.sheets.size(), stoppedAt);

    // On again goes on from the level reached; "Your Entry" pulses alone.
    click("yourEntryCm");
    const int userBefore = user.sheets.size();
    click("pulsateOnGamePlay");
    // The first step comes one tick of 100 ms after the start, on a coarse
    // timer (at most 5 % late).
    QVERIFY(steptesting::settlesBy(120, [&] { return user.sheets.size() > userBefore; }));
    QCOMPARE(user.sheets.at(userBefore), box(QString::number(stoppedAt / 100.0)));
    QCOMPARE(match.sheets.size(), stoppedAt);
    click("pulsateOffGamePlay");
}

void TestColours::pulsationOnTwiceIsOneTimer()
{
    StyleLog match(widget("leMatchBg"));
    click("pulsateOnGamePlay");
    click("pulsateOnGamePlay");
    // One timer steps at most once per 100 ms (a late tick is never made up
    // twice over); two timers would step about twice as often. A loaded
    // machine only makes the steps fewer.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(steptesting::probeAt(1000));
    const int steps = match.sheets.size();
    const qint64 elapsed = clock.elapsed();
    click("pulsateOffGamePlay");
    QVERIFY(steps >= 1);
    QVERIFY2(steps <= elapsed / 100 + 2, qPrintable(QStringLiteral("%1 steps in %2 ms").arg(steps).arg(elapsed)));
    const int stoppedAt = match.sheets.size();
    QVERIFY(steptesting::probeAt(300));
    QCOMPARE(match.sheets.size(), stoppedAt);
}

// Five 45° turns show the original turned by 225°, on a canvas no larger
// than one turn's; a second rotation goes on from there without growing it.
// Each rotation stops by itself after its fifth turn: the test waits for that.
void TestColours::rotationTurnsACopy()
{
    QLabel *picture = widget<QLabel>("piclabel1");
    const QPixmap original = picture->pixmap(Qt::ReturnByValue);
    QVERIFY(!original.isNull());
    const QSize oneTurn = original.transformed(QTransform().rotate(45)).size();

    const auto turned = [&](int angle) {
        return original.transformed(QTransform().rotate(angle), Qt::FastTransformation).toImage();
    };
    game->startRotate();
    QVERIFY(game->rotateTimer.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!game->rotateTimer.isActive(), 30000);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), turned(225));
    game->startRotate();
    QVERIFY(game->rotateTimer.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!game->rotateTimer.isActive(), 30000);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage(), turned(90));
    QVERIFY(picture->pixmap(Qt::ReturnByValue).width() <= oneTurn.width());
}

BRILLORN_TEST_MAIN(TestColours)
#include "tst_colours.moc"
