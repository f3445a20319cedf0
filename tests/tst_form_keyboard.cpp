// The game window's form: the on-screen keyboard, the ABC bar, the line
// highlight bars and the hidden state holders, as setupUi builds them.
//
// Geometry is checked at the edge cases (both ends of every row, the keys and
// layers that differ from their neighbours) and through relations computed
// here (key pitch, row spans, layers that share a key's rectangle), so that a
// slip in one entry of the form tables shows up without restating the tables.

#include "formtesting.h"
#include "testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace {

// Key numbers of the character keys, row by row, left to right; the
// special keys are named by what their widgets carry.
const std::vector<std::vector<QString>> keyboardRows = {
    {"27", "28", "29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "BackSpace"},
    {"Tab", "17", "23", "5", "18", "20", "25", "21", "9", "15", "16", "40", "41", "42"},
    {"CapsLock", "1", "19", "4", "6", "7", "8", "10", "11", "12", "43", "44", "Enter"},
    {"ShiftLeft", "26", "24", "3", "22", "2", "14", "13", "45", "46", "47", "ShiftRight"},
    {"Spacebar"},
};

// Caption numbers (rN_2) of the two characters on character key k.
int unshiftedCaption(int k) { return k <= 26 ? k : k <= 39 ? k + 26 : k + 39; }
// For character key k these return the numbers of the two ABC bar cells (rN) and key caps (rN_2)
// it carries. Keys 1..26 map to 1..26 and 27..52, keys 27..39 to 53..65 and 66..78, and keys
// 40..47 to 79..86 and 87..94. For example, key 27 gives 53 (grave accent) and 66 (tilde), and key
// 47 gives 86 (slash) and 94 (question mark).
int shiftedCaption(int k) { return k <= 26 ? k + 26 : k <= 39 ? k + 39 : k + 47; }

} // namespace

// Private inheritance from formtesting::Form supplies ui, widget(), build() and the column helpers
// used by the data functions. All slots below read one form that is built once.
class TestFormKeyboard : public QObject, private formtesting::Form
{
    Q_OBJECT

private:
    // Every count, stacking position and child scan in this class is taken over the direct
    // children of this widget.
    QWidget *central() const { return ui.centralWidget; }

    QLabel *label(const QString &name) const { return widget<QLabel>(name); }
    // Looks a widget up by object name and returns its geometry, which is relative to its parent.
    QRect rectOf(const QString &name) const
    {
        QWidget *w = widget(name);
        // A missing widget yields a null QRect. That makes comparisons fail instead of
        // dereferencing null, and it is the invalid rectangle that keyRows relies on for its first
        // key.
        return w ? w->geometry() : QRect();
    }
    // Position among the children of centralWidget, 0 = bottom.
    int stackIndex(const QString &name) const
    {
        // Wraps formtesting::stackIndex, so a larger number means the widget is painted later, on
        // top of lower ones.
        return formtesting::stackIndex(widget(name));
    }
    int childrenMatching(const QString &pattern) const
    {
        // Anchoring makes the pattern match the whole object name, so "r\\d+" counts r1 but
        // neither r1bg nor r1_2.
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
        int n = 0;
        // Only direct children that are widgets are counted; widgets nested inside the hidden
        // containers are not.
        for (QObject *o : central()->children())
            if (o->isWidgetType() && re.match(o->objectName()).hasMatch())
                ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first test. QtTest runs the slots in declaration order on this one
        // form, so state changed by a later slot such as hiddenStateRadios is not seen by the
        // earlier ones.
        build();
    }

