// The gradient engine of the colour areas. The fragment texts are the ones
// the theme files store, so they are checked byte for byte. Colours get short
// distinct texts (C main, G gradient, n and g their names) so every case shows
// which colour went where.
#include "testsupport.h"
#include "gradientengine.h"

using namespace gradient;

namespace {

// The gradient rows expect stop 0 to take G and the stop position to take C. Types 4, and 3 when
// names are asked for, take g and n instead.
const Colours colours{QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("n"), QStringLiteral("g")};
// Two-letter texts keep border colours apart from the one-letter background ones, so an area row
// shows which colour set a fragment was built from.
const Colours borderColours{QStringLiteral("BC"), QStringLiteral("BG"), QStringLiteral("bn"), QStringLiteral("bg")};

// Stop ".3" and width "7" match the fragment rows, so the area expectations reuse the same texts
// with only the colours swapped.
AreaInput input(int type, bool backgroundOn, bool borderOn)
{
    AreaInput in;
    in.type = type;
    in.backgroundOn = backgroundOn;
    in.borderOn = borderOn;
    in.background = colours;
    in.border = borderColours;
    in.stop = QStringLiteral(".3");
    in.width = QStringLiteral("7");
    return in;
}

} // namespace

class tst_GradientEngine : public QObject
{
    Q_OBJECT

private slots:
    void fragments_data();
    void fragments();
    void areas_data();
    void areas();
    void startLookMatchesRule();
    void stopTexts();
    void widthTexts_data();
    void widthTexts();
    void rgbaTexts();
    void pulseSequence();
    void pulseBorderOfTypeZero();
};

void tst_GradientEngine::fragments_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("namesForType3");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("expected");

    // Every row but the last few uses these same stop and width texts, so the rows differ only in
    // form, type and the names flag.
    const QString s = QStringLiteral(".3");
    const QString w = QStringLiteral("7");
    // The solid background ends in a blank, and the solid border has a blank after "width:" that
    // the gradient borders lack. Both are compared byte for byte, so neither may be trimmed.
    QTest::newRow("background solid") << false << 0 << false << s << w << QStringLiteral("background-color: C; ");
    QTest::newRow("background vertical") << false << 1 << false << s << w << QStringLiteral(
        "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 G, stop: .3  C);");
    QTest::newRow("background horizontal") << false << 2 << false << s << w << QStringLiteral(
        "background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 G, stop: .3  C);");
    QTest::newRow("background diagonal") << false << 3 << false << s << w << QStringLiteral(
        "background-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, stop: 0 G, stop: .3  C);");
    // Type 4 takes the names g and n even though the names flag is false here.
    QTest::newRow("background radial takes names") << false << 4 << false << s << w << QStringLiteral(
        "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5, stop : 0 g, stop: .3  n);");
    QTest::newRow("background repeating radial") << false << 5 << false << s << w << QStringLiteral(
        "background-color: qradialgradient(spread:repeat, cx:  .5, cy:  .5, radius: .1,fx:0.5, fy:0.5,   "
        "stop : 0 G, stop: .3  C);");
    QTest::newRow("border solid, blank after width:") << true << 0 << false << s << w
        << QStringLiteral("border-style:solid; border-width: 7px; border-color: C;");
    QTest::newRow("border vertical, no blank after width:") << true << 1 << false << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
        "stop: 0 G, stop: .3  C);");
    QTest::newRow("border horizontal") << true << 2 << false << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, "
        "stop: 0 G, stop: .3  C);");
    QTest::newRow("border diagonal") << true << 3 << false << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, "
        "stop: 0 G, stop: .3  C);");
    // Type 3 takes the names only when namesForType3 is true; the row above, with the flag off,
    // keeps G and C.
    QTest::newRow("border diagonal with names") << true << 3 << true << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, "
        "stop: 0 g, stop: .3  n);");
    QTest::newRow("border radial") << true << 4 << false << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qradialgradient( cx: .5,  cy: .5, radius: .5, "
        "fx:0.5, fy:0.5, stop : 0 g, stop: .3  n);");
    QTest::newRow("border repeating radial") << true << 5 << false << s << w << QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qradialgradient(spread:repeat, cx:  .5, cy:  .5, "
        "radius: .1,fx:0.5, fy:0.5,   stop : 0 G, stop: .3  C);");
    // Stop and width pass through as given: "0" yields "border-width:0px" and "stop: 0  C", with
    // two blanks before the colour.
    QTest::newRow("stop at 0, width 0") << true << 1 << false << QStringLiteral("0") << QStringLiteral("0")
        << QStringLiteral("border-style:solid; border-width:0px; border-color: qlineargradient(x1: 0, y1: 0, "
                          "x2: 0, y2: 1, stop: 0 G, stop: 0  C);");
    QTest::newRow("stop at 1, widest wallpaper") << true << 0 << false << QStringLiteral("1")
        << QStringLiteral("1500") << QStringLiteral("border-style:solid; border-width: 1500px; border-color: C;");
    // The names flag has no effect on type 2, which still uses G and C.
    QTest::newRow("names only for type 3 and 4") << false << 2 << true << s << w << QStringLiteral(
        "background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 G, stop: .3  C);");
    // Types outside 0 to 5 expect a null QString, not an empty one; fragments() checks the
    // difference.
    QTest::newRow("type below range") << false << -1 << false << s << w << QString();
    QTest::newRow("type above range") << true << 6 << false << s << w << QString();
}

