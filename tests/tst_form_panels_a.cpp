// The form's shadow, line-highlight and game-play box panels right after
// setupUi: the start state of every choice control, the widget census of each
// panel, their placement and stacking, their pictures and tricky texts.

#include "formtesting.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>

using namespace formtesting;

namespace {

// Any rectangle that misses this one lies wholly out of view; for example, frameShadows starts at
// x 1386, right of this area's last column 1210.
const QRect visibleArea(0, 0, 1211, 695);

// The five panel containers; later checks walk them to collect names, check boxes and pictures, so
// a panel left out here drops its widgets from those totals.
const char *const panelNames[] = {
    "frameShadows", "frameLinehighlight", "frameGamePlayS", "frameGamePlayS_2",
    "frameGamePlayCM",
};

} // namespace

// Private inheritance from Form gives the tests build(), the widget() lookups, the ui members and
// the shared row helpers without exposing them as slots.
class TestFormPanelsA : public QObject, private formtesting::Form
{
    Q_OBJECT

private slots:
    // Runs once before the first test. A QVERIFY failing here stops the whole test case, so a
    // missing panel is reported once rather than in every later test.
    void initTestCase()
    {
        // Must come first: every widget() lookup below and in later tests relies on the built
        // form.
        build();
        // Polishing applies every own style sheet; one that fails to parse
        // fails the test through the support's message handler.
        for (const char *panel : panelNames) {
            // The container is verified before polishing it, so a null panel fails cleanly instead
            // of being dereferenced.
            QWidget *p = widget(panel);
            QVERIFY(p);
            polishAll(p);
        }
    }

    // --- census -----------------------------------------------------------

    void census_data()
    {
        // Each row gives a label, a panel and its expected count per widget class; the counts of
        // each row add up to that panel's total in namesAreUniqueAndMembersMatch.
        addCensusRows({
            {"shadows", "frameShadows", "QLabel:92 QRadioButton:32 QFrame:14 QSlider:10 QCheckBox:8"},
            {"line highlight", "frameLinehighlight", "QLabel:38 QRadioButton:3 QFrame:2 QSlider:2"},
            {"match this shadows", "frameGamePlayS", "QLabel:23 QRadioButton:8 QFrame:3 QSlider:2 QCheckBox:3"},
            {"your entry shadows", "frameGamePlayS_2", "QLabel:19 QRadioButton:8 QFrame:3 QSlider:2 QCheckBox:3"},
            {"game-play colours", "frameGamePlayCM",
             "QLabel:34 QRadioButton:7 QFrame:6 QSlider:3 QCheckBox:2 QSpinBox:1"},
        });
    }
    void census()
    {
        verifyCensusRow();
    }

    // Names must be unique across all five panels, not just within one, because lookups by name
    // search the whole form.
    void namesAreUniqueAndMembersMatch()
    {
        QSet<QString> seen;
        for (const char *panel : panelNames) {
            for (const QWidget *w : widget(panel)->findChildren<QWidget *>()) {
                // Only widgets that isFormWidget accepts take part in the duplicate check and the
                // total below.
                if (!isFormWidget(w))
                    continue;
                // The duplicate's name is the failure message, which makes the clash easy to find.
                QVERIFY2(!seen.contains(w->objectName()), qPrintable(w->objectName()));
                seen.insert(w->objectName());
            }
        }
        // Each summand is one panel's census sum, in panelNames order; for the shadows panel 92 +
        // 32 + 14 + 10 + 8 = 156, which gives 328 names in all.
        QCOMPARE(seen.size(), 156 + 45 + 39 + 35 + 53);
        // A few form members point at the widgets of their names.
        QCOMPARE(ui.bottomRightGpBg_2->objectName(), QString("bottomRightGpBg_2"));
        // The member name is unusual, but the check only needs the ui member and its object name
        // to agree.
        QCOMPARE(ui.frame_10hkfjftjf->objectName(), QString("frame_10hkfjftjf"));
        QCOMPARE(ui.sliderTricks_2->objectName(), QString("sliderTricks_2"));
        QCOMPARE(ui.spinBox27->objectName(), QString("spinBox27"));
    }

    // --- start state of the choice controls ---------------------------------

