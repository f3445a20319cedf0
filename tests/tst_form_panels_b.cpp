// The form's options menu, caption strip, fonts, pictures, wallpaper, key
// effect and sounds panels right after setupUi: the start state of every
// choice control, the widget census of each panel, their parking places and
// stacking, their pictures and their trickier texts.

#include "formtesting.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextDocument>

#include <memory>

using namespace formtesting;

namespace {

const QRect visibleArea(0, 0, 1211, 695);

// The containers of these panels that are children of the central widget.
const char *const panelNames[] = {
    "tableOfContents", "frameTabShield", "frameFonts", "framePhotos",
    "framePhotosMain", "frameWallpaper", "frameBrillornKeyboard", "frameAudio",
};

// Every child of the central widget these panels bring, with its stacking
// position among all children of the central widget (1 = bottom).
const struct {
    const char *name;
    int stack;
} centralChildren[] = {
    {"tableOfContents", 294}, {"frameFonts", 295}, {"frameWallpaper", 296},
    {"framePhotos", 298}, {"openImageKeypress", 299}, {"openImageKeys", 300},
    {"clearKeysImage", 301}, {"clearHighlightImage", 302},
    {"clearKeypressImage", 303}, {"openImageHighlight", 304},
    {"swapGradient7", 306}, {"optionsArrow3", 320}, {"optionsText2", 321},
    {"optionsText1", 322}, {"frameBrillornKeyboard", 324},
    {"openImageFinished", 329}, {"pushButton_3", 330},
    {"clearBrillornKeyboardImage", 331}, {"label", 334}, {"label_8", 335},
    {"openAudioPulse", 336}, {"cursorImage", 337}, {"openAudio", 338},
    {"frameAudio", 339}, {"closeX", 340}, {"openImageMouseover", 342},
    {"clearMouseoverImage", 343}, {"clearMainImage", 344},
    {"openImageMain", 345}, {"label_4", 346}, {"xRayVision", 347},
    {"framePhotosMain", 348}, {"fontComboBoxUppercase", 349},
    {"fontComboBoxLowercase", 350}, {"swapGradient27", 351},
    {"frameTabShield", 756}, {"swapGradient6", 799},
};

} // namespace

class TestFormPanelsB : public QObject, private formtesting::Form
{
    Q_OBJECT

    // Style sheet parse failures while the panels are built and polished.
    std::unique_ptr<WarningWatch> sheetWarnings;

    QList<QWidget *> panelWidgets() const
    {
        QList<QWidget *> all;
        for (const auto &c : centralChildren) {
            QWidget *w = widget(c.name);
            all << w;
            for (QWidget *d : w->findChildren<QWidget *>()) {
                if (isFormWidget(d))
                    all << d;
            }
        }
        return all;
    }

private slots:
    void initTestCase()
    {
        sheetWarnings.reset(new WarningWatch);
        build();
        for (const QWidget *w : panelWidgets())
            QVERIFY(w);
    }

    // Building and polishing apply every own style sheet; none may fail to
    // parse.
    void styleSheetsParse()
    {
        for (QWidget *w : panelWidgets())
            w->ensurePolished();
        sheetWarnings->stop();
        QVERIFY2(sheetWarnings->messages().isEmpty(), qPrintable(sheetWarnings->messages().join('\n')));
    }

    // --- census -----------------------------------------------------------

    void census_data()
    {
        addCensusRows({
            {"options menu", "tableOfContents", "QLabel:22 QPushButton:7 QFrame:6"},
            {"caption strip", "frameTabShield", "QLabel:11"},
            {"fonts", "frameFonts", "QLabel:23"},
            {"key pictures", "framePhotos", "QLabel:40 QRadioButton:17 QFrame:7 QCheckBox:1"},
            {"wallpaper picture", "framePhotosMain", "QLabel:16 QRadioButton:4 QFrame:3"},
            {"wallpaper colours", "frameWallpaper",
             "QLabel:24 QRadioButton:4 QSlider:3 QSpinBox:1 QGroupBox:1 QFrame:1"},
            {"key effects", "frameBrillornKeyboard", "QLabel:31 QRadioButton:14 QFrame:7 QCheckBox:2"},
            {"sounds", "frameAudio", "QLabel:21 QRadioButton:13 QFrame:5"},
        });
    }
    void census()
    {
        verifyCensusRow();
    }