void tst_GradientEngine::fragments()
{
    QFETCH(bool, border);
    QFETCH(int, type);
    QFETCH(bool, namesForType3);
    QFETCH(QString, stop);
    QFETCH(QString, width);
    QFETCH(QString, expected);
    // Only the form depends on the border column. Both forms get the same colour set, which is why
    // the expected texts share C and G.
    const QString built = fragment(border ? Form::Border : Form::Background, type, colours, stop, width,
                                   namesForType3);
    QCOMPARE(built, expected);
    // QCOMPARE finds a null and an empty QString equal, so this line is what proves an
    // out-of-range type returns null.
    QCOMPARE(built.isNull(), expected.isNull());
}

// Which halves each area rebuilds, and with which form and colours.
void tst_GradientEngine::areas_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("backgroundOn");
    QTest::addColumn<bool>("borderOn");
    QTest::addColumn<QString>("background"); // null: not rebuilt
    QTest::addColumn<QString>("border");

    const QString bgSolid = QStringLiteral("background-color: C; ");
    const QString borderSolid = QStringLiteral("border-style:solid; border-width: 7px; border-color: BC;");
    const QString bgDiagonal = QStringLiteral(
        "background-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, stop: 0 G, stop: .3  C);");
    const QString borderDiagonal = QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, "
        "stop: 0 BG, stop: .3  BC);");
    const QString borderDiagonalNames = QStringLiteral(
        "border-style:solid; border-width:7px; border-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, "
        "stop: 0 bg, stop: .3  bn);");
    // Area 6 with the border switched on builds a background fragment from the border's main
    // colour BC, and no border half.
    const QString columnsSolid = QStringLiteral("background-color: BC; ");

    // These five areas behave alike. Each switch rebuilds only its own half, neither switch
    // rebuilds nothing, and a diagonal border keeps BG and BC.
    for (int area : {1, 2, 7, 8, 27}) {
        const QByteArray a = QByteArray::number(area);
        QTest::newRow("area " + a + ", background") << area << 0 << true << false << bgSolid << QString();
        QTest::newRow("area " + a + ", border") << area << 0 << false << true << QString() << borderSolid;
        QTest::newRow("area " + a + ", neither") << area << 0 << false << false << QString() << QString();
        QTest::newRow("area " + a + ", diagonal border") << area << 3 << false << true << QString() << borderDiagonal;
    }
    // Area 3 differs from the group above only when both switches are off: it then builds the
    // background.
    QTest::newRow("mouse-over, border") << 3 << 0 << false << true << QString() << borderSolid;
    QTest::newRow("mouse-over, neither falls to background") << 3 << 0 << false << false << bgSolid << QString();
    // Area 4 passes names for a diagonal border (bg, bn) but not for a diagonal background, which
    // keeps G and C.
    QTest::newRow("highlight, border diagonal takes names") << 4 << 3 << false << true << QString()
                                                            << borderDiagonalNames;
    QTest::newRow("highlight, background diagonal takes rgba") << 4 << 3 << true << false << bgDiagonal << QString();
    // Area 5 builds the background even when only the border switch is on.
    QTest::newRow("finished keys, always background") << 5 << 0 << false << true << bgSolid << QString();
    QTest::newRow("line highlight, columns as background") << 6 << 0 << false << true << QString() << columnsSolid;
    QTest::newRow("line highlight, rows") << 6 << 0 << true << false << bgSolid << QString();
    // Type 6 builds neither half, even with both switches on.
    QTest::newRow("type outside builds nothing") << 1 << 6 << true << true << QString() << QString();
}

void tst_GradientEngine::areas()
{
    QFETCH(int, area);
    QFETCH(int, type);
    QFETCH(bool, backgroundOn);
    QFETCH(bool, borderOn);
    QFETCH(QString, background);
    QFETCH(QString, border);
    // rule() returns a pointer that is null for unknown areas, as 0 and 9 show in
    // startLookMatchesRule.
    const AreaRule *r = rule(area);
    QVERIFY(r);
    const AreaOutput out = build(*r, input(type, backgroundOn, borderOn));
    // The built flags are checked against whether each expectation is null; the texts are compared
    // only for halves that were built.
    QCOMPARE(out.backgroundBuilt, !background.isNull());
    QCOMPARE(out.borderBuilt, !border.isNull());
    if (out.backgroundBuilt)
        QCOMPARE(out.background, background);
    if (out.borderBuilt)
        QCOMPARE(out.border, border);
}