    void geometry_data()
    {
        // Rows here are an object name and its expected geometry, checked by geometry() below.
        addGeometryColumns();
        // ABC bar: both ends of every row and the groups of rows C and D.
        QTest::newRow("a") << "r1" << QRect(214, 294, 28, 28);
        // Upper-case cells sit one cell height (28) above their lower-case cell.
        QTest::newRow("A above a") << "r27" << QRect(214, 266, 28, 28);
        QTest::newRow("z") << "r26" << QRect(914, 294, 28, 28);
        QTest::newRow("Z") << "r52" << QRect(914, 266, 28, 28);
        // The grave accent cell starts one cell (28) left of a, at 214 - 28 = 186.
        QTest::newRow("grave accent") << "r53" << QRect(186, 358, 28, 28);
        QTest::newRow("tilde") << "r66" << QRect(186, 330, 28, 28);
        QTest::newRow("equals") << "r65" << QRect(522, 358, 28, 28);
        QTest::newRow("left bracket") << "r79" << QRect(634, 358, 28, 28);
        QTest::newRow("vertical bar") << "r89" << QRect(690, 330, 28, 28);
        // 776 - 186 = 590 is not a multiple of 28, so this pair of cells sits off the 28-pixel
        // grid of its row.
        QTest::newRow("semicolon, off grid") << "r82" << QRect(776, 358, 28, 28);
        QTest::newRow("colon, off grid") << "r90" << QRect(776, 330, 28, 28);
        QTest::newRow("question mark") << "r94" << QRect(942, 330, 28, 28);
        QTest::newRow("slash") << "r86" << QRect(942, 358, 28, 28);
        // Row captions and their hand glyphs sit left of and below the ABC bar, between x 136 and
        // 882.
        QTest::newRow("row1 caption") << "row1" << QRect(136, 331, 46, 37);
        QTest::newRow("row4 caption") << "row4" << QRect(836, 331, 46, 37);
        QTest::newRow("row1 hand") << "row1Hand" << QRect(146, 368, 31, 19);
        QTest::newRow("row2 hand") << "row2Hand" << QRect(593, 368, 31, 19);
        // Keyboard: both ends of every row.
        QTest::newRow("grave key") << "bg27" << QRect(148, 394, 54, 54);
        QTest::newRow("equals key") << "bg39" << QRect(892, 394, 54, 54);
        // Backspace starts after the equals key plus the 8-pixel gap: 892 + 54 + 8 = 954.
        QTest::newRow("Backspace") << "bgBackSpace" << QRect(954, 394, 104, 54);
        QTest::newRow("Tab") << "bgTab" << QRect(148, 454, 86, 54);
        // q follows the 86-wide Tab: 148 + 86 + 8 = 242.
        QTest::newRow("q") << "bg17" << QRect(242, 454, 54, 54);
        QTest::newRow("backslash, wide") << "bg42" << QRect(986, 454, 72, 54);
        QTest::newRow("Caps Lock") << "bgCapsLock" << QRect(148, 514, 118, 54);
        QTest::newRow("a key") << "bg1" << QRect(274, 514, 54, 54);
        QTest::newRow("apostrophe key") << "bg44" << QRect(894, 514, 54, 54);
        QTest::newRow("Enter") << "bgEnter" << QRect(956, 514, 102, 54);
        QTest::newRow("left Shift") << "bgShiftLeft" << QRect(148, 574, 148, 54);
        QTest::newRow("z key") << "bg26" << QRect(304, 574, 54, 54);
        QTest::newRow("slash key") << "bg47" << QRect(862, 574, 54, 54);
        QTest::newRow("right Shift") << "bgShiftRight" << QRect(924, 574, 134, 54);
        QTest::newRow("space bar") << "bgSpacebar" << QRect(474, 634, 228, 54);
        QTest::newRow("space bar caption") << "labelSpacebar" << QRect(474, 634, 228, 54);
        // Layers that differ from their key.
        QTest::newRow("tilde cap, 2 up") << "r66_2" << QRect(148, 392, 54, 54);
        QTest::newRow("shield27, 2 up") << "shield27" << QRect(148, 392, 54, 54);
        QTest::newRow("grave cap") << "r53_2" << QRect(148, 394, 54, 54);
        // The cover of key 42 is 74 wide against its face's 72, so it overhangs the right edge by
        // 2.
        QTest::newRow("cover42, 2 wider") << "displayNone42" << QRect(986, 454, 74, 54);
        QTest::newRow("home mark f") << "underScoreLeft" << QRect(460, 514, 54, 54);
        QTest::newRow("home mark j") << "underScoreRight" << QRect(646, 514, 54, 54);
        // The 96-square pulse label around a runs from 248 to 344, centre 296, while key a's
        // centre is 301. The 5-pixel offset is within keyLayers' tolerance of 7.
        QTest::newRow("pulse a") << "pulsate1" << QRect(248, 491, 96, 96);
        QTest::newRow("pulse grave") << "pulsate27" << QRect(130, 373, 96, 96);
        QTest::newRow("pulse backslash") << "pulsate42" << QRect(976, 432, 96, 96);
        // 608 + 96 = 704 reaches past the window's height of 695, which outsideTheWindow checks.
        QTest::newRow("pulse space, cut off") << "pulsate54" << QRect(542, 608, 96, 96);
        // Both of these lie far outside the visible window.
        QTest::newRow("imgBack") << "imgBack" << QRect(1196, 2990, 928, 298);
        QTest::newRow("rainbowEnglish") << "rainbowEnglish" << QRect(4296, 294, 57, 17);
        // Line highlight bars.
        QTest::newRow("h1_2") << "h1_2" << QRect(0, 404, 1211, 5);
        QTest::newRow("h1") << "h1" << QRect(0, 434, 1211, 5);
        QTest::newRow("h4") << "h4" << QRect(0, 614, 1211, 5);
        // Column bars are 695 tall, the full window height.
        QTest::newRow("v21 leftmost") << "v21" << QRect(158, 0, 5, 695);
        QTest::newRow("v1") << "v1" << QRect(314, 0, 5, 695);
        QTest::newRow("v3") << "v3" << QRect(468, 0, 5, 695);
        QTest::newRow("v13") << "v13" << QRect(654, 0, 5, 695);
        QTest::newRow("v29 rightmost") << "v29" << QRect(1042, 0, 5, 695);
        // Hidden state holders.
        QTest::newRow("groupBox") << "groupBox" << QRect(10, 968, 208, 107);
        QTest::newRow("letCharBoth") << "letCharBoth" << QRect(838, 888, 167, 161);
        QTest::newRow("gbPushButtons") << "gbPushButtons" << QRect(722, 902, 115, 377);
        QTest::newRow("forVow, negative x") << "forVow" << QRect(-4, 58, 82, 17);
        QTest::newRow("frame") << "frame" << QRect(284, 870, 277, 107);
        QTest::newRow("label_2, clipped") << "label_2" << QRect(8, -2, 69, 21);
        QTest::newRow("rightBottom") << "rightBottom" << QRect(184, 72, 89, 17);
        QTest::newRow("wordList") << "wordList" << QRect(358, 998, 357, 300);
        QTest::newRow("table") << "table" << QRect(22, 32, 327, 221);
    }
    void geometry()
    {
        // Compares the fetched row's rectangle against the widget found under that name.
        verifyGeometryRow();
    }

