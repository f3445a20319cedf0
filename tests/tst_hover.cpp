// The mouse over the game window: the watched widgets and their table, keys
// and characters lit under the mouse and restored behind it (also during a
// game with completed and gold keys), painting in paint mode, sound
// previews, tab hover, the spin boxes' keyboard focus and the chooser
// captions.
#include "windowtesting.h"
#include "zorimel.h"
#include "hovertable.h"
#include "soundplayer.h"
#include "testsupport.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QSet>

#include <map>

namespace {

// The game window with the state that other panels set in reach: the paint
// dialogs' flags and the current paint values.
class HoverWindow : public zorimel
{
public:
    using zorimelState::areas;
    using zorimelState::lowerColor;
    using zorimelState::paint;
    using zorimelState::sounds;
    using zorimelState::tabSelected;
    using zorimelState::upperColor;
};

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

const QString shape = QStringLiteral("border-radius: 10px;");
const QString gold = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 gold, stop: .5  gold);");
const QString blueText = QStringLiteral(" color: blue; font-family: Calibri;");

void enter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// The widgets a key or character look lies on.
QStringList keyboardWidgets()
{
    QStringList names;
    for (int n = 1; n <= 94; ++n)
        names << QStringLiteral("r%1").arg(n) << QStringLiteral("r%1bg").arg(n) << QStringLiteral("r%1_2").arg(n);
    for (int k = 1; k <= 47; ++k)
        names << QStringLiteral("bg%1").arg(k);
    for (const char *name : {"bgBackSpace", "bgTab", "bgCapsLock", "bgEnter", "bgShiftLeft", "bgShiftRight",
                             "bgSpacebar", "labelBackSpace", "labelTab", "labelCapsLock", "labelEnter",
                             "labelShiftLeft", "labelShiftRight", "labelSpacebar", "underScoreLeft",
                             "underScoreRight", "aKeysMap3", "aKeysMap4", "aKeysMap5", "linePosition1BG",
                             "linePosition2BG", "linePosition1Lowercase", "linePosition2Lowercase",
                             "linePosition1Uppercase", "linePosition2Uppercase"})
        names << QLatin1String(name);
    return names;
}

} // namespace

class TestHover : public QObject, windowtesting::GameWindowFixture<HoverWindow>
{
    Q_OBJECT

    SoundRecorder recorder;

    QHash<QString, QString> looks() const
    {
        QHash<QString, QString> sheets;
        for (const QString &name : keyboardWidgets())
            sheets.insert(name, sheet(name));
        return sheets;
    }
    // The widgets whose look differs from `before`, with their looks.
    QHash<QString, QString> changedSince(const QHash<QString, QString> &before) const
    {
        QHash<QString, QString> changed;
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            if (sheet(it.key()) != it.value())
                changed.insert(it.key(), sheet(it.key()));
        }
        return changed;
    }

private slots:
    void init() { QVERIFY(openGameWindow()); }
    void cleanup() { game.reset(); }

    void watchedWidgets();
    void lightAndRestore_data();
    void lightAndRestore();
    void hoverDuringAGame();
    void paintMode_data();
    void paintMode();
    void soundPreviews();
    void tabsAndChooserCaptions();
    void spinBoxGivesTheKeyboardBack();
    void hoveredSpinBoxTakesItsKeys_data();
    void hoveredSpinBoxTakesItsKeys();
};

// Every named widget of the table is on the form, once; the kinds have the
// sizes of their families.
void TestHover::watchedWidgets()
{
    QSet<QString> names;
    std::map<hover::Kind, int> perKind;
    for (const hover::NamedWidget &named : hover::namedWidgets) {
        QVERIFY2(game->findChild<QWidget *>(QLatin1String(named.name)), named.name);
        names.insert(QLatin1String(named.name));
        ++perKind[named.kind];
    }
    QCOMPARE(names.size(), 75);
    QCOMPARE(perKind[hover::Kind::Sound], 13);
    QCOMPARE(perKind[hover::Kind::Tab], 10);
    QCOMPARE(perKind[hover::Kind::SpinBox], 6);
    QCOMPARE(perKind[hover::Kind::Chooser], 4);
    QCOMPARE(perKind[hover::Kind::SpecialKey], 7);
    QCOMPARE(perKind[hover::Kind::Passive], 35);
    // The special keys' numbers follow their captions.
    const char *const captions[] = {"labelBackSpace", "labelTab", "labelCapsLock", "labelEnter",
                                    "labelShiftLeft", "labelShiftRight", "labelSpacebar"};
    for (const hover::NamedWidget &named : hover::namedWidgets) {
        if (named.kind == hover::Kind::SpecialKey)
            QCOMPARE(QLatin1String(captions[named.number]), QLatin1String(named.name));
    }
}

