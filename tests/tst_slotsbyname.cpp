// The game window's slots by name: every numbered or renamed slot exists in
// the window's meta-object over its whole range, and invoked by name it does
// the same work as the typed call it stands for (one window invoked by name,
// a twin window called directly, both compared widget by widget). Also the
// slots nothing in the program calls.
#include "testsupport.h"
#include "typing.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "filechooser.h"
#include "looksnapshot.h"
#include "soundplayer.h"
#include "stepscheduler.h"
#include "steptesting.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QColorDialog>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>
#include <memory>

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::isKeyPressed;
    using zorimelState::panels;
};

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

using Action = std::function<void(GameWindow &)>;

// One slot by name and the typed call it stands for, after the same set-up
// on both windows. `changes`: the call changes what the window shows.
struct SameWork
{
    const char *name;
    Action typed;
    Action setup = nullptr;
    bool changes = true;
    Action afterByName = nullptr; // what the typed side's control also runs
};

// The order buttons also refresh the set's preview; the sound labels play
// their preview when the mouse enters them.
void clickButton(GameWindow &w, const char *name)
{
    windowtesting::click(&w, QLatin1String(name));
}
void refreshPreview(GameWindow &w)
{
    w.set_dem_Text();
    w.set_dem_StyleSheet();
}
void expect(GameWindow &w, const char *character)
{
    windowtesting::child<QLineEdit>(&w, QStringLiteral("leMatch"))->setText(QLatin1String(character));
}
void enter(GameWindow &w, const char *label)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(windowtesting::child<QLabel>(&w, QLatin1String(label)), &event);
}

const QColor red(255, 0, 0);

// The key movies play only once they have an animation's file.
void chooseAnimation(GameWindow &w)
{
    w.finishedButterfly();
    w.loadBrillornKeyboardGame();
}

// Slots with one argument get these.
void invokeByName(zorimel &w, const char *name)
{
    const QMetaObject *mo = w.metaObject();
    const QByteArray slot(name);
    if (mo->indexOfSlot(QMetaObject::normalizedSignature(slot + "()")) >= 0)
        QVERIFY(QMetaObject::invokeMethod(&w, name));
    else if (mo->indexOfSlot(QMetaObject::normalizedSignature(slot + "(QColor)")) >= 0)
        QVERIFY(QMetaObject::invokeMethod(&w, name, Q_ARG(QColor, red)));
    else if (slot == "sliderBorderWidth5_function")
        QVERIFY(QMetaObject::invokeMethod(&w, name, Q_ARG(int, 20)));
    else
        QVERIFY(QMetaObject::invokeMethod(&w, name, Q_ARG(int, 3)));
}