    // Neighbouring keys are 8 pixels apart, character keys follow at a pitch
    // of 62, rows 1 to 4 span 148..1058 and are 60 apart.
    void keyRows()
    {
        // Walks each keyboard row, checking every key against its left neighbour.
        for (size_t row = 0; row < keyboardRows.size(); ++row) {
            const auto &keys = keyboardRows[row];
            QRect previous;
            bool previousIsCharacterKey = false;
            for (const QString &key : keys) {
                bool isCharacterKey = false;
                // Only the numbered keys convert, so special keys such as "Tab" leave
                // isCharacterKey false.
                key.toInt(&isCharacterKey);
                const QRect r = rectOf("bg" + key);
                QCOMPARE(r.height(), 54);
                // The spacebar row (index 4) comes out at 394 + 240 = 634.
                QCOMPARE(r.y(), 394 + 60 * int(row));
                // previous starts as an invalid QRect, so the first key of each row has no gap to
                // check.
                if (previous.isValid()) {
                    QCOMPARE(r.x() - (previous.x() + previous.width()), 8);
                    if (isCharacterKey && previousIsCharacterKey)
                        QCOMPARE(r.x() - previous.x(), 62);
                }
                previous = r;
                previousIsCharacterKey = isCharacterKey;
            }
            // Rows 0..3 are flush at both ends; the single-key spacebar row is checked separately
            // after the loop.
            if (row < 4) {
                QCOMPARE(rectOf("bg" + keys.front()).x(), 148);
                QCOMPARE(previous.x() + previous.width(), 1058);
            }
        }
        const QRect space = rectOf("bgSpacebar");
        // 474 + 228 = 702: the spacebar ends there, short of 1058.
        QCOMPARE(space.x() + space.width(), 702);
    }

    // Every layer of a key lies on the key's rectangle, but for the three
    // known exceptions; pulse labels are centred on their key.
    void keyLayers()
    {
        // Layers whose rectangle differs from their key face, with the rectangle each must have
        // instead.
        const std::map<QString, QRect> exceptions = {
            {"r66_2", QRect(148, 392, 54, 54)},
            {"shield27", QRect(148, 392, 54, 54)},
            {"displayNone42", QRect(986, 454, 74, 54)},
        };
        // Pulse-label tops per keyboard row. The offset from the key row's top varies (21 to 26),
        // so it is listed rather than derived.
        const QVector<int> pulseTop = {373, 432, 491, 553, 608};
        int checkedKeys = 0;
        for (size_t row = 0; row < keyboardRows.size(); ++row) {
            for (const QString &key : keyboardRows[row]) {
                bool isCharacterKey = false;
                const int k = key.toInt(&isCharacterKey);
                // Special keys get cover and pulse numbers 48..54 in this list's order: BackSpace
                // 48, Tab 49, and so on up to Spacebar 54, matching displayNone54 and pulsate54.
                const int number = isCharacterKey ? k
                    : QStringList{"BackSpace", "Tab", "CapsLock", "Enter", "ShiftLeft",
                                  "ShiftRight", "Spacebar"}.indexOf(key) + 48;
                const QRect face = rectOf("bg" + key);
                // Every key has a picture and a cover on its face. Character keys add their two
                // caps and a shield; special keys add a caption label.
                QStringList layers = {"img" + key, "displayNone" + QString::number(number)};
                if (isCharacterKey)
                    layers << QString("r%1_2").arg(unshiftedCaption(k))
                           << QString("r%1_2").arg(shiftedCaption(k))
                           << "shield" + key;
                else
                    layers << "label" + key;
                for (const QString &layer : layers) {
                    const auto it = exceptions.find(layer);
                    // A layer not listed as an exception must match the face exactly.
                    QCOMPARE(rectOf(layer), it == exceptions.end() ? face : it->second);
                }
                const QRect pulse = rectOf(QString("pulsate%1").arg(number));
                QCOMPARE(pulse.size(), QSize(96, 96));
                QCOMPARE(pulse.y(), pulseTop[int(row)]);
                // Pulses are compared by centre x with a 7-pixel tolerance, since 96 - 54 does not
                // always split evenly around the key.
                QVERIFY2(qAbs(pulse.center().x() - face.center().x()) <= 7,
                         qPrintable(QString("pulse of key %1 off centre").arg(key)));
                ++checkedKeys;
            }
        }
        // 14 + 14 + 13 + 12 + 1 keys: the loop must have reached every entry of keyboardRows.
        QCOMPARE(checkedKeys, 54);
    }

