// The game window's form as a whole right after setupUi: the widget census,
// names, stacking of the central widget's children, geometry of the play
// area's edge cases, tricky texts, pictures and style sheets; and the font
// layer that stands in for missing Windows fonts.

#include "formtesting.h"
#include "testsupport.h"

#include "fonts.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontInfo>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>

using namespace formtesting;

namespace {

// The whole form, by class.
const int fullWidgetCount = 1852;
// Number of direct widget children of the central widget. The stacking table puts
// lettersDisplayed_8 at position 805, so the topmost sibling's position must equal this count.
const int fullCentralChildren = 805;
// Each row is an exact meta-object class name and how many form widgets carry it. The counts sum
// to fullWidgetCount: 1428 + 163 + 97 + 71 + 41 + 22 + 11 + 7 + 5 + 2 + 2 + 1 + 1 + 1 = 1852. A
// subclass counts only under its own name, never under its bases.
const struct {
    // Exact class name as className() reports it. census_data also uses it as the row tag.
    const char *cls;
    int count;
} fullClassTable[] = {
    {"QLabel", 1428}, {"QRadioButton", 163}, {"QFrame", 97}, {"QPushButton", 71},
    {"QSlider", 41},  {"QCheckBox", 22},     {"QWidget", 11}, {"QSpinBox", 7},
    {"QGroupBox", 5}, {"QLineEdit", 2},      {"QFontComboBox", 2},
    {"QTableWidget", 1}, {"QTabWidget", 1},  {"QLCDNumber", 1},
};

// Position of a widget among its siblings, 1 = bottom.
int stackPosition(const QWidget *w)
{
    // stackIndex counts from zero at the bottom. Adding one gives the one-based positions that the
    // stacking tables and stackingOrderHolds compare against.
    return stackIndex(w) + 1;
}

} // namespace

// QtTest runs the private slots in declaration order. initTestCase builds, shows and polishes the
// form once, and every later slot inspects that same window and its ui members. The exception is
// symbolFallbacksOnTheForm, which builds its own copy.
class TestForm : public QObject, private formtesting::Form
{
    Q_OBJECT

    // Warnings about style sheets that fail to parse and pictures that fail
    // to load, caught while the form is built, shown and polished.
    std::unique_ptr<WarningWatch> formWarnings;

    // The widgets of the form, in creation order, without the parts the
    // toolkit makes inside some of them (tab bars, viewports, spin box
    // editors): the central widget and everything in its containers.
    QList<QWidget *> formWidgets() const
    {
        // The central widget itself heads the list, so it is one of the 11 QWidget entries in the
        // census.
        QList<QWidget *> out{ui.centralWidget};
        // collect appends descendants depth-first, in the order children() lists them.
        collect(ui.centralWidget, out);
        return out;
    }

    // Adds each widget child of container to out. It descends only into plain QWidget, QFrame,
    // QGroupBox and QTabWidget containers. Buttons, spin boxes, tables and similar widgets are not
    // entered, so their inner parts stay out of the counts. For example, a spin box's own editor
    // is not among the 2 QLineEdits.
    static void collect(QWidget *container, QList<QWidget *> &out)
    {
        for (QObject *o : container->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Children that are not widgets are ignored.
            if (!w)
                continue;
            const QString cls = QLatin1String(w->metaObject()->className());
            // The tab widget's internal stacked widget is not listed itself, but its pages are
            // walked. This test must come before the tab-widget check below, because this child's
            // parent is the tab widget and it would otherwise be skipped.
            if (w->objectName() == QLatin1String("qt_tabwidget_stackedwidget")) {
                collect(w, out);   // the pages of a tab widget
                continue;
            }
            // Any other child of a tab widget is skipped, so the tab bar is never counted.
            if (qobject_cast<QTabWidget *>(container))
                continue;          // its tab bar
            out << w;
            // The class name is compared exactly. A subclass of QFrame such as QLabel is therefore
            // listed but not descended into.
            if (cls == QLatin1String("QWidget") || cls == QLatin1String("QFrame")
                || cls == QLatin1String("QGroupBox") || cls == QLatin1String("QTabWidget"))
                collect(w, out);
        }
    }

private slots:
    void initTestCase()
    {
        // Messages are matched by these substrings: stylesheet parse failures, and failures to
        // open resource paths beginning with ":/". The watch is created before build() so nothing
        // emitted during construction is lost.
        formWarnings.reset(new WarningWatch({QStringLiteral("Could not parse stylesheet"),
                                             QStringLiteral("Cannot open file ':/")}));
        build();
        // Showing, grabbing and polishing the hidden tab pages parses every
        // style sheet of the form.
        window.show();
        // Waits until the window is exposed. If that times out, the whole test case fails here.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Rendering the window into a pixmap forces the visible widgets to polish and paint.
        QVERIFY(!window.grab().isNull());
        polishAll(&window);
    }

    void cleanupTestCase()
    {
        // Ends the capture begun in initTestCase.
        formWarnings->stop();
    }