void TestHover::lightAndRestore_data()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QStringList>("lit"); // widgets that take a mouse-over look
    QTest::addColumn<QString>("letterNumber");

    QTest::newRow("letter key") << "shield1" << QStringList{"r1", "r27", "r1bg", "r27bg", "r1_2", "r27_2", "bg1"}
                                << "Letter-number: 1";
    QTest::newRow("home-row key") << "shield6"
                                  << QStringList{"r6", "r32", "r6bg", "r32bg", "r6_2", "r32_2", "bg6", "underScoreLeft"}
                                  << "Letter-number: 6";
    QTest::newRow("shifted letter cell") << "r27" << QStringList{"r27", "r27bg", "r27_2", "bg1"} << "Letter-number: 1";
    QTest::newRow("shifted symbol cell") << "r70" << QStringList{"r70", "r70bg", "r70_2", "bg31"} << "";
    QTest::newRow("special key") << "labelCapsLock" << QStringList() << "unchanged";
}

// At rest: entering lights the key or character, leaving gives back exactly
// the looks it had.
void TestHover::lightAndRestore()
{
    QFETCH(QString, watched);
    QFETCH(QStringList, lit);
    QFETCH(QString, letterNumber);

    widget<QLabel>(QStringLiteral("letterOfAlphabet2"))->setText(QStringLiteral("unchanged"));
    const auto before = looks();
    enter(widget(watched));
    const auto changed = changedSince(before);
    QCOMPARE(QSet<QString>(changed.keyBegin(), changed.keyEnd()), QSet<QString>(lit.begin(), lit.end()));
    // Faces and cell backgrounds gold, characters and the mark blue.
    for (const QString &name : lit) {
        const bool background = name.startsWith(QLatin1String("bg")) || name.endsWith(QLatin1String("bg"));
        QCOMPARE(sheet(name), background ? shape + gold : blueText);
    }
    QCOMPARE(text(QStringLiteral("letterOfAlphabet2")), letterNumber);
    leave(widget(watched));
    QVERIFY(changedSince(before).isEmpty());
    QCOMPARE(text(QStringLiteral("letterOfAlphabet2")), letterNumber);
}

// During a game the mouse changes no game state: a completed key and the
// gold key come back as they were, also after a Leave without an Enter.
void TestHover::hoverDuringAGame()
{
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    QTest::keyClick(game.get(), Qt::Key_A);
    QTest::keyClick(game.get(), Qt::Key_Space);
    click(QStringLiteral("goldenHighlight"));
    auto *expected = widget<QLineEdit>(QStringLiteral("leMatch"));
    QCOMPARE(expected->text(), QStringLiteral("b"));
    QCOMPARE(sheet(QStringLiteral("bg2")).contains(QLatin1String("gold")), true);
    const auto before = looks();
    const QString counts = text(QStringLiteral("labelCorrect")) + text(QStringLiteral("labelIncorrect"));

    for (const char *name : {"shield1", "r1", "shield2", "r2", "r28"}) {
        enter(widget(QLatin1String(name)));
        QVERIFY2(!changedSince(before).isEmpty(), name);
        leave(widget(QLatin1String(name)));
        QVERIFY2(changedSince(before).isEmpty(), name);
    }
    leave(widget(QStringLiteral("shield2")));
    leave(widget(QStringLiteral("r1")));
    QVERIFY(changedSince(before).isEmpty());
    QCOMPARE(expected->text(), QStringLiteral("b"));
    QCOMPARE(text(QStringLiteral("labelCorrect")) + text(QStringLiteral("labelIncorrect")), counts);

    // The game goes on from where it was.
    QTest::keyClick(game.get(), Qt::Key_B);
    QTest::keyClick(game.get(), Qt::Key_Space);
    QCOMPARE(expected->text(), QStringLiteral("c"));
}