    void centralChildrenAndUniqueNames()
    {
        QSet<QString> seen;
        QMap<QString, int> classes;
        for (const QWidget *w : panelWidgets()) {
            QVERIFY2(!seen.contains(w->objectName()), qPrintable(w->objectName()));
            seen.insert(w->objectName());
            ++classes[w->metaObject()->className()];
        }
        QCOMPARE(seen.size(), 321);
        for (const auto &c : centralChildren)
            QCOMPARE(widget(c.name)->parentWidget(), ui.centralWidget);
        // The loose children of the central widget, by class.
        QCOMPARE(classes.value("QPushButton"), 7 + 20);
        QCOMPARE(classes.value("QFontComboBox"), 2);
        // Form members point at the widgets of their names.
        QCOMPARE(ui.label->objectName(), QString("label"));
        QCOMPARE(ui.labQuack->objectName(), QString("labQuack"));
        QCOMPARE(ui.audioPhoton2->objectName(), QString("audioPhoton2"));
    }

    // --- start state of the choice controls ---------------------------------

    void radioGroups_data()
    {
        addRadioGroupRows({
            {"image target", "framePhotos", 4, "radioKeys"},
            {"supplied gifs", "frameGifs", 9, "radioNone"},
            {"all keys size", "frame_6", 2, "setToFit"},
            {"non-used keys size", "frame_5", 2, "normalGif"},
            {"stretch", "frame_3", 2, "stretchNo"},
            {"repeat", "frame_2", 2, "repeatNo"},
            {"x-ray", "groupBox_7", 2, "xRayColorMadnessOn"},
            {"wallpaper target", "frame_8", 2, "backgroundWallpaper"},
            {"fade", "frameFade", 3, "effectNone"},
            {"gif speed", "frame_16", 3, "speed1"},
            {"animation", "frame_18", 6, "finishedNone"},
            {"animation size", "frame_17", 2, "setToFitBK"},
            {"keypress sound", "frame_28", 13, "audioNone"},
        });
    }
    void radioGroups()
    {
        verifyRadioGroupRow();
    }

    // Groups are separate: a choice in one leaves its neighbours alone, and a
    // preset in the gifs chooser takes the check from "None".
    void groupsAreIndependent()
    {
        verifyClickChecks(ui.radioSnow, {ui.radioNone}, {ui.radioKeys, ui.setToFit});
        verifyClickChecks(ui.radioNone, {ui.radioSnow});
        verifyClickChecks(ui.speed3, {}, {ui.finishedNone, ui.effectNone, ui.setToFitBK});
        verifyClickChecks(ui.speed1, {ui.speed3});
    }