    // Cells and backgrounds share a rectangle; each letter's two forms share
    // a column, as do the two characters of each symbol key; nothing of the
    // bar lies right of x 970.
    void abcBarRelations()
    {
        // Every cell and its background share one rectangle; a missing pair compares two null
        // rectangles and passes.
        for (int n = 1; n <= 94; ++n)
            QCOMPARE(rectOf(QString("r%1bg").arg(n)), rectOf(QString("r%1").arg(n)));
        for (int i = 0; i < 26; ++i) {
            const QRect lower = rectOf(QString("r%1").arg(1 + i));
            // Lower-case cell i lies on the 28-pixel grid from x 214, so z (i = 25) lands at 214 +
            // 700 = 914.
            QCOMPARE(lower, QRect(214 + 28 * i, 294, 28, 28));
            QCOMPARE(rectOf(QString("r%1").arg(27 + i)), lower.translated(0, -28));
        }
        // Shifted character directly above the unshifted one of its key.
        for (int k = 27; k <= 47; ++k) {
            const QRect unshifted = rectOf(QString("r%1").arg(unshiftedCaption(k)));
            QCOMPARE(unshifted.y(), 358);
            QCOMPARE(rectOf(QString("r%1").arg(shiftedCaption(k))), unshifted.translated(0, -28));
            // QRect::right() is x + width - 1, so the question-mark cell at 942 ends at 969 and
            // passes.
            QVERIFY(unshifted.right() < 970);
        }
    }

    // Each character key is crossed by two column bars, one through its
    // left (shifted) part and one through its right (unshifted) part, and by
    // two row bars, through its upper and lower part; so every character has
    // its own pair of bars to meet on.
    void lineBarsCrossTheCaptions()
    {
        QList<QLabel *> rowBars, columnBars;
        for (QObject *o : central()->children()) {
            // Row bars are h1..h4 and h1_2..h4_2; column bars are v followed by any number.
            if (QRegularExpression("^h\\d(_2)?$").match(o->objectName()).hasMatch())
                rowBars << qobject_cast<QLabel *>(o);
            else if (QRegularExpression("^v\\d+$").match(o->objectName()).hasMatch())
                columnBars << qobject_cast<QLabel *>(o);
        }
        QSet<QString> pairs;
        for (int k = 1; k <= 47; ++k) {
            const QRect key = rectOf(QString("bg%1").arg(k));
            QString left, right, upper, lower;
            for (QLabel *bar : columnBars) {
                // A bar counts for a key only if it lies wholly inside the key's width.
                const int offset = bar->x() - key.x();
                if (offset >= 0 && offset + bar->width() <= key.width()) {
                    // The key's half width (27) decides the side. For key a at x 274, v1 at 314
                    // has offset 40 and is the right bar; for W at 304, v1 has offset 10 and is
                    // the left bar.
                    QString &side = offset < key.width() / 2 ? left : right;
                    // A second bar in the same half would make one character's column ambiguous.
                    QVERIFY2(side.isEmpty(), qPrintable(QString("key %1: two bars on one side").arg(k)));
                    side = bar->objectName();
                }
            }
            for (QLabel *bar : rowBars) {
                const int offset = bar->y() - key.y();
                if (offset >= 0 && offset + bar->height() <= key.height()) {
                    // Key a at y 514 meets h3 at 554 (offset 40, lower); W at y 454 meets h2_2 at
                    // 464 (offset 10, upper).
                    QString &side = offset < key.height() / 2 ? upper : lower;
                    QVERIFY(side.isEmpty());
                    side = bar->objectName();
                }
            }
            QVERIFY2(!left.isEmpty() && !right.isEmpty() && !upper.isEmpty() && !lower.isEmpty(),
                     qPrintable(QString("key %1 lacks a bar").arg(k)));
            // The _2 row bars always serve the upper (shifted) half and the plain ones the lower
            // half.
            QVERIFY(upper.endsWith("_2") && !lower.endsWith("_2"));
            // The shifted character meets on its left and upper bars, the unshifted one on its
            // right and lower bars.
            pairs << left + upper << right + lower;
        }
        // 47 keys times 2 characters: 94 distinct pairs means no two characters share a crossing.
        QCOMPARE(pairs.size(), 94);
        // The edge cases: a is served by h3 and v1, W by h2_2 and v1.
        QVERIFY(pairs.contains("v1h3") && pairs.contains("v1h2_2"));
    }

