// The typing game in the game window: the order buttons with their choice of
// set and direction, Start and Stop, the difficulty, the expected and typed
// characters, the counts, the completed characters on the ABC bar, the
// play-time counter, the mascot and the end of a game. The instructor's
// messages are in zorimel_instructor.cpp.
//
// The game itself (what is expected, what an entry is worth, when a game
// ends) lives in typinggame::GameModel; this file shows what the model says
// and hands it every keystroke.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "restyle.h"
#include "tableorder.h"

#include <QTimerEvent>

using typinggame::CharacterSet;
using typinggame::Order;

namespace {

const char *const countStyle = "background-color: transparent; font-style:normal;";
const char *const endCountStyle = "background-color: transparent; font-style:italic;";
const char *const fadeWarningAtStart = "Fade Out does not\nwork with Random.";
const char *const fadeWarning = "Fade Out does not work with Random";
constexpr int playAgainDelayMs = 2000;

struct SetRow
{
    CharacterSet set;
    QRadioButton *Ui::zorimel::*radio;
    const char *name; // shown in the label "type"
};

constexpr SetRow setRows[] = {
    {CharacterSet::Uppercase, &Ui::zorimel::rbConsonants, "Uppercase"},
    {CharacterSet::Lowercase, &Ui::zorimel::rbVarious, "Lowercase"},
    {CharacterSet::NumberLine, &Ui::zorimel::rbNumberLine, "Number Line"},
    {CharacterSet::All, &Ui::zorimel::rbAll, "Everything !!"},
};
static_assert(rowsInOrder(setRows, &SetRow::set)); // looked up by the set's value

struct DirectionRow
{
    Order order;
    QRadioButton *Ui::zorimel::*radio;
    const char *name; // shown in the label "direction"
};

constexpr DirectionRow directionRows[] = {
    {Order::Forward, &Ui::zorimel::rbForward_2, "Forward"},
    {Order::Reverse, &Ui::zorimel::rbReverse_2, "Reverse"},
    {Order::Random, &Ui::zorimel::rbRandom_2, "Random"},
};
static_assert(rowsInOrder(directionRows, &DirectionRow::order)); // looked up by the order's value

// The twelve order buttons, in the order they are connected.
struct OrderButton
{
    QPushButton *Ui::zorimel::*button;
    CharacterSet set;
    Order order;
    QRadioButton *Ui::zorimel::*memo; // records the last order button used
    const char *sample;               // shown in the label "typeOfGame"
};

const OrderButton orderButtons[] = {
    {&Ui::zorimel::pbForwardConsonants, CharacterSet::Uppercase, Order::Forward, &Ui::zorimel::forCon, "A - Z"},
    {&Ui::zorimel::pbForwardVarious, CharacterSet::Lowercase, Order::Forward, &Ui::zorimel::forVar, "a - z"},
    {&Ui::zorimel::pbForwardNumberLine, CharacterSet::NumberLine, Order::Forward, &Ui::zorimel::forNum, "` - ?"},
    {&Ui::zorimel::pbForwardAll, CharacterSet::All, Order::Forward, &Ui::zorimel::forAll, "a - ?"},
    {&Ui::zorimel::pbReverseConsonants, CharacterSet::Uppercase, Order::Reverse, &Ui::zorimel::revCon, "Z - A"},
    {&Ui::zorimel::pbReverseVarious, CharacterSet::Lowercase, Order::Reverse, &Ui::zorimel::revVar, "z - a"},
    {&Ui::zorimel::pbReverseNumberLine, CharacterSet::NumberLine, Order::Reverse, &Ui::zorimel::revNum, "? - `"},
    {&Ui::zorimel::pbReverseAll, CharacterSet::All, Order::Reverse, &Ui::zorimel::revAll, "? - a"},
    {&Ui::zorimel::pbRandomConsonants, CharacterSet::Uppercase, Order::Random, &Ui::zorimel::ranCon, "F Q I"},
    {&Ui::zorimel::pbRandomVarious, CharacterSet::Lowercase, Order::Random, &Ui::zorimel::ranVar, "j r w"},
    {&Ui::zorimel::pbRandomNumberLine, CharacterSet::NumberLine, Order::Random, &Ui::zorimel::ranNum, "% 7 ["},
    {&Ui::zorimel::pbRandomAll, CharacterSet::All, Order::Random, &Ui::zorimel::ranAll, "x $ W"},
};

} // namespace