// clang-format off
const SameWork sameWork[] = {
    {"key27", [](GameWindow &w) { w.key(27); }},
    {"key94", [](GameWindow &w) { w.key(94); }},
    {"changeColorBack27", [](GameWindow &w) { w.changeColorBack(27); }, [](GameWindow &w) { w.key(27); }},
    {"changeColorBack1", [](GameWindow &w) { w.changeColorBack(1); }, [](GameWindow &w) { w.key(1); }},
    {"keyGoldHigh1", [](GameWindow &w) { w.keyGoldHigh(1); }, [](GameWindow &w) { expect(w, "a"); }},
    {"keyGoldHigh53", [](GameWindow &w) { w.keyGoldHigh(53); }, [](GameWindow &w) { expect(w, "`"); }},
    {"label5Animate", [](GameWindow &w) { w.labelAnimate(5); }},
    {"playPulse12", [](GameWindow &w) { w.playPulse(12); }, chooseAnimation},
    {"hidePulseShowKey_Ran_12", [](GameWindow &w) { w.hidePulseShowKey_Ran(12); }, [](GameWindow &w) { chooseAnimation(w); w.playPulse(12); }},
    {"explosionOther48", [](GameWindow &w) { w.explosionOther(48); }, chooseAnimation},
    {"explosionHidePulseOther54", [](GameWindow &w) { w.explosionHidePulseOther(54); }, [](GameWindow &w) { chooseAnimation(w); w.explosionOther(54); }},
    {"fadeOut12", [](GameWindow &w) { w.fadeOut(12); }},
    {"fadeOutTab", [](GameWindow &w) { w.fadeOut(49); }},
    {"fadeInBackSpace", [](GameWindow &w) { w.fadeIn(48); }, [](GameWindow &w) { w.fadeOut(48); }},
    {"fadeInShadowBackspace", [](GameWindow &w) { w.boxShadow(48); }},
    {"fadeInShadow47", [](GameWindow &w) { w.boxShadow(47); }},
    {"forwardAll", [](GameWindow &w) { clickButton(w, "pbForwardAll"); }, nullptr, true, refreshPreview},
    {"randomConsonants", [](GameWindow &w) { clickButton(w, "pbRandomConsonants"); }, nullptr, true, refreshPreview},
    {"color3Rejected", [](GameWindow &w) { w.colorRejected(3); }, [](GameWindow &w) { w.enableColor(3); w.colourDialog(3)->setCurrentColor(red); }},
    {"newColor3", [](GameWindow &w) { w.newColor(3, red); }},
    {"newColor27", [](GameWindow &w) { w.newColor(27, red); }},
    {"akoKeysBg_2", [](GameWindow &w) { w.previewColor(3, red); }},
    {"ako27", [](GameWindow &w) { w.previewColor(28, red); }},
    {"slider1_function", [](GameWindow &w) { w.slider_function(1, 3); }},
    {"swapFlag7_function", [](GameWindow &w) { w.swapFlag_function(7); }, [](GameWindow &w) { w.newColor(13, red); w.previewColor(22, Qt::blue); }},
    {"sliderBorderWidth5_function", [](GameWindow &w) { w.sliderBorderWidth_function(7, 20); }},
    {"borderWallpaper_function", [](GameWindow &w) { w.areaMode_function(7, true); }},
    {"movie3", [](GameWindow &w) { w.movie(3); }},
    {"radioHighlight_function", [](GameWindow &w) { w.radioTarget_function(zorimel::HighlightTarget); }},
    {"clearKeysImage_function", [](GameWindow &w) { w.clearImage_function(zorimel::KeysTarget); }, [](GameWindow &w) { w.movie(2); }},
    {"openImageKeypress_Function", [](GameWindow &w) { w.openImage_Function(zorimel::KeypressTarget); }},
    {"audioPlayQuack", [](GameWindow &w) { enter(w, "playQuack"); }},
    {"audioUploadedAudioPulse", [](GameWindow &w) { enter(w, "playUploadedAudioPulse"); }},
    {"testSpin", [](GameWindow &) {}, nullptr, false},
};
// clang-format on

// The families: stem, first and last member, suffix and parameters.
struct Family
{
    const char *stem;
    int first;
    int last;
    const char *suffix;
};

const Family families[] = {
    {"key", 1, 94, "()"},
    {"changeColorBack", 1, 94, "()"},
    {"keyGoldHigh", 1, 94, "()"},
    {"label", 1, 94, "Animate()"},
    {"explosionHidePulse", 1, 94, "()"},
    {"hidePulseShowKey_Ran_", 1, 47, "()"},
    {"playPulse", 1, 54, "()"},
    {"hidePulseShowKey", 1, 54, "()"},
    {"explosionOther", 48, 54, "()"},
    {"explosionHidePulseOther", 48, 54, "()"},
    {"fadeOut", 1, 47, "()"},
    {"fadeIn", 1, 47, "()"},
    {"fadeInShadow", 1, 47, "()"},
    {"enableColor", 1, 30, "()"},
    {"rejectedFlag", 1, 30, "True()"},
    {"color", 1, 30, "Rejected()"},
    {"newColor", 1, 20, "(QColor)"},
    {"movie", 1, 8, "()"},
    {"slider", 1, 8, "_function(int)"},
    {"swapFlag", 1, 8, "_function()"},
    {"sliderBorderWidth", 1, 5, "_function(int)"},
    {"shadowTh", 1, 4, "()"},
};