    // Spot checks of the stacking positions among centralWidget's children.
    // Whatever other panels exist, these must come out in the order of their
    // numbers; once the whole form is in (805 children) each must also sit at
    // its number.
    void stackingSpotChecks()
    {
        // Each number is a 1-based stacking position (1 = bottom), which is compared later with
        // stackIndex + 1.
        std::vector<std::pair<int, QString>> spots = {
            {2, "bgSpacebar"}, {3, "labelSpacebar"}, {4, "bg27"}, {5, "r66bg"},
            {29, "r1bg"}, {46, "r94bg"}, {108, "r87bg"}, {109, "r28"}, {155, "groupBox"},
            {192, "r94"}, {220, "wordList"}, {254, "letCharBoth"}, {255, "gbPushButtons"},
            {287, "r9"}, {292, "frame"}, {358, "r61"}, {367, "r53"}, {371, "r65"},
            {372, "r54"}, {374, "r59bg"}, {375, "r59"},
            {376, "pulsate35"}, {426, "pulsate54"}, {428, "pulsate18"}, {429, "imgBack"},
            {430, "pulsate1"}, {431, "imgSpacebar"}, {432, "bg28"}, {483, "bgShiftRight"},
            {484, "img27"}, {535, "imgShiftRight"}, {536, "r1_2"}, {547, "labelCapsLock"},
            {561, "labelTab"}, {588, "labelBackSpace"}, {589, "r52_2"}, {634, "r78_2"},
            {636, "shield24"}, {648, "underScoreLeft"}, {680, "shield39"}, {681, "r67_2"},
            {686, "rainbowEnglish"}, {687, "shield26"}, {688, "row1"}, {691, "row4"},
            {692, "row4Hand"}, {695, "row1Hand"}, {696, "displayNone36"},
            {731, "displayNone1"}, {749, "displayNone5"},
        };
        // The 37 line bars lie on consecutive positions in this order.
        QStringList bars = {"h1", "v1", "h2", "h3", "h4", "v4", "v3", "v2"};
        // Together with the lists around them: 8 + 15 + 4 + 10 = 37 bars.
        for (int n = 5; n <= 19; ++n)
            bars << QString("v%1").arg(n);
        bars << "h1_2" << "h2_2" << "h3_2" << "h4_2";
        for (int n = 20; n <= 29; ++n)
            bars << QString("v%1").arg(n);
        for (int i = 0; i < bars.size(); ++i)
            spots.emplace_back(757 + i, bars[i]);
        // 757 + 36 = 793 confirms the bar list holds exactly 37 names.
        QCOMPARE(spots.back().first, 793);

        // Sorting by position makes the loop below check the relative order of all spots.
        std::sort(spots.begin(), spots.end());
        int previous = -1;
        for (const auto &spot : spots) {
            const int index = stackIndex(spot.second);
            // Strictly increasing indices hold even if other children sit between the spots. A
            // missing widget's index shows up here too.
            QVERIFY2(index > previous, qPrintable(spot.second + " is stacked too low"));
            previous = index;
        }
        // Only with exactly 805 children are the absolute positions pinned down; otherwise just
        // the relative order is checked.
        if (central()->children().size() == 805) {
            for (const auto &spot : spots)
                QCOMPARE(stackIndex(spot.second) + 1, spot.first);
        }
    }

    // What covers what on the keys and in the ABC bar.
    void stackingOfLayers()
    {
        // Each cell background is painted below its cell.
        for (int n = 1; n <= 94; ++n)
            QVERIFY(stackIndex(QString("r%1bg").arg(n)) < stackIndex(QString("r%1").arg(n)));
        // Character keys, bottom to top: pulse, face, picture, captions,
        // shield, cover (key 27's face lies at the very bottom, key 28's
        // shifted cap and picture over its unshifted cap).
        for (int k = 1; k <= 47; ++k) {
            const QString n = QString::number(k);
            const int face = stackIndex("bg" + n);
            const int picture = stackIndex("img" + n);
            const int lowerCap = stackIndex(QString("r%1_2").arg(unshiftedCaption(k)));
            const int upperCap = stackIndex(QString("r%1_2").arg(shiftedCaption(k)));
            const int shield = stackIndex("shield" + n);
            // bg27 lies near the very bottom (position 4), below every pulse label, so key 27 is
            // exempt from pulse-under-face.
            if (k != 27)
                QVERIFY(stackIndex("pulsate" + n) < face);
            QVERIFY(face < picture);
            // On key 28 both caps lie under the picture, with the unshifted cap lowest.
            if (k == 28)
                QVERIFY(lowerCap < upperCap && upperCap < picture);
            else
                QVERIFY(picture < lowerCap && picture < upperCap);
            QVERIFY(lowerCap < shield && upperCap < shield);
            QVERIFY(picture < shield);
            // The cover is the topmost layer of each character key.
            QVERIFY(shield < stackIndex("displayNone" + n));
        }
        // Key 6 is f: its home mark sits over f's unshifted cap but under the key's shield.
        QVERIFY(stackIndex("underScoreLeft") > stackIndex("r6_2"));
        QVERIFY(stackIndex("underScoreLeft") < stackIndex("shield6"));
        // Key 10 is j; its mark must also lie under that key's shield.
        QVERIFY(stackIndex("underScoreRight") < stackIndex("shield10"));
        // The space bar's picture lies above its caption.
        QVERIFY(stackIndex("labelSpacebar") < stackIndex("imgSpacebar"));
    }