// --- wiring

void zorimel::connectGame()
{
    connect(&gameModel, &typinggame::GameModel::expectedChanged, this, &zorimel::showExpected);
    connect(&gameModel, &typinggame::GameModel::entryChanged, this, [this](int index) {
        syncGameState();
        if (index < 0)
            ui->leUser->clear();
        else
            ui->leUser->setText(keyChars.at(index));
    });
    connect(&gameModel, &typinggame::GameModel::judged, this, [this](bool correct, int) {
        syncGameState();
        if (correct && gameModel.order() == Order::Random && ui->fadeOut->isChecked())
            showFadeWarning(QLatin1String(fadeWarning));
    });
    connect(&gameModel, &typinggame::GameModel::characterCompleted, this, &zorimel::markCompleted);
    connect(&gameModel, &typinggame::GameModel::countsChanged, this, &zorimel::showCounts);
    connect(&gameModel, &typinggame::GameModel::hintDue, this, &zorimel::showHint);
    connect(&gameModel, &typinggame::GameModel::ended, this, &zorimel::finishGame);

    // Start prepares the window, then shows the first character, then starts
    // the counter; Stop leaves the game, then stops the counter.
    connect(ui->start, &QPushButton::clicked, this, &zorimel::matchGameEnable);
    connect(ui->start, &QPushButton::clicked, this, &zorimel::matchGameChooser);
    connect(ui->stop, &QPushButton::clicked, this, &zorimel::matchGameDisable);
    connect(ui->soft, &QPushButton::clicked, this, &zorimel::changeDifficultySoft);
    connect(ui->strict, &QPushButton::clicked, this, &zorimel::changeDifficultyStrict);
    connect(ui->start, &QPushButton::clicked, this, &zorimel::startCounter);
    connect(ui->stop, &QPushButton::clicked, this, &zorimel::stopCounter);
    connect(ui->on, &QRadioButton::clicked, this, &zorimel::startCounter);
    connect(ui->off, &QRadioButton::clicked, this, &zorimel::stopCounter);

    connect(ui->rbReverse_2, &QRadioButton::clicked, this, &zorimel::makeReverse);
    connect(ui->rbForward_2, &QRadioButton::clicked, this, &zorimel::makeForward);
    // Each order button chooses first; the previews then read the new set.
    for (int b = 0; b < int(std::size(orderButtons)); ++b) {
        QPushButton *button = ui->*orderButtons[b].button;
        connect(button, &QPushButton::clicked, this, [this, b] { chooseOrder(b); });
        connect(button, &QPushButton::clicked, this, &zorimel::set_dem_Text);
        connect(button, &QPushButton::clicked, this, &zorimel::set_dem_StyleSheet);
    }

    connect(ui->goldenHighlight, &QPushButton::clicked, this, &zorimel::setGoldHigh);
    connect(ui->lineHighlight, &QPushButton::clicked, this, &zorimel::setLineHigh);
    connect(ui->lineHighOptions, &QPushButton::clicked, this, &zorimel::lineHighOptions_function);
}

// The members the rest of the window reads follow the model.
void zorimel::syncGameState()
{
    matchGameOn = gameModel.isRunning();
    gameCompleted = gameModel.isCompleted();
    game.correctCount = gameModel.correctCount();
}

void zorimel::showMilestone()
{
    if (const int card = typinggame::hintCardAt(gameModel.forwardIndex()))
        showHint(card);
    if (ui->fadeOut->isChecked() && ui->rbRandom_2->isChecked())
        showFadeWarning(QLatin1String(fadeWarning));
}

void zorimel::judgeKeystroke(const charmodel::KeyPress &press)
{
    using typinggame::KeyKind;
    // The entry clears after the explosion speed's delay.
    gameModel.setClearDelay(explosionSpeed);
    switch (press.kind) {
    case charmodel::KeyPress::Character:
        gameModel.keyPressed(KeyKind::Character, press.index);
        break;
    case charmodel::KeyPress::Space:
        gameModel.keyPressed(KeyKind::Space);
        break;
    case charmodel::KeyPress::None:
        gameModel.keyPressed(KeyKind::Other);
        break;
    }
}

// --- sets, directions and the order buttons