// The window's own slots that nothing in the program calls: they are there
// to be called by name, and only their names reach them.
const char *const uncalledSlots[] = {
    "allColor", "allFadeIn", "allFadeInReverse", "animationFadeOutIn", "bgColorLoops3", "changeColorBackSpace",
    "clearDis2", "clearGraphicsEffects", "clearLables", "clearTextEdit", "clearUser", "consonantsColor", "fadeAll",
    "fadeAllReverse", "fadeInShadowAll", "fadeInShadowExample", "forwardColor", "gameisConsonants",
    "gameisNumberLine", "gameisVarious", "grad1", "grad1Main", "grad2Main", "grad3", "grad4", "grad4Main", "grad5",
    "grad5Main", "grad6", "grad7", "grad8", "hideFonts", "hideGamePlay", "hidePulse", "insMessages", "keySpace",
    "killGoldHighForGoodAtEnd", "loadPaint2", "makeRandom", "move_1_27_back", "move_27_39_back", "move_40_47_back",
    "otherKeys", "raiseTabFingers", "randomColor", "reverseColor", "shadowTh1", "shadowTh2", "shadowTh3",
    "shadowTh4", "startAnimation", "styleSheetExtended", "testSpin", "turnOffShadow", "turnOnShadow",
};

// Slots the program calls directly or by name whose names are fixed all the
// same, misspelt or not: whatever calls the window by name uses them.
const char *const fixedNames[] = {
    "isKeyPressedAll", "gameisAll", "set_dem_StyleSheet", "shadow3dpart2", "shadow3dOnFalse_function",
};

QStringList signaturesOf(const char *const *first, const char *const *last)
{
    QStringList out;
    for (; first != last; ++first)
        out << QLatin1String(*first) + QLatin1String("()");
    return out;
}

QStringList singleNames()
{
    QStringList names;
    const char *specialKeys[] = {"BackSpace", "Tab", "CapsLock", "Enter", "ShiftLeft", "ShiftRight", "SpaceBar"};
    for (const char *key : specialKeys) {
        names << QStringLiteral("fadeOut%1()").arg(QLatin1String(key))
              << QStringLiteral("fadeIn%1()").arg(QLatin1String(key))
              << QStringLiteral("fadeInShadow%1()")
                     .arg(qstrcmp(key, "BackSpace") == 0 ? QStringLiteral("Backspace") : QLatin1String(key));
    }
    for (const char *direction : {"forward", "reverse", "random"})
        for (const char *set : {"Consonants", "Various", "NumberLine", "All"})
            names << QStringLiteral("%1%2()").arg(QLatin1String(direction), QLatin1String(set));
    for (int n : {23, 25, 26, 27, 29, 30})
        names << QStringLiteral("newColor%1(QColor)").arg(n);
    for (const char *live : {"akoKeysEng_2", "akoKeysZor_2", "akoKeysBg_2", "akoKeysBg_3", "akoKeysBg_4", "akoKeysBg_5",
                             "akoKeysBg_6", "akoKeysBg_7", "akoKeysBg_8", "akoKeysBg_9", "akoKeysBg_10", "akoKeysBg_11",
                             "akoKeysBg_12", "akoKeysZor_3", "akoKeysEng_25", "akoKeysEng_26", "akoFinishedKeysColor",
                             "akoFinishedKeysBg", "ako27", "ako29", "ako30"})
        names << QStringLiteral("%1(QColor)").arg(QLatin1String(live));
    names << QStringLiteral("slider27_function(int)") << QStringLiteral("swapFlag27_function()")
          << QStringLiteral("sliderBorderWidth8_function(int)") << QStringLiteral("sliderBorderWidth27_function(int)");
    for (const char *area : {"Left", "Center", "Right", "Hi", "Wallpaper", "GamePlay"})
        names << QStringLiteral("background%1_function()").arg(QLatin1String(area))
              << QStringLiteral("border%1_function()").arg(QLatin1String(area));
    for (const char *target : {"Keys", "Keypress", "Highlight", "Mouseover"})
        names << QStringLiteral("openImage%1_Function()").arg(QLatin1String(target))
              << QStringLiteral("clear%1Image_function()").arg(QLatin1String(target))
              << QStringLiteral("radio%1_function()").arg(QLatin1String(target));
    for (const char *sound : {"Bark", "Bubble", "Chime1", "Explosion", "Meow", "Minigun", "Photon", "Photon2", "Quack",
                              "Typewriter", "Whistle"})
        names << QStringLiteral("audioPlay%1()").arg(QLatin1String(sound));
    names << QStringLiteral("audioUploadedAudio()") << QStringLiteral("audioUploadedAudioPulse()")
          << QStringLiteral("raiseTabFingers()") << QStringLiteral("testSpin()") << QStringLiteral("bgColorLoops3()");
    for (const char *way : {"In", "Out"}) {
        for (const char *slide : {"animateOptionsShield", "animateOptionsArrow1", "animateOptionsArrow2",
                                  "animateOptionsArrow3", "optionsText1", "optionsText2", "animateTableOfContents",
                                  "masterAnimate", "masterOptionsText"})
            names << QStringLiteral("%1%2()").arg(QLatin1String(slide), QLatin1String(way));
    }
    names << QStringLiteral("tocFlagTrue()") << QStringLiteral("demo1()") << QStringLiteral("demo2()")
          << QStringLiteral("demo3()") << QStringLiteral("demo4()") << QStringLiteral("arrowShow()")
          << QStringLiteral("cheb0()") << QStringLiteral("cheb1()") << QStringLiteral("cheb2()")
          << QStringLiteral("forwardIsKeyPressed()") << QStringLiteral("reverseIsKeyPressed()")
          << QStringLiteral("forwardMG()") << QStringLiteral("reverseMG()") << QStringLiteral("randomMG()")
          << QStringLiteral("showMilestoneMessage()");
    return names;
}

} // namespace