    void counts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("count");
        // The patterns are anchored by childrenMatching, so the first three rows do not overlap.
        QTest::newRow("ABC bar cells") << "r\\d+" << 94;
        QTest::newRow("cell backgrounds") << "r\\d+bg" << 94;
        QTest::newRow("key caps") << "r\\d+_2" << 94;
        // One face per key: 47 numbered plus 7 special.
        QTest::newRow("faces") << "bg(\\d+|BackSpace|Tab|CapsLock|Enter|ShiftLeft|ShiftRight|Spacebar)" << 54;
        QTest::newRow("pictures") << "img(\\d+|BackSpace|Tab|CapsLock|Enter|ShiftLeft|ShiftRight|Spacebar)" << 54;
        // Only the 7 special keys carry a caption label.
        QTest::newRow("special captions") << "label(BackSpace|Tab|CapsLock|Enter|ShiftLeft|ShiftRight|Spacebar)" << 7;
        QTest::newRow("shields") << "shield\\d+" << 47;
        QTest::newRow("covers") << "displayNone\\d+" << 54;
        QTest::newRow("pulse labels") << "pulsate\\d+" << 54;
        // Four plain row bars plus their four _2 counterparts.
        QTest::newRow("row bars") << "h\\d(_2)?" << 8;
        QTest::newRow("column bars") << "v\\d+" << 29;
        // row1..row4 and row1Hand..row4Hand.
        QTest::newRow("row captions and hands") << "row\\d(Hand)?" << 8;
    }
    void counts()
    {
        QFETCH(QString, pattern);
        QFETCH(int, count);
        QCOMPARE(childrenMatching(pattern), count);
    }

    void containers_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("radioButtons");
        QTest::newRow("direction") << "groupBox" << 3;
        QTest::newRow("character set") << "letCharBoth" << 5;
        QTest::newRow("order memo") << "gbPushButtons" << 17;
        QTest::newRow("wallpaper alignment") << "frame" << 9;
    }
    void containers()
    {
        QFETCH(QString, container);
        QFETCH(int, radioButtons);
        QWidget *box = widget(container);
        QVERIFY(box);
        // Each container is a direct child of the central widget.
        QCOMPARE(box->parentWidget(), central());
        // The window is 695 tall, so y 870 and below is never shown.
        QVERIFY(box->y() >= 870); // never in view
        // Only radio buttons directly in the box are counted.
        const auto radios = box->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(radios.size(), radioButtons);
        for (QRadioButton *r : radios) {
            QCOMPARE(r->focusPolicy(), Qt::NoFocus);
            // Only a button named leftTop starts checked. This runs before hiddenStateRadios
            // changes the checked states.
            QCOMPARE(r->isChecked(), r->objectName() == "leftTop");
        }
    }

    void hiddenStateRadios()
    {
        // Exclusive within a container, independent across containers.
        ui.rbForward_2->setChecked(true);
        ui.rbAll->setChecked(true);
        ui.rbConsonants->setChecked(true);
        QVERIFY(!ui.rbAll->isChecked());
        QVERIFY(ui.rbForward_2->isChecked());
        // The second pair is shown exclusive the same way.
        ui.revCon->setChecked(true);
        ui.forAll->setChecked(true);
        QVERIFY(!ui.revCon->isChecked());
        // rainbowEnglish is the only radio button among centralWidget's children.
        const auto radios = central()->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(radios.size(), 1);
        QCOMPARE(radios.front()->objectName(), QString("rainbowEnglish"));
        QCOMPARE(radios.front()->focusPolicy(), Qt::NoFocus);
        QVERIFY(!radios.front()->isChecked());
    }

    void settings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pointSize");
        // Alignment is stored as int so that combined Qt flags can go into a test row.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QString>("styleSheet");
        const int bottomCentre = Qt::AlignHCenter | Qt::AlignBottom;
        const int bottomRight = Qt::AlignRight | Qt::AlignBottom;
        const int topLeft = Qt::AlignLeft | Qt::AlignTop;
        // A pointSize of -1 below means the font size is not checked for that row.
        QTest::newRow("cell a") << "r1" << 14 << bottomCentre << 4 << "";
        QTest::newRow("cell b, margin 3") << "r2" << 14 << bottomCentre << 3 << "";
        QTest::newRow("cell G") << "r33" << 14 << bottomCentre << 4 << "";
        QTest::newRow("cell H") << "r34" << 14 << bottomCentre << 2 << "";
        QTest::newRow("cell left brace") << "r87" << 14 << bottomCentre << 4 << "";
        QTest::newRow("cell vertical bar") << "r89" << 14 << bottomCentre << 2 << "";
        // Backgrounds carry the same alignment and margin as their cell, plus a black style sheet.
        QTest::newRow("background b") << "r2bg" << -1 << bottomCentre << 4 << "background-color: black;";
        QTest::newRow("background H") << "r34bg" << -1 << bottomCentre << 2 << "background-color: black;";
        QTest::newRow("cap a") << "r1_2" << 16 << bottomRight << 0 << "";
        // Cap u is 14pt where the other caps checked here are 16pt.
        QTest::newRow("cap u, 14pt") << "r21_2" << 14 << bottomRight << 0 << "";
        // Shifted caps align top-left and unshifted ones bottom-right, which places the two
        // characters in opposite corners of the key.
        QTest::newRow("cap U") << "r47_2" << 16 << topLeft << 0 << "";
        QTest::newRow("face") << "bg1" << -1 << int(Qt::AlignCenter) << 0 << "";
        QTest::newRow("shield") << "shield1" << -1 << topLeft << 0 << "";
        QTest::newRow("special caption") << "labelEnter" << -1 << int(Qt::AlignCenter) << 0 << "";
        QTest::newRow("mark on f") << "underScoreLeft" << -1 << bottomRight << 0 << "";
        QTest::newRow("mark on j") << "underScoreRight" << -1 << int(Qt::AlignLeft | Qt::AlignBottom) << 0 << "";
        QTest::newRow("cover") << "displayNone54" << -1 << int(Qt::AlignCenter) << 0
                               << "background-color: rgb(0, 0, 0);";
        QTest::newRow("pulse") << "pulsate54" << -1 << int(Qt::AlignCenter) << 0
                               << "background-color: transparent;";
    }
    void settings()
    {
        QFETCH(QString, name);
        QFETCH(int, pointSize);
        QFETCH(int, alignment);
        QFETCH(int, margin);
        QFETCH(QString, styleSheet);
        QLabel *l = label(name);
        QVERIFY(l);
        // Rows with pointSize -1 skip the font check.
        if (pointSize > 0)
            QCOMPARE(l->font().pointSize(), pointSize);
        // Comparing as int checks the full flag combination, not just one bit.
        QCOMPARE(int(l->alignment()), alignment);
        QCOMPARE(l->margin(), margin);
        QCOMPARE(l->styleSheet(), styleSheet);
        // Every label listed here, including the invisible layers, has a Box frame, mouse tracking
        // and is enabled.
        QCOMPARE(l->frameShape(), QFrame::Box);
        QVERIFY(l->hasMouseTracking());
        QVERIFY(l->isEnabled());
        // Only the ABC bar takes drops among the keyboard's labels.
        QCOMPARE(l->acceptDrops(), QRegularExpression("^r\\d+(bg)?$").match(name).hasMatch());
    }

    void texts_data()
    {
        // Each row gives an object name and its exact text, blanks included.
        addTextColumns();
        QTest::newRow("a") << "r1" << "a";
        QTest::newRow("grave accent") << "r53" << "`";
        QTest::newRow("zero") << "r63" << "0";
        // The C++ literal "\\" is one backslash, as the row name says.
        QTest::newRow("backslash, one character") << "r81" << "\\";
        QTest::newRow("double quote") << "r91" << "\"";
        QTest::newRow("question mark") << "r94" << "?";
        // Unshifted caps carry a trailing blank and shifted caps a leading one, pushing them to
        // opposite sides.
        QTest::newRow("cap a") << "r1_2" << "a ";
        QTest::newRow("cap A") << "r27_2" << " A";
        QTest::newRow("cap grave, blank each side") << "r53_2" << " ` ";
        QTest::newRow("cap backslash, two blanks") << "r81_2" << "\\  ";
        QTest::newRow("cap double quote") << "r91_2" << " \"";
        QTest::newRow("cap slash") << "r86_2" << "/ ";
        QTest::newRow("Backspace") << "labelBackSpace" << "Backspace";
        QTest::newRow("Caps Lock") << "labelCapsLock" << "Caps Lock";
        QTest::newRow("left Shift") << "labelShiftLeft" << "Shift";
        QTest::newRow("right Shift") << "labelShiftRight" << "Shift";
        QTest::newRow("space bar") << "labelSpacebar" << "Spacebar";
        QTest::newRow("mark on f") << "underScoreLeft" << "_  ";
        QTest::newRow("mark on j") << "underScoreRight" << "  _";
        // Here "\n" is a real line break, unlike the typed "\\n" in the word table.
        QTest::newRow("row caption") << "row3" << "Row\n3";
        QTest::newRow("hand glyph") << "row2Hand" << "F";
        QTest::newRow("face") << "bg1" << "";
        QTest::newRow("bar") << "v29" << "";
        QTest::newRow("forward, trailing blank") << "rbForward_2" << "Forward ";
        QTest::newRow("random, two blanks") << "rbRandom_2" << "Random  Stops at 99 Correct";
        // The text is kept exactly as the form has it.
        QTest::newRow("vowels misspelt") << "rbVowels" << "Vowles";
        QTest::newRow("memo") << "fvCo" << "fin vol column";
        QTest::newRow("alignment") << "middleBottom" << "Middle Bottom";
        QTest::newRow("alignment caption") << "label_2" << "Alignment";
        QTest::newRow("paint target") << "rainbowEnglish" << "English";
    }
    void texts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget *w = widget(name);
        QVERIFY(w);
        // Reading the "text" property works for labels and radio buttons alike. A widget without
        // such a property gives an invalid QVariant, which converts to an empty string.
        QCOMPARE(w->property("text").toString(), text);
    }

    // The cell texts are the character model: 94 distinct single
    // characters. Each cap shows its cell's character, padded by blanks.
    void cellsAndCaps()
    {
        QSet<QString> seen;
        for (int n = 1; n <= 94; ++n) {
            const QString cell = label(QString("r%1").arg(n))->text();
            const QString cap = label(QString("r%1_2").arg(n))->text();
            // Each cell holds exactly one character, so the set below can count distinct
            // characters.
            QCOMPARE(cell.size(), 1);
            seen.insert(cell);
            QCOMPARE(cap.trimmed(), cell);
            // Caps 53 (grave) and 81 (backslash) carry two blanks, making 3 characters; all others
            // carry one blank, making 2.
            QCOMPARE(cap.size(), (n == 53 || n == 81) ? 3 : 2);
        }
        // 94 distinct characters means no two cells repeat one.
        QCOMPARE(seen.size(), 94);
    }

    void wordList()
    {
        QCOMPARE(ui.groupBox->title(), QString("Match Game"));
        QCOMPARE(ui.wordList->title(), QString("Word List"));
        QTableWidget *t = ui.table;
        // 100 rows by 2 columns gives 200 slots; only some hold items.
        QCOMPARE(t->rowCount(), 100);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        QCOMPARE(t->selectionMode(), QAbstractItemView::ContiguousSelection);
        QVERIFY(!t->isSortingEnabled());
        QCOMPARE(t->item(0, 1)->text(), QString("forward vowels")); // the one text code reads
        QCOMPARE(t->item(44, 0)->text(), QString("Blue "));
        // Row 15 has an item whose text is empty, which counts toward items but not texts.
        QVERIFY(t->item(15, 0) && t->item(15, 0)->text().isEmpty());
        // In C++ "\\n" is a backslash followed by n, stored as typed text.
        QVERIFY(t->item(50, 0)->text().contains("\\n")); // typed, not a line break
        int items = 0, texts = 0;
        for (int r = 0; r < 100; ++r) {
            for (int c = 0; c < 2; ++c) {
                if (QTableWidgetItem *i = t->item(r, c)) {
                    ++items;
                    // Counts only items with non-empty text, so empty items such as row 15's are
                    // left out.
                    texts += !i->text().isEmpty();
                }
            }
        }
        // 196 items out of 200 slots means four slots have none; three of them are named below.
        QCOMPARE(items, 196);
        QCOMPARE(texts, 151);
        QVERIFY(!t->item(65, 1) && !t->item(66, 1) && !t->item(99, 0));
    }

    void outsideTheWindow()
    {
        // imgBack is disabled yet accepts drops, wraps words and scales its contents.
        QVERIFY(!ui.imgBack->isEnabled());
        QVERIFY(ui.imgBack->acceptDrops() && ui.imgBack->wordWrap() && ui.imgBack->hasScaledContents());
        // The visible area matches the bar lengths: 1211 wide, 695 tall.
        const QRect visible(0, 0, 1211, 695);
        QVERIFY(!visible.intersects(ui.imgBack->geometry()));
        QVERIFY(!visible.intersects(ui.rainbowEnglish->geometry()));
        // The space bar's pulse reaches below the window and is cut off.
        QCOMPARE(rectOf("pulsate54").bottom() + 1, 704);
    }
};

BRILLORN_TEST_MAIN(TestFormKeyboard)
#include "tst_form_keyboard.moc"