namespace {
template <typename Rows>
void checkOnly(Ui::zorimel *ui, const Rows &rows, QRadioButton *Ui::zorimel::*chosen)
{
    for (const auto &row : rows)
        (ui->*row.radio)->setChecked(row.radio == chosen);
}
} // namespace

// A set or a direction is chosen only between games; while a game runs the
// radios keep showing the game's own choice.
void zorimel::chooseSet(CharacterSet set)
{
    gameModel.setCharacterSet(set);
    const SetRow &row = setRows[int(gameModel.characterSet())];
    checkOnly(ui, setRows, row.radio);
    ui->type->setText(QLatin1String(row.name));
    syncGameState();
}

void zorimel::chooseDirection(Order order)
{
    gameModel.setOrder(order);
    const DirectionRow &row = directionRows[int(gameModel.order())];
    checkOnly(ui, directionRows, row.radio);
    ui->direction->setText(QLatin1String(row.name));
}

void zorimel::gameisConsonants()
{
    chooseSet(CharacterSet::Uppercase);
}

void zorimel::gameisVarious()
{
    chooseSet(CharacterSet::Lowercase);
}

void zorimel::gameisNumberLine()
{
    chooseSet(CharacterSet::NumberLine);
}

void zorimel::gameisAll()
{
    chooseSet(CharacterSet::All);
}

void zorimel::makeForward()
{
    chooseDirection(Order::Forward);
}

void zorimel::makeReverse()
{
    chooseDirection(Order::Reverse);
}

void zorimel::makeRandom()
{
    chooseDirection(Order::Random);
}

// An order button chooses the set and the direction of the next game. While
// a game runs the choice is refused: the game goes on with its own set.
void zorimel::chooseOrder(int button)
{
    if (gameModel.isRunning())
        return;
    const OrderButton &row = orderButtons[button];
    chooseDirection(row.order);
    chooseSet(row.set);
    (ui->*row.memo)->setChecked(true);
    ui->typeOfGame->setText(QString::fromUtf8(row.sample));
    playOrderWave(row.set, row.order);
}

// The preview labels show the first three characters of the set.
void zorimel::set_dem_Text()
{
    int first = -1;
    if (ui->rbAll->isChecked() || ui->rbVarious->isChecked())
        first = 0;
    if (ui->rbConsonants->isChecked())
        first = 26;
    if (ui->rbNumberLine->isChecked())
        first = 52;
    if (first < 0)
        return;
    ui->dem1->setText(abcLabels.at(first)->text());
    ui->dem6->setText(abcLabels.at(first + 1)->text());
    ui->dem2->setText(abcLabels.at(first + 2)->text());
}

// ... in the completed look, in the font of the set, or of the expected
// character while it is one of a, b, c, A, B, C.
void zorimel::set_dem_StyleSheet()
{
    const QString *font = nullptr;
    if (ui->rbAll->isChecked() || ui->rbVarious->isChecked() || ui->rbNumberLine->isChecked())
        font = &lowerFont;
    if (ui->rbConsonants->isChecked())
        font = &upperFont;
    const int expected = expectedIndex();
    if ((expected >= 0 && expected <= 2) || (expected >= 26 && expected <= 28))
        font = &fontOf(expected);
    if (!font)
        return;
    const QString look = demShapeStyle + areas.finished.bgStyle + finishedColor + highlightFontSize + *font;
    for (QLabel *preview : {ui->dem1, ui->dem2, ui->dem6})
        restyle(preview, look);
}

// --- start and stop

void zorimel::changeDifficultySoft()
{
    ui->soft->setChecked(true);
    ui->strict->setChecked(false);
    restyle(ui->soft, QStringLiteral("color: blue;"));
    restyle(ui->strict, QStringLiteral("color: black;"));
    ui->displaySoft->show();
    ui->displayStrict->hide();
    gameModel.setDifficulty(typinggame::Difficulty::Soft);
}

void zorimel::changeDifficultyStrict()
{
    ui->strict->setChecked(true);
    ui->soft->setChecked(false);
    restyle(ui->soft, QStringLiteral("color: black;"));
    restyle(ui->strict, QStringLiteral("color: blue;"));
    ui->displaySoft->hide();
    ui->displayStrict->show();
    gameModel.setDifficulty(typinggame::Difficulty::Strict);
}

void zorimel::randomFlags()
{
    randomPulse.fill(false);
}