void TestHover::paintMode_data()
{
    QTest::addColumn<QString>("target"); // the checked paint radio
    QTest::addColumn<bool>("both");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<QStringList>("painted");

    QTest::newRow("background, shield") << "rainbowBackground" << false << "shield3"
                                        << QStringList{"bg3", "r3bg", "r29bg"};
    QTest::newRow("background, key 1 cell") << "rainbowBackground" << false << "r27"
                                            << QStringList{"bg1", "r1bg", "r27bg", "aKeysMap5", "linePosition1BG",
                                                           "linePosition2BG"};
    QTest::newRow("border, cell") << "rainbowBorder" << false << "r21" << QStringList{"bg21"};
    QTest::newRow("lowercase, home-row shield") << "rainbowLowercase" << false << "shield6"
                                                << QStringList{"r6", "r6_2", "underScoreLeft"};
    QTest::newRow("lowercase, shifted cell") << "rainbowLowercase" << false << "r66" << QStringList();
    QTest::newRow("both, shifted cell") << "rainbowLowercase" << true << "r66"
                                        << QStringList{"bg27", "r53bg", "r66bg"};
    QTest::newRow("uppercase, key 1 cell") << "rainbowUppercase" << false << "r27"
                                           << QStringList{"r27", "r27_2", "aKeysMap4", "linePosition1Uppercase",
                                                          "linePosition2Uppercase"};
    QTest::newRow("lowercase, special key") << "rainbowLowercase" << false << "labelCapsLock"
                                            << QStringList{"labelCapsLock"};
    QTest::newRow("uppercase, special key") << "rainbowUppercase" << false << "labelCapsLock" << QStringList();
    QTest::newRow("background, special key") << "rainbowBackground" << false << "labelSpacebar"
                                             << QStringList{"bgSpacebar"};
}

// While a paint dialog is open, entering paints exactly the widgets the
// target names, with the current paint; leaving keeps the paint.
void TestHover::paintMode()
{
    QFETCH(QString, target);
    QFETCH(bool, both);
    QFETCH(QString, watched);
    QFETCH(QStringList, painted);

    widget<QRadioButton>(target)->setChecked(true);
    widget<QCheckBox>(QStringLiteral("rainbowBoth"))->setChecked(both);
    game->areas.paint.bgStyle = QStringLiteral("background-color: red;");
    game->areas.paint.borderStyle = QStringLiteral("border: 2px solid green;");
    game->lowerColor = QStringLiteral("color: red;");
    game->upperColor = QStringLiteral("color: green;");
    game->paint.dialog23Open = true;

    const auto before = looks();
    enter(widget(watched));
    const auto changed = changedSince(before);
    QCOMPARE(QSet<QString>(changed.keyBegin(), changed.keyEnd()), QSet<QString>(painted.begin(), painted.end()));
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
        const bool paintShown = it.value().contains(QLatin1String("red")) || it.value().contains(QLatin1String("green"));
        QVERIFY2(paintShown, qPrintable(it.key() + QLatin1String(": ") + it.value()));
    }
    leave(widget(watched));
    QCOMPARE(changedSince(before), changed);

    // Once the dialog is closed, the mouse lights and restores again; the
    // paint stays in the key's entries.
    game->paint.dialog23Open = false;
    if (watched == QLatin1String("shield3")) {
        QCOMPARE(game->paint.keyBackground[2], QStringLiteral("background-color: red;"));
        enter(widget(watched));
        QCOMPARE(sheet(QStringLiteral("bg3")), shape + gold);
    }
}

void TestHover::soundPreviews()
{
    game->setSoundOutput(&recorder);
    enter(widget(QStringLiteral("playBark")));
    leave(widget(QStringLiteral("playBark")));
    enter(widget(QStringLiteral("playBark")));
    enter(widget(QStringLiteral("playUploadedAudio")));
    game->sounds.uploadedPulse = QStringList{QStringLiteral("/tmp/own.wav")};
    enter(widget(QStringLiteral("playUploadedAudioPulse")));
    enter(widget(QStringLiteral("playMinigun")));
    QCOMPARE(recorder.played, QStringList({":/new/prefix1/bark.wav", ":/new/prefix1/bark.wav",
                                           ":/new/prefix1/silence.wav", "/tmp/own.wav",
                                           ":/new/prefix1/machineGun2.wav"}));
}

