// Typing on the physical keyboard: the pressed look of a character's ABC bar
// cell, caption and key face, its return to rest (on release, or after the
// flash delay), the keystroke sound, the game fields' looks, the display
// modes and the side panels. Driven through real key and mouse events on
// the game window after "Start" in the menu.
#include "testsupport.h"
#include "windowtesting.h"
#include "zorimel.h"

#include "openingwindow.h"
#include "soundplayer.h"
#include "steptesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <memory>

namespace {

// The game window with its state in reach, so a test can put it into the
// situations that later parts of the program create (completed characters,
// paint modes, a running game).
class GameWindow : public zorimel
{
public:
    using zorimelState::finishedMovieOn;
    using zorimelState::isKeyPressed;
    using zorimelState::keypressUpperColor;
    using zorimelState::lowerFont;
    using zorimelState::matchGameOn;
    using zorimelState::paint;
    using zorimelState::pictures;
    using zorimelState::randomPulse;
    using zorimelState::sounds;
    using zorimelState::upperColor;
    using zorimelState::upperFont;
    using zorimelState::userTextColor;
};

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

const QString characters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "`1234567890-=~!@#$%^&*()_+[]\\;',./{}|:\"<>?");

const QString shape = QStringLiteral("border-radius: 10px;");
const QString black = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, stop: .5  black);");
const QString grey = QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                    "stop: 0 rgb(115, 115, 115), stop: .5  rgb(115, 115, 115));");
const QString pressedBorder = QStringLiteral("border-style:none; border-width:0px;  border-color: transparent;");
const QString lowerFontText = QStringLiteral("font-family: Calibri;");
const QString white = QStringLiteral("color: white;");
const QString blue = QStringLiteral("color: blue;");

const QString restingText = white + lowerFontText;
const QString pressedText = blue + lowerFontText;
const QString restingFace = shape + black;
const QString pressedFace = shape + black + pressedBorder;
const QString silence = QStringLiteral(":/new/prefix1/silence.wav");

int characterNumber(QChar c)
{
    return characters.indexOf(c) + 1;
}

// The key that carries a character: letters 1-26, the number row 27-39,
// the punctuation keys 40-47.
int keyOf(int index)
{
    if (index < 52)
        return index % 26 + 1;
    if (index < 78)
        return (index - 52) % 13 + 27;
    return (index - 78) % 8 + 40;
}

bool isShifted(int index)
{
    return (index >= 26 && index < 52) || (index >= 65 && index < 78) || index >= 86;
}

// The key event the platform delivers for a character: letters by their
// uppercase code, with Shift for capitals; other characters by their own
// code, with Shift where it is needed to type them.
QPair<Qt::Key, Qt::KeyboardModifiers> eventFor(int index)
{
    const QChar c = characters.at(index);
    const Qt::KeyboardModifiers mods = isShifted(index) ? Qt::ShiftModifier : Qt::NoModifier;
    if (c.isLetter())
        return {Qt::Key(Qt::Key_A + index % 26), mods};
    return {Qt::Key(c.unicode()), mods};
}

} // namespace

