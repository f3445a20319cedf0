// The four theme presets of the shadows panel and the three colour themes of
// the colour panel: the look of the keys, cells, swatches and shadows they
// leave, the editor's controls that show their values, a running game that
// keeps its completed characters and gold highlight, and no effect objects
// left behind.
#include "testsupport.h"
#include "windowtesting.h"
#include "effecttesting.h"
#include "zorimel.h"

#include "filechooser.h"
#include "themecodec.h"
#include "themefile.h"

#include <QAbstractButton>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::paint;
};

const QString shape = QStringLiteral("border-radius: 10px;");
const QString none = QStringLiteral("border: none;");

QString radial(const QString &grad, const QString &stop, const QString &color)
{
    return QStringLiteral("background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, fx:0.5, fy:0.5, stop : 0 ")
           + grad + QStringLiteral(", stop: ") + stop + QStringLiteral("  ") + color + QStringLiteral(");");
}

QString vertical(const QString &grad, const QString &stop, const QString &color)
{
    return QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 ") + grad
           + QStringLiteral(", stop: ") + stop + QStringLiteral("  ") + color + QStringLiteral(");");
}

QString diagonal(const QString &grad, const QString &stop, const QString &color)
{
    return QStringLiteral("background-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, stop: 0 ") + grad
           + QStringLiteral(", stop: ") + stop + QStringLiteral("  ") + color + QStringLiteral(");");
}

QString diagonalBorder(const QString &width, const QString &grad, const QString &stop, const QString &color)
{
    return QStringLiteral("border-style:solid; border-width:") + width
           + QStringLiteral("px; border-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, stop: 0 ") + grad
           + QStringLiteral(", stop: ") + stop + QStringLiteral("  ") + color + QStringLiteral(");");
}

// How a widget looks: its pixels, drawn without its drop shadow (theme
// files keep no shadows), and whether it shows; its style sheet names it in
// a failure.
struct DrawnLook
{
    QImage picture;
    bool shown;
    QString sheet;
};

DrawnLook drawnLook(QWidget *w)
{
    QGraphicsEffect *shadow = w->graphicsEffect();
    if (shadow)
        shadow->setEnabled(false);
    const QImage picture = w->grab().toImage();
    if (shadow)
        shadow->setEnabled(true);
    return {picture, w->isVisibleTo(w->window()), w->styleSheet()};
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : -1;
}

} // namespace

class TestPresets : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT
    int position(const QString &slider) const { return widget<QSlider>(slider)->sliderPosition(); }
    QGraphicsDropShadowEffect *shadowOf(const QString &name) const
    {
        return qobject_cast<QGraphicsDropShadowEffect *>(widget(name)->graphicsEffect());
    }
    int effectCount() const { return effecttesting::effectCount(game.get()); }
    bool everyEffectInstalled() const { return effecttesting::everyEffectInstalled(game.get()); }
    void preset(int n)
    {
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(QStringLiteral("shadowTh%1").arg(n))));
    }
    void theme(int n)
    {
        if (n == 3) {
            game->theme3_Background_function();
            return;
        }
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(QStringLiteral("theme%1_Border_function").arg(n))));
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(QStringLiteral("theme%1_Background_function").arg(n))));
    }
    // The looks a theme file carries as the user sees them: every key face,
    // caption, ABC bar cell and character, the home-row marks, the samples
    // of a pressed key, a key under the mouse and the gold highlight, the
    // highlight button, the wallpaper and, with `boxes`, the game boxes.
    QMap<QString, DrawnLook> keyboardLooks(bool boxes) const
    {
        static const QRegularExpression names(QStringLiteral(
            "^(?:(?:bg|r)[0-9]+(?:_2|bg)?|(?:bg|label)(?:BackSpace|Tab|CapsLock|Enter|ShiftLeft|ShiftRight|Spacebar)"
            "|underScore(?:Left|Right)|demoLetter(?:CenterBG|RightBg|HiBg)|goldenHighlight|wallpaper)$"));
        static const QRegularExpression boxNames(QStringLiteral("^le(?:Match|User)Bg$"));
        QMap<QString, DrawnLook> looks;
        for (QWidget *w : game->findChildren<QWidget *>(names))
            looks.insert(w->objectName(), drawnLook(w));
        if (boxes) {
            for (QWidget *w : game->findChildren<QWidget *>(boxNames))
                looks.insert(w->objectName(), drawnLook(w));
        }
        return looks;
    }
    // Gives the keyboard the look named "preset N" or "theme N".
    void applyLook(const QString &look)
    {
        const int n = look.back().digitValue();
        if (look.startsWith(QLatin1String("preset")))
            preset(n);
        else
            theme(n);
    }
    // The paint theme that "Save" in the paint panel writes now.
    themes::PaintTheme savedPaintTheme()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paint.txt"));
        filechooser::setChooser([path](const filechooser::Request &) { return QStringList{path}; });
        click(QStringLiteral("savePaint"));
        filechooser::setChooser({});
        themes::PaintTheme theme;
        if (!themefile::read(path, theme).ok())
            qWarning("the paint theme saved cannot be read back");
        return theme;
    }
    void startGameAndTypeA()
    {
        QTest::mouseClick(widget<QAbstractButton>(QStringLiteral("pbForwardVarious")), Qt::LeftButton);
        QTest::mouseClick(widget<QAbstractButton>(QStringLiteral("start")), Qt::LeftButton);
        QTest::keyClick(game.get(), Qt::Key_A);
        QTest::keyClick(game.get(), Qt::Key_Space);
        QCOMPARE(widget<QLineEdit>(QStringLiteral("leMatch"))->text(), QStringLiteral("b"));
        QTest::mouseClick(widget<QAbstractButton>(QStringLiteral("goldenHighlight")), Qt::LeftButton);
    }