void TestHover::tabsAndChooserCaptions()
{
    // The selected tab keeps its look; another shows the frame while the
    // mouse is over it.
    const QString selected = sheet(QStringLiteral("labelTab1"));
    enter(widget(QStringLiteral("labelTab1")));
    QCOMPARE(sheet(QStringLiteral("labelTab1")), selected);
    enter(widget(QStringLiteral("labelTab2")));
    QCOMPARE(sheet(QStringLiteral("labelTab2")),
             QStringLiteral("border: 3px solid purple; background-color: blue;  font: 10pt 'MS Shell Dlg 2';"));
    leave(widget(QStringLiteral("labelTab2")));
    QCOMPARE(sheet(QStringLiteral("labelTab2")),
             QStringLiteral("border: none; background-color: blue;           font: 10pt 'MS Shell Dlg 2';"));
    game->tabSelected.fill(QStringLiteral("0"));
    game->tabSelected[3] = QStringLiteral("1");
    enter(widget(QStringLiteral("labelTab1")));
    QCOMPARE(sheet(QStringLiteral("labelTab1")),
             QStringLiteral("border: 3px solid purple; background-color: rgb(170, 0, 0);  font: 10pt 'MS Shell Dlg 2';"));

    enter(widget(QStringLiteral("rcBoth")));
    QCOMPARE(sheet(QStringLiteral("both")), QStringLiteral(" color:blue;  font: 9pt 'MS Shell Dlg 2' ; "));
    leave(widget(QStringLiteral("rcBoth")));
    QCOMPARE(sheet(QStringLiteral("both")), QStringLiteral(" color:black; font: 9pt 'MS Shell Dlg 2' ; "));
}

// A border-width spin box under the mouse has the keyboard, but during a
// game typing still reaches the game: a key typed over it goes to the game,
// and leaving gives the keyboard back.
void TestHover::spinBoxGivesTheKeyboardBack()
{
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    auto *box = widget<QSpinBox>(QStringLiteral("spinBox1"));
    box->show();
    const int value = box->value();
    click(QStringLiteral("pbForwardVarious"));
    click(QStringLiteral("start"));
    auto *typed = widget<QLineEdit>(QStringLiteral("leUser"));

    enter(box);
    QVERIFY(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(typed->text(), QStringLiteral("a"));
    QVERIFY(!box->hasFocus());
    leave(box);

    enter(box);
    QVERIFY(box->hasFocus());
    leave(box);
    QVERIFY(!box->hasFocus());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : game.get(), Qt::Key_1);
    QCOMPARE(typed->text(), QStringLiteral("1"));
    QCOMPARE(box->value(), value);

    // During a game even the keys a spin box uses go to the game.
    enter(box);
    QVERIFY(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QCOMPARE(typed->text(), QStringLiteral("2"));
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->value(), value);
}

void TestHover::hoveredSpinBoxTakesItsKeys_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("value");

    using Keys = QList<int>;
    QTest::newRow("up twice") << "labelTab1" << "spinBox1" << Keys{Qt::Key_Up, Qt::Key_Up} << 2;
    QTest::newRow("page up, down") << "labelTab3" << "spinBox3" << Keys{Qt::Key_PageUp, Qt::Key_Down} << 9;
    QTest::newRow("page up, page down, up")
        << "labelTab2" << "spinBox2" << Keys{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up} << 1;
    QTest::newRow("digits") << "labelTab4" << "spinBox4" << Keys{Qt::Key_Delete, Qt::Key_4, Qt::Key_2} << 42;
    QTest::newRow("digits, backspace")
        << "labelTab1" << "spinBox1"
        << Keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_3, Qt::Key_5, Qt::Key_Backspace} << 3;
}

// With no game running, the keys a spin box uses reach the spin box under
// the mouse in the open colours panel, and it keeps the keyboard; a key it
// has no use for still goes to the game window.
void TestHover::hoveredSpinBoxTakesItsKeys()
{
    QFETCH(QString, tab);
    QFETCH(QString, box);
    QFETCH(QList<int>, keys);
    QFETCH(int, value);
    QVERIFY(QTest::qWaitForWindowActive(game.get()));
    click(QStringLiteral("options"));
    click(QStringLiteral("menuColorMadness"));
    QTest::mouseClick(widget(tab), Qt::LeftButton);
    auto *spin = widget<QSpinBox>(box);
    QVERIFY(spin->isVisible());

    enter(spin);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(spin->value(), value);
    QVERIFY(spin->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(spin->value(), value);
    QVERIFY(!spin->hasFocus());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(game.get()));
}

BRILLORN_TEST_MAIN(TestHover)
#include "tst_hover.moc"