    // Fails if any warning was captured. Each message is reduced to the object name it mentions,
    // so repeated warnings about one widget show up once.
    void styleSheetsParse()
    {
        QStringList names;
        // Captures the word characters between the quotes after name = . A message containing name
        // = "rc11" reduces to rc11.
        const QRegularExpression objectName(QStringLiteral("name = \"(\\w+)\""));
        for (const QString &message : formWarnings->messages()) {
            const QRegularExpressionMatch m = objectName.match(message);
            // A message that names no object is reported whole.
            const QString name = m.hasMatch() ? m.captured(1) : message;
            if (!names.contains(name))
                names << name;
        }
        QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("style sheets that do not parse, or "
                                                            "pictures that do not load: ")
                                             + names.join(QLatin1String(", "))));
    }

    void windowSettings()
    {
        QCOMPARE(window.objectName(), QStringLiteral("zorimel"));
        // Same size as the wallpaper's geometry and the area that visibleArea treats as the
        // visible window.
        QCOMPARE(window.size(), QSize(1211, 695));
        QCOMPARE(window.windowTitle(), QStringLiteral("Brillorn: English"));
        QVERIFY(window.isEnabled());
        QVERIFY(window.autoFillBackground());
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.centralWidget(), ui.centralWidget);
        // With no sheet on the central widget, only the window-wide sheet applies to the children
        // unless they have sheets of their own.
        QVERIFY(ui.centralWidget->styleSheet().isEmpty());
        QVERIFY(!window.menuWidget());
        // The window-wide sheet gives the key caps 16pt, except r21_2.
        QVERIFY(window.styleSheet().contains(QLatin1String("QLabel#r21_2 { background-color: transparent; font: 14pt Calibri; }")));
        QVERIFY(window.styleSheet().contains(QLatin1String("QLabel#r94_2 { background-color: transparent; font: 16pt Calibri; }")));
        // The quoted family name ends in a blank. symbolCaptions has a row expecting that spelling
        // to be recognised.
        QVERIFY(window.styleSheet().contains(QLatin1String("font: 16pt \"Webdings \";")));
    }

    void census_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("count");
        // One row per class table entry, tagged by class name.
        for (const auto &row : fullClassTable)
            QTest::newRow(row.cls) << QString::fromLatin1(row.cls) << row.count;
    }

    // Counts form widgets whose exact class name equals the row's class, and compares the total
    // with the expected count.
    void census()
    {
        QFETCH(QString, cls);
        QFETCH(int, count);
        int actual = 0;
        for (const QWidget *w : formWidgets())
            actual += QLatin1String(w->metaObject()->className()) == cls;
        QCOMPARE(actual, count);
    }

    void totals()
    {
        // Includes the central widget and all nested widgets collected as formWidgets describes.
        const QList<QWidget *> all = formWidgets();
        int centralChildren = 0;
        // Only widget children are counted. Any other QObject children of the central widget are
        // left out.
        for (const QObject *o : ui.centralWidget->children())
            centralChildren += o->isWidgetType();
        // 1852, the sum of the class table.
        QCOMPARE(all.size(), fullWidgetCount);
        QCOMPARE(centralChildren, fullCentralChildren);
    }

    // Fails on the second widget that repeats a name. Two widgets left with empty names would also
    // fail here.
    void namesAreUnique()
    {
        QSet<QString> names;
        for (const QWidget *w : formWidgets()) {
            // The failure message is the duplicated name.
            QVERIFY2(!names.contains(w->objectName()), qPrintable(w->objectName()));
            names.insert(w->objectName());
        }
    }

    // Pairs ui members with the object names they must carry.
    void membersNamedAsObjects_data()
    {
        QTest::addColumn<QWidget *>("member");
        QTest::addColumn<QString>("name");
        QTest::newRow("centralWidget") << ui.centralWidget << "centralWidget";
        // The column type is QWidget *. QTest data must match the column type exactly, so each
        // specific widget pointer is cast.
        QTest::newRow("wallpaper") << static_cast<QWidget *>(ui.wallpaper) << "wallpaper";
        QTest::newRow("lcd") << static_cast<QWidget *>(ui.lcd) << "lcd";
        QTest::newRow("on") << static_cast<QWidget *>(ui.on) << "on";
        QTest::newRow("leMatch") << static_cast<QWidget *>(ui.leMatch) << "leMatch";
        QTest::newRow("sliderKeyShape") << static_cast<QWidget *>(ui.sliderKeyShape) << "sliderKeyShape";
        QTest::newRow("optionsShield") << static_cast<QWidget *>(ui.optionsShield) << "optionsShield";
        QTest::newRow("lettersDisplayed_8") << static_cast<QWidget *>(ui.lettersDisplayed_8) << "lettersDisplayed_8";
        QTest::newRow("vl1_12") << static_cast<QWidget *>(ui.vl1_12) << "vl1_12";
    }

    // Checks both directions: the member carries the name, and a recursive search of the window by
    // that name finds this same member.
    void membersNamedAsObjects()
    {
        QFETCH(QWidget *, member);
        QFETCH(QString, name);
        QVERIFY(member);
        QCOMPARE(member->objectName(), name);
        QCOMPARE(window.findChild<QWidget *>(name), member);
    }

    // Stacking positions among the central widget's children, from the
    // stacking table.
    void stacking_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        // Name and expected one-based position among the central widget's children.
        const struct {
            const char *name;
            int position;
        } rows[] = {
            {"wallpaper", 1},         {"bgSpacebar", 2},        {"labelSpacebar", 3},
            {"bg27", 4},              {"gamePlayBg", 10},       {"pbRandomConsonants", 13},
            {"pbReverseNumberLine", 14}, {"shieldNumberLine", 17}, {"rc11", 21},
            {"rcBoth", 22},           {"labelScoreboard", 28},  {"displaySoft", 160},
            {"displayStrict", 247},   {"leUserBg", 311},        {"leUser", 313},
            {"optionsShield", 328},   {"keyShape", 332},        {"r52_3", 635},
            {"frameLinehighlight", 794}, {"lineScreen2", 795},  {"lineScreen1", 796},
            {"lineHighlight", 797},   {"lineHighOptions", 798}, {"swapGradient6", 799},
            {"vl1_12", 800},          {"frame_37", 801},        {"lettersDisplayed_9", 802},
            {"lettersDisplayed_7", 803}, {"lettersDisplayed_6", 804}, {"lettersDisplayed_8", 805},
        };
        // The row tag is the widget name, so a failure names the widget.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.position;
    }

    void stacking()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        // The name is searched recursively through the whole window.
        QWidget *w = window.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        // Positions are only meaningful among siblings, so the widget must sit directly in the
        // central widget.
        QCOMPARE(w->parentWidget(), ui.centralWidget);
        QCOMPARE(stackPosition(w), position);
    }

    // Checks relative order for a chain of names, plus both ends of the stack.
    void stackingOrderHolds()
    {
        // The listed widgets lie in that order, bottom to top.
        const QStringList order = {
            "wallpaper", "gamePlayBg", "shieldEverything", "pbRandomConsonants",
            "shieldNumberLine", "labelScoreboard", "arrow6", "labelCorrect",
            "displaySoft", "displayStrict", "display2", "display3", "optionsShield",
            "keyShape", "mes1", "vl1_12", "frame_37", "lettersDisplayed_9",
            "lettersDisplayed_7", "lettersDisplayed_6", "lettersDisplayed_8",
        };
        // Starting at 0 lets the first name sit at any position. Every later position must be
        // strictly greater than the one before it.
        int last = 0;
        for (const QString &name : order) {
            QWidget *w = window.findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            const int pos = stackPosition(w);
            // A failure names the first widget found out of order.
            QVERIFY2(pos > last, qPrintable(name));
            last = pos;
        }
        // The wallpaper is at the very bottom.
        QCOMPARE(stackPosition(ui.wallpaper), 1);
        // lettersDisplayed_8 is at the very top: its position equals the number of direct child
        // widgets, which is 805 by totals.
        QCOMPARE(stackPosition(ui.lettersDisplayed_8),
                 ui.centralWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size());
    }

    // What covers what, as the user sees it.
    void topmostAt_data()
    {
        // A point in central-widget coordinates and the object name expected at it.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("name");
        // The curtain's lowest 21 rows cover the top strip...
        QTest::newRow("curtain over keyboard options caption") << QPoint(1100, 10) << "optionsShield";
        QTest::newRow("curtain over step circle") << QPoint(225, 15) << "optionsShield";
        QTest::newRow("below the curtain") << QPoint(225, 30) << "circleOne";
        // ...which lie over the wallpaper everywhere.
        QTest::newRow("strict text over soft text") << QPoint(700, 80) << "displayStrict";
        QTest::newRow("greeting over speech area") << QPoint(760, 180) << "display3";
        QTest::newRow("speech area below greeting") << QPoint(760, 233) << "display2";
        QTest::newRow("line edit over its square") << QPoint(510, 200) << "leMatch";
        QTest::newRow("caption over its background") << QPoint(510, 158) << "matchThis";
        QTest::newRow("number line shield over its buttons") << QPoint(70, 485) << "shieldNumberLine";
        QTest::newRow("everything row button over its shield") << QPoint(70, 260) << "pbRandomAll";
        QTest::newRow("blue half over the animation caption") << QPoint(395, 196) << "circleFour_2";
        QTest::newRow("uppercase half of fourth sample") << QPoint(1185, 170) << "rcBoth";
        QTest::newRow("glyph over feedback frame") << QPoint(1080, 250) << "lettersDisplayed_6";
        QTest::newRow("shifted character of key map") << QPoint(1138, 430) << "aKeysMap4";
    }

    void topmostAt()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, name);
        // childAt returns the deepest visible widget under the point. A nested child is returned
        // rather than its container, and hidden widgets are passed over.
        QWidget *w = ui.centralWidget->childAt(point);
        // Fails if nothing covers the point at all.
        QVERIFY(w);
        QCOMPARE(w->objectName(), name);
    }

    void geometry_data()
    {
        // Rows give an object name and its geometry in parent coordinates.
        addGeometryColumns();
        QTest::newRow("wallpaper") << "wallpaper" << QRect(0, 0, 1211, 695);
        QTest::newRow("optionsShield") << "optionsShield" << QRect(-4, -316, 1211, 337);
        QTest::newRow("lcd") << "lcd" << QRect(52, 40, 71, 41);
        // on sits inside frame_7, so its position is relative to that frame, not to the window.
        QTest::newRow("on in frame_7") << "on" << QRect(80, 1, 43, 17);
        QTest::newRow("lineScreen1") << "lineScreen1" << QRect(920, 90, 14, 2);
        QTest::newRow("lineScreen2") << "lineScreen2" << QRect(922, 86, 2, 16);
        QTest::newRow("pbRandomAll") << "pbRandomAll" << QRect(52, 249, 50, 25);
        // Several rows lie beyond the 695-pixel window height, for example label_25 at y 1152.
        QTest::newRow("pbForwardVowels") << "pbForwardVowels" << QRect(754, 842, 30, 25);
        QTest::newRow("shieldVowels") << "shieldVowels" << QRect(672, 900, 122, 42);
        QTest::newRow("typeOfGame") << "typeOfGame" << QRect(202, 216, 85, 28);
        QTest::newRow("leUser") << "leUser" << QRect(613, 172, 61, 61);
        QTest::newRow("mes7") << "mes7" << QRect(32, 846, 134, 86);
        QTest::newRow("sliderKeyShape") << "sliderKeyShape" << QRect(54, 10, 22, 36);
        QTest::newRow("keyFlash") << "keyFlash" << QRect(116, 2, 68, 17);
        QTest::newRow("rNumberLinePlus") << "rNumberLinePlus" << QRect(4, 454, 143, 18);
        QTest::newRow("rVowels") << "rVowels" << QRect(678, 900, 57, 18);
        QTest::newRow("vl1_13") << "vl1_13" << QRect(1098, 28, 14, 81);
        QTest::newRow("demoSlider") << "demoSlider" << QRect(948, 762, 139, 19);
        QTest::newRow("label_25") << "label_25" << QRect(122, 1152, 141, 35);
        QTest::newRow("r52_3") << "r52_3" << QRect(304, 574, 54, 54);
    }

    void geometry()
    {
        verifyGeometryRow();
    }

    // Checks geometric relations between widgets rather than absolute rectangles, so these hold
    // even if whole groups move together.
    void geometryRelations()
    {
        // Layers that lie exactly on one another.
        QCOMPARE(ui.displayStrict->geometry(), ui.displaySoft->geometry());
        QCOMPARE(ui.leMatch->geometry(), ui.leMatchBg->geometry());
        QCOMPARE(ui.matchThis->geometry(), ui.matchThisBg->geometry());
        QCOMPARE(ui.rcBoth->geometry(), ui.rc11->geometry());
        QCOMPARE(ui.aKeysMap3->geometry(), ui.aKeysMap5->geometry());
        QCOMPARE(ui.aKeysMap4->geometry(), ui.aKeysMap5->geometry());
        // display3 leaves the lowest 6 rows of display2 uncovered.
        QCOMPARE(ui.display2->geometry().bottom() - ui.display3->geometry().bottom(), 6);
        // The two halves of the animation caption overlap by 15 pixels.
        QCOMPARE(ui.circleFour_2->geometry().right() + 1 - ui.startGame_4->x(), 15);
        // The curtain shows its lowest 21 rows.
        QCOMPARE(ui.optionsShield->geometry().bottom() + 1, 21);
        // Order buttons: reverse and forward 30 wide, random 50; the shield
        // of the vowels row lies 33 pixels below the row's buttons.
        for (QPushButton *b : {ui.pbReverseAll, ui.pbForwardConsonants, ui.pbReverseVowels_2})
            QCOMPARE(b->size(), QSize(30, 25));
        for (QPushButton *b : {ui.pbRandomAll, ui.pbRandomNumberLine, ui.pbRandomVowels_2})
            QCOMPARE(b->size(), QSize(50, 25));
        // The gap is measured from the first row below the buttons to the shield's top edge.
        QCOMPARE(ui.shieldVowels->y() - (ui.pbReverseVowels->geometry().bottom() + 1), 33);
        // The LCD cannot be resized.
        QCOMPARE(ui.lcd->minimumSize(), QSize(71, 41));
        QCOMPARE(ui.lcd->maximumSize(), QSize(71, 41));
        // The separator lines fall between the step boxes they divide.
        QVERIFY(ui.vl1_8->x() > ui.demo1->geometry().right() && ui.vl1_8->geometry().right() < ui.demo2->x());
        QVERIFY(ui.vl1_9->x() > ui.demo2->geometry().right() && ui.vl1_9->geometry().right() < ui.demo3->x());
        QVERIFY(ui.vl1_10->x() > ui.demo3->geometry().right() && ui.vl1_10->geometry().right() < ui.demo4->x());
        // r52_3 lies on key 26.
        QCOMPARE(ui.r52_3->geometry(), ui.bg26->geometry());
    }

    // Of the central widget's children, 733 lie inside the window, 70
    // outside, and optionsShield and pulsate54 partly.
    void visibleArea()
    {
        // Same rectangle as the window size checked in windowSettings.
        const QRect area(0, 0, 1211, 695);
        int inside = 0, right = 0, below = 0, both = 0;
        QStringList partly;
        // Classifies each direct child. The counts must add up to 805: 733 + 45 + 23 + 2 + 2
        // partly.
        for (QWidget *w : ui.centralWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect g = w->geometry();
            // contains(QRect) holds only when the whole rectangle is inside the area.
            if (area.contains(g))
                ++inside;
            else if (g.x() >= 1211 && g.y() >= 695)
                ++both;
            else if (g.x() >= 1211)
                ++right;
            else if (g.y() >= 695)
                ++below;
            else
                partly << w->objectName();
        }
        // Sorting makes the comparison independent of child order.
        partly.sort();
        QCOMPARE(partly, QStringList({"optionsShield", "pulsate54"}));
        QCOMPARE(inside, 733);
        QCOMPARE(right, 45);
        QCOMPARE(below, 23);
        QCOMPARE(both, 2);
    }

    void texts_data()
    {
        addTextColumns();
        // Leading, trailing and inner blanks are part of the expected texts, and the comparison
        // keeps them.
        QTest::newRow("leading blank") << "lettersDisplayed" << " Letters Displayed";
        QTest::newRow("four leading blanks") << "bridge1" << "    Bridge";
        QTest::newRow("five leading blanks") << "circleFour_2" << "     Animation";
        QTest::newRow("leading blank, two lines") << "Games_3" << " on the\nleft";
        QTest::newRow("apostrophe, three lines") << "startGame_3" << "Can't\nfind\nit?";
        QTest::newRow("trailing blank") << "mes1" << "First letter is above\nthe last letter ";
        QTest::newRow("blank ending a middle line") << "mes3" << "One of the many in\nsequence with the \nabc bar";
        // U+00A2 is the cent sign.
        QTest::newRow("cent sign") << "mes7" << QString("This used to be the\ncent symbol - ") + QChar(0x00A2);
        QTest::newRow("square root check mark") << "checkBoth" << QString(QChar(0x221A));
        QTest::newRow("sample with blanks both sides") << "rc11" << "  a ";
        QTest::newRow("shifted sample") << "rcBoth" << " A";
        QTest::newRow("misspelt strict text") << "displayStrict" << "  Strict difficulty:\n     Entry made afer any \n     key is pressed. Be careful.";
        QTest::newRow("reverse glyph") << "pbReverseVowels" << "Z";
        QTest::newRow("random glyph") << "pbRandomNumberLine" << "sq";
        QTest::newRow("forward glyph") << "pbForwardVowels_2" << "[";
        QTest::newRow("arrow glyph") << "arrow6" << "_";
        QTest::newRow("hourglass glyph") << "lettersDisplayed_8" << "6";
        QTest::newRow("quote in caption") << "aKeysMapText" << "A key's map";
        QTest::newRow("set name of the form") << "type" << "Number Line";
        // The expected text is an empty string.
        QTest::newRow("empty cell") << "rcNone" << "";
        QTest::newRow("exclamations") << "rEverything" << "Everything !!";
        // These three rows carry rich text in the form. The expected strings are the visible text,
        // with line breaks.
        QTest::newRow("greeting (rich)") << "display3" << "Hello. \nI am your \ninstructor.";
        QTest::newRow("instructions (rich)") << "labelInstructionsLeft" << "Keyboard entry \nlights up \nkeyboard & \nAlphabet Bar. ";
        QTest::newRow("instructions right (rich)") << "labelInstructionsRight" << "Mouse over\nAlphabet Bar \nor keyboard to\n find its match";
    }

    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // widget looks the object up by name. A missing name fails at the QVERIFY.
        QWidget *w = widget(name);
        QVERIFY(w);
        // Exact comparison, so a single dropped blank or line break fails the row.
        QCOMPARE(visibleText(shownText(w)), text);
    }

    void toolTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        // Expected tips as visible text, with paragraphs as line breaks.
        QTest::newRow("two blanks after comma") << "pbReverseAll" << "Number Line Plus+,  Uppercase, then Lowercase\nReverse direction";
        QTest::newRow("trailing blank") << "pbRandomAll" << "Random order\nStops when there are 200 correct entries ";
        QTest::newRow("three paragraphs") << "pbRandomNumberLine" << "Number line plus special characters\nRandom order\nStops when there are 200 correct entries ";
        QTest::newRow("full stops") << "pbRandomVowels" << "Random order.\nStops at 200 correct entries.";
        QTest::newRow("shield") << "shieldNumberLine" << "Numberline plus special characters";
        QTest::newRow("quoted caption") << "aKeysMap" << "Hides \"A key's map\"";
        QTest::newRow("misspelt") << "buttonInstructionsRight" << "Hides insturctions";
        QTest::newRow("plain text") << "frameKeyShape" << "Changes shape of keybord keys and ABC bar";
        QTest::newRow("trailing blank options") << "options" << "Modifies display with colors, audio, pictures, shadow boxes, and games ";
        QTest::newRow("empty cell has a tip") << "rcNone" << "Hides English and Russian characters";
        // An empty expectation means the widget must have no visible tip text.
        QTest::newRow("fourth sample lower half has none") << "rc11" << "";
        QTest::newRow("line edit has none") << "leMatch" << "";
        QTest::newRow("legend") << "reverse_2" << "Random order";
    }

    void toolTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        QWidget *w = widget(name);
        QVERIFY(w);
        QCOMPARE(visibleText(w->toolTip()), tip);
        // mightBeRichText is Qt's heuristic check. This one tip must read as plain text, unlike
        // tips that carry font-size markup (see tipSizes).
        if (name == QLatin1String("frameKeyShape"))
            QVERIFY(!Qt::mightBeRichText(w->toolTip()));
    }

    // Searches the raw tip markup, not the visible text.
    void tipSizes()
    {
        // 8pt for the random vowels button, 9pt elsewhere; none for the aids.
        QVERIFY(ui.pbRandomVowels->toolTip().contains(QLatin1String("font-size:8pt")));
        QVERIFY(!ui.pbRandomVowels->toolTip().contains(QLatin1String("font-size:9pt")));
        QVERIFY(ui.pbRandomAll->toolTip().contains(QLatin1String("font-size:9pt")));
        // Both widgets carry the same tip, and that tip has no 9pt size marker.
        QCOMPARE(ui.goldenHighlight->toolTip(), ui.lineHighlight->toolTip());
        QVERIFY(!ui.goldenHighlight->toolTip().contains(QLatin1String("font-size:9pt")));
    }

    void startState()
    {
        QVERIFY(ui.keyConstant->isChecked());
        QVERIFY(!ui.keyFlash->isChecked());
        // Neither of the two radio buttons starts checked.
        QVERIFY(!ui.on->isChecked() && !ui.off->isChecked());
        QVERIFY(ui.soft->isCheckable() && !ui.soft->isChecked());
        QVERIFY(ui.strict->isCheckable() && !ui.strict->isChecked());
        QVERIFY(ui.hideNonVitals->isCheckable() && !ui.hideNonVitals->isChecked());
        // Both line edits start disabled.
        QVERIFY(!ui.leMatch->isEnabled() && !ui.leUser->isEnabled());
        QVERIFY(ui.leMatch->text().isEmpty());
        // The key-shape slider has two positions, 0 and 1, and starts at 0.
        QCOMPARE(ui.sliderKeyShape->maximum(), 1);
        QCOMPARE(ui.sliderKeyShape->value(), 0);
        QCOMPARE(ui.sliderKeyShape->orientation(), Qt::Vertical);
        QCOMPARE(ui.demoSlider->maximum(), 1);
        QCOMPARE(ui.demoSlider->tickInterval(), 2);
        QCOMPARE(ui.lcd->digitCount(), 3);
        QCOMPARE(ui.lcd->segmentStyle(), QLCDNumber::Filled);
        // Color of the LCD digits when the LCD is disabled.
        QCOMPARE(ui.lcd->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(ui.labelCorrect->lineWidth(), 5);
        QCOMPARE(ui.vl1_11->frameShape(), QFrame::HLine);
        QCOMPARE(ui.vl1_13->frameShape(), QFrame::VLine);
        QCOMPARE(ui.rcRussian->textFormat(), Qt::PlainText);
        QCOMPARE(ui.aKeysMap3->alignment(), Qt::AlignRight | Qt::AlignBottom);
        // -1 is Qt's value for automatic indent.
        QCOMPARE(ui.aKeysMap4->indent(), -1);
        QVERIFY(ui.mouse_13->hasScaledContents());
        QVERIFY(ui.rcNone->hasMouseTracking());
        // Keyboard focus: typing must always reach the window.
        for (QWidget *w : formWidgets()) {
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QLineEdit *>(w))
                QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
        }
        // Whatever holds focus is either nothing, hidden, or a widget that accepts focus.
        QVERIFY(!window.focusWidget() || !window.focusWidget()->isVisible()
                || window.focusWidget()->focusPolicy() != Qt::NoFocus);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        // present says whether the label is expected to show a picture.
        QTest::addColumn<bool>("present");
        QTest::newRow("arrow1") << "arrow1" << true;
        QTest::newRow("arrow2") << "arrow2" << true;
        QTest::newRow("arrow3") << "arrow3" << true;
        QTest::newRow("mascot") << "piclabel1" << true;
        QTest::newRow("keyboard picture") << "label_25" << true;
        // Expected to show no picture.
        QTest::newRow("not compiled in") << "cake2" << false;
    }

    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, present);
        auto *label = widget<QLabel>(name);
        QVERIFY(label);
        QCOMPARE(showsPicture(label), present);
        // Checked in every row: this resource path must be absent from the compiled resources.
        QCOMPARE(QFile::exists(QStringLiteral(":/new/prefix1/jalebiYum.png")), false);
    }

    // Relies on polishAll in initTestCase having applied the sheets. Before polishing, the fonts
    // would not yet reflect them.
    void styleSheetFonts()
    {
        // Own sheets win over the window-wide sheet; the sheet fonts reach
        // the widgets when they are polished.
        QCOMPARE(ui.r52_3->font().family(), QStringLiteral("Calibri"));
        QCOMPARE(ui.start->font().pointSize(), 16);
        QCOMPARE(ui.pbQuit->font().pointSize(), 16);
        QCOMPARE(ui.goldenHighlight->font().pointSize(), 9);
        QCOMPARE(ui.pbForwardAll->font().family(), QStringLiteral("Wingdings 3"));
        QCOMPARE(ui.pbForwardAll->font().pointSize(), 18);
        QCOMPARE(ui.pbRandomAll->font().pointSize(), 16);
        QCOMPARE(ui.rEverything->font().family(), QStringLiteral("MS Shell Dlg 2"));
        QVERIFY(ui.rEverything->font().bold());
        QCOMPARE(ui.rEverything->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(ui.rVowels->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(ui.options->font().family(), QStringLiteral("Chaparral Pro Light"));
        QVERIFY(ui.options->font().italic());
        QCOMPARE(ui.leMatch->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
        // A label without a sheet of its own: white 20px Calibri.
        QCOMPARE(ui.shieldStart->font().pixelSize(), 20);
        QCOMPARE(ui.shieldStart->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // The form generator stops the build with the file and line of a fault.
    void generatorRejects_data()
    {
        // Each row gives the contents of one form file, an optional texts file, and a substring
        // expected in the generator's error output.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QString>("error");
        const QString mainWindow = QStringLiteral("QMainWindow zorimel at 0,0,1211,695\n");
        QTest::newRow("name used twice")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\nQLabel a in centralWidget at 0,0,1,1 stack 2\n"
            << "" << "10-x.form:3: error: object name 'a' already used";
        QTest::newRow("parent not yet created")
            << mainWindow + "QLabel a in frame at 0,0,1,1\nQFrame frame in centralWidget at 0,0,9,9 stack 1\n"
            << "" << "10-x.form:2: error: parent 'frame' of 'a' does not exist";
        QTest::newRow("parent is no container")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\nQLabel b in a at 0,0,1,1\n"
            << "" << "10-x.form:3: error: parent 'a' is a QLabel";
        QTest::newRow("stack taken")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\nQLabel b in centralWidget at 0,0,1,1 stack 1\n"
            << "" << "10-x.form:3: error: stack 1 in 'centralWidget' already taken by 'a'";
        // The row expects an error when b has no stack number while a sibling has one.
        QTest::newRow("stack missing beside others")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\nQLabel b in centralWidget at 0,0,1,1\n"
            << "" << "10-x.form:3: error: 'b' needs a stack number";
        QTest::newRow("text for unknown widget")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\n"
            << "# texts\nb\ttext\t\"x\"\n" << "texts/10-x.tsv:2: error: text for unknown widget 'b'";
        QTest::newRow("text given twice")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\n    text: \"x\"\n"
            << "a\ttext\t\"y\"\n" << "texts/10-x.tsv:1: error: duplicate text for a.text (first at zorimel/10-x.form:3)";
        // The value column must hold a quoted JSON string. A bare x is rejected.
        QTest::newRow("text not JSON")
            << mainWindow + "QLabel a in centralWidget at 0,0,1,1 stack 1\n"
            << "a\ttext\tx\n" << "texts/10-x.tsv:1: error: bad JSON string x";
        // The geometry has only three numbers.
        QTest::newRow("unreadable widget line")
            << mainWindow + "QLabel a in centralWidget at 0,0,1 stack 1\n"
            << "" << "10-x.form:2: error: cannot read widget line";
    }

    // Runs the generator on a throwaway source tree. It must exit with code 1, report the expected
    // error, and write no output file.
    void generatorRejects()
    {
        QFETCH(QString, form);
        QFETCH(QString, texts);
        QFETCH(QString, error);
        // The source tree from the build's own record: __FILE__ is relative
        // to the build directory when a compiler cache rewrites the paths.
        const QString generator = QStringLiteral(BRILLORN_SOURCE_DIR "/tools/formgen/formgen.py");
        QVERIFY(QFile::exists(generator));
        // The directory and everything written into it are removed when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // mkpath creates zorimel and zorimel/texts in one call.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("zorimel/texts")));
        // A QVERIFY failure here records the failure and returns from the lambda only.
        auto write = [&](const QString &name, const QString &content) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        };
        write(QStringLiteral("zorimel/10-x.form"), form);
        // The texts file is only written when the row supplies one.
        if (!texts.isEmpty())
            write(QStringLiteral("zorimel/texts/10-x.tsv"), texts);
        QProcess python;
        // Arguments are the script, the input directory and the output file path.
        python.start(QStringLiteral("python3"), {generator, dir.filePath(QStringLiteral("zorimel")),
                                                 dir.filePath(QStringLiteral("out.ui"))});
        // Gives the process 30 seconds. This also fails if python3 could not be started.
        QVERIFY(python.waitForFinished(30000));
        const QString stderrText = QString::fromUtf8(python.readAllStandardError());
        QCOMPARE(python.exitCode(), 1);
        // Substring match: the generator may print more than the expected line.
        QVERIFY2(stderrText.contains(error), qPrintable(stderrText));
        // A rejected build must not leave an output file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.ui"))));
    }

    // For each listed family that is not installed, a substitute must be registered after
    // installation.
    void fontSubstitutes()
    {
        fonts::installFontSubstitutes();
        for (const char *family : {"Calibri", "MS Shell Dlg 2", "Arial", "Courier New", "Times New Roman"}) {
            // Installed families need no substitute.
            if (fonts::isFontInstalled(QLatin1String(family)))
                continue;
            QVERIFY2(!QFont::substitutes(QLatin1String(family)).isEmpty(), family);
        }
        // The exact mapping is checked only when the first family is missing and its alternate is
        // installed. Otherwise nothing certain can be said about the result.
        if (!fonts::isFontInstalled(QStringLiteral("Calibri")) && fonts::isFontInstalled(QStringLiteral("Carlito"))) {
            // The substitute is compared in lower case so letter case in the registered name does
            // not matter.
            QCOMPARE(QFont::substitute(QStringLiteral("Calibri")).toLower(), QStringLiteral("carlito"));
            QCOMPARE(QFontInfo(QFont(QStringLiteral("Calibri"))).family(), QStringLiteral("Carlito"));
        }
        // Installing twice adds nothing.
        const QStringList before = QFont::substitutes(QStringLiteral("Arial"));
        fonts::installFontSubstitutes();
        QCOMPARE(QFont::substitutes(QStringLiteral("Arial")), before);
    }

    void symbolCaptions_data()
    {
        // Expected symbol string for a caption in a symbol font. A null QString means no mapping.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("symbols");
        QTest::newRow("reverse") << "Wingdings 3" << "Z" << QString::fromUcs4(U"\U0001F8A0");
        // The rows expect a lower-case family name and a trailing blank to still be recognised.
        QTest::newRow("forward") << "wingdings 3" << "[" << QString::fromUcs4(U"\U0001F8A1");
        QTest::newRow("random, family with trailing blank") << "Webdings " << "sq" << QString::fromUcs4(U"\u2753\U0001F5D8");
        QTest::newRow("marker") << "Wingdings 2" << "C" << QString::fromUcs4(U"\U0001F449");
        QTest::newRow("hand") << "Wingdings" << "F" << QString::fromUcs4(U"\u261E");
        QTest::newRow("swap") << "Wingdings 3" << "D" << QString::fromUcs4(U"\u2B80");
        QTest::newRow("unknown letter") << "Wingdings 3" << "Q" << QString();
        // s maps but z does not, so the whole caption yields null.
        QTest::newRow("partly unknown") << "Webdings" << "sz" << QString();
        QTest::newRow("not a symbol font") << "Calibri" << "Z" << QString();
        // An empty caption also yields null.
        QTest::newRow("empty") << "Wingdings 3" << "" << QString();
    }

    void symbolCaptions()
    {
        QFETCH(QString, family);
        QFETCH(QString, caption);
        QFETCH(QString, symbols);
        const QString actual = fonts::symbolCaption(family, caption);
        // QCOMPARE treats a null and an empty QString as equal, so nullness is checked separately.
        QCOMPARE(actual.isNull(), symbols.isNull());
        QCOMPARE(actual, symbols);
        // Every mapped caption also has a plain symbol, never the letter.
        const QString plain = fonts::symbolCaption(family, caption, false);
        QCOMPARE(plain.isNull(), symbols.isNull());
        if (!plain.isNull())
            QVERIFY(plain != caption);
    }

    void symbolFallbacksOnTheForm()
    {
        // A fresh window is built, so rewriting captions here leaves the shared window of the
        // other slots untouched.
        QMainWindow other;
        Ui::zorimel form;
        form.setupUi(&other);
        // Which symbol families are installed decides both the skip and which captions are
        // checked.
        const bool wingdings3 = fonts::isFontInstalled(QStringLiteral("Wingdings 3"));
        const bool webdings = fonts::isFontInstalled(QStringLiteral("Webdings"));
        const bool wingdings = fonts::isFontInstalled(QStringLiteral("Wingdings"));
        // The pass runs and counts its rewrites before the skip decision.
        const int rewritten = fonts::applySymbolFontFallbacks(&other);
        // With all three families present there is nothing to replace.
        if (wingdings3 && webdings && wingdings)
            QSKIP("the symbol fonts are installed: nothing to stand in for");
        QVERIFY(rewritten > 0);
        // The expected captions depend on which fallback family was chosen. full passes that
        // choice to symbolCaption.
        const bool full = fonts::symbolFallbackFamily() == QLatin1String("Noto Sans Symbols2");
        if (!wingdings3) {
            QCOMPARE(form.pbReverseAll->text(), fonts::symbolCaption("Wingdings 3", "Z", full));
            QCOMPARE(form.pbForwardVowels_2->text(), fonts::symbolCaption("Wingdings 3", "[", full));
            QCOMPARE(form.arrow6->text(), fonts::symbolCaption("Wingdings 3", "_", full));
        }
        // Each caption is checked only when its own family is missing.
        if (!webdings)
            QCOMPARE(form.pbRandomVarious->text(), fonts::symbolCaption("Webdings", "sq", full));
        if (!wingdings)
            QCOMPARE(form.lettersDisplayed_6->text(), fonts::symbolCaption("Wingdings", "H", full));
        // Captions in text fonts are left alone, also letters the table knows.
        QCOMPARE(form.rcBoth->text(), QStringLiteral(" A"));
        QCOMPARE(form.circleOne->text(), QStringLiteral("1"));
        QCOMPARE(form.pbQuit->text(), QStringLiteral("X"));
        // The symbol font resolves to a font that has the symbol.
        if (!wingdings3 && full) {
            const QFontInfo info(form.pbReverseAll->font());
            QCOMPARE(info.family(), QStringLiteral("Noto Sans Symbols2"));
        }
        // A second pass finds nothing left to rewrite.
        QCOMPARE(fonts::applySymbolFontFallbacks(&other), 0);
    }
};

BRILLORN_TEST_MAIN(TestForm)
#include "tst_form.moc"