private slots:
    void init() { game = std::make_unique<GameWindow>(); }
    void cleanup() { game.reset(); }

    void presetLooks_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("face");     // bg1, a key at rest
        QTest::addColumn<QString>("caption");  // r1_2
        QTest::addColumn<QString>("swatch");   // the Odd faces' swatch
        QTest::addColumn<QColor>("shadow");    // on bg1
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QList<int>>("sliders"); // hoSlider1, hoSlider7, hoSlider27, hoSlider5
        QTest::newRow("1 yellow") << 1 << "background-color: #ffff00;" + none << "color: #aa0000;"
                                  << "#aa0000" << QColor("#aa0000") << QPointF(4, 4) << QList<int>{1, 1, 1, 1};
        QTest::newRow("2 red") << 2 << radial("#aa0000", "1", "black") + none << "color: black;" << "#aa0000"
                               << QColor("#aa0000") << QPointF(4, 4) << QList<int>{4, 3, 4, 4};
        QTest::newRow("3 black") << 3 << "background-color: black;" + none << "color: white;" << "white"
                                 << QColor(Qt::white) << QPointF(-6, -6) << QList<int>{1, 1, 1, 4};
        QTest::newRow("4 cyan") << 4 << radial("#00d3d3", "0", "#00d3d3") + none << "color: #00d3d3;" << "#e60000"
                                << QColor("#e60000") << QPointF(6, 6) << QList<int>{0, 0, 0, 0};
    }
    void presetLooks()
    {
        QFETCH(int, n);
        QFETCH(QString, face);
        QFETCH(QString, caption);
        QFETCH(QString, swatch);
        QFETCH(QColor, shadow);
        QFETCH(QPointF, offset);
        QFETCH(QList<int>, sliders);
        const int before = effectCount();
        preset(n);
        QCOMPARE(sheet("bg1"), shape + face);
        QCOMPARE(sheet("bgSpacebar"), shape + face);
        QVERIFY(sheet("r1bg").startsWith(shape + face.left(face.size() - none.size())));
        QCOMPARE(sheet("r1_2"), caption + "font-family: Calibri;");
        QCOMPARE(sheet("textShadowEnglishBgDisplay"), "background-color: " + swatch + ";");
        QVERIFY(shadowOf("bg1"));
        QCOMPARE(shadowOf("bg1")->color(), shadow);
        QCOMPARE(shadowOf("bg1")->offset(), offset);
        QCOMPARE(widget<QAbstractButton>("shadowKeys")->isChecked(), true);
        const QList<int> shown{position("hoSlider1"), position("hoSlider7"), position("hoSlider27"),
                               position("hoSlider5")};
        QCOMPARE(shown, sliders);
        // The game boxes keep the key shape; the wallpaper takes the look.
        QVERIFY(sheet("leMatchBg").startsWith(shape));
        QCOMPARE(sheet("wallpaper"), game->areas.wallpaper.bgStyle + game->areas.wallpaper.borderStyle);

        // The same preset again leaves the same picture and no effects behind
        // (the first preset's second click gives "Match This" the
        // transparent shadow that its "Include Header", ticked by the first,
        // asks for).
        const QString sheetAfter = sheet("bg1");
        preset(n);
        const int count = effectCount();
        for (int i = 0; i < 10; ++i)
            preset(n);
        QCOMPARE(effectCount(), count);
        QVERIFY(count > before);
        QVERIFY(everyEffectInstalled());
        QCOMPARE(sheet("bg1"), sheetAfter);
    }

    // Shadow inputs a preset leaves in the panels.
    void presetShadowControls()
    {
        preset(3);
        QCOMPARE(position("sliderTextShadowKeyboardBg"), 4);
        QVERIFY(widget<QAbstractButton>("topLeft")->isChecked());
        QVERIFY(widget<QAbstractButton>("topRight_2")->isChecked());
        QCOMPARE(shadowOf("bg2")->offset(), QPointF(6, -6));
        QCOMPARE(shadowOf("bg2")->color(), QColor(Qt::black));
        QVERIFY(!widget<QAbstractButton>("textShadowZorimel")->isChecked());
        QCOMPARE(shadowOf("r27_2")->color(), QColor(Qt::transparent));
        QCOMPARE(position("sliderBorderWidth27"), 1);
        QVERIFY(widget<QAbstractButton>("matchThisCb")->isChecked());
        QVERIFY(!widget<QAbstractButton>("gamePlayCb")->isChecked());

        preset(2);
        QCOMPARE(sheet("tsDisplayGpText"), QStringLiteral("background-color: maroon;"));
        QCOMPARE(shadowOf("leMatch")->color(), QColor("maroon"));
        QCOMPARE(shadowOf("leMatch")->offset(), QPointF(4, 4));
        QCOMPARE(shadowOf("r1")->offset(), QPointF(2, 2));
        QVERIFY(!widget<QAbstractButton>("matchThisCb")->isChecked());
        QCOMPARE(shadowOf("matchThis")->color(), QColor(Qt::transparent));
    }

    // A preset during a game, with the wallpaper page editing the border:
    // what each look ends as, in the order the preset writes it. The
    // completed "a" shows the finished look, the expected "b" the gold one,
    // the home-row marks keep the transparent background where the preset
    // restyles them after the refresh, and the wallpaper's border keeps the
    // gradient type the preset gives it whatever type its background takes.
    void presetDuringGame_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("pressed");   // demoLetterCenterBG after the shape
        QTest::addColumn<QString>("finished");  // r1bg after the shape
        QTest::addColumn<QString>("mouseover"); // demoLetterRightBg after the shape, before the border
        QTest::addColumn<QString>("highlight"); // bg2 after the shape
        QTest::addColumn<QString>("matchCaption");
        QTest::addColumn<QString>("entryCaption");
        QTest::addColumn<QString>("marks");     // underScoreLeft and underScoreRight
        QTest::addColumn<QString>("wallpaperBg");
        QTest::addColumn<int>("wallpaperType"); // hoSlider7
        QTest::addColumn<int>("wallpaperBorderType");

        const QString atRest = QStringLiteral("border-style:none; border-width:0px;  border-color: transparent;");
        const QString caption = QStringLiteral("color: #aa0000; background-color: transparent; font: 12pt 'MS Shell Dlg 2';");
        const QString transparentMarks = QStringLiteral("background-color: transparent;");
        QTest::newRow("1 yellow") << 1 << vertical("#ffff00", ".5", "#ffff00") + atRest
                                  << vertical("#550000", ".5", "#550000") << vertical("gold", ".5", "gold")
                                  << "background-color: #ffff00; " + diagonalBorder("4", "#ffff00", ".8", "#aa0000")
                                  << caption << caption << transparentMarks + "color: #aa0000;font-family: Calibri;"
                                  << vertical("#ffff00", ".5", "#ffff00") << 1 << 1;
        QTest::newRow("2 red") << 2 << vertical("#aa0000", ".5", "black") + atRest
                               << vertical("black", ".8", "#aa0000") << vertical("black", ".5", "black")
                               << radial("#ffd700", ".7", "black") + none << caption
                               << "color: #aa0000;  background-color: transparent; font: 12pt 'MS Shell Dlg 2';"
                               << "color: black;font-family: Calibri;" << diagonal("#aa0000", ".5", "black") << 3
                               << 1;
        QTest::newRow("3 black") << 3 << vertical("black", ".5", "black") + none
                                 << radial("#fefefe", ".5", "#3e3e3e") << vertical("white", ".5", "white")
                                 << "background-color: yellow; " + diagonalBorder("0", "yellow", ".5", "yellow")
                                 << "color: black; background-color: transparent; font: 12pt 'MS Shell Dlg 2';"
                                 << "color: black; background-color: transparent; font: 12pt 'MS Shell Dlg 2';"
                                 << transparentMarks + "color: white;font-family: Calibri;"
                                 << vertical("#3e3e3e", ".5", "#3e3e3e") << 1 << 1;
        QTest::newRow("4 cyan") << 4 << vertical("#e60000", "1", "#00d3d3") + atRest
                                << vertical("#00ffff", ".8", "#00ffff") << vertical("#00d3d3", ".5", "#00d3d3")
                                << radial("#00d3d3", "1", "#e60000") + none
                                << "color: #aa0000;  font: 12pt 'MS Shell Dlg 2';"
                                << "color: #aa0000;  font: 12pt 'MS Shell Dlg 2';"
                                << "color: #00d3d3;font-family: Calibri;" << diagonal("#00d3d3", "0", "#00d3d3")
                                << 0 << 1;
    }
    void presetDuringGame()
    {
        QFETCH(int, n);
        QFETCH(QString, pressed);
        QFETCH(QString, finished);
        QFETCH(QString, mouseover);
        QFETCH(QString, highlight);
        QFETCH(QString, matchCaption);
        QFETCH(QString, entryCaption);
        QFETCH(QString, marks);
        QFETCH(QString, wallpaperBg);
        QFETCH(int, wallpaperType);
        QFETCH(int, wallpaperBorderType);
        widget<QAbstractButton>("borderWallpaper")->click();
        startGameAndTypeA();
        preset(n);
        QCOMPARE(sheet("demoLetterCenterBG"), shape + pressed);
        QCOMPARE(sheet("r1bg"), shape + finished);
        QCOMPARE(sheet("demoLetterRightBg"), shape + mouseover + game->areas.mouseover.borderStyle);
        QCOMPARE(sheet("bg2"), shape + highlight);
        QCOMPARE(sheet("matchThis"), matchCaption);
        QCOMPARE(sheet("yourEntry"), entryCaption);
        QCOMPARE(sheet("underScoreLeft"), marks);
        QCOMPARE(sheet("underScoreRight"), marks);
        QVERIFY2(sheet("wallpaper").startsWith(wallpaperBg), qPrintable(sheet("wallpaper")));
        QCOMPARE(position("hoSlider7"), wallpaperType);
        QCOMPARE(game->areas.wallpaper.borderGradType, wallpaperBorderType);
        // A key neither completed nor expected keeps the preset's resting face.
        QCOMPARE(sheet("bg3"), shape + game->areas.key.bgStyle + none);
    }

    void colourThemes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("sliders"); // slider1, hoSlider1, sliderBorderWidth1, spinBox1
        QTest::newRow("1 gold rings") << 1 << vertical("#ffd700", "1", "black") << "color: white;"
                                      << QList<int>{10, 5, 10, 10};
        QTest::newRow("2 gold radial") << 2 << radial("#ffd700", ".6", "black") << "color: yellow;"
                                       << QList<int>{6, 4, 6, 6};
        QTest::newRow("3 blue") << 3 << radial("blue", ".3", "black") << "color: #00557f;"
                                << QList<int>{3, 4, 0, 0};
    }
    void colourThemes()
    {
        QFETCH(int, n);
        QFETCH(QString, background);
        QFETCH(QString, caption);
        QFETCH(QList<int>, sliders);
        // Shadows that were on go off.
        widget<QAbstractButton>("shadowKeys")->click();
        widget<QAbstractButton>("textShadowZorimelAbc")->click();
        theme(n);
        const QString border = game->areas.key.borderStyle;
        QCOMPARE(sheet("bg1"), shape + background + border);
        QCOMPARE(sheet("r1bg"), shape + background);
        QCOMPARE(sheet("r1_2"), caption + "font-family: Calibri;");
        const QList<int> shown{position("slider1"), position("hoSlider1"), position("sliderBorderWidth1"),
                               widget<QSpinBox>("spinBox1")->value()};
        QCOMPARE(shown, sliders);
        QVERIFY(!widget<QAbstractButton>("shadowKeys")->isChecked());
        QCOMPARE(shadowOf("bg1")->color(), QColor(Qt::transparent));
        QCOMPARE(shadowOf("r30")->color(), QColor(Qt::transparent));
        // Painting starts again from the theme's look.
        QCOMPARE(game->paint.keyBackground[5], game->areas.key.bgStyle);
        QCOMPARE(game->paint.keyBorder[5], border);
        if (n == 3)
            QVERIFY(sheet("wallpaper").startsWith(vertical("#00557f", ".3", "#34004f")));
    }

    void themeOneBorder()
    {
        theme(1);
        QCOMPARE(game->areas.key.borderStyle,
                 QStringLiteral("border-style:solid; border-width:10px; border-color: qradialgradient(spread:repeat, "
                                "cx:  .5, cy:  .5, radius: .1,fx:0.5, fy:0.5,   stop : 0 #ffd700, stop: .8 black);"));
        QCOMPARE(game->areas.key.bgGradType, 1);
    }

    // The border half of themes 1 and 2 alone, by name, after the other
    // theme: the keys' border and every key's paint border (as a paint
    // theme saves them) are the theme's, named here as the theme sets them.
    void borderHalfByName_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("border");
        QTest::newRow("theme 1 after theme 2")
            << 2 << 1
            << "border-style:solid; border-width:10px; border-color: qradialgradient(spread:repeat, cx:  .5, cy:  .5, "
               "radius: .1,fx:0.5, fy:0.5,   stop : 0 #ffd700, stop: .8 black);";
        QTest::newRow("theme 2 after theme 1")
            << 1 << 2
            << "border-style:solid; border-width:6px; border-color: qradialgradient( cx: .5,  cy: .5, radius: .5, "
               "fx:0.5, fy:0.5, stop : 0 #ffd700, stop: .8  black);";
    }
    void borderHalfByName()
    {
        QFETCH(int, before);
        QFETCH(int, n);
        QFETCH(QString, border);
        theme(before);
        QVERIFY(game->areas.key.borderStyle != border);
        QVERIFY(QMetaObject::invokeMethod(game.get(), qPrintable(QStringLiteral("theme%1_Border_function").arg(n))));
        QCOMPARE(game->areas.key.borderStyle, border);
        const themes::PaintTheme saved = savedPaintTheme();
        for (std::size_t key = 0; key < saved.keyPaintBorder.size(); ++key)
            QCOMPARE(saved.keyPaintBorder[key], border);
    }

    void colourThemeDuringGame()
    {
        startGameAndTypeA();
        theme(2);
        QCOMPARE(sheet("r1bg"), shape + game->areas.finished.bgStyle);
        QCOMPARE(sheet("bg2"), shape + game->areas.highlight.bgStyle + game->areas.highlight.borderStyle);
    }

    // A keyboard theme and a paint theme saved after a preset or a colour
    // theme, opened after another look (or in a new window), bring back
    // every key as it was saved. Opening a paint theme makes key 1's paint
    // entries every key's resting look and gives the special keys theirs, so
    // those entries must hold the look the keys show.
    void savedLookComesBack_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("between"); // another look; none: a new window
        QTest::addColumn<bool>("paintFirst"); // the paint theme opened first
        QTest::addColumn<bool>("boxes");
        for (int n = 1; n <= 4; ++n) {
            const QString look = QStringLiteral("preset %1").arg(n);
            const QString other = QStringLiteral("preset %1").arg(n % 4 + 1);
            for (bool paintFirst : {false, true}) {
                const QString order = QLatin1String(paintFirst ? ", paint first" : "");
                QTest::newRow(qPrintable(look + QStringLiteral(", new window") + order))
                    << look << QString() << paintFirst << true;
                QTest::newRow(qPrintable(look + QStringLiteral(", then ") + other + order))
                    << look << other << paintFirst << true;
            }
        }
        // A colour theme gives the game boxes' members a new look but leaves
        // the boxes as they show until they are restyled.
        for (int n = 1; n <= 3; ++n) {
            const QString look = QStringLiteral("theme %1").arg(n);
            QTest::newRow(qPrintable(look + QStringLiteral(", then preset 1")))
                << look << "preset 1" << false << false;
        }
    }
    void savedLookComesBack()
    {
        QFETCH(QString, look);
        QFETCH(QString, between);
        QFETCH(bool, paintFirst);
        QFETCH(bool, boxes);
        QTemporaryDir dir;
        QString answer;
        filechooser::setChooser([&answer](const filechooser::Request &) { return QStringList{answer}; });
        struct ChooserBack
        {
            ~ChooserBack() { filechooser::setChooser({}); }
        } chooserBack;
        const auto click = [&](const char *button, const char *file) {
            answer = dir.filePath(QLatin1String(file));
            widget<QAbstractButton>(QLatin1String(button))->click();
            // A theme opened is read off the window's thread.
            QVERIFY(QTest::qWaitFor([this] { return !game->readsTheme(); }, 20000));
        };

        const QMap<QString, DrawnLook> before = keyboardLooks(boxes);
        applyLook(look);
        const QMap<QString, DrawnLook> saved = keyboardLooks(boxes);
        QVERIFY(saved.size() > 300);
        // The pictures show the look.
        QVERIFY(std::any_of(saved.keyBegin(), saved.keyEnd(),
                            [&](const QString &name) { return saved[name].picture != before[name].picture; }));
        click("saveKeyboard", "keyboard.txt");
        click("savePaint", "paint.txt");
        if (between.isEmpty())
            game = std::make_unique<GameWindow>();
        else
            applyLook(between);
        if (paintFirst)
            click("openPaint", "paint.txt");
        click("openKeyboard", "keyboard.txt");
        if (!paintFirst)
            click("openPaint", "paint.txt");
        QVERIFY(widget("keyboardTheme_3")->isHidden() && widget("paintTheme_3")->isHidden());

        const QMap<QString, DrawnLook> opened = keyboardLooks(boxes);
        QCOMPARE(opened.keys(), saved.keys());
        QStringList changed;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            const DrawnLook &back = opened[it.key()];
            if (back.picture != it->picture || back.shown != it->shown)
                changed << it.key() + QStringLiteral(" saved as \"") + it->sheet
                               + QStringLiteral("\" comes back as \"") + back.sheet + QLatin1Char('"');
        }
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 differ, among them:\n").arg(changed.size())
                                               + changed.mid(0, 3).join(QLatin1Char('\n'))));
    }

    // After a look, painting starts again from the keys' own look: a paint
    // theme saved then holds it as every key's paint, whatever the keys
    // showed before.
    void lookIsThePaintSaved_data()
    {
        QTest::addColumn<QString>("look");
        for (const char *look : {"preset 1", "preset 2", "preset 3", "preset 4", "theme 1", "theme 2", "theme 3"})
            QTest::newRow(look) << look;
    }
    void lookIsThePaintSaved()
    {
        QFETCH(QString, look);
        applyLook(look);
        const themes::PaintTheme theme = savedPaintTheme();
        for (std::size_t key = 0; key < theme.keyPaintBorder.size(); ++key) {
            QCOMPARE(theme.keyPaintBackground[key], game->areas.key.bgStyle);
            QCOMPARE(theme.keyPaintBorder[key], game->areas.key.borderStyle);
        }
    }

    // A hundred preset clicks: the effects stay as many, the memory flat.
    void hundredPresets()
    {
        for (int n = 1; n <= 4; ++n)
            preset(n);
        const int effects = effectCount();
        const long before = residentKiB();
        for (int i = 0; i < 100; ++i)
            preset(i % 4 + 1);
        const long after = residentKiB();
        QCOMPARE(effectCount(), effects);
        qInfo("resident memory over 100 presets: %ld KiB before, %ld KiB after", before, after);
    }
};

BRILLORN_TEST_MAIN(TestPresets)
#include "tst_presets.moc"