class TestKeyboard : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    SoundRecorder sound;

    QString cell(int n) const { return sheet(QStringLiteral("r%1").arg(n)); }
    QString cellBg(int n) const { return sheet(QStringLiteral("r%1bg").arg(n)); }
    QString caption(int n) const { return sheet(QStringLiteral("r%1_2").arg(n)); }
    QString face(int k) const { return sheet(QStringLiteral("bg%1").arg(k)); }

    void press(int index)
    {
        const auto e = eventFor(index);
        QTest::keyPress(game.get(), e.first, e.second);
    }
    void release(int index)
    {
        const auto e = eventFor(index);
        QTest::keyRelease(game.get(), e.first, e.second);
    }
    void type(int index)
    {
        press(index);
        release(index);
    }
    // Every cell, caption and face of the keyboard at rest.
    bool allAtRest() const
    {
        for (int n = 1; n <= 94; ++n) {
            if (cell(n) != (isShifted(n - 1) ? white + game->upperFont : restingText) || caption(n) != cell(n))
                return false;
        }
        for (int k = 1; k <= 47; ++k) {
            if (face(k) != restingFace)
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        game = std::make_unique<GameWindow>();
        sound.played.clear();
        game->setSoundOutput(&sound);
        QTest::mouseClick(game->menuWindow()->findChild<QPushButton *>(QStringLiteral("startLearnRussianTyping")),
                          Qt::LeftButton);
        QVERIFY(game->isVisible());
    }
    void cleanup() { game.reset(); }

    void startsAtRest()
    {
        QVERIFY(allAtRest());
        for (int n = 1; n <= 94; ++n)
            QCOMPARE(cellBg(n), shape + black);
        QCOMPARE(sheet("underScoreLeft"), restingText);
        QCOMPARE(sheet("underScoreRight"), restingText);
    }

    // Each of the 94 characters lights its own cell and caption and the face
    // of its key, nothing else; its release brings everything back.
    void everyCharacterLightsItsKeyAndRests()
    {
        for (int i = 0; i < 94; ++i) {
            const int n = i + 1;
            const int k = keyOf(i);
            press(i);
            QCOMPARE(cell(n), pressedText);
            QCOMPARE(caption(n), pressedText);
            QCOMPARE(face(k), pressedFace);
            for (int other = 1; other <= 47; ++other) {
                if (other != k)
                    QCOMPARE(face(other), restingFace);
            }
            const int partner = i < 52 ? (i + 26) % 52 : i < 78 ? 52 + (i - 52 + 13) % 26 : 78 + (i - 78 + 8) % 16;
            QCOMPARE(cell(partner + 1), restingText);
            release(i);
            QVERIFY2(allAtRest(), qPrintable(characters.mid(i, 1)));
        }
    }

    void keyEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("lit"); // number of the lit character, 0 for none
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("a") << int(Qt::Key_A) << none << 1;
        QTest::newRow("Shift+a is A") << int(Qt::Key_A) << shift << 27;
        QTest::newRow("Ctrl+Shift+a is a") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << 1;
        QTest::newRow("Alt+z is z") << int(Qt::Key_Z) << int(Qt::AltModifier) << 26;
        QTest::newRow("Shift+1 arrives as !") << int(Qt::Key_Exclam) << shift << 67;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 58;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 64;
        QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier) << 74;
        QTest::newRow("space bar") << int(Qt::Key_Space) << none << 0;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 0;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << shift << 0;
        QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << none << 0;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << 0;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 0;
        QTest::newRow("code 97") << 97 << none << 0;
        QTest::newRow("pound sign") << int(Qt::Key_sterling) << shift << 0;
    }
    void keyEvents()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, lit);
        const QString spaceBarFace = sheet("bgSpacebar");
        // Built by hand: Qt Test refuses codes that no key produces.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(game.get(), &event);
        for (int n = 1; n <= 94; ++n)
            QCOMPARE(cell(n) == pressedText, n == lit);
        // The special keys never take a pressed look.
        QCOMPARE(sheet("bgSpacebar"), spaceBarFace);
        QCOMPARE(sound.played.size(), lit ? 1 : 0);
    }

    // Flags: C completed, B painted backgrounds, D painted borders, L painted
    // unshifted characters, U painted shifted characters. The shifted colour
    // and font differ from the unshifted ones, so every style shows its case.
    void looks_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("mark");        // home-row mark on the key, if any
        QTest::addColumn<QString>("restCellBg");
        QTest::addColumn<QString>("restCell");
        QTest::addColumn<QString>("restCaption");
        QTest::addColumn<QString>("restFace");
        QTest::addColumn<QString>("restMark");
        const QString lf = lowerFontText, uf = QStringLiteral("font-family: Carlito;");
        const QString yellow = QStringLiteral("color: yellow;"), pink = QStringLiteral("color: pink;");
        const QString orange = QStringLiteral("color: orange;"), done = QStringLiteral(" color: white; ");
        const QString paintedFace = shape + "background-color: green;border: 2px solid red;";
        QTest::newRow("a") << "a" << "" << "" << shape + black << white + lf << white + lf << restingFace << "";
        QTest::newRow("f") << "f" << "" << "underScoreLeft" << shape + black << white + lf << white + lf
                           << restingFace << white + lf;
        QTest::newRow("F, unshifted paint") << "F" << "L" << "underScoreLeft" << shape + black << yellow + uf
                                            << yellow + uf << restingFace << orange + lf;
        QTest::newRow("J, shifted paint") << "J" << "U" << "underScoreRight" << shape + black << pink + uf
                                          << pink + uf << restingFace << white + lf;
        QTest::newRow("5 completed") << "5" << "C" << "" << shape + grey << done + lf << white + lf
                                     << restingFace << "";
        QTest::newRow("~ completed") << "~" << "C" << "" << shape + grey << done + uf << yellow + uf
                                     << restingFace << "";
        QTest::newRow("[ painted background") << "[" << "B" << "" << shape + "background-color: green;"
                                              << white + lf << white + lf << paintedFace << "";
        QTest::newRow("? painted border") << "?" << "D" << "" << shape + black << yellow + uf << yellow + uf
                                          << paintedFace << "";
        QTest::newRow("a completed, painted") << "a" << "CBL" << "" << shape + grey << done + lf << pink + lf
                                              << paintedFace << "";
    }
    void looks()
    {
        QFETCH(QString, character);
        QFETCH(QString, flags);
        QFETCH(QString, mark);
        const int i = characters.indexOf(character);
        const int n = i + 1, k = keyOf(i);
        const bool completed = flags.contains('C');
        game->upperColor = QStringLiteral("color: yellow;");
        game->upperFont = QStringLiteral("font-family: Carlito;");
        game->keypressUpperColor = QStringLiteral("color: red;");
        game->isKeyPressed[i] = completed;
        game->paint.rainbowBackgroundOn = flags.contains('B');
        game->paint.rainbowBorderOn = flags.contains('D');
        game->paint.rainbowLowercaseOn = flags.contains('L');
        game->paint.rainbowUppercaseOn = flags.contains('U');
        game->paint.charColor[i] = QStringLiteral("color: pink;");
        game->paint.keyBackground[k - 1] = QStringLiteral("background-color: green;");
        game->paint.keyBorder[k - 1] = QStringLiteral("border: 2px solid red;");
        game->paint.underScoreLeftColor = QStringLiteral("color: orange;");
        game->paint.underScoreRightColor = QStringLiteral("color: orange;");

        press(i);
        const QString pressed = isShifted(i) ? QStringLiteral("color: red;font-family: Carlito;") : pressedText;
        QCOMPARE(cellBg(n), shape + (completed ? grey : black));
        QCOMPARE(cell(n), pressed);
        QCOMPARE(caption(n), pressed);
        QCOMPARE(face(k), pressedFace);

        release(i);
        QTEST(cellBg(n), "restCellBg");
        QTEST(cell(n), "restCell");
        QTEST(caption(n), "restCaption");
        QTEST(face(k), "restFace");
        if (!mark.isEmpty())
            QTEST(sheet(mark), "restMark");
    }

    void flashRestoresAfterTheDelay()
    {
        QTest::mouseClick(widget<QRadioButton>("keyFlash"), Qt::LeftButton);
        QVERIFY(widget<QRadioButton>("keyFlash")->isChecked());
        const int a = characterNumber('a') - 1, A = characterNumber('A') - 1;
        // "A" 100 ms after "a"; each comes back 300 ms after its own press.
        // The probes before "a"'s restore are put on the queue before "a" is
        // typed, the one after it once "a" is typed: however long the
        // machine takes in between, they fall on their side of the restore.
        QString aBeforeItsRestore, aAfter, faceAfter, shiftedCell, shiftedCaption;
        steptesting::Probes probes;
        probes.at(100, [&] { type(A); });
        probes.at(290, [&] { aBeforeItsRestore = cell(1); });
        type(a);
        probes.at(310, [&] {
            aAfter = cell(1);
            faceAfter = face(1);
            shiftedCell = cell(27);
            shiftedCaption = caption(27);
        });
        // The release changes nothing in the flash mode.
        QCOMPARE(cell(1), pressedText);
        QVERIFY(probes.wait());
        QCOMPARE(aBeforeItsRestore, pressedText);
        QCOMPARE(aAfter, restingText);
        // The first restore takes the shared face back to rest; the second
        // character's own cell and caption stay pressed until their own.
        QCOMPARE(faceAfter, restingFace);
        QCOMPARE(shiftedCell, pressedText);
        QCOMPARE(shiftedCaption, pressedText);
        steptesting::settlesBy(300, [&] { return cell(27) == restingText; }); // "A"'s own restore
        QCOMPARE(cell(27), restingText);
        QVERIFY(allAtRest());
    }

    // A release restores the released character, then its partner: with the
    // keys picture on and only "A" pulsing, the key picture ends as the
    // second restore leaves it.
    void releaseOrder_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("pictureShown");
        QTest::newRow("A released, then a") << int(Qt::ShiftModifier) << true;
        QTest::newRow("a released (Shift let go first), then A") << int(Qt::NoModifier) << false;
    }
    void releaseOrder()
    {
        QFETCH(int, modifiers);
        game->pictures.keys.on = QStringLiteral("1");
        game->randomPulse[26] = true;
        QTest::keyPress(game.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(cell(27), pressedText);
        QTest::keyRelease(game.get(), Qt::Key_A, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(cell(27), restingText);
        QCOMPARE(cell(1), restingText);
        QTEST(widget("img1")->isVisible(), "pictureShown");
    }

    void heldKeyDoesNotFlicker()
    {
        press(0);
        QKeyEvent repeatedRelease(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
        QApplication::sendEvent(game.get(), &repeatedRelease);
        QCOMPARE(cell(1), pressedText);
        QCOMPARE(face(1), pressedFace);
        press(0);
        release(0);
        QVERIFY(allAtRest());
    }

    // Releases in the flash mode and of keys without a character change nothing.
    void ignoredReleases()
    {
        press(0);
        QTest::keyRelease(game.get(), Qt::Key_Space);
        QTest::keyRelease(game.get(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(cell(1), pressedText);
        QTest::mouseClick(widget<QRadioButton>("keyFlash"), Qt::LeftButton);
        release(0);
        QCOMPARE(cell(1), pressedText);
    }

    // Once the game window is active, typing reaches the keyboard: no
    // control of the option panels takes the keys first.
    void keysReachTheKeyboardInTheActiveWindow()
    {
        game->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game.get()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus == game.get(), focus ? focus->metaObject()->className() : "no focus");
        QTest::keyPress(focus, Qt::Key_5);
        QCOMPARE(cell(characterNumber('5')), pressedText);
    }

    // Tab belongs to the keyboard: it never takes the focus away from where
    // the user left it.
    void tabKeepsTheFocus()
    {
        game->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game.get()));
        auto *slider = widget<QSlider>("demoSlider");
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setFocus();
        QCOMPARE(QApplication::focusWidget(), slider);
        QTest::keyClick(slider, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), slider);
        QTest::keyClick(slider, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), slider);
    }

    // The keystroke sound: exactly one request per character, silent for the
    // expected character under an end-of-key animation in the strict
    // difficulty and for a completed character under an animation or fade.
    void keystrokeSound_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<bool>("animation");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("silent");
        QTest::newRow("plain") << false << false << false << false << false << false;
        QTest::newRow("completed") << true << false << false << false << false << false;
        QTest::newRow("completed, fade") << true << true << false << false << false << true;
        QTest::newRow("completed, animation") << true << false << true << false << false << true;
        QTest::newRow("fade, not completed") << false << true << false << false << true << false;
        QTest::newRow("expected, animation, strict") << false << false << true << true << true << true;
        QTest::newRow("expected, animation, soft") << false << false << true << false << true << false;
        QTest::newRow("expected, strict") << false << false << false << true << true << false;
        QTest::newRow("other, animation, strict") << false << false << true << true << false << false;
    }
    void keystrokeSound()
    {
        QFETCH(bool, completed);
        QFETCH(bool, fade);
        QFETCH(bool, animation);
        QFETCH(bool, strict);
        QFETCH(bool, expected);
        QFETCH(bool, silent);
        const QString click = QStringLiteral(":/new/prefix1/typewriter.wav");
        game->sounds.keyPath = click;
        game->isKeyPressed[7] = completed;
        game->finishedMovieOn = animation;
        if (fade)
            widget<QRadioButton>("fadeOut")->setChecked(true);
        widget<QPushButton>("strict")->setChecked(strict);
        widget<QPushButton>("soft")->setChecked(!strict);
        widget<QLineEdit>("leMatch")->setText(expected ? QStringLiteral("h") : QStringLiteral("x"));
        press(7);
        QCOMPARE(sound.played, QStringList{silent ? silence : click});
    }

    // The typed field takes the font of the typed character's case while a
    // game runs, and shows the character; outside a game it stays as it is.
    void typedField()
    {
        auto *user = widget<QLineEdit>("leUser");
        game->upperFont = QStringLiteral("font-family: Carlito;");
        game->userTextColor = QStringLiteral("color: green;");
        const QString before = user->styleSheet();
        QTest::keyClick(game.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(user->styleSheet(), before);
        QCOMPARE(user->text(), QString());

        game->matchGameOn = true;
        const QString tail = QStringLiteral("color: green; font-size: 24pt; border: none;");
        QTest::keyClick(game.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(user->styleSheet(), "background-color: transparent;font-family: Carlito;" + tail);
        QCOMPARE(user->text(), QStringLiteral("A"));
        QTest::keyClick(game.get(), Qt::Key_Exclam, Qt::ShiftModifier);
        QCOMPARE(user->styleSheet(), "background-color: transparent;font-family: Carlito;" + tail);
        QCOMPARE(user->text(), QStringLiteral("!"));
        QTest::keyClick(game.get(), Qt::Key_1);
        QCOMPARE(user->styleSheet(), "background-color: transparent;font-family: Calibri;" + tail);
        QCOMPARE(user->text(), QStringLiteral("1"));
        QTest::keyClick(game.get(), Qt::Key_Space);
        QCOMPARE(user->text(), QStringLiteral("1"));
        game->clearUser();
        QCOMPARE(user->text(), QString());
    }

    // The expected field in the font of the character it shows; anything
    // but one of the 94 characters leaves it as it was.
    void expectedField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font"); // empty: unchanged
        QTest::newRow("a") << "a" << "font-family: Calibri;";
        QTest::newRow("A") << "A" << "font-family: Carlito;";
        QTest::newRow("grave") << "`" << "font-family: Calibri;";
        QTest::newRow("slash") << "/" << "font-family: Calibri;";
        QTest::newRow("tilde") << "~" << "font-family: Carlito;";
        QTest::newRow("question mark") << "?" << "font-family: Carlito;";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("two characters") << "ab" << "";
        QTest::newRow("blank") << " " << "";
    }
    void expectedField()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        auto *match = widget<QLineEdit>("leMatch");
        match->setStyleSheet(QStringLiteral("color: gray;"));
        game->upperFont = QStringLiteral("font-family: Carlito;");
        match->setText(text);
        game->set_Match_StyleSheet();
        QCOMPARE(match->styleSheet(), font.isEmpty() ? QStringLiteral("color: gray;")
                                                     : "background-color: transparent;" + font
                                                           + "color: black; font-size: 24pt; border: none;");
    }

    // The typed field's font by order and set, upright; and the end-of-game
    // look of both fields, italic. In the random order over all characters or
    // the Number Line both follow the expected character.
    void fieldsByOrderAndSet_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("expected");   // text of leMatch
        QTest::addColumn<QString>("userStyle");  // after the colour restyle
        QTest::addColumn<QString>("finalFont");  // end-of-game font of both fields
        const QString up = QStringLiteral("background-color: transparent;");
        const QString spaced = QStringLiteral("background-color: transparent; ");
        const QString it = QStringLiteral("background-color: transparent; font-style: italic; ");
        const QString lf = lowerFontText, uf = QStringLiteral("font-family: Carlito;");
        QTest::newRow("forward all") << "rbForward_2" << "rbAll" << "?" << up + uf << uf;
        QTest::newRow("forward uppercase") << "rbForward_2" << "rbConsonants" << "Z" << up + uf << uf;
        QTest::newRow("forward lowercase") << "rbForward_2" << "rbVarious" << "z" << up + lf << lf;
        QTest::newRow("forward number line") << "rbForward_2" << "rbNumberLine" << "`" << up + uf << uf;
        QTest::newRow("reverse all") << "rbReverse_2" << "rbAll" << "a" << spaced + lf << lf;
        QTest::newRow("reverse uppercase") << "rbReverse_2" << "rbConsonants" << "A" << spaced + uf << uf;
        QTest::newRow("reverse lowercase") << "rbReverse_2" << "rbVarious" << "a" << spaced + lf << lf;
        QTest::newRow("reverse number line") << "rbReverse_2" << "rbNumberLine" << "`" << spaced + lf << lf;
        QTest::newRow("random lowercase") << "rbRandom_2" << "rbVarious" << "%" << spaced + lf << lf;
        QTest::newRow("random uppercase") << "rbRandom_2" << "rbConsonants" << "5" << spaced + uf << uf;
        QTest::newRow("random all, 5") << "rbRandom_2" << "rbAll" << "5" << it + lf << lf;
        QTest::newRow("random number line, %") << "rbRandom_2" << "rbNumberLine" << "%" << it + uf << uf;
    }
    void fieldsByOrderAndSet()
    {
        QFETCH(QString, direction);
        QFETCH(QString, set);
        QFETCH(QString, expected);
        QFETCH(QString, userStyle);
        QFETCH(QString, finalFont);
        game->upperFont = QStringLiteral("font-family: Carlito;");
        game->userTextColor = QStringLiteral("color: green;");
        widget<QRadioButton>(direction)->setChecked(true);
        widget<QRadioButton>(set)->setChecked(true);
        auto *match = widget<QLineEdit>("leMatch");
        auto *user = widget<QLineEdit>("leUser");
        match->setText(expected);
        game->set_User_StyleSheet();
        QCOMPARE(user->styleSheet(), userStyle + "color: green; font-size: 24pt; border: none;");

        game->set_final_match_stylesheet();
        const QString italic = "background-color: transparent; font-style: italic; " + finalFont;
        QCOMPARE(match->styleSheet(), italic + "color: black; font-size: 24pt; border: none;");
        QCOMPARE(user->styleSheet(), italic + "color: green; font-size: 24pt; border: none;");
    }

    void italicNeedsOneOfTheCharacters()
    {
        auto *match = widget<QLineEdit>("leMatch");
        auto *user = widget<QLineEdit>("leUser");
        match->setStyleSheet(QStringLiteral("color: gray;"));
        user->setStyleSheet(QStringLiteral("color: gray;"));
        for (const char *text : {"", "ab", " "}) {
            match->setText(QLatin1String(text));
            game->set_Match_StyleSheet_italic();
            QCOMPARE(match->styleSheet(), QStringLiteral("color: gray;"));
            QCOMPARE(user->styleSheet(), QStringLiteral("color: gray;"));
        }
    }

    // Clicking a mode's caption or its sample key: covers, captions and the
    // check mark of the mode.
    void displayModes_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("check");
        // None covers the keys and leaves the captions as the mode before
        // (Uppercase) set them.
        QTest::newRow("None caption") << "none" << true << false << true << "checkNone";
        QTest::newRow("None key") << "rcNone" << true << false << true << "checkNone";
        QTest::newRow("Lowercase caption") << "russian2" << false << true << false << "checkRussian";
        QTest::newRow("Lowercase key") << "rcRussian" << false << true << false << "checkRussian";
        QTest::newRow("Uppercase caption") << "english" << false << false << true << "checkEnglish";
        QTest::newRow("Uppercase key") << "rcEnglish" << false << false << true << "checkEnglish";
        QTest::newRow("Both caption") << "both" << false << true << true << "checkBoth";
        QTest::newRow("Both key") << "rcBoth" << false << true << true << "checkBoth";
    }
    void displayModes()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, covered);
        QFETCH(bool, lower);
        QFETCH(bool, upper);
        QFETCH(QString, check);
        // Start from another mode with a key held down.
        QTest::mouseClick(widget(clicked == "english" || clicked == "rcEnglish" ? "russian2" : "english"),
                          Qt::LeftButton);
        press(characterNumber('q') - 1);
        QTest::mouseClick(widget(clicked), Qt::LeftButton);

        for (int k = 1; k <= 54; ++k)
            QCOMPARE(widget(QStringLiteral("displayNone%1").arg(k))->isVisible(), covered);
        for (int k = 1; k <= 47; ++k) {
            QCOMPARE(widget(QStringLiteral("r%1_2").arg(k <= 26 ? k : k <= 39 ? k + 26 : k + 39))->isVisible(), lower);
            QCOMPARE(widget(QStringLiteral("r%1_2").arg(k <= 26 ? k + 26 : k <= 39 ? k + 39 : k + 47))->isVisible(),
                     upper);
        }
        // The special keys keep their captions in every mode.
        QVERIFY(widget("labelBackSpace")->isVisible());
        QVERIFY(widget("labelSpacebar")->isVisible());
        for (const char *mark : {"checkNone", "checkRussian", "checkEnglish", "checkBoth"})
            QCOMPARE(widget(mark)->isVisible(), check == QLatin1String(mark));
        // Every mode but None repaints the keyboard: the held key is at rest.
        QCOMPARE(cell(characterNumber('q')), covered ? pressedText : restingText);

        // The active mode's mark comes back after the marks were hidden.
        for (const char *mark : {"checkNone", "checkRussian", "checkEnglish", "checkBoth"})
            widget(mark)->hide();
        game->displayFlags();
        for (const char *mark : {"checkNone", "checkRussian", "checkEnglish", "checkBoth"})
            QCOMPARE(widget(mark)->isVisible(), check == QLatin1String(mark));
    }

    void sidePanels_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("panel");
        QTest::newRow("left instructions") << "buttonInstructionsLeft" << QStringList{"labelInstructionsLeft"};
        QTest::newRow("right instructions") << "buttonInstructionsRight" << QStringList{"labelInstructionsRight"};
        QTest::newRow("key map") << "aKeysMap"
                                 << QStringList{"aKeysMapNormal", "aKeysMapShift", "aKeysMapText",
                                                "aKeysMap3", "aKeysMap4", "aKeysMap5"};
    }
    void sidePanels()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, panel);
        auto *b = widget<QPushButton>(button);
        QCOMPARE(b->text(), QStringLiteral("<"));
        for (const QString &name : panel)
            QVERIFY(widget(name)->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(b->text(), QStringLiteral(">>>"));
        for (const QString &name : panel)
            QVERIFY(!widget(name)->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(b->text(), QStringLiteral("<"));
        for (const QString &name : panel)
            QVERIFY(widget(name)->isVisible());
    }

    // A repaint at rest sets no style sheet again: each one would re-polish
    // its widget.
    void repaintAtRestRestylesNothing()
    {
        struct StyleChanges : QObject
        {
            int count = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::StyleChange)
                    ++count;
                return false;
            }
        } changes;
        for (QLabel *label : game->findChildren<QLabel *>())
            label->installEventFilter(&changes);
        game->allChangeColorBack();
        QCOMPARE(changes.count, 0);
        type(0);
        QVERIFY(changes.count > 0);
        QVERIFY(allAtRest());
    }

    // The space bar's two slots can be invoked by name; the key slot of the
    // space bar does nothing at all.
    void spaceBarSlotsByName()
    {
        const QString spaceBarFace = sheet("bgSpacebar");
        QVERIFY(QMetaObject::invokeMethod(game.get(), "keySpace"));
        QCOMPARE(sheet("bgSpacebar"), spaceBarFace);
        QVERIFY(allAtRest());
        QVERIFY(sound.played.isEmpty());
        QVERIFY(QMetaObject::invokeMethod(game.get(), "changeColorBackSpace"));
        QCOMPARE(sheet("labelSpacebar"), restingText);
    }

    void spaceBarRestore()
    {
        game->paint.rainbowLowercaseOn = true;
        game->paint.specialKeyColor[6] = QStringLiteral("color: pink;");
        game->paint.rainbowBorderOn = true;
        game->paint.keyBackground[53] = QStringLiteral("background-color: green;");
        game->paint.keyBorder[53] = QStringLiteral("border: 2px solid red;");
        game->changeColorBackSpace();
        QCOMPARE(sheet("labelSpacebar"), "color: pink;" + lowerFontText);
        QCOMPARE(sheet("bgSpacebar"), shape + "background-color: green;border: 2px solid red;");
    }
};

BRILLORN_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