void zorimel::hideShields()
{
    for (QLabel *shield : {ui->shieldConsonants, ui->shieldVarious, ui->shieldNumberLine, ui->shieldEverything,
                           ui->shieldStart})
        shield->hide();
}

// Puts the window into game mode; a running game is stopped first. The
// model's new game shows its first character (matchGameChooser styles it).
void zorimel::matchGameEnable()
{
    // A wave still running leaves a clean bar to the game.
    stopOrderWave();
    matchGameDisable();
    restyle(ui->labelCorrect, QLatin1String(countStyle));
    restyle(ui->labelIncorrect, QLatin1String(countStyle));
    clears();
    ui->leMatch->setEnabled(true);
    ui->leUser->setEnabled(true);
    isKeyPressedAll();
    mascotClock.start(this);
    displayBoth();

    goldHighlightOn = false;
    lineHighlightOn = false;
    ui->goldenHighlight->setEnabled(true);
    ui->lineHighlight->setEnabled(true);
    restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
    ui->display3->clear();
    ui->display3->hide();
    restyle(ui->start, QStringLiteral("font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: rgb(0, 94, 0);"));
    restyle(ui->stop, QStringLiteral("font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: black;"));

    // The order buttons play no waves during a game.
    animationEnabled = false;
    ui->animationOff->setEnabled(false);
    ui->animationOn->setEnabled(false);
    restyle(ui->animationOff, QStringLiteral("color: #6e6e6e;"));
    restyle(ui->animationOn, QStringLiteral("color: #6e6e6e;"));
    // The on-screen demo stops for good.
    demoOff = true;
    hideDemo();

    ui->menuBrillornKeyboard->setEnabled(false);
    restyle(ui->mustStopGameToAccess, 
        QStringLiteral("background-color: transparent; font: italic 8pt 'MS Shell Dlg 2'; color:  red;"));
    gameModel.start();
    if (ui->fadeOut->isChecked() && ui->rbRandom_2->isChecked())
        showFadeWarning(QLatin1String(fadeWarningAtStart));
    ui->underScoreLeft->show();
    ui->underScoreRight->show();
}

void zorimel::clears()
{
    ui->leMatch->clear();
    ui->leUser->clear();
    ui->leMatch->setEnabled(false);
    ui->labelCorrect->clear();
    ui->labelIncorrect->clear();
    playClock.reset();
    ui->lcd->display(0);
    ui->display2->clear();
    restyle(ui->labelCorrect, QLatin1String(countStyle));
    restyle(ui->labelIncorrect, QLatin1String(countStyle));
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    animationEnabled = true;
}

void zorimel::matchGameChooser()
{
    ui->display3->clear();
    set_Match_StyleSheet();
    set_dem_Text();
}

// Leaves game mode: by Stop, at the end of a game, and before every start.
void zorimel::matchGameDisable()
{
    // Keys faded by a game that did not reach its end come back.
    if (graphicsEffectsOn && !gameCompleted)
        fadeOutReset();
    graphicsEffectsOn = false;
    if (gameModel.isRunning()) {
        // A game stopped before its end gets its keys back in full.
        for (QLabel *pulse : qAsConst(pulsateLabels))
            pulse->hide();
        for (QLabel *picture : qAsConst(keyImages))
            restoreKeysPicture(picture);
        for (QLabel *caption : qAsConst(keyLowerLabels))
            caption->show();
        for (QLabel *background : qAsConst(abcBgLabels))
            background->show();
        for (QLabel *shield : qAsConst(keyShields))
            shield->show();
        for (int k = 0; k < charmodel::characterKeyCount; ++k)
            keyBackgrounds.at(k)->show();
        for (QLabel *caption : qAsConst(keyUpperLabels))
            caption->show();
    }
    if (!keysCarryPicture()) {
        for (QLabel *picture : qAsConst(keyImages))
            picture->hide();
    }
    for (QMovie &movie : explosionMovie)
        movie.stop();
    ui->menuBrillornKeyboard->setEnabled(true);
    restyle(ui->mustStopGameToAccess, 
        QStringLiteral("background-color: transparent;font: italic 8pt 'MS Shell Dlg 2'; color:  #6e6e6e"));

    gameModel.stop();
    syncGameState();

    animationEnabled = true;
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    restyle(ui->animationOff, QStringLiteral("color: black;"));
    restyle(ui->animationOn, QStringLiteral("color: blue;"));
    killChebTimer();

    // No gold key and no crosshair outlive the game.
    if (goldHighlightOn)
        goldHighOff();
    goldHighlightOn = false;
    ui->goldenHighlight->setEnabled(false);
    ui->lineHighlight->setEnabled(false);
    lineHighOff();
    restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + QStringLiteral("color: #6e6e6e"));
    restyle(ui->start, QStringLiteral("font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: black;"));
    restyle(ui->stop, QStringLiteral("font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: maroon;"));
}