// A game window that counts the calls of shadow3dpart2 made by name: a call
// by name finds this class's slot first, a typed call the window's own.
class BoostWatch : public zorimel
{
    Q_OBJECT

public:
    int byName = 0;

public slots:
    void shadow3dpart2()
    {
        ++byName;
        zorimel::shadow3dpart2();
    }
};

class TestSlotsByName : public QObject
{
    Q_OBJECT

    std::unique_ptr<GameWindow> byName;
    std::unique_ptr<GameWindow> typed;
    SoundRecorder byNameSounds;
    SoundRecorder typedSounds;
    QStringList chosen; // captions of the file dialogs asked for

    // What the window shows, and what the snapshot of looks leaves out:
    // effects, checks, slider and spin box values, texts, sounds and file
    // dialogs asked for.
    QStringList state(GameWindow &w, SoundRecorder &sounds)
    {
        QStringList lines = looksnapshot::lines(&w, looksnapshot::Parts::SheetsAndVisibility);
        for (QWidget *child : w.findChildren<QWidget *>()) {
            QString line = child->objectName();
            if (QGraphicsEffect *effect = child->graphicsEffect())
                line += QLatin1String(" effect ") + QLatin1String(effect->metaObject()->className());
            if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(child->graphicsEffect()))
                line += QStringLiteral(" opacity %1").arg(fade->opacity());
            if (auto *button = qobject_cast<QAbstractButton *>(child))
                line += button->isChecked() ? QLatin1String(" checked") : QLatin1String(" unchecked");
            if (auto *slider = qobject_cast<QAbstractSlider *>(child))
                line += QStringLiteral(" value %1").arg(slider->value());
            if (auto *spin = qobject_cast<QSpinBox *>(child))
                line += QStringLiteral(" value %1").arg(spin->value());
            if (auto *label = qobject_cast<QLabel *>(child))
                line += QLatin1String(" text ") + label->text();
            if (auto *edit = qobject_cast<QLineEdit *>(child))
                line += QLatin1String(" text ") + edit->text();
            lines << line;
        }
        lines << QLatin1String("sounds ") + sounds.played.join(QLatin1Char(' '));
        lines << QLatin1String("file dialogs ") + chosen.join(QLatin1Char(' '));
        return lines;
    }