    void radioGroups_data()
    {
        // Each pad's expected checked radio is "bottomRight" plus its suffix: frame_12 gives
        // bottomRightZorAbc, and frame_9, with an empty suffix, gives plain bottomRight.
        const struct { const char *pad, *suffix; } pads[] = {
            {"frame_12", "ZorAbc"}, {"frame_15", "ZorLowAbc"}, {"frame_10hkfjftjf", "Abc"},
            {"frame_23", "LowAbc"}, {"frame_11", "ZorKey"}, {"frame_14", "ZorLowKey"},
            {"frame_9", ""}, {"frame_31", "_2"}, {"frame_20", "GpText"}, {"frame_24", "GpBg"},
            {"frame_25", "GpText_2"}, {"frame_26", "GpBg_2"},
        };
        // The pad name serves as both row label and container, and every pad holds four corner
        // radios.
        QVector<RadioGroupRow> rows;
        for (const auto &p : pads)
            rows.append({p.pad, p.pad, 4, QString("bottomRight") + p.suffix});
        // The remaining groups have three or two choices each and are named by hand.
        rows += {
            {"line target", "frame_40", 3, "lhBothRadio"},
            {"box target", "frame_27", 3, "yourEntryCm_2"},
            {"box part", "frame_19", 2, "backgroundGamePlay"},
            {"animate gradient", "frame_10", 2, "pulsateOffGamePlay"},
        };
        addRadioGroupRows(rows);
    }
    void radioGroups()
    {
        verifyRadioGroupRow();
    }

    // Checking a corner of one pad moves that pad's choice only.
    void cornerPadsAreSeparateGroups()
    {
        // Clicking a top-left corner should move only its own pad's check away from
        // bottomRightZorAbc, while the neighbouring pads keep their bottom-right choices.
        verifyClickChecks(ui.topLeftZorAbc, {ui.bottomRightZorAbc}, {ui.bottomRightZorLowAbc, ui.bottomRightAbc});
        // Clicks the start choice back, undoing the first call so the pad ends in its start state.
        verifyClickChecks(ui.bottomRightZorAbc, {ui.topLeftZorAbc});
    }

    // Every check box of the panels must start unchecked and take no focus.
    void checkBoxesStartUnchecked()
    {
        int count = 0;
        for (const char *panel : panelNames) {
            for (const QCheckBox *c : widget(panel)->findChildren<QCheckBox *>()) {
                QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
                QCOMPARE(c->focusPolicy(), Qt::NoFocus);
                ++count;
            }
        }
        // 8 in shadows, 3 in each box-shadow panel and 2 in the colours panel give 16; line
        // highlight has none.
        QCOMPARE(count, 16);
    }

    // The shared range columns are followed by an orientation column. Zero can mark the spin box
    // because Qt::Horizontal (1) and Qt::Vertical (2) are never zero.
    void ranges_data()
    {
        addRangeColumns();
        QTest::addColumn<int>("orientation"); // 0: a spin box
        const int V = Qt::Vertical, H = Qt::Horizontal;
        const char *const distance[] = {
            "sliderTextShadowZorAbc", "sliderTextShadowZorLowAbc", "sliderTextShadowAbcBg",
            "sliderTextShadowLowAbcBg", "sliderTextShadowZorKey", "sliderTextShadowZorLowKey",
            "sliderTextShadowKeyboardBg", "sliderTextShadowKeyboardBg_2", "sliderTsGpText",
            "sliderTsGpBg", "sliderTsGpText_2", "sliderTsGpBg_2",
        };
        // All twelve shadow-distance sliders share the same range and start values, so one loop
        // makes their rows.
        for (const char *s : distance)
            QTest::newRow(s) << s << 0 << 4 << 2 << 5 << V;
        QTest::newRow("sliderTricks") << "sliderTricks" << 0 << 2 << 0 << 5 << V;
        QTest::newRow("sliderTricks_2") << "sliderTricks_2" << 0 << 2 << 0 << 5 << V;
        QTest::newRow("hoSlider6") << "hoSlider6" << 0 << 5 << 1 << 10 << H;
        QTest::newRow("slider6") << "slider6" << 0 << 10 << 5 << 10 << H;
        QTest::newRow("hoSlider27") << "hoSlider27" << 0 << 5 << 1 << 10 << H;
        QTest::newRow("slider27") << "slider27" << 0 << 10 << 5 << 10 << H;
        QTest::newRow("sliderBorderWidth27") << "sliderBorderWidth27" << 0 << 10 << 0 << 10 << H;
        QTest::newRow("spinBox27") << "spinBox27" << 0 << 199 << 0 << 0 << 0;
    }
    void ranges()
    {
        // The orientation is fetched here because verifyRangeRow knows nothing of this extra
        // column.
        QFETCH(int, orientation);
        const QWidget *w = verifyRangeRow();
        // A null widget ends the row before any cast or dereference.
        if (!w)
            return;
        // A spin box has no orientation, so it only needs the right type and to be enabled.
        if (orientation == 0) {
            QVERIFY(qobject_cast<const QSpinBox *>(w));
            QVERIFY(w->isEnabled());
            return;
        }
        const auto *s = qobject_cast<const QSlider *>(w);
        QVERIFY(s);
        // The enum is cast to int to match the int column; a vertical slider compares 2 with 2.
        QCOMPARE(int(s->orientation()), orientation);
        // An inverted slider would show its range in reverse, so this is checked for every slider
        // row.
        QVERIFY(!s->invertedAppearance());
    }

