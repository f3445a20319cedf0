// Start-up of the game window. The constructor is one straight sequence:
// later steps read what earlier ones set, so the order matters. Members get
// their start values from zorimelState; the steps below bring the form's
// widgets into their start state, connect each concern's controls through
// its connect... function (defined in the concern's own source) and create
// the secondary windows. The colour dialogs are built when first needed,
// the form's pictures are decoded when first painted (formpictures.h), and
// the work the menu does not need waits for its first paint (startupwork.h).
#include "zorimel.h"
#include "ui_zorimel.h"

#include "aboutwindow.h"
#include "endsignals.h"
#include "exploreworld.h"
#include "fonts.h"
#include "instructions.h"
#include "openingwindow.h"
#include "selfexplore.h"
#include "shownmovies.h"
#include "soundplayer.h"
#include "startupphases.h"
#include "startupwork.h"
#include "windowframe.h"

namespace {
const char *const windowIconFile = ":/new/prefix1/english.gif";
const char *const countStyle = "background-color: transparent; font-style:normal;";
} // namespace

zorimel::zorimel(QWidget *parent)
    : zorimelSlots(parent), ui(new Ui::zorimel)
{
    // The menu first: it is the window the user works with, and it is on
    // screen while the rest of the game window is built behind it.
    createMenu();
    ui->setupUi(this);
    // Captions drawn in symbol fonts this desktop lacks show their symbols.
    beginStartUpWork();
    setFixedSize(width(), height());

    soundPlayer = new SoundPlayer(this);
    soundOutput = soundPlayer;

    ui->rbForward_2->setChecked(true);
    randomFlags();
    fillKeyChars();
    fillLabelList();
    resolveOptionWidgets();
    ui->labelOptions->lower();
    ui->labelScoreboard->lower();
    fillBgList();
    fillShieldList();
    // The mouse over the cells, the key shields and the named widgets.
    watchHoverWidgets();

    connect(ui->pbQuit, &QPushButton::clicked, this, &QWidget::close);
    // The game's controls, with its Start and Stop, difficulty, order
    // buttons, gold highlight and crosshair.
    connectGame();
    ui->soft->setChecked(true);
    ui->strict->setChecked(false);
    changeDifficultySoft();
    connect(ui->helpButton, &QPushButton::clicked, this, &zorimel::showOW);

    ui->labelCorrect->setAlignment(Qt::AlignCenter);
    ui->labelIncorrect->setAlignment(Qt::AlignCenter);
    ui->labelCorrect->setStyleSheet(QLatin1String(countStyle));
    ui->labelIncorrect->setStyleSheet(QLatin1String(countStyle));

    createSecondaryWindows();

    ui->display3->show();
    connect(ui->buttonInstructionsRight, &QPushButton::clicked, this, &zorimel::hideInsRight);
    connect(ui->buttonInstructionsLeft, &QPushButton::clicked, this, &zorimel::hideInsLeft);
    ui->buttonInstructionsRight->raise();
    ui->buttonInstructionsLeft->raise();
    ui->wordList->hide();

    ui->rbAll->setChecked(true);
    gameisAll();
    ui->typeOfGame->setText(QStringLiteral("a - ?"));
    makeForward();
    ui->rbAll->hide();
    ui->rbConsonants->hide();
    ui->groupBox->hide();
    ui->gbPushButtons->hide();
    ui->letCharBoth->hide();
    // The window opens with the order-button waves on.
    animationOn_function();

    ui->goldenHighlight->setEnabled(false);
    ui->lineHighlight->setEnabled(false);
    isKeyPressedAll();
    ui->display3->raise();
    hideShields();

    ui->letterOfAlphabet2->raise();
    ui->circleFour->lower();
    ui->circleOne->lower();
    ui->circleThree->lower();
    ui->circleTwo->lower();
    ui->piclabel1->lower();
    connectWaves();
    ui->shieldConsonants->raise();
    ui->shieldVarious->raise();
    ui->shieldNumberLine->raise();
    ui->shieldStart->raise();
    // The options frame, its panels, the views and the bridge boxes.
    connectOptions();
    fillImgArray();
    for (QLabel *picture : qAsConst(keyImages))
        picture->lower();
    for (QLabel *face : qAsConst(keyBackgrounds))
        face->lower();
    // Every panel starts closed and the frame's widgets in their closed
    // places, clear of the top band of the window.
    hideFrame();

    ui->demo1->lower();
    ui->demo2->lower();
    ui->demo3->lower();
    ui->demo4->lower();
    ui->arrow1->hide();
    ui->arrow2->hide();
    ui->arrow3->hide();
    ui->arrow6->hide();
    ui->framePhotos->hide();
    makeFusion();
    for (QLabel *demo : {ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        demo->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px solid transparent;"));
    connect(ui->aKeysMap, &QPushButton::clicked, this, &zorimel::aKeysMap_function);

    const QIcon icon{QString::fromLatin1(windowIconFile)};
    setWindowIcon(icon);
    openingWin->setWindowIcon(icon);
    instructionsWin->setWindowIcon(icon);

    ui->fontComboBoxLowercase->setCurrentFont(QFont(QStringLiteral("Calibri")));
    ui->fontComboBoxUppercase->setCurrentFont(QFont(QStringLiteral("Calibri")));
    // The font boxes, the key pictures panel, the wallpaper picture and the
    // sounds; the thumbnails start playing.
    connectMedia();

    ui->goldenHighlight->setStyleSheet(keyShapeStyle + QStringLiteral("background-color: gold;")
                                       + highlightUpperColor);

    ui->demoLetterCenterBG->setStyleSheet(demoLetterShapeStyle + areas.keypress.bgStyle
                                          + areas.keypress.borderStyle);
    ui->demoLetter1->setStyleSheet(QStringLiteral("background-color: transparent; color: blue;")
                                   + upperFontSize + upperFont);
    ui->demoLetter3->setStyleSheet(QStringLiteral("background-color: transparent; color: blue;")
                                   + lowerFontSize + lowerFont);
    // The gradient editor of the nine colour areas (type and stop sliders,
    // swap buttons, background/border radios, border widths) and the
    // pulsation of the game-play boxes; the paint-target (rainbow) radios that
    // open the paint colour dialogs. The panel menu comes with the option
    // panels. The 30 colour dialogs are built when a role first needs one.
    connectColours();
    connectColourDialogs();

    // Every colour area starts in its background half (checking emits no
    // click, so no mode handler runs).
    ui->backgroundCenter->setChecked(true);
    ui->backgroundLeft->setChecked(true);
    ui->backgroundCenter->setChecked(true);
    ui->backgroundRight->setChecked(true);
    ui->rainbowBackground->setChecked(true);
    // Border-width sliders and spin boxes are already at 0. The colour
    // dialog bank is set up with the colour dialogs; the picture buttons
    // with their panels.
    // "Save Keyboard", "Open Keyboard", "Save Paint" and "Open Paint".
    connectThemeFiles();
    loadDisplayNoneArray();
    // Both captions on every key, and the keyboard's first resting look.
    displayBoth();

    ui->radioLineKeys->show();
    ui->radioLineKeypress->hide();
    ui->radioLineHighlight->hide();
    ui->radioLineMouseover->hide();
    ui->radioLineKeys->setStyleSheet(QStringLiteral("border: 1px solid blue;"));
    ui->displayKeys->setStyleSheet(QStringLiteral("border: 1px solid blue;"));
    ui->normalGif->setChecked(true);
    ui->setToFit->setChecked(true);
    ui->stretchNo->setChecked(true);
    ui->repeatNo->setChecked(true);
    ui->radioLineMain->lower();
    ui->framePhotosMain->hide();
    // bridgeTop and bridgeBottom are connected with the options.
    ui->radioNone->setChecked(true);
    ui->bridge1->hide();
    ui->bridge2->hide();
    ui->backgroundWallpaper->setChecked(true);
    ui->backgroundHi->setChecked(true);
    // The 94 key movies of the end-of-key animations.
    loadMovieArray();

    ui->frameWallpaper->hide();
    ui->swapGradient7->hide();
    // The wallpaper and game-play area controls are connected with the
    // gradient editor above.
    // The shadow settings, their tricks, the key shape and the three
    // "Include Header" boxes.
    connectShadows();
    // The effect radios and the key fades of the game.
    connectFades();
    // The end-of-key animation, its speed, size, sound and GIF dialog, and
    // the explosions of the typing game.
    connectExplosions();
    ui->shadow1_3->lower();
    ui->shadow1_2->lower();
    // The per-key paint arrays start as the uniform looks (the state's start
    // values).
    colorMadnessTabsShadow();
    stopAllMovies();

    ui->closeX->setStyleSheet(QStringLiteral(
        "color: rgb(85, 0, 0); font: 25 italic 14pt 'Chaparral Pro Light';background-color: rgb(204, 188, 255);"));

    lineHighlightLower();
    ui->frameLinehighlight->hide();
    fillLinehighlightH();
    fillLinehighlightV();
    switchOffShieldRepaints();

    for (QWidget *w : {static_cast<QWidget *>(ui->keyboardTheme), static_cast<QWidget *>(ui->keyboardTheme_2),
                       static_cast<QWidget *>(ui->keyboardTheme_3), static_cast<QWidget *>(ui->paintTheme),
                       static_cast<QWidget *>(ui->paintTheme_2), static_cast<QWidget *>(ui->paintTheme_3)})
        w->hide();
    ui->linePosition1BG->lower();
    ui->linePosition2BG->lower();
    ui->lhVertDisplay_3->lower();
    ui->liHordisplay_2->lower();

    ui->wallpaper->setStyleSheet(QStringLiteral("background-color: white; border:none; border-radius: 0px;"));
    ui->wallpaper->lower();
    // An animation at its own size follows what the label shows of it.
    shownmovies::onContentsMoved(ui->wallpaper, this, [this] { sizeWallpaperMovie(); });

    // Typing belongs to the on-screen keyboard: when the window is activated
    // the keys go to the window itself, not to the first control that takes
    // the focus (a font box of a parked panel).
    setFocus();
}

zorimel::~zorimel()
{
    // The colour dialogs go while the window they report to is whole.
    for (auto &dialog : colorDialog)
        dialog.reset();
    delete ui;
}

void zorimel::setSoundOutput(SoundOutput *output)
{
    soundOutput = output;
}

// The menu, shown at once. When the program starts, it is painted before the
// game window's form is built (zorimel_speed.cpp).
void zorimel::createMenu()
{
    openingWin = new openingWindow(this);
    // Asked to end while it starts, the program shows no more windows.
    if (endsignals::endRequested())
        return;
    openingWin->show();
    startupphases::mark("menu shown");
    paintMenuFirst();
}

// The help, self-explore, links and about windows, opened from the menu; the
// four get a title bar without buttons.
void zorimel::createSecondaryWindows()
{
    instructionsWin = new instructions(this);
    selfExploreWin = new selfExplore(this);
    exploreWorldWin = new exploreWorld(this);
    aboutWin = new aboutWindow(this);

    // "Start" shows the game window, then closes the menu.
    connect(openingWin, &openingWindow::startRequested, this, &zorimel::openZorimel);
    connect(openingWin, &openingWindow::startRequested, openingWin, &QWidget::close);

    // Opening a window from the menu lowers the menu behind it.
    const auto wireOpener = [this](void (openingWindow::*requested)(), QMainWindow *window) {
        connect(openingWin, requested, window, &QWidget::show);
        connect(openingWin, requested, this, &zorimel::lowerMenu);
        connect(openingWin, requested, window, &QWidget::raise);
    };
    wireOpener(&openingWindow::instructionsRequested, instructionsWin);
    wireOpener(&openingWindow::selfExploreRequested, selfExploreWin);
    wireOpener(&openingWindow::exploreWorldRequested, exploreWorldWin);
    wireOpener(&openingWindow::aboutRequested, aboutWin);

    // Closing the self-explore, links or about window brings the menu back to
    // front; closing the help leaves the windows as they are.
    connect(selfExploreWin, &selfExplore::closed, this, &zorimel::bringMenuBack);
    connect(exploreWorldWin, &exploreWorld::closed, this, &zorimel::bringMenuBack);
    connect(aboutWin, &aboutWindow::closed, this, &zorimel::bringMenuBack);

    for (QMainWindow *window : {static_cast<QMainWindow *>(instructionsWin), static_cast<QMainWindow *>(selfExploreWin),
                                static_cast<QMainWindow *>(exploreWorldWin), static_cast<QMainWindow *>(aboutWin)}) {
        window->setWindowFlags(windowframe::titleBarOnly);
        // These windows never end the program, even when the window manager
        // closes one of them while the game window has not been shown yet:
        // only the menu and the game window do.
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
}

void zorimel::showOW()
{
    openingWin->show();
    // Where the desktop does not keep owned windows above their owner, the
    // menu could stay hidden behind the game window: bring it to the front.
    openingWin->raise();
    openingWin->activateWindow();
}

// The menu steps behind the window it opened. The game window keeps its
// place among the desktop's windows; the windows that hand back to the menu
// show and raise it again.
void zorimel::lowerMenu()
{
    openingWin->lower();
}

// The menu back in front of the windows, as a window that hands back to it
// leaves it.
void zorimel::bringMenuBack()
{
    openingWin->hide();
    openingWin->show();
    openingWin->raise();
}

void zorimel::openZorimel()
{
    startUpWork->finish();
    show();
    windowframe::centreOnScreen(this);
    // The audio device is looked for as the game window opens, not on the
    // first keystroke's sound: the look takes milliseconds (and the audio
    // libraries it loads are not needed at the menu).
    soundPlayer->hasOutput();
    instructionsWin->close();
    selfExploreWin->close();
    exploreWorldWin->close();
    aboutWin->close();
    demo();
}
