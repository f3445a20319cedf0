// The colour panel of the game window's form: the tab widget with its ten
// pages as the form builds them, before any code of the window touches them.

#include "formtesting.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFragment>

using namespace formtesting;

namespace {

// Formats a range and a value for the state strings below. For example, rangeText(0, 10, 5) gives
// "0-10 =5", the form expected for every slider2-style slider.
QString rangeText(int minimum, int maximum, int value)
{
    return QStringLiteral("%1-%2 =%3").arg(minimum).arg(maximum).arg(value);
}

// The start state of a control that holds a choice, in a few words.
QString stateOf(const QWidget *w)
{
    // Sliders are tested first and get the longest string. A hoSlider with range 0–5, value 1,
    // single step 1, page step 10 and tick interval 0 yields "0-5 =1 step 1 page 10 ticks 0".
    if (auto slider = qobject_cast<const QSlider *>(w)) {
        return rangeText(slider->minimum(), slider->maximum(), slider->value())
            + QStringLiteral(" step %1 page %2 ticks %3")
                  .arg(slider->singleStep())
                  .arg(slider->pageStep())
                  .arg(slider->tickInterval());
    }
    // Spin boxes add " read-only" only when they refuse editing. Every spin box row in
    // choiceControls expects the plain "0-99 =0", so a read-only one would fail.
    if (auto spin = qobject_cast<const QSpinBox *>(w))
        return rangeText(spin->minimum(), spin->maximum(), spin->value())
            + (spin->isReadOnly() ? QStringLiteral(" read-only") : QString());
    // Covers every QAbstractButton subclass, including radio buttons, check boxes and push
    // buttons. Only the checked state is reported.
    if (auto button = qobject_cast<const QAbstractButton *>(w)) {
        QString s = button->isChecked() ? QStringLiteral("checked")
                                        : QStringLiteral("unchecked");
        // " alone" marks a radio button whose autoExclusive is off, so it does not join its
        // siblings' group. rainbowEnglish_3 is the one row that expects "unchecked alone".
        if (qobject_cast<const QRadioButton *>(w) && !button->autoExclusive())
            s += QStringLiteral(" alone");
        return s;
    }
    // Any other class gives "?". A name that resolves to an unexpected widget type then fails the
    // comparison with a readable value.
    return QStringLiteral("?");
}

} // namespace

// Tests that read the shared form (ui) are built once in initTestCase and never change it. Tests
// that click or destroy widgets set up a form of their own instead. Names used here but not
// declared here, such as ui, build and the lookup helpers, come from the Form base or the
// formtesting namespace.
class TestFormColourTabs : public QObject, private formtesting::Form
{
    Q_OBJECT

private:
    // The pages and everything on them; widgets that the tab widget and spin
    // boxes make for themselves are not part of the form.
    QList<QWidget *> panelWidgets() const
    {
        // Pages come in tab order, each followed by all its descendants, because findChildren
        // searches recursively. The count of 391 in widgetClasses and the focus checks both depend
        // on this list. The tab widget itself is left out.
        QList<QWidget *> found;
        for (int i = 0; i < ui.tabWidget->count(); ++i) {
            QWidget *page = ui.tabWidget->widget(i);
            found << page;
            // Only widgets that isFormWidget accepts are kept; the rest are dropped.
            for (QWidget *w : page->findChildren<QWidget *>())
                if (isFormWidget(w))
                    found << w;
        }
        return found;
    }

private slots:
    // Runs once before any test function, so every read-only test sees the same freshly built
    // form.
    void initTestCase()
    {
        build();
    }