    // --- placement and stacking ---------------------------------------------

    void panelsWaitOutsideTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("frameShadows") << "frameShadows" << QRect(1386, 2, 1210, 262);
        QTest::newRow("frameLinehighlight") << "frameLinehighlight" << QRect(5090, 2, 876, 271);
        QTest::newRow("frameGamePlayS") << "frameGamePlayS" << QRect(1372, 374, 444, 352);
        QTest::newRow("frameGamePlayS_2") << "frameGamePlayS_2" << QRect(1746, 372, 444, 352);
        QTest::newRow("frameGamePlayCM") << "frameGamePlayCM" << QRect(4010, 4, 979, 271);
        QTest::newRow("optionsArrow1") << "optionsArrow1" << QRect(1564, 104, 70, 56);
        QTest::newRow("optionsArrow2") << "optionsArrow2" << QRect(1564, 174, 70, 56);
        QTest::newRow("line") << "line" << QRect(1936, 596, 118, 3);
    }
    void panelsWaitOutsideTheWindow()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        const QWidget *w = widget(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), ui.centralWidget);
        QCOMPARE(w->geometry(), geometry);
        // The panels are moved out of view, not hidden, so isHidden must stay false while they do
        // not meet visibleArea.
        QVERIFY(!w->geometry().intersects(visibleArea));
        QVERIFY(!w->isHidden());
    }

    // Where the layout lets one widget cover another, the upper one must lie higher.
    void stacking_data()
    {
        // Each row names a lower widget, then the one that must lie above it. Rows chain, so
        // frameShadows is below optionsArrow2, which is below optionsArrow1.
        addStackedBelowRows({
            {"picker over title picture", "imgBrillornKeyboard_2", "textShadowColorBox"},
            {"picker over hint", "label_199", "textShadowColorBox"},
            {"theme 2 over theme 3", "shadowTheme3", "shadowTheme2"},
            {"Lines picture over cross", "label_382", "label_378"},
            {"vertical over horizontal bar", "liHordisplay", "lhVertDisplay"},
            {"caption over key face", "linePosition2BG", "linePosition2Uppercase"},
            {"grey box lowest", "shadow1_2", "tsDisplayGpBg"},
            {"grey box lowest, twin", "shadow1_3", "tsDisplayGpBg_2"},
            {"outlined boxes over inner frame", "frameWallpaper_2", "label_257"},
            {"inner frame over divider", "line_21", "frameWallpaper_2"},
            {"caption over animate frame", "frame_10", "label_296"},
            {"arrows over shadows panel", "frameShadows", "optionsArrow2"},
            {"arrow 1 over arrow 2", "optionsArrow2", "optionsArrow1"},
            {"colours under match shadows", "frameGamePlayCM", "frameGamePlayS"},
            {"your entry over match this", "frameGamePlayS", "frameGamePlayS_2"},
            {"line over your entry", "frameGamePlayS_2", "line"},
        });
    }
    void stacking()
    {
        verifyStackedBelowRow();
    }

    void geometry_data()
    {
        // Each rectangle is relative to the widget's parent; label_296's y of -4 puts its top
        // above its parent's edge, so part of it is cut off.
        addGeometryRows({
            // Corner pads sit under their check boxes; their parts keep the pad's layout.
            {"pad of Even", "frame_31", QRect(154, 44, 77, 52)},
            {"its bottom-right radio", "bottomRight_2", QRect(62, 30, 15, 17)},
            {"its top-left picture", "topLeftLab_2", QRect(18, 5, 19, 19)},
            {"lower scale 5 one pixel lower", "label_274", QRect(246, 7, 8, 16)},
            {"tricks slider Odd", "sliderTricks", QRect(94, 14, 27, 85)},
            {"tricks slider Even", "sliderTricks_2", QRect(93, 14, 27, 85)},
            {"type sample 5", "grad65", QRect(838, 50, 25, 25)},
            {"type sample 0, colours", "grad270", QRect(372, 47, 25, 25)},
            {"twin inner frame", "frame_22", QRect(68, 110, 312, 144)},
            {"twin Bg pad", "frame_26", QRect(166, 70, 77, 52)},
            {"cut-off caption", "label_296", QRect(252, -4, 147, 21)},
        });
    }
    void geometry()
    {
        verifyGeometryRow();
    }

    // The bars of the two line-position samples cross each key at the same
    // place: 42 pixels below its top, 40 from its left, 6 beyond top and bottom.
    void linePositionSamples_data()
    {
        // Each row pairs a sample key with its horizontal and vertical bars.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::newRow("under the keys") << "linePosition1BG" << "liHordisplay_2" << "lhVertDisplay_3";
        QTest::newRow("over the keys") << "linePosition2BG" << "liHordisplay_3" << "lhVertDisplay_2";
    }
    void linePositionSamples()
    {
        QFETCH(QString, key);
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        // All three rectangles share a parent, since the offsets below compare them directly.
        const QRect k = widget(key)->geometry();
        const QRect h = widget(horizontal)->geometry();
        const QRect v = widget(vertical)->geometry();
        // The horizontal bar's top is 42 pixels below the key's top, and it runs past both sides
        // of the key.
        QCOMPARE(h.top() - k.top(), 42);
        QVERIFY(h.left() < k.left() && h.right() > k.right());
        QCOMPARE(v.left() - k.left(), 40);
        // QRect::bottom is top plus height minus one for both rectangles, so equal margins of 6
        // mean the vertical bar is 12 pixels taller than the key.
        QCOMPARE(k.top() - v.top(), 6);
        QCOMPARE(v.bottom() - k.bottom(), 6);
        // Both captions cover the whole key, over its face; the upper one,
        // which takes the clicks, lies over the lower one.
        const QString n = key.mid(12, 1);
        // "linePosition" is twelve characters long, so mid(12, 1) on linePosition1BG gives "1",
        // and this looks up linePosition1Uppercase.
        const QWidget *upper = widget("linePosition" + n + "Uppercase");
        const QWidget *lower = widget("linePosition" + n + "Lowercase");
        QCOMPARE(upper->geometry(), k);
        QCOMPARE(lower->geometry(), k);
        // The order must be key face, then lower caption, then upper caption, from bottom to top.
        QVERIFY(stackIndex(upper) > stackIndex(lower));
        QVERIFY(stackIndex(lower) > stackIndex(widget(key)));
    }

    // Every shadow swatch starts in the shadows' dark grey.
    void swatchesStartDarkGrey()
    {
        // The twelve shadow colour swatches of all the panels.
        const char *const swatches[] = {
            "textShadowZorimelDisplay", "textShadowZorimelLowDisplay",
            "textShadowEnglishBgDisplay", "textShadowEnglishBgDisplay_2",
            "textShadowZorimelAbcDisplay", "textShadowZorimelLowAbcDisplay",
            "textShadowZorimelAbcBgDisplay", "textShadowZorimelLowAbcBgDisplay",
            "tsDisplayGpText", "tsDisplayGpBg", "tsDisplayGpText_2", "tsDisplayGpBg_2",
        };
        for (const char *name : swatches) {
            const QWidget *w = widget(name);
            QVERIFY2(w, name);
            QCOMPARE(w->size(), QSize(26, 26));
            QString sheet = w->styleSheet();
            // Spaces are removed so a sheet written as "background-color: #484848;" still matches
            // exactly.
            sheet.remove(' ');
            QCOMPARE(sheet, QString("background-color:#484848;"));
        }
    }

    // --- pictures and texts -------------------------------------------------

    void pictures_data()
    {
        // Each row gives a label, the resource file it should show, and whether the label scales
        // its contents.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("shadows title") << "imgBrillornKeyboard_2" << "Shadows2.png" << true;
        QTest::newRow("shadow colour picker") << "textShadowColorBox" << "colorPicker.png" << true;
        QTest::newRow("3-D glasses") << "shadowTheme4" << "glasses.png" << true;
        QTest::newRow("tricks corner") << "bottomRightLabZorKey_5" << "bottomRightPix.png" << false;
        QTest::newRow("line title") << "colorMadness_17" << "transparent_text_effectCov.png" << true;
        QTest::newRow("Lines") << "label_378" << "Lines.png" << true;
        QTest::newRow("colour dialog") << "label_379" << "cp.png" << true;
        QTest::newRow("game play") << "label_252" << "gamePlay3.png" << true;
        QTest::newRow("match title") << "imgBrillornKeyboard_3" << "Shadows2.png" << true;
        QTest::newRow("main colour picker") << "colorPicker27" << "colorPicker.png" << true;
        // The four corner pictures of the twin background pad are not scaled, unlike most
        // headings.
        for (const char *corner : {"topLeft", "topRight", "bottomLeft", "bottomRight"}) {
            const QString name = QString(corner) + "LabGpBg_2";
            QTest::newRow(qPrintable(name)) << name << QString(corner) + "Pix.png" << false;
        }
    }
    void pictures()
    {
        QFETCH(QString, label);
        QFETCH(QString, file);
        QFETCH(bool, scaled);
        const QLabel *l = widget<QLabel>(label);
        QVERIFY(l);
        // The shown picture must not be null and must match the compiled-in resource's size, so a
        // wrong or missing file fails the row.
        const QPixmap shown = shownPicture(l);
        QVERIFY2(!shown.isNull(), qPrintable(file));
        QCOMPARE(shown.size(), QPixmap(":/new/prefix1/" + file).size());
        QCOMPARE(l->hasScaledContents(), scaled);
    }

    void everyPictureOfThePanelsLoads()
    {
        int pictures = 0;
        for (const char *panel : panelNames) {
            // showsPicture's bool adds 1 for each label with a picture and 0 otherwise.
            for (const QLabel *l : widget(panel)->findChildren<QLabel *>())
                pictures += showsPicture(l);
        }
        // Corner pictures: 12 pads of four and two tricks boxes of four.
        // Others: 3 in the shadows panel, 6 line highlight, 5 box shadows, 7 box colours.
        QCOMPARE(pictures, 12 * 4 + 2 * 4 + 3 + 6 + 5 + 7);
    }

    void texts_data()
    {
        // The expected texts keep their exact leading and trailing blanks, empty strings and
        // embedded line breaks, since any trimming or rewrapping would change them.
        addTextRows({
            {"trailing blank", "label_241", "ABC bar Background "},
            {"quoted words", "label_207", "\"Dead Keys\" follow lowercase"},
            {"first type sample", "grad60", " Off"},
            {"other type sample empty", "grad61", ""},
            {"three lines", "label_367", "Target\n    to \nAffect"},
            {"sample key upper", "linePosition2Uppercase", " A "},
            {"sample key lower", "linePosition1Lowercase", "a "},
            {"instructions", "label_281",
             "To save a groups settings:\n   1. Uncheck that box\n   2. Make changes to new group\n"
             "   3. Re-check the one to be saved"},
            {"range note", "label_326", "Range: 0-199"},
            {"Even box snake", "label_293", "snake"},
            {"Odd box moustache", "label_291", "moustache"},
            {"corner label empty", "topLeftLabGpText", ""},
            {"heading", "label_264", "Game Play - Your Entry"},
            {"check box", "shadowKeys_2", "Even"},
            {"radio", "animateGradientBothGamePlay", "Both Background and Border"},
            {"arrow glyph", "optionsArrow1", "_"},
        });
    }
    void texts()
    {
        verifyTextRow();
    }

    void toolTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("words");
        // A point size of 0 means the first character's format sets no size, because fontPointSize
        // reads 0 when the property is unset.
        QTest::addColumn<int>("pointSize"); // 0: the tool tip's default size
        QTest::newRow("shadow picker") << "textShadowColorBox" << "Zorimel characters" << 11;
        QTest::newRow("line main colour") << "colorPickerKeyboard" << "Keyboard behind keys: color" << 0;
        QTest::newRow("line gradient colour") << "colorPickerGradBottom6" << "Gradient bottom color" << 11;
        QTest::newRow("box main colour") << "colorPicker27" << "Background color and bottom gradient" << 9;
        QTest::newRow("box character colour") << "colorPicker29" << "Text display colors" << 9;
        QTest::newRow("box shadow colour") << "colorPicker30" << "English and Zorimel characters" << 0;
        QTest::newRow("legend") << "colorPickerD_8" << "Zorimel characters" << 11;
    }
    void toolTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, words);
        QFETCH(int, pointSize);
        const QWidget *w = widget(name);
        QVERIFY(w);
        const QString tip = w->toolTip();
        // Only text that looks rich is parsed as HTML here, so a plain tip fails at this point
        // rather than at the later comparisons.
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument doc;
        doc.setHtml(tip);
        // The plain text must equal the given words exactly, without markup.
        QCOMPARE(doc.toPlainText(), words);
        QTextCursor cursor(&doc);
        // charFormat reports the format of the character just before the cursor, so position 1
        // reads the tip's first character.
        cursor.setPosition(1);
        QCOMPARE(cursor.charFormat().fontFamily(), QString("Calibri"));
        // The point size is truncated to int, so 11.0 compares as 11.
        QCOMPARE(int(cursor.charFormat().fontPointSize()), pointSize);
    }
};

BRILLORN_TEST_MAIN(TestFormPanelsA)
#include "tst_form_panels_a.moc"