private slots:
    void initTestCase()
    {
        filechooser::setChooser([this](const filechooser::Request &r) {
            chosen << r.caption;
            return QStringList(); // cancelled
        });
    }
    void cleanupTestCase() { filechooser::setChooser(nullptr); }
    void init()
    {
        // The names are looked up on the class; the windows would only cost
        // time, twice for every family.
        if (qstrcmp(QTest::currentTestFunction(), "everyNameResolves") == 0
            || qstrcmp(QTest::currentTestFunction(), "boxShadowsBrieflyByName") == 0)
            return;
        byName = std::make_unique<GameWindow>();
        typed = std::make_unique<GameWindow>();
        windowtesting::openFromMenu(byName.get());
        windowtesting::openFromMenu(typed.get());
        byName->setSoundOutput(&byNameSounds);
        typed->setSoundOutput(&typedSounds);
        byNameSounds.played.clear();
        typedSounds.played.clear();
        chosen.clear();
    }
    void cleanup()
    {
        StepScheduler::useTestClock(false);
        byName.reset();
        typed.reset();
    }

    void everyNameResolves_data();
    void everyNameResolves();
    void sameWorkAsTypedCall_data();
    void sameWorkAsTypedCall();
    void enableColorOpensItsDialog_data();
    void enableColorOpensItsDialog();
    void highlightRadioSlots();
    void raiseTabFingersShowsTheShield();
    void frameAndDemoStepsByName();
    void completionMarksByName();
    void gameStepsByName();
    void boxShadowsBrieflyByName();
};

void TestSlotsByName::everyNameResolves_data()
{
    QTest::addColumn<QStringList>("signatures");
    for (const Family &f : families) {
        QStringList signatures;
        for (int n = f.first; n <= f.last; ++n)
            signatures << QStringLiteral("%1%2%3").arg(QLatin1String(f.stem)).arg(n).arg(QLatin1String(f.suffix));
        QTest::newRow(f.stem) << signatures;
    }
    QTest::newRow("single names") << singleNames();
    QTest::newRow("slots nothing calls") << signaturesOf(std::begin(uncalledSlots), std::end(uncalledSlots));
    QTest::newRow("fixed names") << signaturesOf(std::begin(fixedNames), std::end(fixedNames));
}

void TestSlotsByName::everyNameResolves()
{
    QFETCH(QStringList, signatures);
    const QMetaObject *mo = &zorimel::staticMetaObject;
    for (const QString &signature : signatures) {
        const QByteArray normal = QMetaObject::normalizedSignature(signature.toLatin1().constData());
        QVERIFY2(mo->indexOfSlot(normal) >= 0, normal.constData());
    }
}

void TestSlotsByName::sameWorkAsTypedCall_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(sameWork)); ++i)
        QTest::newRow(sameWork[i].name) << i;
}

void TestSlotsByName::sameWorkAsTypedCall()
{
    QFETCH(int, row);
    const SameWork &c = sameWork[row];
    if (c.setup) {
        c.setup(*byName);
        c.setup(*typed);
    }
    const QStringList before = state(*byName, byNameSounds);
    QCOMPARE(state(*typed, typedSounds), before);

    invokeByName(*byName, c.name);
    if (c.afterByName)
        c.afterByName(*byName);
    const QStringList afterByName = state(*byName, byNameSounds);
    chosen.clear();
    c.typed(*typed);
    const QStringList afterTyped = state(*typed, typedSounds);
    QCOMPARE(afterByName != before, c.changes);
    looksnapshot::compare(afterByName, afterTyped);
}

void TestSlotsByName::enableColorOpensItsDialog_data()
{
    QTest::addColumn<int>("role");
    for (int role : {1, 23, 30})
        QTest::addRow("enableColor%d", role) << role;
}

// The dialog opens without blocking anything, as from its picker.
void TestSlotsByName::enableColorOpensItsDialog()
{
    QFETCH(int, role);
    QVERIFY(QMetaObject::invokeMethod(byName.get(), QByteArray("enableColor" + QByteArray::number(role)).constData()));
    QColorDialog *dialog = byName->colourDialog(role);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!typed->colourDialog(role)->isVisible());
}