    void tabWidgetParked()
    {
        QTabWidget *tabs = ui.tabWidget;
        QCOMPARE(tabs->parentWidget(), ui.centralWidget);
        // The geometry is compared exactly. Its left edge at x 3857 lies far to the right of 1211,
        // the width of the rectangle checked next.
        QCOMPARE(tabs->geometry(), QRect(3857, 332, 1019, 262));
        // The tab widget must not overlap the rectangle from 0,0 to 1211,695. With x starting at
        // 3857 there is no overlap.
        QVERIFY(!tabs->geometry().intersects(QRect(0, 0, 1211, 695)));
        // Tab position, shape, current page and the closable and movable flags are all pinned to
        // the form's values as built.
        QCOMPARE(tabs->tabPosition(), QTabWidget::East);
        QCOMPARE(tabs->tabShape(), QTabWidget::Triangular);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->currentWidget(), ui.tab1111);
        QVERIFY(!tabs->tabsClosable());
        QVERIFY(!tabs->isMovable());
    }

    // One row per page, in tab order. The row name is the page's role, which can differ from its
    // tab text, for example the Mouseover row's tab text is "Keys". The children column counts
    // direct widget children only.
    void pages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tabText");
        QTest::addColumn<int>("children");
        QTest::newRow("Keys") << 0 << "tab1111" << "Keys" << 47;
        QTest::newRow("Keypress") << 1 << "tab2111" << "Keypress" << 44;
        QTest::newRow("Mouseover") << 2 << "tab3" << "Keys" << 46;
        QTest::newRow("Highlight") << 3 << "tab_4" << "Page" << 44;
        // The tab text ends in a space, and the comparison keeps it.
        QTest::newRow("ABC Bar") << 4 << "tab_5"
                                 << "Alphabet Bar, Background for Keyboard and Main " << 34;
        QTest::newRow("Wallpaper") << 5 << "tab" << "Page" << 8;
        QTest::newRow("Paint") << 6 << "tab_3111" << "Rainbow" << 57;
        QTest::newRow("Instructions") << 7 << "tab_6" << "Page" << 16;
        QTest::newRow("Save / Open") << 8 << "tab_4111" << "Save and Themes" << 29;
        QTest::newRow("Themes") << 9 << "tab_2" << "Page" << 56;
    }
    // Each row reads the page at its index and checks object name, exact class, tab text and
    // number of direct widget children.
    void pages()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(QString, tabText);
        QFETCH(int, children);
        // Checked on every row, so a tab added or removed fails all ten rows before any index
        // lookup is trusted.
        QCOMPARE(ui.tabWidget->count(), 10);
        QWidget *w = ui.tabWidget->widget(index);
        QCOMPARE(w->objectName(), page);
        // The class name must be exactly QWidget, so a page of any subclass would fail.
        QCOMPARE(QByteArray(w->metaObject()->className()), QByteArray("QWidget"));
        QCOMPARE(ui.tabWidget->tabText(index), tabText);
        // FindDirectChildrenOnly skips nested widgets. Both this count and the stacking lists use
        // a page's direct widget children, so the two must agree: for example "tab" has 8 children
        // and 8 names.
        QCOMPARE(w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(),
                 children);
    }

    // The counts add up: 316 + 17 + 16 + 14 + 10 + 10 + 5 + 3 = 391, the total checked in every
    // row. The 10 plain QWidgets are exactly the ten pages, since pages have that class too.
    void widgetClasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("count");
        QTest::newRow("QLabel") << "QLabel" << 316;
        QTest::newRow("QSlider") << "QSlider" << 17;
        QTest::newRow("QFrame") << "QFrame" << 16;
        QTest::newRow("QRadioButton") << "QRadioButton" << 14;
        QTest::newRow("QWidget") << "QWidget" << 10;
        QTest::newRow("QPushButton") << "QPushButton" << 10;
        QTest::newRow("QSpinBox") << "QSpinBox" << 5;
        QTest::newRow("QCheckBox") << "QCheckBox" << 3;
    }
    // Each row counts the widgets of panelWidgets whose exact class name equals the row's class.
    void widgetClasses()
    {
        QFETCH(QString, className);
        QFETCH(int, count);
        const QList<QWidget *> all = panelWidgets();
        // The total is re-checked on every row, so a widget of a class missing from the table
        // shows up as a total mismatch.
        QCOMPARE(all.size(), 391);
        int n = 0;
        for (QWidget *w : all)
            n += QLatin1String(w->metaObject()->className()) == className;
        QCOMPARE(n, count);
    }

    // Every page raises all its children once built: children() runs from
    // the bottom of the stack to its top.
    void stacking_data()
    {
        // The bottomToTop column is one space-separated string of object names per page.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("bottomToTop");
    // The adjacent literals join with no separator, so each continuation must start with a space.
    // Otherwise two names would merge into one entry after the split.
    QTest::newRow("tab1111") << "tab1111"
        << "label_55 demoLetter1Bg label_28 mouse_7 colorPickerBg label_62"
           " colorPickerE swapGradient1 demoLetter1_Lowercase label_36"
           " borderLeft label_60 label_21 colorMadness_7 demoLetter1_Uppercase"
           " grad11 grad12 grad14 label_46 grad10 grad13 hoSlider1 grad15"
           " label_141 label_11 colorPickerGradBottom1 label_17"
           " sliderBorderWidth1 label_13 label_120 slider1 spinBox1"
           " backgroundLeft label_142 label_143 label_144 label_145 label_146"
           " line_9 label_3 colorPickerD_2 label_115 label_114 label_259"
           " label_260 label_297 colorPickerD";
    QTest::newRow("tab2111") << "tab2111"
        << "label_43 demoLetterCenterBG label_147 label_148 colorMadness_8"
           " line_10 colorPickerKpE label_22 label_29 demoLetter3 swapGradient2"
           " sliderBorderWidth2 label_52 colorPickerKpBg slider2"
           " colorPickerGradBottom2 borderCenter backgroundCenter label_149"
           " label_150 label_18 label_151 label_152 label_19 label_153"
           " label_154 label_155 label_156 spinBox2 label_51 grad23 grad20"
           " grad21 hoSlider2 grad22 grad25 grad24 label_157 colorPickerD_3"
           " label_128 label_20 label_132 colorPickerKpD demoLetter1";
    QTest::newRow("tab3") << "tab3"
        << "label_56 label_134 demoLetterRightBg grad31 colorPickerGradBottom3"
           " colorPickerMoBg grad30 demoLetter3_3 grad32 label_39 grad35 grad33"
           " mouse_12 label_34 swapGradient3 backgroundRight colorPickerMoE"
           " colorMadness_9 grad34 borderRight label_53 mouse_4 demoLetter1_3"
           " mouse_10 hoSlider3 label_133 label_37 colorPickerD_4 line_11"
           " label_70 slider3 spinBox3 sliderBorderWidth3 label_158 label_159"
           " label_160 label_161 label_162 label_163 label_27 label_164"
           " label_165 label_32 label_166 label_33 colorPickerMoD";
    QTest::newRow("tab_4") << "tab_4"
        << "label_57 demoLetterHiBg colorPickerD_6 colorMadness_10 line_12"
           " label_38 label_135 label_136 label_47 mouse_16 label_111"
           " colorPickerHiE colorPickerHiBg swapGradient4 demoLetterHiE"
           " backgroundHi borderHi demoLetterHiLowD colorPickerGradBottom4"
           " label_112 label_89 label_167 label_168 grad45 grad44 slider4"
           " grad41 label_126 hoSlider4 grad40 grad43 sliderBorderWidth4"
           " spinBox4 grad42 label_169 label_170 label_171 label_172 label_40"
           " label_173 label_174 label_42 label_175 colorPickerHiD";
    QTest::newRow("tab_5") << "tab_5"
        << "label_24 label_176 label_177 label_178 colorMadness_11 label_121"
           " label_122 label_138 label_49 label_179 label_182 line_13 label_139"
           " label_140 label_183 colorPickerD_7 label_184 label_48 colorPickerF"
           " swapGradient5 dem6 colorPickerGradBottom5 dem2 colorPickerFBg"
           " hoSlider5 grad51 grad52 grad54 grad55 grad53 grad50 slider5"
           " backgroundHi_2 dem1";
    QTest::newRow("tab") << "tab"
        << "label_65 colorMadness_18 label_310 label_311 line_19 label_317"
           " colorPickerD_16 label_26";
    QTest::newRow("tab_3111") << "tab_3111"
        << "label_64 label_190 demoLetter4Bg demoLetter4LowerCase"
           " demoLetter4English label_191 label_30 label_45 label_71 label_54"
           " label_194 label_186 colorPickerD_5 colorMadness_12 label_189"
           " label_195 label_185 label_98 label_35 label_44 label_192 line_14"
           " label_41 label_193 label_188 label_187 label_104 rainbowEnglish_3"
           " rainbowUppercase rainbowLowercase label_96 label_108 rainbowBorder"
           " rainbowBackground colorPickerGradBottom8 colorPickerRainbowBg"
           " swapGradient8 grad81 grad83 hoSlider8 grad84 grad85 grad82 grad80"
           " sliderBorderWidth8 slider8 spinBox8 rainbowBoth label_196 line_17"
           " line_18 label_284 bridgeTop label_285 bridgeBottom label_287"
           " label_290";
    QTest::newRow("tab_6") << "tab_6"
        << "label_63 label_99 label_94 label_103 label_116 label_93 label_100"
           " label_97 colorMadness_19 line_20 label_31 line_16 label_105"
           " label_109 label_289 label_101";
    QTest::newRow("tab_4111") << "tab_4111"
        << "label_81 radioLineKeys_6 radioLineKeys_4 radioLineKeys_3"
           " radioLineKeys_5 openKeyboard saveKeyboard openPaint savePaint"
           " label_50 label_61 openFolderHighlight_2 openFolderHighlight_3"
           " openFolderHighlight_4 openFolderHighlight_5 label_85 line_15"
           " colorMadness_13 line_22 label_286 label_288 openFolderHighlight_6"
           " openFolderHighlight_7 paintTheme keyboardTheme keyboardTheme_2"
           " paintTheme_2 paintTheme_3 keyboardTheme_3";
    QTest::newRow("tab_2") << "tab_2"
        << "label_59 colorMadness_14 label_86 theme2Bg label_83 theme1Bg"
           " label_66 label_67 label_68 label_69 label_74 label_75 label_76"
           " label_77 label_78 label_79 line_23 label_72 label_80 label_82"
           " line_24 label_73 label_87 label_88 label_90 label_91 label_92"
           " label_95 label_102 label_107 line_25 label_113 label_117 label_119"
           " label_123 label_124 label_125 label_127 label_129 label_130"
           " label_137 label_180 label_202 label_224 theme2_2 theme2 theme1_2"
           " theme1 label_231 label_232 label_233 label_234 theme3_7 theme3Bg"
           " theme3_2 theme3";
    }
    // Compares each page's direct widget children, in list order, with the expected names.
    void stacking()
    {
        QFETCH(QString, page);
        QFETCH(QString, bottomToTop);
        QStringList actual;
        // children() also holds non-widget objects, such as layouts or actions if any exist.
        // isWidgetType drops them so only the stacking order of widgets is compared.
        for (QObject *o : widget(page)->children())
            if (o->isWidgetType())
                actual << o->objectName();
        // Splitting on single spaces turns the expected string into a list. A doubled space would
        // create an empty name and fail the comparison.
        QCOMPARE(actual, bottomToTop.split(QLatin1Char(' ')));
    }

    // Rows give an object name and the exact string that stateOf must produce for that control.
    void choiceControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        // Two parallel arrays: numbers are the editor suffixes, and shapePage[i] is the page step
        // expected for hoSlider with suffix numbers[i]. For example, i = 1 gives hoSlider2 with
        // "0-5 =1 step 1 page 10 ticks 0".
        const char *numbers[] = {"1", "2", "3", "4", "5", "8"};
        const char *shapePage[] = {"1", "10", "10", "1", "10", "2"};
        // Six editors give 4 rows each, except suffix 5 which gives only 2. That makes 22 slider
        // and spin box rows before the 17 button rows.
        for (int i = 0; i < 6; ++i) {
            const QString n = QLatin1String(numbers[i]);
            QTest::addRow("hoSlider%s", numbers[i])
                << "hoSlider" + n
                << QStringLiteral("0-5 =1 step 1 page %1 ticks 0").arg(shapePage[i]);
            QTest::addRow("slider%s", numbers[i])
                << "slider" + n << "0-10 =5 step 1 page 10 ticks 1";
            // The continue skips both sliderBorderWidth5 and spinBox5, so no spin box row exists
            // for suffix 5.
            if (n == QLatin1String("5"))
                continue; // the ABC Bar editor has no border width
            QTest::addRow("sliderBorderWidth%s", numbers[i])
                << "sliderBorderWidth" + n << "0-10 =0 step 1 page 10 ticks 1";
            QTest::addRow("spinBox%s", numbers[i]) << "spinBox" + n << "0-99 =0";
        }
        // The expected starting check state of each listed button. rainbowEnglish_3 is the only
        // one expected to be non-exclusive.
        const struct { const char *name, *state; } buttons[] = {
            {"backgroundLeft", "unchecked"},   {"borderLeft", "unchecked"},
            {"backgroundCenter", "checked"},   {"borderCenter", "unchecked"},
            {"backgroundRight", "checked"},    {"borderRight", "unchecked"},
            {"backgroundHi", "checked"},       {"borderHi", "unchecked"},
            {"backgroundHi_2", "checked"},
            {"rainbowBackground", "checked"},  {"rainbowBorder", "unchecked"},
            {"rainbowUppercase", "unchecked"}, {"rainbowLowercase", "unchecked"},
            {"rainbowEnglish_3", "unchecked alone"},
            {"rainbowBoth", "unchecked"},
            {"bridgeTop", "unchecked"},        {"bridgeBottom", "unchecked"},
        };
        // The row name is the widget's object name, so a failing row points straight at the
        // widget.
        for (const auto &b : buttons)
            QTest::newRow(b.name) << b.name << b.state;
    }
    void choiceControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QWidget *w = widget(name);
        // A name that no longer resolves fails here instead of passing a null pointer to stateOf.
        QVERIFY(w);
        QCOMPARE(stateOf(w), state);
    }

    // Radio buttons of one page exclude one another: at most one per page.
    void checkedRadiosPerPage_data()
    {
        // radios lists every radio button on the page in any order. checked is the space-joined
        // names of the checked ones, and an empty string means none is checked.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("radios");
        QTest::addColumn<QString>("checked");
        QTest::newRow("Keys") << "tab1111"
                              << QStringList{"backgroundLeft", "borderLeft"} << "";
        QTest::newRow("Keypress") << "tab2111"
                                  << QStringList{"backgroundCenter", "borderCenter"}
                                  << "backgroundCenter";
        QTest::newRow("Mouseover") << "tab3"
                                   << QStringList{"backgroundRight", "borderRight"}
                                   << "backgroundRight";
        QTest::newRow("Highlight") << "tab_4" << QStringList{"backgroundHi", "borderHi"}
                                   << "backgroundHi";
        // The ABC Bar page has a single radio button, which starts checked.
        QTest::newRow("ABC Bar") << "tab_5" << QStringList{"backgroundHi_2"}
                                 << "backgroundHi_2";
        // rainbowEnglish_3 is not auto-exclusive, yet it is listed with the page's other radios.
        // Only rainbowBackground starts checked.
        QTest::newRow("Paint") << "tab_3111"
                               << QStringList{"rainbowBackground", "rainbowBorder",
                                              "rainbowUppercase", "rainbowLowercase",
                                              "rainbowEnglish_3"}
                               << "rainbowBackground";
    }
    // Collects the page's radio buttons and the checked ones, then compares both with the row.
    void checkedRadiosPerPage()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, radios);
        QFETCH(QString, checked);
        QStringList names, on;
        // The search is recursive, so radio buttons inside nested frames of the page count too.
        for (QRadioButton *r : widget(page)->findChildren<QRadioButton *>()) {
            names << r->objectName();
            if (r->isChecked())
                on << r->objectName();
        }
        // Both lists are sorted so only membership is compared, not creation order.
        names.sort();
        radios.sort();
        QCOMPARE(names, radios);
        // Two checked buttons would join to "a b" and never equal a single name. This enforces the
        // at-most-one rule for each row.
        QCOMPARE(on.join(' '), checked);
    }

    // Clicking on the shared form would change the starting states that choiceControls and
    // checkedRadiosPerPage read. A separate window keeps those tests independent of run order.
    void paintTargetsExcludeOneAnother()
    {
        // Clicks change the state: on a form of its own.
        QMainWindow own;
        Ui::zorimel form;
        // setupUi builds a complete second copy of the form into the local window, which is
        // destroyed when the function returns.
        form.setupUi(&own);
        // A target click moves the check within the page's group.
        form.rainbowUppercase->click();
        QVERIFY(form.rainbowUppercase->isChecked());
        QVERIFY(!form.rainbowBackground->isChecked());
        form.rainbowBorder->click();
        QVERIFY(form.rainbowBorder->isChecked());
        QVERIFY(!form.rainbowUppercase->isChecked());

        // The hint strip's radio button only illustrates: it never clears
        // the paint target.
        form.rainbowEnglish_3->click();
        QVERIFY(form.rainbowBorder->isChecked());
        // A second click unchecks it. A non-exclusive radio button toggles like a check box.
        form.rainbowEnglish_3->click();
        QVERIFY(form.rainbowBorder->isChecked());
        QVERIFY(!form.rainbowEnglish_3->isChecked());

        // Keys page: border and background exclude one another.
        form.borderLeft->click();
        form.backgroundLeft->click();
        QVERIFY(!form.borderLeft->isChecked());
    }

    // Spin boxes must take focus only by click. Buttons and sliders must never take focus, and
    // other widgets are not checked.
    void focusPolicies()
    {
        // Names are collected instead of failing at the first mismatch, so one run reports every
        // widget with the wrong policy.
        QStringList wrong;
        for (QWidget *w : panelWidgets()) {
            Qt::FocusPolicy expected;
            // Spin boxes are tested first. QSpinBox is neither a button nor a slider, so the order
            // of the branches does not change the result.
            if (qobject_cast<QSpinBox *>(w))
                expected = Qt::ClickFocus;
            else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QSlider *>(w))
                expected = Qt::NoFocus;
            else
                continue;
            if (w->focusPolicy() != expected)
                wrong << w->objectName();
        }
        QCOMPARE(wrong, QStringList());
        // The tab widget is outside panelWidgets, so its own policy is checked separately.
        QCOMPARE(ui.tabWidget->focusPolicy(), Qt::NoFocus);
    }

    // The formtesting helpers define the columns and check each row. Every row gives an object
    // name and its expected rectangle, compared exactly.
    void geometry_data()
    {
        addGeometryColumns();
        QTest::newRow("Save / Open background") << "label_81" << QRect(0, -2, 1025, 359);
        QTest::newRow("Mouseover background") << "label_56" << QRect(-4, -2, 1006, 271);
        QTest::newRow("banner") << "colorMadness_13" << QRect(6, 8, 333, 59);
        QTest::newRow("divider") << "line_19" << QRect(356, 6, 3, 250);
        QTest::newRow("hint glyph") << "label_115" << QRect(116, 218, 31, 35);
        QTest::newRow("hint mark") << "label_114" << QRect(130, 230, 6, 4);
        QTest::newRow("hint icon") << "colorPickerD_16" << QRect(150, 223, 30, 30);
        QTest::newRow("hint thumbnail") << "label_38" << QRect(190, 221, 55, 31);
        QTest::newRow("Paint first strip icon") << "colorPickerD_5" << QRect(42, 223, 30, 30);
        QTest::newRow("Paint second strip mark") << "label_108" << QRect(206, 230, 6, 4);
        QTest::newRow("Paint second strip thumbnail") << "label_104" << QRect(252, 222, 55, 31);
        // grad30 at x 754 is sample 0 and grad85 at x 884 is sample 5. These match 754 + 26 × k in
        // typeSamplesOverShapeSlider.
        QTest::newRow("type sample 0") << "grad30" << QRect(754, 46, 25, 25);
        QTest::newRow("type sample 5") << "grad85" << QRect(884, 46, 25, 25);
        QTest::newRow("asterisk over type 4") << "label_260" << QRect(868, 36, 16, 14);
        QTest::newRow("Gradient 2, wide") << "label_54" << QRect(574, 106, 97, 20);
        QTest::newRow("Gradient 2, narrow") << "label_139" << QRect(574, 106, 79, 20);
        QTest::newRow("scale 10") << "label_187" << QRect(892, 122, 17, 17);
        QTest::newRow("border scale 5") << "label_172" << QRect(829, 192, 12, 17);
        QTest::newRow("Paint background radio") << "rainbowBackground" << QRect(478, 200, 107, 17);
        QTest::newRow("Keys background radio") << "backgroundLeft" << QRect(478, 200, 105, 17);
        QTest::newRow("spin box") << "spinBox4" << QRect(936, 206, 42, 22);
        QTest::newRow("demo key") << "demoLetterHiLowD" << QRect(478, 60, 80, 80);
        QTest::newRow("ABC sample, middle") << "dem6" << QRect(500, 82, 35, 35);
        QTest::newRow("theme 3 frame") << "theme3_7" << QRect(760, 62, 70, 70);
        QTest::newRow("theme 2 key") << "theme2_2" << QRect(446, 70, 54, 54);
        QTest::newRow("theme column") << "label_117" << QRect(818, 168, 119, 19);
        QTest::newRow("below the page") << "label_85" << QRect(438, 264, 719, 217);
    }
    void geometry()
    {
        verifyGeometryRow();
    }

    // Sample k of each editor's row stands over position k of its slider.
    void typeSamplesOverShapeSlider()
    {
        // These are the same six editor suffixes that choiceControls uses.
        for (const char *n : {"1", "2", "3", "4", "5", "8"}) {
            auto slider = widget<QSlider>(QStringLiteral("hoSlider") + n);
            QVERIFY(slider);
            // choiceControls fixes the maximum at 5, so k runs from 0 to 5 and each editor needs
            // six samples, for example grad80 to grad85.
            for (int k = 0; k <= slider->maximum(); ++k) {
                // The name is built as "grad" + suffix + position, so suffix "8" and k 5 give
                // "grad85".
                QWidget *sample = widget(QStringLiteral("grad%1%2").arg(n).arg(k));
                QVERIFY(sample);
                // The same parent is required so that the x and y comparisons use one coordinate
                // system.
                QCOMPARE(sample->parentWidget(), slider->parentWidget());
                // The samples' bottom edge sits 7 pixels above the slider. Sample grad30 at y 46
                // with height 25 ends at 71, so the slider must sit at y 78.
                QCOMPARE(sample->y() + sample->height(), slider->y() - 7);
                // Samples are 26 pixels apart, starting at 754: k 5 gives 754 + 130 = 884.
                QCOMPARE(sample->x(), 754 + 26 * k);
            }
        }
    }

    // The formtesting helpers define the columns and check each row. Texts are compared exactly,
    // so leading and trailing spaces such as " Off" and "a " matter, and an empty string expects
    // no text.
    void texts_data()
    {
        addTextColumns();
        // The expected caption keeps its embedded newlines and the spaces around "to".
        QTest::newRow("target caption") << "label_183" << "Target\n    to \nAffect";
        QTest::newRow("first type sample") << "grad80" << " Off";
        QTest::newRow("other type sample") << "grad81" << "";
        QTest::newRow("swap glyph") << "swapGradient5" << "D";
        QTest::newRow("lowercase sample") << "demoLetter4LowerCase" << "a ";
        QTest::newRow("uppercase sample") << "demoLetterHiE" << " A";
        QTest::newRow("theme key") << "theme3" << "a ";
        QTest::newRow("page background") << "label_81" << "TextLabel";
        QTest::newRow("Instructions background") << "label_63" << "";
        QTest::newRow("range note") << "label_71" << "Range: 0-99";
        QTest::newRow("step 6") << "label_103" << "6. Closing Color Picker will turn off\n     that feature";
        QTest::newRow("ABC samples") << "dem1" << "A";
        QTest::newRow("theme 3 heading") << "label_107" << "Wallpaper Bakground";
        QTest::newRow("theme 1 border last") << "label_233" << "Russian: #ffff00";
        QTest::newRow("button") << "saveKeyboard" << "Save Keyboard";
        QTest::newRow("paint target") << "rainbowEnglish_3" << "English";
        QTest::newRow("hint glyph") << "label_96" << "8";
        QTest::newRow("theme name") << "keyboardTheme" << "";
    }
    void texts()
    {
        verifyTextRow();
    }

    // Sheets whose declarations run over two lines keep their line breaks
    // and blanks exactly.
    void multiLineStyleSheets_data()
    {
        // Each row pairs a widget with its full style sheet, compared character for character.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        // The adjacent literals join directly, so a comma is followed by the next literal's
        // leading spaces. A missing blank or a moved \n fails the comparison.
        QTest::newRow("radial sample")
            << "grad44"
            << "background-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,"
               "     fx:0.5,     fy:0.5,      \nstop: 0 gold,      stop: 1 black);"
               "font: 13pt \"Calibri\";font-weight: bold;";
        QTest::newRow("theme 3 key")
            << "theme3Bg"
            << "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5\n"
               "                         stop : 0 blue, stop: .3  black);";
        QTest::newRow("theme 3 frame")
            << "theme3_7"
            << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, \n"
               "                          stop: 0 #00557f,  stop:  .3 #34004f );"
               "color: #00557f;";
    }
    void multiLineStyleSheets()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QWidget *w = widget(name);
        QVERIFY(w);
        // The whole string is compared, not a parse of it, so any whitespace change in the form's
        // sheet fails.
        QCOMPARE(w->styleSheet(), sheet);
    }

    // The pickers' tool tips are one-paragraph rich texts.
    void pickerToolTips_data()
    {
        // points is the font size in points expected on the tool tip's first text fragment.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::newRow("uppercase") << "colorPickerKpE" << "Uppercase characters" << 9;
        QTest::newRow("uppercase, Highlight") << "colorPickerHiE" << "Uppercase characters" << 8;
        QTest::newRow("lowercase") << "colorPickerHiD" << "Lowercase characters" << 9;
        QTest::newRow("finished") << "colorPickerF" << "Finished key colors" << 9;
        QTest::newRow("main") << "colorPickerRainbowBg" << "Background color and bottom gradient" << 9;
        QTest::newRow("gradient") << "colorPickerGradBottom5" << "Top gradient color" << 9;
        QTest::newRow("hint strip") << "colorPickerD_7" << "Zorimel characters" << 11;
    }
    void pickerToolTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, points);
        QWidget *w = widget(name);
        QVERIFY(w);
        // mightBeRichText is only a heuristic. It screens out plain-text tool tips before the HTML
        // is parsed.
        QVERIFY(Qt::mightBeRichText(w->toolTip()));
        QTextDocument doc;
        doc.setHtml(w->toolTip());
        // One block means the HTML holds a single paragraph with no line break element that would
        // split it.
        QCOMPARE(doc.blockCount(), 1);
        QCOMPARE(doc.toPlainText(), text);
        // doc.begin() is the first block and its begin() is the first fragment, so only the
        // opening run's format is checked.
        const QTextFragment fragment = doc.begin().begin().fragment();
        // fontPointSize is 0 when the fragment sets no size, so a tool tip with no size fails
        // every row.
        QCOMPARE(fragment.charFormat().fontPointSize(), qreal(points));
        QCOMPARE(fragment.charFormat().font().family(), QStringLiteral("Calibri"));
    }

    // One label per picture of the panel: the picture loads and is the one
    // compiled in under its name.
    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        const struct { const char *name, *file; } rows[] = {
            {"colorPickerMoBg", "colorPicker.png"},
            {"colorPickerE", "colorPicker.png"},
            {"colorPickerD_6", "colorPicker.png"},
            {"label_311", "cp.png"},
            {"colorMadness_19", "transparent_text_effectCov.png"},
            {"colorMadness_14", "transparent_text_effectCov.png"},
            {"label_36", "key.png"},
            {"label_148", "keyPress.png"},
            {"label_39", "mouseOver.png"},
            {"label_47", "highlight.png"},
            {"label_147", "push.png"},
            {"mouse_10", "mouse2.png"},
            {"label_48", "AlphabetBarFinished.png"},
            {"label_26", "wallpaper.png"},
            {"label_98", "paint.png"},
            {"label_31", "Instructions.png"},
            {"label_285", "bridge2.png"},
            {"label_288", "open.png"},
            {"label_286", "save.png"},
            {"openFolderHighlight_3", "iconOpen.gif"},
            {"openFolderHighlight_6", "saveFile.png"},
            {"label_50", "keyboard.png"},
            {"label_83", "installedThemes.png"},
            {"label_86", "clickKeyToSet.png"},
        };
        // Each file name gets the ":/new/prefix1/" resource prefix, so "key.png" becomes
        // ":/new/prefix1/key.png".
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.name << QStringLiteral(":/new/prefix1/") + r.file;
    }
    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        auto label = widget<QLabel>(name);
        QVERIFY(label);
        QVERIFY(showsPicture(label));
        // This overload returns a copy of the pixmap by value instead of a pointer.
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        const QPixmap expected(resource);
        // A null pixmap means the path did not load. The message names the path so a missing
        // resource is told apart from a wrong picture.
        QVERIFY2(!expected.isNull(), qPrintable(resource));
        // Pixmaps are compared through QImage, which compares size, format and pixel data.
        QCOMPARE(shown.toImage(), expected.toImage());
        // The push picture alone is centred, not scaled.
        QCOMPARE(label->hasScaledContents(), name != QLatin1String("label_147"));
    }

    // Qt parses a style sheet when it is set and again when the widget is
    // polished; it reports a sheet that fails to parse only as a warning, so
    // the warnings of a fresh form's set-up are collected here.
    void styleSheetsParse()
    {
        // The watch starts before the form exists, so warnings raised while setupUi sets the
        // sheets are caught along with those raised during polishing.
        WarningWatch complaints({QStringLiteral("Could not parse")});
        int sheets = 0;
        {
            // The inner block destroys the window and all its widgets before the watch is stopped.
            QMainWindow own;
            Ui::zorimel form;
            form.setupUi(&own);
            // The tab widget is polished before the pages' widgets, which are then polished one by
            // one in tab order.
            form.tabWidget->ensurePolished();
            for (int i = 0; i < form.tabWidget->count(); ++i) {
                for (QWidget *w : form.tabWidget->widget(i)->findChildren<QWidget *>()) {
                    w->ensurePolished();
                    // Counts the descendants that carry a non-empty sheet, as proof that the loop
                    // really polished styled widgets.
                    sheets += !w->styleSheet().isEmpty();
                }
            }
        }
        // Stops collecting before the messages are read, so later output does not join the list.
        complaints.stop();
        // Requires more than 250 styled widgets. A form that lost its sheets or an empty loop
        // would then fail instead of passing with no warnings.
        QVERIFY(sheets > 250);
        // On failure, all collected warnings are printed, one per line.
        QVERIFY2(complaints.messages().isEmpty(), qPrintable(complaints.messages().join(QLatin1Char('\n'))));
    }
};

BRILLORN_TEST_MAIN(TestFormColourTabs)
#include "tst_form_colourtabs.moc"
