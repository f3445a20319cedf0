/*
 * Checks that a default-built zorimelState starts with the expected values, and that the free
 * function gradientRule fills a fixed vertical linear-gradient template with a gradient colour, a
 * stop and a main colour. Most checks are data-driven: Qt Test calls each _data slot first to fill
 * a table, then runs the matching slot once per row, fetching columns by name and type. Each row
 * reads a value from a fresh state and pairs it with the expected text or number. The area and
 * shadow checks turn an integer column into an index into an array of pointers to the state's
 * members, so row numbers and array order must agree.
 */
#include "testsupport.h"
#include "gradientrule.h"
#include "zorimel_state.h"

// Start values of the game window's state. The style fragments are stored in
// theme files and compared as text, so their blanks matter.
class TestState : public QObject
{
    Q_OBJECT
private slots:
    // The four columns are filled by each newRow in this order, and the test slot fetches them by
    // these names, so any added column must be added to both slots.
    void gradientRule_data()
    {
        // The rule puts two blanks between the stop and the main colour. For "red", ".3" and
        // "blue" the result ends "stop: 0 red, stop: .3  blue);".
        QTest::addColumn<QString>("grad");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keys at start") << "black" << ".5" << "black"
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);";
        // The gradient colour takes the first stop, the main colour the second.
        QTest::newRow("two colours") << "red" << ".3" << "blue"
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 red, stop: .3  blue);";
        // The commas and blanks inside the colour texts must pass through untouched, so
        // gradientRule may not split or trim its inputs.
        QTest::newRow("colour texts with blanks") << "rgb(115, 115, 115)" << "1" << "rgba(0, 0, 255, 255)"
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(115, 115, 115), stop: 1  rgba(0, 0, 255, 255));";
        // With all three inputs empty, the template's separators stay in place: "stop: 0 , stop:"
        // followed by three blanks. This row pins that gradientRule checks nothing and only
        // substitutes.
        QTest::newRow("empty inputs") << "" << "" << ""
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 , stop:   );";
    }
    void gradientRule()
    {
        QFETCH(QString, grad);
        QFETCH(QString, stop);
        QFETCH(QString, main);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot is also named gradientRule. Without it, the
        // call would name the member slot and not the free function.
        QCOMPARE(::gradientRule(grad, stop, main), expected);
    }

    void startStrings_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The table is built from one state here, and its strings are stored in the rows when they
        // are added. The test slot therefore compares stored texts and builds no state of its own.
        const zorimelState s;
        // This shared text is the expected rule for the key, keypress and paint backgrounds.
        // gradBlue serves both line-highlight styles.
        const QString gradBlack = QStringLiteral(
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);");
        const QString gradBlue = QStringLiteral(
            "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 blue, stop: .5  blue);");

        // Background styles by the gradient rule.
        QTest::newRow("keyBgStyle") << s.areas.key.bgStyle << gradBlack;
        QTest::newRow("keypressBgStyle") << s.areas.keypress.bgStyle << gradBlack;
        QTest::newRow("paintBgStyle") << s.areas.paint.bgStyle << gradBlack;
        // The highlight background must be the full gradient rule built from gold, not the bare
        // colour name.
        QTest::newRow("highlightBgStyle (recomputed, not plain gold)") << s.areas.highlight.bgStyle
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 gold, stop: .5  gold);";
        QTest::newRow("mouseoverBgStyle") << s.areas.mouseover.bgStyle
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 gold, stop: .5  gold);";
        QTest::newRow("finishedBgStyle") << s.areas.finished.bgStyle
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(115, 115, 115), stop: .5  rgb(115, 115, 115));";
        QTest::newRow("wallpaperBgStyle") << s.areas.wallpaper.bgStyle
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white, stop: .5  white);";
        QTest::newRow("gamePlayBgStyle") << s.areas.gamePlay.bgStyle
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white, stop: .5  white);";
        // The line-highlight area has a row style and a column style instead of one background
        // style.
        QTest::newRow("lineHighlightRowStyle") << s.areas.lineHigh.rowStyle << gradBlue;
        QTest::newRow("lineHighlightColumnStyle") << s.areas.lineHigh.columnStyle << gradBlue;

        // Border styles.
        QTest::newRow("keypressBorderStyle") << s.areas.keypress.borderStyle
            << "border-style:none; border-width:0px;  border-color: transparent;";
        QTest::newRow("gamePlayBorderStyle") << s.areas.gamePlay.borderStyle << "border: 1px solid #6e6e6e;";
        // The key and paint areas start with no border rule at all, and the comparison is with an
        // empty string.
        QTest::newRow("keyBorderStyle") << s.areas.key.borderStyle << "";
        QTest::newRow("paintBorderStyle") << s.areas.paint.borderStyle << "";

        // Colours that differ from the rest of their area.
        QTest::newRow("wallpaperBorderColor") << s.areas.wallpaper.borderColor << "transparent";
        QTest::newRow("wallpaperBorderColorName") << s.areas.wallpaper.borderColorName << "rgb(115, 115, 115)";
        QTest::newRow("gamePlayBorderColor") << s.areas.gamePlay.borderGradColor << "black";
        QTest::newRow("gamePlayBorderColorName") << s.areas.gamePlay.borderColorName << "white";
        QTest::newRow("lineHighRowColorName") << s.areas.lineHigh.rowColorName << "transparent";
        QTest::newRow("finishedBgColorName") << s.areas.finished.bgGradColorName << "rgb(115, 115, 115)";

        // Text colours as the constructor leaves them: some with blanks at both ends.
        QTest::newRow("upperColor") << s.upperColor << "color: white;";
        QTest::newRow("lowerColor") << s.lowerColor << "color: white;";
        // The leading and trailing blanks of these three texts are part of the expected value,
        // because QCOMPARE on QString matches exactly.
        QTest::newRow("finishedColor") << s.finishedColor << " color: white; ";
        QTest::newRow("mouseoverLowerColor") << s.mouseoverLowerColor << " color: blue; ";
        QTest::newRow("mouseoverUpperColor") << s.mouseoverUpperColor << " color: blue; ";
        QTest::newRow("keypressLowerColor") << s.keypressLowerColor << "color: blue;";
        // The copy starts equal to keypressLowerColor, and each one is compared on its own.
        QTest::newRow("keypressLowerColorCopy") << s.keypressLowerColorCopy << "color: blue;";
        QTest::newRow("keypressUpperColor") << s.keypressUpperColor << "color: blue;";
        QTest::newRow("highlightLowerColor") << s.highlightLowerColor << "color: black;";
        QTest::newRow("highlightUpperColor") << s.highlightUpperColor << "color: black;";
        QTest::newRow("matchTextColor") << s.matchTextColor << "color: black;";
        QTest::newRow("userTextColor") << s.userTextColor << "color: black;";

        // Fonts and shapes.
        QTest::newRow("lowerFont") << s.lowerFont << "font-family: Calibri;";
        QTest::newRow("upperFont") << s.upperFont << "font-family: Calibri;";
        QTest::newRow("highlightFontSize") << s.highlightFontSize << "font-size: 20pt;";
        QTest::newRow("keyShapeStyle") << s.keyShapeStyle << "border-radius: 10px;";
        QTest::newRow("gamePlayShapeStyle") << s.gamePlayShapeStyle << "border-radius: 10px;";

        // Settings tabs.
        QTest::newRow("tabStyleSelected") << s.tabStyle.selected
            << "border: 3px solid  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,     fx:0.5,     fy:0.5,stop: 0 gold,      stop: 1 black);background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 gold,      stop: 1  black);font: 10pt 'MS Shell Dlg 2';";
        QTest::newRow("tabStyleRed") << s.tabStyle.red
            << "border: none; background-color: rgb(170, 0, 0);  font: 10pt 'MS Shell Dlg 2';";
        QTest::newRow("tabStyleBlue") << s.tabStyle.blue
            << "border: none; background-color: blue;           font: 10pt 'MS Shell Dlg 2';";
        QTest::newRow("tabStyleRedHover") << s.tabStyle.redHover
            << "border: 3px solid purple; background-color: rgb(170, 0, 0);  font: 10pt 'MS Shell Dlg 2';";
        QTest::newRow("tabStyleBlueHover") << s.tabStyle.blueHover
            << "border: 3px solid purple; background-color: blue;  font: 10pt 'MS Shell Dlg 2';";
        // The expected value is held as the text "2", not as a number.
        QTest::newRow("theme1BorderPending") << s.theme1BorderPending << "2";

        // Pictures: off, and the wallpaper style with its empty URL.
        QTest::newRow("keysImageOn") << s.pictures.keys.on << "0";
        QTest::newRow("highlightImageOn") << s.pictures.highlight.on << "0";
        // The style keeps the url() wrapper even with nothing inside it.
        QTest::newRow("wallpaperImageStyle") << s.pictures.wallpaperStyle << "background-image: url();";

        // Sounds: silent.
        const QString silence = QStringLiteral(":/new/prefix1/silence.wav");
        QTest::newRow("silencePath") << s.sounds.silencePath << silence;
        QTest::newRow("keySoundPath") << s.sounds.keyPath << silence;
        QTest::newRow("pulseSoundPath") << s.sounds.pulsePath << silence;
        // Joining with '|' turns the list into one text. It matches only a list holding the
        // silence path exactly once: an empty list joins to "", and two copies join to
        // "path|path".
        QTest::newRow("uploadedKeyAudio") << s.sounds.uploadedKey.join('|') << silence;
        QTest::newRow("uploadedPulseAudio") << s.sounds.uploadedPulse.join('|') << silence;

        // Theme-file markers and paint texts.
        QTest::newRow("keyboardFileMarker") << s.themeFile.keyboardMarker << "0";
        QTest::newRow("paintFileMarker") << s.themeFile.paintMarker << "1";
        QTest::newRow("languageMarker") << s.themeFile.languageMarker << "0";
        QTest::newRow("themeName") << s.themeFile.name << "";
        QTest::newRow("rainbowBorderText") << s.paint.rainbowBorderText << "0";
        QTest::newRow("rainbowExtraText") << s.paint.rainbowExtraText << "0";
        QTest::newRow("underScoreLeftPaintColor") << s.paint.underScoreLeftColor << "color: white;";
        QTest::newRow("spareColorName1") << s.spareColorName1 << "white";
    }
    // The row's stored text is compared as it is, so a failure names the row of the table built
    // above.
    void startStrings()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The settings shared by every area that has a border of its own.
    void gradientAreas_data()
    {
        // Each number is the index of that area in the pointer array of the test slot, so both
        // orders must stay in step.
        QTest::addColumn<int>("area");
        QTest::newRow("keys") << 0;
        QTest::newRow("keypress") << 1;
        QTest::newRow("mouseover") << 2;
        QTest::newRow("highlight") << 3;
        QTest::newRow("wallpaper") << 4;
        QTest::newRow("paint") << 5;
        QTest::newRow("game play") << 6;
    }
    void gradientAreas()
    {
        QFETCH(int, area);
        const zorimelState s;
        // The finished and line-highlight areas are left out of this array; only their flag and
        // stop are checked, further down.
        const zorimelState::GradientArea *areas[] = {
            &s.areas.key, &s.areas.keypress, &s.areas.mouseover, &s.areas.highlight,
            &s.areas.wallpaper, &s.areas.paint, &s.areas.gamePlay};
        // The index is not range-checked, so row values must stay between 0 and 6 for the seven
        // entries.
        const zorimelState::GradientArea &a = *areas[area];
        QCOMPARE(a.stop, QStringLiteral(".5"));
        QCOMPARE(a.bgGradType, 1);
        QCOMPARE(a.borderGradType, 1);
        QCOMPARE(a.bgStopPos, 5);
        QCOMPARE(a.borderStopPos, 5);
        QCOMPARE(a.borderWidth, QStringLiteral("0"));
        QVERIFY(!a.gradChosen);
        // Both stops of the start colours are the same colour, in both forms.
        QCOMPARE(a.bgGradColor, a.bgColor);
        QCOMPARE(a.bgGradColorName, a.bgColorName);
        QCOMPARE(a.borderGradColor, a.borderColor);
        QCOMPARE(a.borderGradColorName, a.borderColorName);
        // The expected style is built from the area's own fields. For the key area, black, ".5"
        // and black give the gradBlack text used in the string table.
        QCOMPARE(a.bgStyle, ::gradientRule(a.bgGradColor, a.stop, a.bgColor));
    }

    void flagsOfAreasWithoutBorder()
    {
        const zorimelState s;
        QVERIFY(!s.areas.finished.gradChosen);
        QVERIFY(!s.areas.lineHigh.gradChosen);
        QCOMPARE(s.areas.finished.stop, QStringLiteral(".5"));
        QCOMPARE(s.areas.lineHigh.stop, QStringLiteral(".5"));
    }

    void shadows_data()
    {
        // The group column indexes the twelve-entry array in the test slot, in the same order as
        // these rows.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("offsetX");
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<int>("distance");
        QTest::newRow("upper") << 0 << 4 << 4 << 4;
        QTest::newRow("lower") << 1 << 2 << 2 << 4;
        QTest::newRow("abc") << 2 << 2 << 2 << 2;
        QTest::newRow("lowAbc") << 3 << 2 << 2 << 2;
        QTest::newRow("abcBg") << 4 << 2 << 2 << 2;
        QTest::newRow("lowAbcBg") << 5 << 4 << 4 << 2;
        QTest::newRow("oddKey") << 6 << 4 << 4 << 4;
        QTest::newRow("evenKey") << 7 << 4 << 4 << 4;
        QTest::newRow("gpText") << 8 << 4 << 4 << 4;
        QTest::newRow("gpBg") << 9 << 4 << 4 << 4;
        QTest::newRow("gpText2") << 10 << 4 << 4 << 4;
        QTest::newRow("gpBg2") << 11 << 4 << 4 << 4;
    }
    void shadows()
    {
        QFETCH(int, group);
        QFETCH(int, offsetX);
        QFETCH(int, offsetY);
        QFETCH(int, distance);
        const zorimelState s;
        // All twelve groups share the colour "#484848" and differ only in their offsets and
        // distance.
        const zorimelState::ShadowGroup *groups[] = {
            &s.upperShadow, &s.lowerShadow, &s.abcShadow, &s.lowAbcShadow, &s.abcBgShadow,
            &s.lowAbcBgShadow, &s.oddKeyShadow, &s.evenKeyShadow, &s.gpTextShadow,
            &s.gpBgShadow, &s.gpText2Shadow, &s.gpBg2Shadow};
        const zorimelState::ShadowGroup &g = *groups[group];
        QCOMPARE(g.color, QStringLiteral("#484848"));
        QCOMPARE(g.offsetX, offsetX);
        QCOMPARE(g.offsetY, offsetY);
        QCOMPARE(g.distance, distance);
    }

    void keyShadowAlternates()
    {
        const zorimelState s;
        // Both key groups also pass through the shadow table above. This loop adds their four
        // alternate offsets, all 4.
        for (const zorimelState::KeyShadowGroup *g : {&s.oddKeyShadow, &s.evenKeyShadow}) {
            QCOMPARE(g->alt1X, 4);
            QCOMPARE(g->alt1Y, 4);
            QCOMPARE(g->alt2X, 4);
            QCOMPARE(g->alt2Y, 4);
        }
    }

    void arrays()
    {
        const zorimelState s;
        // The loops below check every entry, so a single entry with a different start value fails
        // the test.
        QCOMPARE(int(s.paint.charColor.size()), 94);
        for (const QString &c : s.paint.charColor)
            QCOMPARE(c, QStringLiteral("color: white;"));
        QCOMPARE(int(s.paint.specialKeyColor.size()), 7);
        for (const QString &c : s.paint.specialKeyColor)
            QCOMPARE(c, QStringLiteral("color: white;"));
        // Painted keys start as the paint area looks, with no border.
        QCOMPARE(int(s.paint.keyBackground.size()), 54);
        for (const QString &b : s.paint.keyBackground)
            QCOMPARE(b, s.areas.paint.bgStyle);
        QCOMPARE(int(s.paint.keyBorder.size()), 54);
        for (const QString &b : s.paint.keyBorder)
            QVERIFY(b.isEmpty());

        QCOMPARE(int(s.levelTexts.size()), 20);
        for (const QString &t : s.levelTexts)
            QVERIFY(t.isEmpty());

        // Only the first tab starts selected: entry 0 is "1" and every later entry is "0".
        QCOMPARE(int(s.tabSelected.size()), 10);
        QCOMPARE(s.tabSelected[0], QStringLiteral("1"));
        for (std::size_t i = 1; i < s.tabSelected.size(); ++i)
            QCOMPARE(s.tabSelected[i], QStringLiteral("0"));

        QCOMPARE(int(s.colorDialog.size()), 30);
        QCOMPARE(int(s.savedColor.size()), 30);
        // The bound 30 repeats the sizes checked just above. If a size were smaller, QCOMPARE
        // would already have failed and left the slot before any indexing.
        for (int i = 0; i < 30; ++i) {
            QVERIFY(!s.colorDialog[i]);
            QVERIFY(!s.savedColor[i].isValid());
        }

        QCOMPARE(int(s.isKeyPressed.size()), 94);
        QCOMPARE(int(s.randomPulse.size()), 94);
        for (int i = 0; i < 94; ++i) {
            QVERIFY(!s.isKeyPressed[i]);
            QVERIFY(!s.randomPulse[i]);
        }
        // Only the count of explosion movies is checked here. Their sizes are checked in the
        // fit-size test below.
        QCOMPARE(int(s.explosionMovie.size()), 94);
    }

    void startNumbers_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("expected");
        const zorimelState s;
        // Numbers go in an int table; each row reads one field from the state built here.
        QTest::newRow("correctCount") << s.game.correctCount << 0;
        QTest::newRow("flashDelay") << s.flashDelay << 300;
        QTest::newRow("explosionSpeed") << s.explosionSpeed << 100;
        QTest::newRow("fadeDuration") << s.fadeDuration << 1000;
        QTest::newRow("keysFitWidth") << s.pictures.keys.fitWidth << 54;
        QTest::newRow("mouseoverFitHeight") << s.pictures.mouseover.fitHeight << 54;
        QTest::newRow("paintBorderWidthValue") << s.paint.borderWidthValue << 0;
    }
    void startNumbers()
    {
        QFETCH(int, actual);
        QFETCH(int, expected);
        QCOMPARE(actual, expected);
    }

    // Before any animation is loaded the fit sizes mean "not scaled", so
    // shrinking to fit leaves a movie as it was.
    void unmeasuredFitSizesDoNotScale()
    {
        // The state is not const here because setScaledSize changes the movies it holds.
        zorimelState s;
        QMovie &m = s.explosionMovie[0];
        const QSize before = m.scaledSize();
        // Setting the fit size must leave the movie's scaled size as it was, so the fit width and
        // height must form that same size.
        m.setScaledSize(QSize(s.explosionMovieFitWidth, s.explosionMovieFitHeight));
        QCOMPARE(m.scaledSize(), before);
        s.finishedPreviewFitMovie.setScaledSize(
            QSize(s.finishedPreviewFitWidth, s.finishedPreviewFitHeight));
        // For the preview, an invalid result is enough, so a negative fit width or height passes.
        QVERIFY(!s.finishedPreviewFitMovie.scaledSize().isValid());
    }

    void modesAndPanels()
    {
        const zorimelState s;
        QVERIFY(s.display.bothOn);
        QVERIFY(!s.display.noneOn);
        QVERIFY(!s.display.englishOn);
        QVERIFY(!s.display.zorimelOn);
        // The flags are copied into an array so that one loop can check all eight. A failure then
        // does not name which panel was open.
        const bool panelFlags[] = {s.panels.tocShown, s.panels.colorMadnessOpen, s.panels.fontsOpen,
                                   s.panels.photosOpen, s.panels.shadowsOpen,
                                   s.panels.brillornKeyboardOpen, s.panels.gamePlayOpen,
                                   s.panels.audioOpen};
        for (bool open : panelFlags)
            QVERIFY(!open);
        QVERIFY(s.insRightShown);
        QVERIFY(s.insLeftShown);
        QVERIFY(s.aKeysMapShown);
        QVERIFY(s.animationEnabled);
        QVERIFY(!s.matchGameOn);
    }

    // No periodic timer runs at start, the pulsation's included.
    void timersIdle()
    {
        const zorimelState s;
        // A QTimer that was never started reports itself inactive, so each of these fails only if
        // the constructor starts that timer.
        QVERIFY(!s.counterTimer.isActive());
        QVERIFY(!s.mascotTimer.isActive());
        QVERIFY(!s.pulsateTimer.isActive());
        QVERIFY(!s.rotateTimer.isActive());
        QVERIFY(!s.fadeExampleTimer.isActive());
    }
};

BRILLORN_TEST_MAIN(TestState)

#include "tst_state.moc"