// The highlight's radios have no handler connected; their slots, invoked by
// name, switch the half and bring its remembered type and stop back.
void TestSlotsByName::highlightRadioSlots()
{
    auto &highlight = byName->areas.highlight;
    highlight.borderGradType = 3;
    highlight.borderStopPos = 8;
    auto *type = windowtesting::child<QAbstractSlider>(byName.get(), QStringLiteral("hoSlider4"));
    auto *stop = windowtesting::child<QAbstractSlider>(byName.get(), QStringLiteral("slider4"));
    auto *borderHi = windowtesting::child<QAbstractButton>(byName.get(), QStringLiteral("borderHi"));
    auto *backgroundHi = windowtesting::child<QAbstractButton>(byName.get(), QStringLiteral("backgroundHi"));

    QVERIFY(QMetaObject::invokeMethod(byName.get(), "borderHi_function"));
    QVERIFY(borderHi->isChecked());
    QVERIFY(!backgroundHi->isChecked());
    QCOMPARE(type->value(), 3);
    QCOMPARE(stop->value(), 8);

    QVERIFY(QMetaObject::invokeMethod(byName.get(), "backgroundHi_function"));
    QVERIFY(backgroundHi->isChecked());
    QVERIFY(!borderHi->isChecked());
    QCOMPARE(type->value(), highlight.bgGradType);
    QCOMPARE(stop->value(), highlight.bgStopPos);
}

void TestSlotsByName::raiseTabFingersShowsTheShield()
{
    auto *shield = windowtesting::child<QWidget>(byName.get(), QStringLiteral("frameTabShield"));
    shield->hide();
    QVERIFY(QMetaObject::invokeMethod(byName.get(), "raiseTabFingers"));
    QVERIFY(shield->isVisibleTo(byName.get()));
    QCOMPARE(shield->parentWidget()->children().last(), shield);
}

// The steps of the options frame's and the demo's timelines that have a
// slot of their own run alone when invoked by name.
void TestSlotsByName::frameAndDemoStepsByName()
{
    GameWindow &w = *byName;
    const auto place = [&w](const char *name) { return windowtesting::child<QWidget>(&w, QLatin1String(name))->geometry(); };
    const QRect shield = place("optionsShield");
    QVERIFY(QMetaObject::invokeMethod(&w, "masterAnimateIn"));
    QVERIFY(QMetaObject::invokeMethod(&w, "animateTableOfContentsIn"));
    QVERIFY(QMetaObject::invokeMethod(&w, "masterOptionsTextIn"));
    // The slides end, however late, once the last of them has started
    // (the opening's last starts 1200 ms after the click).
    QVERIFY(steptesting::settle(1200, &w));
    QCOMPARE(place("optionsArrow3"), QRect(890, 144, 70, 56));
    QCOMPARE(place("closeX"), QRect(890, 629, 90, 66));
    QCOMPARE(place("tableOfContents"), QRect(1070, 0, 142, 695));
    QCOMPARE(place("optionsText2"), QRect(890, 228, 180, 23));
    QCOMPARE(place("optionsShield"), shield); // not part of those steps

    windowtesting::click(&w, QStringLiteral("options"));
    QVERIFY(w.panels.tocShown);
    QVERIFY(QMetaObject::invokeMethod(&w, "tocFlagTrue"));
    QVERIFY(!w.panels.tocShown);

    auto *box = windowtesting::child<QLabel>(&w, QStringLiteral("demo2"));
    auto *arrow = windowtesting::child<QLabel>(&w, QStringLiteral("arrow6"));
    const QString unlit = box->styleSheet();
    QVERIFY(QMetaObject::invokeMethod(&w, "demo2"));
    QVERIFY(box->styleSheet() != unlit);
    arrow->hide();
    QVERIFY(QMetaObject::invokeMethod(&w, "arrowShow"));
    QVERIFY(arrow->isVisibleTo(&w));
    // The demo starts over: the first box lights after its delay.
    QTRY_VERIFY_WITH_TIMEOUT(windowtesting::sheet(&w, QStringLiteral("demo1")) != unlit, 3500 + steptesting::lateByMs);
}