    void buttonStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::newRow("keypress overrides highlight") << "checkBox" << true << true << false;
        QTest::newRow("box shadow") << "shadow3dOn" << true << true << true;
        QTest::newRow("apply audio") << "applyAudioToPulse" << false << true << false;
        QTest::newRow("uploaded animation") << "useUploaded" << false << true << false;
        QTest::newRow("uploaded sound") << "useUploadedAudio" << false << true << false;
        QTest::newRow("x-ray toggle") << "xRayVision" << true << true << false;
        QTest::newRow("open keys image") << "openImageKeys" << true << false << false;
        QTest::newRow("wallpaper add") << "openImageMain" << true << false << false;
        QTest::newRow("menu photos") << "menuPhotos" << true << false << false;
    }
    void buttonStates()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        const QAbstractButton *b = widget<QAbstractButton>(name);
        QVERIFY(b);
        QCOMPARE(b->isEnabled(), enabled);
        QCOMPARE(b->isCheckable(), checkable);
        QCOMPARE(b->isChecked(), checked);
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // No button, radio button or check box of these panels takes keyboard
    // focus, so typing always reaches the game window.
    void buttonsTakeNoFocus()
    {
        int count = 0;
        for (const QWidget *w : panelWidgets()) {
            if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
                QVERIFY2(b->focusPolicy() == Qt::NoFocus, qPrintable(b->objectName()));
                ++count;
            }
        }
        QCOMPARE(count, 27 + 52 + 3); // push buttons, radio buttons, check boxes
    }

    void ranges_data()
    {
        addRangeColumns();
        QTest::addColumn<int>("tickInterval"); // -1: a spin box
        QTest::newRow("border width") << "sliderBorderWidth5" << 0 << 10 << 0 << 10 << 1;
        QTest::newRow("gradient type") << "hoSlider7" << 0 << 5 << 1 << 10 << 0;
        QTest::newRow("gradient width") << "slider7" << 0 << 10 << 5 << 10 << 1;
        QTest::newRow("border width spin") << "spinBox5" << 0 << 1500 << 0 << 0 << -1;
    }
    void ranges()
    {
        QFETCH(int, tickInterval);
        const QWidget *w = verifyRangeRow();
        if (!w)
            return;
        if (tickInterval < 0) {
            const auto *spinBox = qobject_cast<const QSpinBox *>(w);
            QVERIFY(spinBox);
            QVERIFY(!spinBox->isReadOnly());
            return;
        }
        const auto *slider = qobject_cast<const QSlider *>(w);
        QVERIFY(slider);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->tickInterval(), tickInterval);
    }

    void fontBoxes()
    {
        for (const QFontComboBox *box : {ui.fontComboBoxLowercase, ui.fontComboBoxUppercase}) {
            QVERIFY(!box->isEditable());
            QCOMPARE(box->maxVisibleItems(), 15);
            QCOMPARE(box->fontFilters(), QFontComboBox::AllFonts);
            QCOMPARE(box->writingSystem(), QFontDatabase::Any);
            QVERIFY(box->count() > 0);
            QVERIFY(box->isEnabled());
        }
        // The texts pass chooses Calibri in the lowercase box where the
        // system lists that family.
        if (QFontDatabase().families().contains("Calibri"))
            QCOMPARE(ui.fontComboBoxLowercase->currentText(), QString("Calibri"));
    }

    // --- places and stacking ----------------------------------------------

    // Nothing of these panels shows at start: every one lies wholly outside
    // the visible area until the panel code moves it in.
    void parkedOutsideTheWindow()
    {
        for (const auto &c : centralChildren) {
            const QWidget *w = widget(c.name);
            QVERIFY2(!w->geometry().intersects(visibleArea), c.name);
            QVERIFY2(!w->isHidden(), c.name);
        }
    }

    void geometry_data()
    {
        addGeometryRows({
            {"options menu", "tableOfContents", QRect(1286, 0, 142, 695)},
            {"caption strip", "frameTabShield", QRect(4896, 328, 105, 269)},
            {"caption 10", "labelTab10", QRect(8, 238, 94, 22)},
            {"clipped caption", "label_5", QRect(-4, 36, 142, 16)},
            {"fonts", "frameFonts", QRect(2626, 2, 669, 262)},
            {"narrow sample", "f4", QRect(316, 156, 37, 25)},
            {"key pictures", "framePhotos", QRect(2226, 428, 1068, 262)},
            {"mouseover box", "displayMouseover", QRect(232, 190, 54, 54)},
            {"clear highlight", "clearHighlightImage", QRect(2626, 365, 110, 23)},
            {"wallpaper colours", "frameWallpaper", QRect(3344, 22, 616, 247)},
            {"last sample", "grad75", QRect(502, 47, 25, 25)},
            {"effects", "frameBrillornKeyboard", QRect(3306, 340, 683, 262)},
            {"sounds", "frameAudio", QRect(3414, 310, 426, 262)},
            {"minigun icon", "playMinigun", QRect(226, 80, 22, 22)},
            {"uploaded sound", "useUploadedAudio", QRect(135, 134, 68, 17)},
            {"line highlight swap", "swapGradient6", QRect(5010, 284, 30, 27)},
        });
    }
    void geometry()
    {
        verifyGeometryRow();
    }

    // Widgets that no opening of their panel ever shows: the hidden target
    // radios lie below framePhotos, labQuack right of its frame.
    void neverSeenInsideTheirFrame()
    {
        for (const QWidget *r : {ui.radioKeys, ui.radioKeypress, ui.radioHighlight,
                                 ui.radioMouseover}) {
            QVERIFY(!r->geometry().intersects(ui.framePhotos->rect()));
        }
        QVERIFY(!ui.labQuack->geometry().intersects(ui.frameBrillornKeyboard->rect()));
    }

    // With the pictures panel open (frame at (0, 0), the buttons moved back by
    // the parking shift), each open button covers the right end of its
    // target's connector line, and the clear button stands 88 pixels right.
    void openButtonsMeetTheirConnectors()
    {
        const QPoint shift(2144, 178);
        const QPair<QPushButton *, QLabel *> rows[] = {
            {ui.openImageKeys, ui.radioLineKeys_2},
            {ui.openImageKeypress, ui.radioLineKeypress_2},
            {ui.openImageHighlight, ui.radioLineHighlight_2},
            {ui.openImageMouseover, ui.radioLineMouseover_2},
        };
        const QPushButton *clears[] = {ui.clearKeysImage, ui.clearKeypressImage,
                                       ui.clearHighlightImage, ui.clearMouseoverImage};
        for (int i = 0; i < 4; ++i) {
            const QRect button = rows[i].first->geometry().translated(-shift);
            const QRect line = rows[i].second->geometry();
            QVERIFY(button.contains(line.topRight()));
            QVERIFY(!button.contains(line.topLeft()));
            QCOMPARE(clears[i]->x() - rows[i].first->x(), 88);
            QCOMPARE(clears[i]->y(), rows[i].first->y());
        }
    }

    // Among the central widget's children, these panels' widgets are raised
    // in the order of their stacking positions.
    void centralStackingOrder()
    {
        int previous = -1;
        for (const auto &c : centralChildren) {
            const int index = stackIndex(widget(c.name));
            QVERIFY2(index > previous, c.name);
            previous = index;
        }
        // The caption strip covers the colour tabs, and the buttons of the
        // pictures panel lie above its frame.
        QVERIFY(stackIndex(ui.frameTabShield) > stackIndex(ui.tabWidget));
        QVERIFY(stackIndex(ui.openImageKeypress) > stackIndex(ui.framePhotos));
    }

    void stackingWithinPanels_data()
    {
        addStackedBelowRows({
            // Raise lists of their own.
            {"strip spine at the bottom", "tabShield", "labelTab9"},
            {"strip top caption", "labelTab6", "labelTab2"},
            {"connector under gifs", "radioLineKeys_2", "frameGifs"},
            {"vertical line over gifs", "frameGifs", "line_30"},
            {"fade preview layers", "tnFadeExample", "tnFadeExample_2"},
            {"heading under fades", "imgBrillornKeyboard", "frameFade"},
            {"connector under folder", "radioLineMain_2", "openFolderMain_2"},
            {"sound connector", "radioLineMain_3", "openFolderAudio"},
            {"wallpaper connector", "radioLineMain", "frame_2"},
            // Creation order only.
            {"picture under caption", "label_16", "label_12"},
            {"marker under button", "markerPictures", "menuPhotos"},
            {"button under marker", "menuAudio", "markerAudio"},
            {"sample over picker", "grad74", "colorPickerGradBottom7"},
        });
    }
    void stackingWithinPanels()
    {
        verifyStackedBelowRow();
    }

    // --- looks and pictures -------------------------------------------------

    // Every picture the panels name is compiled in and shows.
    void picturesLoad()
    {
        int withPicture = 0;
        for (const QWidget *w : panelWidgets()) {
            const auto *label = qobject_cast<const QLabel *>(w);
            if (label && showsPicture(label))
                ++withPicture;
        }
        // 7 menu headings, 2 panel headings, 8 thumbnails, 5 folder icons and
        // 9 arrows of the pictures panel, 2 colour pickers, 7 in the effects
        // panel, 16 in the sounds panel and the parked duck.
        QCOMPARE(withPicture, 7 + 2 + 8 + 5 + 9 + 2 + 7 + 16 + 1);
        QVERIFY(showsPicture(ui.tnSnowFall));
        QVERIFY(!showsPicture(ui.tnButterfly));
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("lavender column") << "tableOfContents"
            << "background-color: rgb(204, 188, 255);";
        QTest::newRow("marker") << "markerCm"
            << "font: 24pt \"Wingdings 2\";background-color: transparent;color: rgb(170, 113, 0);";
        QTest::newRow("blue caption") << "labelTab4"
            << "background-color:   blue;font: 10pt \"MS Shell Dlg 2\";";
        QTest::newRow("red caption") << "labelTab9"
            << "background-color: rgb(170, 0, 0);font: 10pt \"MS Shell Dlg 2\";";
        QTest::newRow("snowfall keeps the border") << "tnSnowFall" << "border-radius: none;";
        QTest::newRow("two-line gradient") << "grad71"
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\n"
               "stop: 0 gold,      stop: 1 black);font: 13pt \"Calibri\";font-weight: bold;";
        QTest::newRow("no own sheet") << "menuPhotos" << "";
        QTest::newRow("swap arrow") << "swapGradient27"
            << "color: rgb(0, 0, 0);font: 18pt \"Wingdings 3\";";
    }
    void styleSheets()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QCOMPARE(widget(name)->styleSheet(), sheet);
    }

    // --- texts ----------------------------------------------------------------

    void texts_data()
    {
        addTextRows({
            {"close button", "closeX", "Close\nAdvanced\nOptions"},
            {"menu button", "menuFonts", "Show"},
            {"caption blanks", "labelTab9", "  Save / Open"},
            {"trailing blank add", "openImageFinished", "Add "},
            {"plain add", "openAudioPulse", "Add"},
            {"swirl", "radioSwirl", "Swirl "},
            {"fade preview", "tnFadeExample", " A  "},
            {"three lines", "label_318", "Target\n    to \nAffect"},
            {"x-ray off", "xRayColorMadnessOn", "Off"},
            {"no gradient", "grad70", " Off"},
            {"grave accent arrow", "middleBottom_4", "`"},
            {"second photon", "audioPhoton2", "Photon"},
            {"sample word", "f13", "Fonts"},
            {"never shown", "pushButton_3", "Rotate"},
        });
    }
    void texts()
    {
        verifyTextRow();
    }

    void toolTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("visible"); // the words a user reads
        QTest::newRow("sheep radio") << "radioSheep" << false << "Sheep !!!";
        QTest::newRow("sheep thumbnail") << "tnSheep" << true << "Sheep !!!";
        QTest::newRow("cat") << "radioKittyWalk" << true
            << "Centipede cat \nor \"Centicat\"";
        QTest::newRow("alignment cell") << "rightBottom_2" << true << "Bottom-Right";
        QTest::newRow("picker") << "colorPickerGradBottom7" << true << "Top gradient color";
        QTest::newRow("empty but rich") << "menuPhotos" << true << "";
        QTest::newRow("none") << "radioSnow" << false << "";
    }
    void toolTips()
    {
        QFETCH(QString, name);
        QFETCH(bool, rich);
        QFETCH(QString, visible);
        const QString tip = widget(name)->toolTip();
        QCOMPARE(Qt::mightBeRichText(tip), rich);
        QCOMPARE(rich ? visibleText(tip) : tip, visible);
    }
};

BRILLORN_TEST_MAIN(TestFormPanelsB)
#include "tst_form_panels_b.moc"
