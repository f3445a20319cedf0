// Drop shadows, switching them all off, the "Include Header" boxes and the
// key shape, driven through the controls of the shadows panels and the
// key-shape slider of the game window.
#include "testsupport.h"
#include "windowtesting.h"
#include "effecttesting.h"
#include "zorimel.h"

#include "shadowsettings.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QSlider>
#include <memory>

using shadowsettings::Setting;

namespace {

class GameWindow : public zorimel
{
public:
    using zorimel::shadowOnKey;
    using zorimelState::evenKeyShadow;
    using zorimelState::gpTextShadow;
    using zorimelState::keyShapeStyle;
    using zorimelState::oddKeyShadow;
    using zorimelState::upperShadow;
};

const QColor grey(QStringLiteral("#484848"));
const QColor none(Qt::transparent);

} // namespace

class TestShadows : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    QGraphicsDropShadowEffect *shadowOf(const QString &name) const
    {
        return qobject_cast<QGraphicsDropShadowEffect *>(widget(name)->graphicsEffect());
    }
    QAbstractButton *button(const QString &name) const { return widget<QAbstractButton>(name); }
    // A drag of the slider's handle to `position`.
    void drag(const QString &slider, int position) const
    {
        auto *s = widget<QSlider>(slider);
        s->setSliderDown(true);
        s->setSliderPosition(position);
        s->setSliderDown(false);
    }
    // The window as painted now, without the key-shape slider (its ticks
    // take the colour of an active window or not).
    QImage picture() const
    {
        QImage image = game->grab().toImage();
        const QWidget *slider = widget(QStringLiteral("sliderKeyShape"));
        QPainter(&image).fillRect(QRect(slider->mapTo(game.get(), QPoint()), slider->size()), Qt::magenta);
        return image;
    }
    int effectCount() const { return effecttesting::effectCount(game.get()); }
    bool everyEffectInstalled() const { return effecttesting::everyEffectInstalled(game.get()); }