void tst_GradientEngine::startLookMatchesRule()
{
    // The keys at start: type 1 from the start colours, stop ".5".
    const Colours black{QStringLiteral("black"), QStringLiteral("black"), QStringLiteral("black"),
                        QStringLiteral("black")};
    // fragment is called here with five arguments, so the names flag has a default. With all four
    // colours black, G and C cannot be told apart in this row.
    QCOMPARE(fragment(Form::Background, 1, black, QStringLiteral(".5"), QStringLiteral("0")),
             QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, "
                            "stop: .5  black);"));
    QVERIFY(!rule(9));
    QVERIFY(!rule(0));
}

void tst_GradientEngine::stopTexts()
{
    // Positions 0 to 10 become tenths with a leading dot. The two ends are written without a dot,
    // as "0" and "1".
    const QStringList expected = {QStringLiteral("0"), QStringLiteral(".1"), QStringLiteral(".2"),
                                  QStringLiteral(".3"), QStringLiteral(".4"), QStringLiteral(".5"),
                                  QStringLiteral(".6"), QStringLiteral(".7"), QStringLiteral(".8"),
                                  QStringLiteral(".9"), QStringLiteral("1")};
    for (int position = 0; position <= 10; ++position)
        QCOMPARE(stopText(position), expected.at(position));
    // Positions outside 0 to 10 clamp: -3 gives "0" and 42 gives "1".
    QCOMPARE(stopText(-3), QStringLiteral("0"));
    QCOMPARE(stopText(42), QStringLiteral("1"));
}

void tst_GradientEngine::widthTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // widthText clamps its value into 0 to limit. For example, 150 with limit 99 gives "99", and
    // -4 gives "0".
    QTest::newRow("zero") << 0 << 99 << QStringLiteral("0");
    QTest::newRow("slider end") << 10 << 99 << QStringLiteral("10");
    QTest::newRow("keys limit") << 99 << 99 << QStringLiteral("99");
    QTest::newRow("over the keys limit") << 150 << 99 << QStringLiteral("99");
    QTest::newRow("wallpaper limit") << 1500 << 1500 << QStringLiteral("1500");
    QTest::newRow("game-play limit") << 250 << 199 << QStringLiteral("199");
    QTest::newRow("negative") << -4 << 99 << QStringLiteral("0");
}

void tst_GradientEngine::widthTexts()
{
    QFETCH(int, value);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(widthText(value, limit), expected);
}

void tst_GradientEngine::rgbaTexts()
{
    // The text keeps a blank before the closing parenthesis and another after it.
    QCOMPARE(rgbaText(255, 0, 128, 64), QStringLiteral("rgba(255, 0, 128, 64 ) "));
    // Components out of range cannot make a broken colour.
    QCOMPARE(rgbaText(300, -1, 0, 256), QStringLiteral("rgba(255, 0, 0, 255 ) "));
}

// Single-precision stepping gives the texts 0, 0.01 ... 0.83, 0.839999 ...
// 0.909999, turns, falls to 0.09 and turns again: 164 ticks a swing.
void tst_GradientEngine::pulseSequence()
{
    float level = 0.0f;
    bool falling = false;
    QStringList texts;
    // Each tick records the text before stepping, so index n holds the level after n steps,
    // starting from 0.0f and rising.
    for (int tick = 0; tick < 400; ++tick) {
        texts.append(pulseStopText(level));
        pulseStep(level, falling);
    }
    QCOMPARE(texts.at(0), QStringLiteral("0"));
    QCOMPARE(texts.at(1), QStringLiteral("0.01"));
    QCOMPARE(texts.at(83), QStringLiteral("0.83"));
    // From step 84 on, float rounding shows as six-digit texts like 0.839999 instead of 0.84.
    QCOMPARE(texts.at(84), QStringLiteral("0.839999"));
    QCOMPARE(texts.at(91), QStringLiteral("0.909999"));
    QCOMPARE(texts.at(92), QStringLiteral("0.899999"));
    // The search starts at 92, after the first turn, so it finds the falling bottom and not the
    // rising 0.09 at index 9.
    const int bottom = texts.indexOf(QStringLiteral("0.09"), 92);
    QVERIFY(bottom > 91);
    QCOMPARE(texts.at(bottom + 1), QStringLiteral("0.1"));
    // A full swing from the top back to the top.
    QCOMPARE(texts.indexOf(QStringLiteral("0.909999"), 92) - 91, 164);
}

void tst_GradientEngine::pulseBorderOfTypeZero()
{
    // Type 0 gives a border with no style, width 0 and a transparent colour, ignoring the colours,
    // stop and width passed in. Other types must equal the plain border fragment.
    QCOMPARE(pulseBorder(0, borderColours, QStringLiteral(".3"), QStringLiteral("7")),
             QStringLiteral("border-style:none; border-width:0px;  border-color: transparent;"));
    QCOMPARE(pulseBorder(2, borderColours, QStringLiteral(".3"), QStringLiteral("7")),
             fragment(Form::Border, 2, borderColours, QStringLiteral(".3"), QStringLiteral("7")));
}

BRILLORN_TEST_MAIN(tst_GradientEngine)
#include "tst_gradientengine.moc"