// --- what the model says

int zorimel::expectedIndex() const
{
    return keyChars.indexOf(ui->leMatch->text());
}

// The highlights leave the old character before the field shows the new one
// and come back on the new one.
void zorimel::showExpected(int previous, int current)
{
    Q_UNUSED(previous)
    syncGameState();
    if (goldHighlightOn)
        goldHighOff();
    const QList<QLabel *> barsBefore = crosshairBars();
    if (current >= 0)
        ui->leMatch->setText(keyChars.at(current));
    else
        ui->leMatch->clear();
    set_Match_StyleSheet();
    moveCrosshair(barsBefore);
    if (goldHighlightOn)
        goldHighOn();
}

void zorimel::showCounts(int correct, int incorrect)
{
    syncGameState();
    // A new game shows no counts until its first judged entry.
    if (correct == 0 && incorrect == 0)
        return;
    ui->labelCorrect->setText(QString::number(correct));
    ui->labelIncorrect->setText(QString::number(incorrect));
}

// A character typed correctly in the forward or reverse order keeps the
// completed look on its ABC bar cell for the rest of the game.
void zorimel::markCompleted(int index)
{
    isKeyPressed[index] = true;
    restyle(abcBgLabels.at(index), charShapeStyle + areas.finished.bgStyle);
    restyle(abcLabels.at(index), finishedColor + fontOf(index));
}

// The set is done: the window leaves game mode, both fields take the
// end-of-game look, the last character is drawn completed, the counter stops
// and two seconds later the instructor asks for another game.
void zorimel::finishGame()
{
    syncGameState();
    matchGameDisable();
    set_final_match_stylesheet();
    gameModel.steps().after(playAgainDelayMs, [this] { wouldYouLikeToPlayAgain(); });
    if (gameModel.order() == Order::Random) {
        allChangeColorBack();
    } else {
        // With an end-of-key animation chosen the last entry's key explodes
        // now that the game has ended; a game over all characters then
        // closes with its timed sequence (zorimel_explosions.cpp).
        explodeLastEntry();
        changeColorBack(expectedIndex() + 1);
    }
    ui->labelCorrect->setText(QString::number(gameModel.correctCount()));
    ui->labelIncorrect->setText(QString::number(gameModel.incorrectCount()));
    stopCounter();
    restyle(ui->labelCorrect, QLatin1String(endCountStyle));
    restyle(ui->labelIncorrect, QLatin1String(endCountStyle));
}

// --- the play-time counter and the mascot

void zorimel::startCounter()
{
    playClock.start(this);
    ui->on->setChecked(true);
}

void zorimel::stopCounter()
{
    playClock.stop();
}

void zorimel::killChebTimer()
{
    mascotClock.stop();
}

void zorimel::showMascot(MascotClock::Pose pose)
{
    // Out of a game the mascot stays down.
    if (!ui->leMatch->isEnabled())
        pose = MascotClock::Pose::Down;
    ui->piclabel1->setPixmap(mascotPixmaps.at(int(pose)));
}

void zorimel::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    int riseDelay = 0;
    if (mascotClock.tick(id, &riseDelay) == MascotClock::Tick::Rise) {
        // The frames of a rise run to their end, also after the game.
        gameModel.steps().run(
            MascotClock::rise, [this](MascotClock::Pose pose, int) { showMascot(pose); },
            StepScheduler::Tag::Untagged, riseDelay);
    }
    if (playClock.tick(id))
        ui->lcd->display(playClock.seconds());
    // --- timer: colours (pulsation, rotation)
    if (id == pulsateTimer.timerId())
        pulseTick();
    if (id == rotateTimer.timerId())
        rotateTick();
    // --- timer: fades (fade preview)
    if (id == fadeExampleTimer.timerId())
        fadeOutExample();
    // --- timer: advanced options
}