// Forward marks the character before the expected one, reverse the
// expected one; both in the completed look.
void TestSlotsByName::completionMarksByName()
{
    GameWindow &w = *byName;
    expect(w, "c");
    const QString resting = windowtesting::sheet(&w, QStringLiteral("r2bg"));
    QVERIFY(QMetaObject::invokeMethod(&w, "forwardIsKeyPressed"));
    QVERIFY(w.isKeyPressed[1]);
    QVERIFY(!w.isKeyPressed[2]);
    QVERIFY(windowtesting::sheet(&w, QStringLiteral("r2bg")) != resting);
    QVERIFY(QMetaObject::invokeMethod(&w, "reverseIsKeyPressed"));
    QVERIFY(w.isKeyPressed[2]);
    QCOMPARE(windowtesting::sheet(&w, QStringLiteral("r3bg")), windowtesting::sheet(&w, QStringLiteral("r2bg")));
}

// The game step of the order being played judges the typed entry, once; the
// other orders' steps leave it alone. The milestone message is the
// instructor's message of the forward position reached.
void TestSlotsByName::gameStepsByName()
{
    GameWindow &w = *byName;
    windowtesting::click(&w, QStringLiteral("pbForwardConsonants"));
    windowtesting::click(&w, QStringLiteral("start"));
    const auto text = [&w](const char *name) { return windowtesting::child<QLabel>(&w, QLatin1String(name))->text(); };
    QCOMPARE(windowtesting::child<QLineEdit>(&w, QStringLiteral("leMatch"))->text(), QStringLiteral("A"));
    typing::type(&w, QLatin1Char('A')); // soft: typed, not yet judged
    QVERIFY(text("labelCorrect").isEmpty());

    QVERIFY(QMetaObject::invokeMethod(&w, "reverseMG"));
    QVERIFY(QMetaObject::invokeMethod(&w, "randomMG"));
    QVERIFY(text("labelCorrect").isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&w, "forwardMG"));
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    QCOMPARE(windowtesting::child<QLineEdit>(&w, QStringLiteral("leMatch"))->text(), QStringLiteral("B"));
    QVERIFY(QMetaObject::invokeMethod(&w, "forwardMG")); // judged already
    QCOMPARE(text("labelCorrect"), QStringLiteral("1"));
    QVERIFY(text("labelIncorrect").isEmpty() || text("labelIncorrect") == QLatin1String("0"));

    // Position 1 has the first message; it shows again when asked by name.
    const QString first = text("mes1");
    QVERIFY(!first.isEmpty());
    windowtesting::child<QLabel>(&w, QStringLiteral("display2"))->clear();
    QVERIFY(QMetaObject::invokeMethod(&w, "showMilestoneMessage"));
    QCOMPARE(text("display2"), first);
}

// "Show Box Shadow" on at once, and off again 7500 ms later whatever the
// user did meanwhile. The fade driver asks for it by name 2300 ms after the
// last letter of a "Fade Out/In" pass while the box is unchecked.
void TestSlotsByName::boxShadowsBrieflyByName()
{
    StepScheduler::useTestClock(true);
    BoostWatch w;
    windowtesting::openFromMenu(&w);
    auto *box = windowtesting::child<QCheckBox>(&w, QStringLiteral("shadow3dOn"));
    box->setChecked(false);
    QVERIFY(QMetaObject::invokeMethod(&w, "shadow3dpart2"));
    QVERIFY(box->isChecked());
    box->setChecked(false);
    box->setChecked(true);
    StepScheduler::advanceTestClock(7499);
    QVERIFY(box->isChecked());
    StepScheduler::advanceTestClock(1);
    QVERIFY(!box->isChecked());

    w.byName = 0;
    for (const char *control : {"pbForwardVarious", "fadeOutIn", "strict", "start"})
        windowtesting::click(&w, QLatin1String(control));
    for (char c = 'a'; c <= 'z'; ++c)
        typing::type(&w, QLatin1Char(c));
    StepScheduler::advanceTestClock(2299);
    QCOMPARE(w.byName, 0);
    QVERIFY(!box->isChecked());
    StepScheduler::advanceTestClock(1);
    QCOMPARE(w.byName, 1);
    QVERIFY(box->isChecked());
    StepScheduler::advanceTestClock(7499);
    QVERIFY(box->isChecked());
    StepScheduler::advanceTestClock(1);
    QVERIFY(!box->isChecked());
}

BRILLORN_TEST_MAIN(TestSlotsByName)
#include "tst_slotsbyname.moc"