private slots:
    void init() { game = std::make_unique<GameWindow>(); }
    void cleanup() { game.reset(); }

    void noShadowAtStart()
    {
        for (const char *name : {"r1_2", "r27_2", "bg1", "r1", "r1bg", "leMatch", "matchThis"})
            QVERIFY(!widget(QLatin1String(name))->graphicsEffect());
    }

    // Each setting through its own controls: its check box shows the shadow
    // at the start distance and corner, a drag of the slider and a corner
    // radio move it, unchecking leaves a transparent shadow at the same
    // offset. `near` is the distance at slider position 0.
    void settingThroughItsControls_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("untouched"); // a target of the setting's partner
        QTest::addColumn<int>("near");
        QTest::newRow("key captions Upper") << 0 << "aKeysMap4" << "r1_2" << 2;
        QTest::newRow("key captions Lower") << 1 << "labelSpacebar" << "r27_2" << 2;
        QTest::newRow("key faces Odd") << 2 << "bg1" << "bg2" << 2;
        QTest::newRow("key faces Even") << 3 << "bgShiftRight" << "bgEnter" << 2;
        QTest::newRow("ABC bar Upper") << 4 << "r94" << "r1" << 2;
        QTest::newRow("ABC bar Lower") << 5 << "r53" << "r27" << 2;
        QTest::newRow("ABC cells Upper") << 6 << "r27bg" << "r1bg" << 1;
        QTest::newRow("ABC cells Lower") << 7 << "r86bg" << "r94bg" << 1;
        QTest::newRow("Match This text") << 8 << "leMatch" << "leMatchBg" << 1;
        QTest::newRow("Match This box") << 9 << "leMatchBg" << "leMatch" << 2;
        QTest::newRow("Your Entry text") << 10 << "leUser" << "leUserBg" << 1;
        QTest::newRow("Your Entry box") << 11 << "leUserBg" << "leUser" << 2;
    }
    void settingThroughItsControls()
    {
        QFETCH(int, setting);
        QFETCH(QString, target);
        QFETCH(QString, untouched);
        QFETCH(int, near);
        const shadowsettings::Descriptor &d = shadowsettings::descriptors.at(std::size_t(setting));

        button(QLatin1String(d.checkBox))->click();
        QGraphicsDropShadowEffect *shadow = shadowOf(target);
        QVERIFY(shadow);
        const int d2 = near + 2;
        QCOMPARE(shadow->offset(), QPointF(d2, d2));
        QCOMPARE(shadow->color(), grey);
        QCOMPARE(shadow->blurRadius(), 1.0);
        QVERIFY(!widget(untouched)->graphicsEffect());

        drag(QLatin1String(d.slider), 4);
        QCOMPARE(shadowOf(target)->offset(), QPointF(near + 4, near + 4));
        button(cornerRadio(d, shadowsettings::Corner::TopLeft))->click();
        QCOMPARE(shadowOf(target)->offset(), QPointF(-(near + 4), -(near + 4)));
        drag(QLatin1String(d.slider), 0);
        button(cornerRadio(d, shadowsettings::Corner::TopRight))->click();
        QCOMPARE(shadowOf(target)->offset(), QPointF(near, -near));

        button(QLatin1String(d.checkBox))->click();
        QCOMPARE(shadowOf(target)->color(), none);
        QCOMPARE(shadowOf(target)->offset(), QPointF(near, -near));
        // A slider moved without a drag takes effect at the next run only.
        widget<QSlider>(QLatin1String(d.slider))->setSliderPosition(3);
        QCOMPARE(shadowOf(target)->offset(), QPointF(near, -near));
    }

    // The tricks give every second face of a row a mirrored offset.
    void tricksMirrorAlternateFaces_data()
    {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<int>("tricks");
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<QPoint>("alternate");
        QTest::newRow("normal") << "bottomRight" << 0 << QPoint(4, 4) << QPoint(4, 4);
        QTest::newRow("face each other") << "bottomRight" << 1 << QPoint(4, 4) << QPoint(-4, 4);
        QTest::newRow("up and down, bottom") << "bottomRight" << 2 << QPoint(4, 4) << QPoint(-4, -4);
        QTest::newRow("up and down, top") << "topRight" << 2 << QPoint(4, -4) << QPoint(4, 4);
        QTest::newRow("face each other, left") << "bottomLeft" << 1 << QPoint(-4, 4) << QPoint(4, 4);
    }
    void tricksMirrorAlternateFaces()
    {
        QFETCH(QString, corner);
        QFETCH(int, tricks);
        QFETCH(QPoint, main);
        QFETCH(QPoint, alternate);
        button(QStringLiteral("shadowKeys"))->click();
        button(corner)->click();
        widget<QSlider>(QStringLiteral("sliderTricks"))->setValue(tricks);
        for (const char *face : {"bg1", "bgBackSpace", "aKeysMap5"})
            QCOMPARE(shadowOf(QLatin1String(face))->offset(), QPointF(main));
        for (const char *face : {"bgCapsLock", "bg19", "bg27", "bgSpacebar"})
            QCOMPARE(shadowOf(QLatin1String(face))->offset(), QPointF(alternate));
        // The Even faces never follow the Odd tricks.
        QVERIFY(!widget(QStringLiteral("bgTab"))->graphicsEffect());
        // A key brought back after a fade takes the same shadow.
        widget(QStringLiteral("bg19"))->setGraphicsEffect(new QGraphicsOpacityEffect);
        game->shadowOnKey(Setting::OddFaces, 19);
        QCOMPARE(shadowOf(QStringLiteral("bg19"))->offset(), QPointF(alternate));
        QCOMPARE(shadowOf(QStringLiteral("bg19"))->color(), grey);
    }

    // A game-play caption by the setting's box and its "Include Header" box;
    // with both off the caption gets nothing.
    void headerFollowsIncludeHeader_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("caption"); // 0 no effect, 1 transparent, 2 shadow
        QTest::newRow("on, header") << true << true << 2;
        QTest::newRow("on, no header") << true << false << 1;
        QTest::newRow("off, header") << false << true << 1;
        QTest::newRow("off, no header") << false << false << 0;
    }
    void headerFollowsIncludeHeader()
    {
        QFETCH(bool, on);
        QFETCH(bool, header);
        QFETCH(int, caption);
        button(QStringLiteral("matchThisCb"))->setChecked(header);
        button(QStringLiteral("tsGamePlayText"))->setChecked(on);
        const int before = effectCount();
        game->tsGamePlayText_function();
        QCOMPARE(effectCount(), before + (caption ? 2 : 1));
        QVERIFY(everyEffectInstalled());
        QGraphicsDropShadowEffect *shadow = shadowOf(QStringLiteral("matchThis"));
        QCOMPARE(shadow != nullptr, caption != 0);
        if (shadow) {
            QCOMPARE(shadow->color(), caption == 2 ? grey : none);
            QCOMPARE(shadow->offset(), QPointF(3, 3));
        }
    }

    // Ticking "Include Header" re-runs the panel's switched-on settings.
    void includeHeaderRerunsItsPanel()
    {
        button(QStringLiteral("tsGamePlayBg_2"))->click();
        QCOMPARE(shadowOf(QStringLiteral("yourEntryBg"))->color(), none);
        button(QStringLiteral("yourEntryCb"))->click();
        QCOMPARE(shadowOf(QStringLiteral("yourEntryBg"))->color(), grey);
        QCOMPARE(shadowOf(QStringLiteral("yourEntryBg"))->offset(), QPointF(4, 4));
        QVERIFY(!widget(QStringLiteral("yourEntry"))->graphicsEffect()); // its Text setting is off
        button(QStringLiteral("yourEntryCb"))->click();
        QCOMPARE(shadowOf(QStringLiteral("yourEntryBg"))->color(), none);
        // With both settings of the panel off the box changes nothing.
        button(QStringLiteral("matchThisCb"))->click();
        QVERIFY(!widget(QStringLiteral("matchThisBg"))->graphicsEffect());
    }

    void gamePlayHeaderOffRestoresCaptions()
    {
        auto *box = button(QStringLiteral("gamePlayCb"));
        box->click();
        box->click();
        QCOMPARE(widget(QStringLiteral("matchThis"))->styleSheet(),
                 QStringLiteral("background-color: transparent;  color: black;  font: 12pt 'MS Shell Dlg 2';"));
        QCOMPARE(widget(QStringLiteral("yourEntryBg"))->styleSheet(),
                 QStringLiteral("border-radius: 10px;background-color: rgb(255, 255, 255); border: none;"));
    }

    // All shadows off: every check box unchecked, every target transparent,
    // repeated runs keep the number of effects; a box checked again brings
    // back its colour, distance and corner.
    void allShadowsOff()
    {
        const int before = effectCount();
        button(QStringLiteral("topLeftZorAbc"))->click();
        button(QStringLiteral("textShadowZorimelAbc"))->click();
        button(QStringLiteral("shadowKeys_2"))->click();
        // A fading key's opacity effect is replaced, not kept beside.
        widget(QStringLiteral("r2_2"))->setGraphicsEffect(new QGraphicsOpacityEffect);

        game->shadowThClear();
        const int count = effectCount();
        for (int i = 0; i < 10; ++i)
            game->shadowThClear();
        QCOMPARE(effectCount(), count);
        QVERIFY(everyEffectInstalled());
        // 103 captions, 94 characters, 94 cells, 55 faces, 4 game fields.
        QCOMPARE(count - before, 103 + 94 + 94 + 55 + 4);
        for (const shadowsettings::Descriptor &d : shadowsettings::descriptors)
            QVERIFY(!button(QLatin1String(d.checkBox))->isChecked());
        for (const char *name : {"r2_2", "r27_2", "r30", "r3bg", "bg2", "leUserBg"})
            QCOMPARE(shadowOf(QLatin1String(name))->color(), none);
        QVERIFY(!widget(QStringLiteral("matchThis"))->graphicsEffect());

        button(QStringLiteral("textShadowZorimelAbc"))->click();
        QCOMPARE(shadowOf(QStringLiteral("r30"))->color(), grey);
        QCOMPARE(shadowOf(QStringLiteral("r30"))->offset(), QPointF(-4, -4));
    }

    // A transparent shadow (a setting switched off) shows nothing: every
    // pixel of the window is as with no shadow at all, and a setting
    // switched on again shows its shadows.
    void transparentShadowsShowNothing()
    {
        const QImage bare = picture();
        game->shadowThClear();
        QCOMPARE(picture(), bare);
        button(QStringLiteral("shadowKeys_2"))->click();
        QVERIFY(picture() != bare);
        button(QStringLiteral("shadowKeys_2"))->click();
        QCOMPARE(picture(), bare);
    }

    void panelDisabledAndEnabled()
    {
        game->turnOffShadow();
        QVERIFY(!widget(QStringLiteral("shadowKeys"))->isEnabled());
        game->turnOnShadow();
        QVERIFY(widget(QStringLiteral("shadowKeys"))->isEnabled());
    }

    // --- key shape

    void keyShape_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("face");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("cellRadius");
        QTest::addColumn<QString>("boxOpening");
        QTest::addColumn<QString>("capsLock");
        QTest::newRow("Circle") << 1 << QRect(0, 0, 62, 62) << "border-radius: 31px;" << "border-radius: 14px;"
                                << "border-radius: 30px;" << "Caps\nLock";
        QTest::newRow("Normal") << 0 << QRect(0, 0, 54, 54) << "border-radius: 10px;" << "border-radius: 10px;"
                                << "border-radius:  10px; " << "Caps Lock";
    }
    void keyShape()
    {
        QFETCH(int, position);
        QFETCH(QRect, face);
        QFETCH(QString, radius);
        QFETCH(QString, cellRadius);
        QFETCH(QString, boxOpening);
        QFETCH(QString, capsLock);
        QWidget *a = widget(QStringLiteral("bg1"));
        const QRect start = a->geometry();
        const QRect shield = widget(QStringLiteral("shield1"))->geometry();
        auto *slider = widget<QSlider>(QStringLiteral("sliderKeyShape"));
        slider->setValue(1);
        slider->setValue(position);
        const QPoint step = position == 1 ? QPoint(-4, -4) : QPoint(0, 0);
        QCOMPARE(a->geometry(), face.translated(start.topLeft() + step));
        QCOMPARE(widget(QStringLiteral("shield1"))->geometry().topLeft() - a->geometry().topLeft(),
                 shield.topLeft() - start.topLeft());
        QVERIFY(a->styleSheet().startsWith(radius));
        QVERIFY(widget(QStringLiteral("bgTab"))->styleSheet().startsWith(radius));
        QVERIFY(widget(QStringLiteral("displayNone1"))->styleSheet().startsWith(radius));
        QVERIFY(widget(QStringLiteral("r1bg"))->styleSheet().startsWith(cellRadius));
        QVERIFY(widget(QStringLiteral("leMatchBg"))->styleSheet().startsWith(boxOpening));
        QCOMPARE(widget<QLabel>(QStringLiteral("labelCapsLock"))->text(), capsLock);
        QCOMPARE(game->keyShapeStyle, radius);
        // The backslash key is wider than a round key in the Normal shape.
        QCOMPARE(widget(QStringLiteral("bg42"))->width(), position == 1 ? 62 : 74);
    }

    void circleAfterNormalIsTheFirstCircle()
    {
        auto *slider = widget<QSlider>(QStringLiteral("sliderKeyShape"));
        slider->setValue(1);
        const QRect face = widget(QStringLiteral("bg17"))->geometry();
        const QRect special = widget(QStringLiteral("bgBackSpace"))->geometry();
        slider->setValue(0);
        slider->setValue(1);
        QCOMPARE(widget(QStringLiteral("bg17"))->geometry(), face);
        QCOMPARE(widget(QStringLiteral("bgBackSpace"))->geometry(), special);
        QCOMPARE(widget(QStringLiteral("aKeysMap5"))->geometry(), QRect(1107, 400, 62, 62));
    }
};

BRILLORN_TEST_MAIN(TestShadows)
#include "tst_shadows.moc"
