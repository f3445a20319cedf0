#pragma once
#include "zorimel_state.h"
#include "charactermodel.h"
#include "explosionwaves.h"
#include "gameclocks.h"
#include "gamemodel.h"
#include "hovertable.h"
#include "colourdialogs.h"
#include "colourundo.h"
#include "keyanimations.h"
#include "shadowsettings.h"
#include "stepscheduler.h"
#include "themepresets.h"
#include "zorimelslots.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVector>
#include <QList>
#include <QStringList>

#include <array>
#include <bitset>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QCloseEvent;
class QColorDialog;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QMouseEvent;
class QStyle;
namespace themes { enum class ThemeKind; }

namespace Ui { class zorimel; }
class openingWindow;
class instructions;
class selfExplore;
class exploreWorld;
class aboutWindow;
class SoundOutput;
class SoundPlayer;
class StartUpWork;

// The game window: the on-screen keyboard, the ABC bar, the typing game and
// all option panels. Its single instance owns the state of the whole program
// (zorimelState); the menu and the other secondary windows are its children.
// Its slots by name (key27, changeColorBack27, fadeInTab, ...) come from the
// generated base zorimelSlots and forward to the typed functions here. The
// typed functions that take a family's number (key(int), fadeIn(int),
// newColor(int, QColor), ...) are plain members, not slots: by name only the
// numbered slots answer, and each passes its own member on, so no call by
// name reaches a typed function with a number outside its family.
class zorimel : public zorimelSlots, protected zorimelState
{
    Q_OBJECT
    friend class zorimelSlots;

public:
    explicit zorimel(QWidget *parent = nullptr);
    ~zorimel() override;

    // The menu window, shown while the game window is built.
    openingWindow *menuWindow() const { return openingWin; }

    // Where keystroke and effect sounds go (tests put a recorder here).
    void setSoundOutput(SoundOutput *output);

    // Whether a theme file opened is still being read: its look comes once
    // it is.
    bool readsTheme() const { return themeReads.pending(); }

public slots:
    // Shows the menu window again ("Help").
    void showOW();
    // Shows the game window centred on the screen and closes the help,
    // self-explore, links and about windows ("Start" in the menu).
    void openZorimel();

public slots:
    // Start-up lists (see zorimel_lists.cpp).
    void fillLabelList();
    void fillBgList();
    void fillShieldList();
    void fillImgArray();
    void loadDisplayNoneArray();
    void isKeyPressedAll();

    // --- keyboard feedback: begin
public:
    // Pressed and resting looks (zorimel_keys.cpp).
    // The pressed look and keystroke sound of character n (1-94, the
    // character index plus one): the key1 ... key94 family.
    void key(int n);
    // The resting (or completed) look of character n and its key: the
    // changeColorBack1 ... changeColorBack94 family.
    void changeColorBack(int n);

public slots:
    // Restores all 94 characters, 1 to 94 in order.
    void allChangeColorBack();
    void changeColorBackSpace();
    // Refresh hooks of restyles made while a game has counted entries.
    void forwardIsKeyPressed_CSS();
    void reverseIsKeyPressed_CSS();
    // Empties the typed-character field.
    void clearUser();
    // A slot of the space bar's that nothing invokes; the space bar's press
    // goes to the game's judging instead.
    void keySpace();

    // Styles of the expected and typed characters (zorimel_fields.cpp).
    void set_Match_StyleSheet();
    void set_User_StyleSheet();
    void set_User_StyleSheet_Uppercase();
    void set_User_StyleSheet_Lowercase();
    void set_Match_StyleSheet_italic();
    void set_final_match_stylesheet();

    // Display modes and side panels (zorimel_display.cpp).
    void displayNone();
    void displayZorimel();
    void displayEnglish();
    void displayBoth();
    void phantomLablesShow();
    void phantomLablesHide();
    void displayFlags();
    void hideInsLeft();
    void hideInsRight();
    void aKeysMap_function();
    void otherKeys();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Tab is a key of the keyboard here: it never moves the focus.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Keys held down when the window loses the keyboard go back to rest.
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The widgets that show one character: its ABC bar cell with the cell's
    // background, its caption on the key, and the face and picture of the
    // key it shares with its partner.
    struct CharacterView
    {
        QLabel *cell;
        QLabel *cellBackground;
        QLabel *caption;
        QLabel *face;
        QLabel *picture;
    };
    CharacterView characterView(int index) const;
    // The resting look of character `index` on its cell, caption, key face
    // and home-row mark (without the keys picture); `asCompleted` false
    // shows it as not yet typed.
    void restyleResting(int index, bool asCompleted);
    // The resting look of special key j (0-6: Backspace, Tab, Caps Lock,
    // Enter, left Shift, right Shift, space bar) on its face and caption.
    void restyleRestingSpecial(int j, QLabel *face);
    enum class DisplayMode { None, Lowercase, Uppercase, Both };
    void applyDisplayMode(DisplayMode mode);
    void styleBothFields(const QString &prefix, const QString &font);
    const QString &fontOf(int index) const;
    std::bitset<charmodel::characterCount> heldKeys; // pressed and not yet released, by index
    // A repaint leaves out the shields (they draw nothing).
    void switchOffShieldRepaints();
    // --- keyboard feedback: end

    // --- typing game: begin
public slots:
    // Start, stop and difficulty (zorimel_game.cpp).
    void matchGameEnable();
    void matchGameChooser();
    void matchGameDisable();
    void clears();
    void changeDifficultySoft();
    void changeDifficultyStrict();
    void randomFlags();
    void hideShields();
    // The play-time counter and the mascot.
    void startCounter();
    void stopCounter();
    void killChebTimer();

    // Character sets and directions; the twelve order buttons choose both.
    void gameisConsonants();
    void gameisVarious();
    void gameisNumberLine();
    void gameisAll();
    void makeForward();
    void makeReverse();
    void makeRandom();
    void set_dem_Text();
    void set_dem_StyleSheet();

    // The instructor's messages and the letter number
    // (zorimel_instructor.cpp).
    void wouldYouLikeToPlayAgain();
    void clearGoodJob();
    void clearDis2();
    void insMessages();
    void clearDis3();
    void clearTextEdit();
    void clearLables();
    void letterOAlphabetNone();
    void letterOAlphabet();
    void numToString();

    // Gold highlight of the expected character (zorimel_highlight.cpp).
    void setGoldHigh();
    void goldHighOn();
    void goldHighOff();
    // Hides the key pictures of the keys where forward and reverse games
    // end, when the highlight picture outlived the gold mode there.
    void killGoldHighForGoodAtEnd();

    // Crosshair bars of the expected character.
    void fillLinehighlightH();
    void fillLinehighlightV();
    void lineHighlightLower();
    void lineHighlightRaise();
    void lineHighOptions_function();
    void setLineHigh();
    void lineHighOn();
    void lineHighOff();

public:
    // The gold re-highlight of pressed character n (1-94): the keyGoldHigh1
    // ... keyGoldHigh94 family.
    void keyGoldHigh(int n);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void connectGame();
    // Hands a keystroke to the game (the entry and its judging).
    void judgeKeystroke(const charmodel::KeyPress &press);
    void chooseOrder(int button);
    void chooseSet(typinggame::CharacterSet set);
    void chooseDirection(typinggame::Order order);
    void showExpected(int previous, int current);
    void showCounts(int correct, int incorrect);
    void markCompleted(int index);
    void showHint(int card);
    void showFadeWarning(const QString &text);
    // Writes an instructor's message; with `clearAfterMs` its own clear
    // follows, which leaves a later message alone.
    void showMessage(const QString &text, int clearAfterMs = 0);
    void clearMessageLater(int ms);
    void finishGame();
    void syncGameState();
    void showMascot(MascotClock::Pose pose);
    int expectedIndex() const;

    typinggame::GameModel gameModel;
    PlayClock playClock{counterTimer, game.secondsElapsed};
    MascotClock mascotClock{mascotTimer, mascotTicks};
    QList<QLabel *> lineHighlightRows;    // h1 h2 h3 h4 h1_2 h2_2 h3_2 h4_2
    QList<QLabel *> lineHighlightColumns; // v1 ... v29
    int messageSerial = 0;                // numbers the instructor's messages
    // --- typing game: end

    // --- advanced options: begin
    // The options frame, its seven panels, the click map, non-vitals and X-ray views, the on-screen demo, widget touches (zorimel_panels*.cpp, zorimel_clickmap.cpp).
public slots:
    // The options frame: "Show Advanced Options" slides it in, "Close
    // Advanced Options" closes every panel and slides it out
    // (zorimel_panels.cpp).
    void showFrame();
    void hideFrame();

    // The seven option panels; each show... opens its panel, or closes it
    // when it is open, and closes the six others.
    void showColorMadness();
    void hideColorMadness();
    void showBrillornKeyboard();
    void hideBrillornKeyboard();
    void showFonts();
    void hideFonts();
    void showPhotos();
    void hidePhotos();
    void showShadows();
    void hideShadows();
    void showAudio();
    void hideAudio();
    void showGamePlay();
    void hideGamePlay();

    // The plain view and the two X-ray views (zorimel_panels_views.cpp).
    void hideNonVitals_function();
    void xNonVitalsOff_function();
    void xNonVitalsOn_function();
    void xNonVitalsOff2_function();
    void xNonVitalsOn2_function();
    void xRayVisionPhotos();
    void xNonVitalsOffPhotos_function();
    void xNonVitalsOnPhotos_function();

    // Widget touches: the Fusion style, the tab labels' shadows, the two
    // bridge bands of the Paint tab.
    void makeFusion();
    void colorMadnessTabsShadow();
    void bridgeTop_function();
    void bridgeBottom_function();

    // The on-screen demo (zorimel_demo.cpp): one chain of steps, restarted
    // by every call of demo(), stopped for good by a game or a hide step.
    void demo();
    void hideDemo();

private:
    enum class Panel { ColorMadness, BrillornKeyboard, Fonts, Photos, Shadows, Audio, GamePlay };
    void connectOptions();
    void resolveOptionWidgets();
    bool &panelOpen(Panel panel);
    void switchPanel(Panel panel);
    void openPanel(Panel panel);
    void closePanel(Panel panel);
    void closeFontsPanel();
    void closeGamePlayPanel();
    // Gives the keyboard focus back to the window, so typed keys reach the
    // game rather than a font box or spin box of a closed panel.
    void returnFocusToGame();
    void runFrameStep(int step, int number);
    void slide(int number);
    void setNonVitalsShown(bool shown);
    void demoStep(int step, int number);
    // Click map actions (zorimel_clickmap.cpp).
    void runClickAction(int entry);
    void selectTab(int tab);

    StepScheduler frameSteps; // the frame's pending slides: one timeline at a time
    bool menusActive = false; // the frame is open or opening: its menu buttons act
    StepScheduler demoSteps;  // the demo's pending steps: one cycle at a time
    QHash<QWidget *, QPointer<QPropertyAnimation>> runningSlides;
    QStyle *fusionStyle = nullptr; // shared by every widget in the Fusion style
    // Widgets of the tables, resolved once by object name.
    QVector<QWidget *> frameSlideWidgets;
    QVector<QWidget *> nonVitalWidgets;
    QVector<QWidget *> clickLabels;
    QVector<QWidget *> clickAlsoLabels;
    QVector<QWidget *> clickRadios;
    QList<QLabel *> tabLabels; // labelTab1 .. labelTab10
    // --- advanced options: end

    // --- option media: begin
    // Key fonts, key pictures, preset animations, wallpaper and sounds (zorimel_media*.cpp).
public:
    // The four key image targets, in the order the pictures panel shows them.
    enum ImageTarget { KeysTarget, KeypressTarget, HighlightTarget, MouseoverTarget };

    // The mouse-over picture of a key, for the hover: while the Mouseover
    // target is in use its picture is set on the key's picture label, which
    // is shown; otherwise the label is hidden.
    void showMouseoverPicture(QLabel *picture);
    // A key image target's picture on a label: its still picture (whole at
    // the label's size where the label stretches its content) or its movie.
    void showTargetOn(QLabel *label, int target);

public slots:
    // The two font boxes (zorimel_media_fonts.cpp).
    void newFontLowercase();
    void newFontUppercase();

    // Key image targets (zorimel_media_pictures.cpp).
    void normalSize_function();
    void setToFit_function();
    void stfOn();
    void stfOff();

    // Preset animations (zorimel_media_presets.cpp).
    void loadGifs();
    void movieNone_function();
    void clearBrillornKeyboardImage_function();

    // Wallpaper picture (zorimel_media_wallpaper.cpp).
    void openImageMain_Function();
    void clearMainImage_function();
    void mainRepeat();
    void mainStretchToFit();
    void mainAlign();

    // Keystroke and effect sounds (zorimel_media_sounds.cpp).
    void audio();
    void openAudio_Function();
    void openAudioPulse_Function();

public:
    // Key image targets by number, ImageTarget values: openImageKeys_Function
    // ... openImageMouseover_Function, clearKeysImage_function ...
    // clearMouseoverImage_function.
    void openImage_Function(int target);
    void clearImage_function(int target);
    // Preset n (1-8) on the selected target: the movie1 ... movie8 family.
    void movie(int preset);
    // Selects a target and loads the checked preset on it: radioKeys_function
    // ... radioMouseover_function.
    void radioTarget_function(int target);

private:
    // The reader slots of the targets that are not key image targets.
    enum PictureSlot { WallpaperSlot = 4, FinishedSlot = 5 };

    void connectMedia();
    void applyKeyFont(bool shifted);
    PictureTarget &imageTarget(int target);
    // Marks the target that last received a file of the user's.
    void markOpenedTarget(int target);
    void showTargetMovie(int target);
    // The key picture layers that show the target's picture let go of it,
    // still or movie: nothing of a picture cleared or replaced stays there.
    void dropTargetFromKeys(int target);
    // Whether the Keys target is in use: a key picture layer shows only then.
    bool keysCarryPicture() const;
    // A key that comes back whole brings its picture layer back with it
    // while the Keys target is in use, and leaves it hidden otherwise.
    void restoreKeysPicture(QLabel *picture);
    void restoreGameEndKey();
    // Reads a key image target's picture off the window's thread, as the
    // keys show it now; `chosen` for a file just picked, which then takes
    // the target. The target keeps what it shows until the read is done.
    void readKeyPicture(int target, const QString &file, bool chosen);
    void takeKeyPicture(int target, const QString &file, const picturereader::Result &result, bool chosen);
    void stretchWideKeys(bool stretch);
    // A key image target's still picture read again as the keys show it
    // now, from the bytes its choice checked; while a file just picked is
    // read, once that read is over. False where the target shows no still
    // picture (its movie, if any, is for the caller to size).
    bool relayKeyPicture(int target);
    // The same for the wallpaper; a tile is written for a file just picked.
    void readWallpaper(const QString &file, bool chosen);
    void takeWallpaper(const QString &file, const picturereader::Result &result, bool chosen);
    void relayWallpaper();
    void sizeWallpaperMovie();
    // Reads `request` for `slot`, then runs `take` with the result, or says
    // in `panel` why the file is refused; `over`, if given, runs after
    // either. Only the read of the newest file chosen in the panel's place
    // of messages says anything there.
    void readPicture(int slot, const picturereader::Request &request, QWidget *panel,
                     std::function<void(const picturereader::Result &)> take,
                     std::function<void()> over = nullptr);
    // A new file in the window's own folder of picture files.
    QString newPictureFile(const QString &stem);
    // Removes a file that newPictureFile() named, if there is one, and
    // forgets its name.
    static void dropPictureFile(QString &file);
    // A short message in the panel where a file was refused, whole, in the
    // panel's free room, which its rows share; an empty text takes it away.
    void showMediaMessage(QWidget *panel, const QString &text);
    // The picture chosen through the file dialog with that filter for the
    // row whose open button is `row`; empty when the dialog was cancelled.
    // It is not opened here: its read opens and checks it, and the panel
    // says why it is refused.
    QString chooseMediaFile(QWidget *panel, const QObject *row, const QString &filter);
    // A new choice of a file for `row` in the place where `panel`'s
    // messages stand, settled at once where no picture's read takes it up;
    // and whether `choice` is still the newest there, the one that may
    // speak in it.
    int newMediaChoice(QWidget *panel, const QObject *row, bool settled);
    bool isNewestMediaChoice(QWidget *panel, int choice) const;
    // The row whose open button is `row` was cleared: what the place says
    // of that row's choice goes with it; another row's message stays.
    void dropMediaMessage(QWidget *panel, const QObject *row);
    // What a sound of the user's is chosen for: the player's read slots.
    enum SoundSlot { KeystrokeSoundSlot, EffectSoundSlot };
    // A sound of the user's for `slot`, chosen on the row whose open button
    // is `row` and read by the player off the window's thread; once it is
    // taken, it goes into `list` and `path`, and `followUp` becomes
    // available and checked.
    void chooseOwnSound(SoundSlot slot, QWidget *panel, const QObject *row, QStringList &list, QString &path,
                        QAbstractButton *followUp);
    // --- option media: end

    // --- colours: begin
    // The gradient engine's controls, border widths, game-play box pulsation and the rotation (zorimel_colours*.cpp).
public:
    // The engines of the nine colour areas (1 keys, 2 keypress, 3 mouse-over,
    // 4 highlight, 5 finished keys, 6 line highlight, 7 wallpaper, 8 paint,
    // 27 game-play boxes): rebuild the checked half of the area from the type
    // its type slider shows and restyle the area's own previews.
    void grad(int area);
    // A type slider's run: grad(area), then what the area shows beyond its
    // previews (the keys, the gold highlight, completed characters).
    void gradMain(int area);
    // A click on type sample `type` (0-5) of an area's panel.
    void chooseGradientType(int area, int type);
    // The stop sliders slider1_function ... slider27_function, the swap
    // buttons swapFlag1_function ... and the border-width controls
    // sliderBorderWidth1_function ..., each with its area's number.
    void slider_function(int area, int position);
    void swapFlag_function(int area);
    void sliderBorderWidth_function(int area, int value);
    // The background and border radios of the areas with two halves.
    void areaMode_function(int area, bool border);

public slots:
    void grad1() { grad(1); }
    void grad2() { grad(2); }
    void grad3() { grad(3); }
    void grad4() { grad(4); }
    void grad5() { grad(5); }
    void grad6() { grad(6); }
    void grad7() { grad(7); }
    void grad8() { grad(8); }
    void grad27() { grad(27); }
    // The type sliders' slots.
    void grad1Main() { gradMain(1); }
    void grad2Main() { gradMain(2); }
    void grad4Main() { gradMain(4); }
    void grad5Main() { gradMain(5); }

    // The completed keys and the gold highlight drawn again after a change
    // of colours or fonts.
    void bgColorLoops();
    // The keys restyle with the refresh (release of the keys' stop slider).
    void bgColorLoops2();
    // The refresh after the finished keys' stop slider or swap.
    void bgColorLoops5();
    // The key faces after a change of the keys' border width.
    void sliderBorderWidth1_loops();
    void swapGradient1_function();
    void swapGradient5_function();

    // Every key's paint takes the paint area's background (border).
    void fillRainbowBg();
    void fillRainbowBorder();

    // Pulsation of the game-play boxes ("On" / "Off") and the rotation of
    // the instructor picture ("Rotate").
    void startPulsate();
    void stopPulsate();
    void startRotate();
    void stopRotate();

private:
    // The controls of a colour area; the radios and width controls are null
    // where the area has none.
    struct AreaControls
    {
        int area;
        QSlider *type;
        QSlider *stop;
        QPushButton *swap;
        QAbstractButton *backgroundRadio;
        QAbstractButton *borderRadio;
        QSlider *widthSlider;
        QSpinBox *widthSpin;
        int widthLimit;
    };
    // The state of one half of an area (null members where it has none).
    struct GradientHalf
    {
        QString *color = nullptr;
        QString *gradColor = nullptr;
        QString *colorName = nullptr;
        QString *gradColorName = nullptr;
        QString *style = nullptr;
        int *type = nullptr;    // remembered gradient type
        int *stopPos = nullptr; // remembered stop position
    };
    struct AreaView
    {
        GradientHalf background;
        GradientHalf border;    // the column bars in the line highlight
        QString *stop = nullptr;
        QString *width = nullptr;
        bool *gradChosen = nullptr;
    };
    void connectColours();
    const AreaControls &controls(int area) const;
    AreaView areaView(int area);
    bool halfOn(int area, bool border) const;
    // Rebuilds the checked half (halves) of an area; no restyle.
    void runEngine(int area);
    void restyleKeyFaces();
    void restyleKeysArea();
    void restyleKeysPreviews();
    void restyleKeysSamples();
    void restyleKeysDemoLabels();
    void restyleGamePlayBoxes(const QString &look, bool headers);
    void pulseTick();
    void rotateTick();

    std::vector<AreaControls> areaControls;
    bool syncingWidth = false;  // a width slot is moving its slider and spin box
    QPixmap rotateOriginal;     // the picture the rotation turns
    qint64 rotateShownKey = 0;  // the turned picture last shown
    int rotateAngle = 0;        // turns of earlier runs, in degrees
    // --- colours: end

    // --- colour dialogs: begin
    // The bank of 30 colour dialogs, live preview, final colour slots, paint arrays (zorimel_dialogs*.cpp).
public:
    // Opens colour dialog `role` (1-30) without waiting for it, remembering
    // its colour (and from then on what its slots change) for Cancel: the
    // enableColor1 ... enableColor30 family.
    void enableColor(int role);
    // The live preview of a role while its dialog is open (akoKeysEng_2,
    // akoKeysBg_2, ... ako30 by their dialogs' numbers).
    void previewColor(int role, const QColor &colour);
    // The final colour slots newColor1 ... newColor30.
    void newColor(int role, const QColor &colour);
    // OK and Cancel of dialog `role`: rejectedFlag1True ... and
    // color1Rejected ... color30Rejected.
    void rejectedFlagTrue(int role);
    void colorRejected(int role);

public slots:
    // Brings every shown colour dialog to the front, in the bank's order.
    void allRise();
    // Typed keys go to the game again, not to a font box or spin box.
    void clearFocusEverywhere();
    // Closes every colour dialog (a shown one is cancelled).
    void closeOther();

    // The paint targets: each checks its radio, switches its paint layer on
    // and opens the main (23) or gradient (24) paint colour dialog.
    void rainbowUppercase() { paintTarget(0); }
    void rainbowLowercase() { paintTarget(1); }
    void rainbowBackground() { paintTarget(2); }
    void rainbowBorder_function() { paintTarget(3); }
    void rainbowBackgroundGradient() { paintTarget(4); }
    void rainbowBorderGradient_function() { paintTarget(5); }

    // Every shifted (unshifted) character's paint colour becomes the
    // uniform one; the special-key captions and home-row marks take the
    // shifted colour.
    void fillRainbowUp();
    void fillRainbowLow();
    void fillRainbowE();
    // The unshifted captions and special-key captions in plain white.
    void styleSheetExtended();

public:
    // Paint target `target` (0-5) of the rainbow slots above.
    void paintTarget(int target);
    // Paints key `key` (1-54: the character keys, then Backspace, Tab, Caps
    // Lock, Enter, left Shift, right Shift, space bar) with the paint
    // colours by the checked paint targets, and shows it: the paint mode's
    // stroke on one key.
    void paintKey(int key);
    // The dialog of a role, built with its settings the first time it is
    // needed.
    QColorDialog *colourDialog(int role);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectColourDialogs();
    // Writes a dialog colour into an area's main or gradient colour, by the
    // area's radios, in the forms the role keeps.
    void setAreaColour(const colourdialogs::AreaColour &rule, const QColor &colour);
    GradientHalf *colourHalf(int area, AreaView &view);
    bool paintBackgroundSide() const;
    void restyleUpperCharacters();
    void restyleLowerCharacters();
    void gameFieldColour(const QColor &colour, bool preview);
    void shadowColours(int role, const QColor &colour, bool rebuild);
    // The checked shadow settings of role 26 or 30 run again with their colours.
    void rerunShadows(int role);
    void afterAreaColour(int role, bool final);
    bool sharedColour(int role, const QColor &colour, bool final);
    // The colour texts the dialogs' slots write, and what each dialog's
    // slots changed since it opened, given back on Cancel.
    std::vector<QString *> colourTexts();
    std::array<ColourUndo, colourdialogs::roleCount> colourUndo;
    // What Cancel draws again of what something else changed meanwhile
    // (zorimel_dialogs_cancel.cpp).
    void redrawAfterCancel(int role, const ColourUndo::Outcome &undone);
    bool rebuiltMeanwhile(int area, const ColourUndo::Outcome &undone);
    void rebuildArea(int area, const ColourUndo::Outcome &undone);
    QHash<const QWidget *, int> keyWidgets() const;
    void restyleRestingKey(int key);
    // The face of special key j (0-6, in the paint arrays' order).
    QLabel *specialFace(int j) const;
    // --- colour dialogs: end

    // --- shadows and shapes: begin
    // Drop shadows, key shape, theme presets and colour themes (zorimel_shadows*.cpp).
    //
    // For other features: runShadowSetting(s) runs shadow setting s exactly as
    // its slot does; shadowOnKey(s, key) gives one key (1-54, the keyboard's
    // numbering: 48-54 Backspace, Tab, Caps Lock, Enter, left Shift, right
    // Shift, space bar) the shadow that setting s (key captions or key faces)
    // gives it at rest, from the offsets and colour of the setting's last run
    // (the box shadows after a key fade). Neither reads more than the
    // setting's own controls and members.
public slots:
    // The twelve shadow settings; each runs its setting.
    void textShadowZorimel_function() { runShadowSetting(shadowsettings::Setting::UpperCaptions); }
    void textShadowZorimelLow_function() { runShadowSetting(shadowsettings::Setting::LowerCaptions); }
    void shadowKeys_function() { runShadowSetting(shadowsettings::Setting::OddFaces); }
    void shadowKeys_2_function() { runShadowSetting(shadowsettings::Setting::EvenFaces); }
    void textShadowZorimelAbc_function() { runShadowSetting(shadowsettings::Setting::AbcUpper); }
    void textShadowZorimelLowAbc_function() { runShadowSetting(shadowsettings::Setting::AbcLower); }
    void textShadowZorimelAbcBg_function() { runShadowSetting(shadowsettings::Setting::AbcBgUpper); }
    void textShadowZorimelLowAbcBg_function() { runShadowSetting(shadowsettings::Setting::AbcBgLower); }
    void tsGamePlayText_function() { runShadowSetting(shadowsettings::Setting::MatchText); }
    void tsGamePlayBg_function() { runShadowSetting(shadowsettings::Setting::MatchBox); }
    void tsGamePlayText_2_function() { runShadowSetting(shadowsettings::Setting::EntryText); }
    void tsGamePlayBg_2_function() { runShadowSetting(shadowsettings::Setting::EntryBox); }
    // The tricks sliders re-run their face setting.
    void sliderTicks_function(int);
    void sliderTicks_2_function(int);
    // Disable and enable the shadows panel.
    void turnOffShadow();
    void turnOnShadow();
    // Switches all twelve settings off (transparent shadows).
    void shadowThClear();

    // Circle (slider at 1) or Normal key shape.
    void makeCircle(int);

    // The three "Include Header" boxes of the game-play boxes.
    void gamePlayCb_function();
    void matchThisCb_function();
    void yourEntryCb_function();
    // Slots with nothing to do, kept callable by name.
    void consonantsColor() {}
    void allColor() {}
    void forwardColor() {}
    void reverseColor() {}
    void randomColor() {}

    // The four theme presets of the shadows panel (swatches shadowTheme1-4).
    void shadowTh1() { shadowTh(1); }
    void shadowTh2() { shadowTh(2); }
    void shadowTh3() { shadowTh(3); }
    void shadowTh4() { shadowTh(4); }
    // The three colour themes of the colour panel's Themes page; themes 1
    // and 2 come in a border and a background half.
    void theme1_Border_function() { themeBorder(1); }
    void theme1_Background_function() { themeBackground(1); }
    void theme2_Border_function() { themeBorder(2); }
    void theme2_Background_function() { themeBackground(2); }
    void theme3_Background_function();

public:
    // Theme preset n (1-4) of the shadows panel.
    void shadowTh(int n);

protected:
    void runShadowSetting(shadowsettings::Setting s);
    void shadowOnKey(shadowsettings::Setting s, int key);

private:

    struct ShadowTarget
    {
        QWidget *widget;
        bool alternate; // an alternate key face (tricks)
    };
    // One setting's controls and targets, resolved at start-up.
    struct ShadowControls
    {
        const shadowsettings::Descriptor *descriptor = nullptr;
        QAbstractButton *checkBox = nullptr;
        QAbstractSlider *slider = nullptr;
        std::array<QAbstractButton *, 4> corners{}; // in the order the run tests them
        QLabel *swatch = nullptr;
        QAbstractSlider *tricks = nullptr;
        QAbstractButton *includeHeader = nullptr;
        QWidget *header = nullptr;
        QList<ShadowTarget> targets;
    };
    void connectShadows();
    void resolveShadowControls();
    const ShadowControls &shadowControls(shadowsettings::Setting s) const;
    ShadowGroup &shadowGroup(shadowsettings::Setting s);
    KeyShadowGroup *keyShadowGroup(shadowsettings::Setting s);
    // The offset a target shows after the setting's last run.
    shadowsettings::Offset restingOffset(shadowsettings::Setting s, bool alternate);
    QColor shadowColor(shadowsettings::Setting s);
    // Gives `widget` a drop shadow; a drop shadow it carries is reused,
    // any other effect is replaced.
    void installShadow(QWidget *widget, shadowsettings::Offset offset, const QColor &color);

    void themeBorder(int n);
    void themeBackground(int n);
    void applyPresetShadows(int n);
    // Writes a colour area's members from a preset's look, moves its
    // sliders (their handlers run) and sets its styles.
    void applyAreaLook(int area, const themepresets::AreaLook &look);
    void applyPresetFields(const themepresets::FieldsLook &fields);
    void restyleKeySamples();
    void restyleWholeKeyboard();
    void runThemeSteps(const themepresets::Step *steps, int count);
    void applyThemeLooks(const themepresets::ColourTheme &theme);
    // After a preset or a colour theme: painting starts from the keys' look.
    void paintFromKeys();

    void placeKeyShape(bool circle);
    void restyleShapedLooks(bool circle);

    std::array<ShadowControls, shadowsettings::settingCount> shadowSettingControls;
    // --- shadows and shapes: end

    // --- hover and paint: begin
    // The event filter, mouse-over lighting, painting keys with the mouse (zorimel_hover.cpp).
public:
    // Acts on the mouse entering and leaving the watched widgets; lets every
    // event through.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct HoverTarget
    {
        hover::Kind kind;
        int number;
    };
    // Watches the 94 cells, the 75 named widgets and the 47 key shields.
    void watchHoverWidgets();
    bool paintModeOn() const;
    // Mouse-over lighting of key K (1-47) through its shield and of
    // character n (1-94) through its cell; leaving a key restores both its
    // characters.
    void lightKey(int key);
    void lightCharacter(int n);
    void restoreHoveredKey(int key);
    QString mouseoverText(int index) const;
    void showLetterNumber(int letterNumber);
    void playSoundPreview(int preview);
    void hoverTab(int tab, bool entered);
    bool hoverSpinBox(QObject *watched, QEvent *event);
    // Painting (zorimel_hover_paint.cpp): special key j (0-6), key K through
    // its shield, character n through its cell.
    void paintSpecialKey(int j);
    void paintKeyThroughShield(int key);
    void paintCharacter(int n);
    bool paintsKeyBackground() const;
    void showKeyPaintCopies(int key);
    void showKeyOneCaptionPaint(int index);

    QHash<QObject *, HoverTarget> hoverTargets;
    QSpinBox *hoverFocusBox = nullptr; // has the keyboard by the mouse, not by a click
    // --- hover and paint: end

    // --- pulses and explosions: begin
    // The end-of-key animation choice, explosions, range-end and closing waves (zorimel_explosions*.cpp).
public slots:
    // The choice in the key-located effects panel (zorimel_explosions_choice.cpp).
    void finishedAngryE();
    void finishedBirdsDancing();
    void finishedButterfly();
    void finishedExplosion(); // "Fire Ball"
    void finishedUploaded();
    // The GIF dialog of "Add ": the chosen GIF becomes the uploaded animation.
    void openImageFinished_Function();
    // "None": no end-of-key animation. The fade modes run it too, since
    // explosions and fades exclude each other.
    void clearMovies();
    // Takes every explosion and pulse down: the whole keyboard comes back.
    void explosionOff();
    void setMovieSpeed();
    void normalSizeBK_function();
    void setToFitBK_function();
    void applyAudioToPulse_function();
    // Gives the 94 key movies the chosen file at the animation's own speed
    // times the speed radio's; the options frame runs it 1400 ms after it
    // closes while finishedMovieOn is set.
    void loadBrillornKeyboardGame();
    void loadMovieArray();
    void stopAllMovies();

    // Explosions of the typed characters' keys (zorimel_explosions.cpp).
    void gameOn();       // forward and reverse orders
    void gameOnRandom(); // random order
    // The picture overlays of keys 1-26, 27-39 and 40-47 back home.
    void move_1_27_back();
    void move_27_39_back();
    void move_40_47_back();

    // Pulses and closing waves (zorimel_explosions_waves.cpp).
    void endGame1_52();  // letter wave
    void endGame53_94(); // Number Line wave, left to right
    void endGame94_53(); // Number Line wave, right to left
    void gameAllIn();    // whole-keyboard wave
    void whatAMess();
    void hidePulse();

public:
    // End of the explosion of character c (1-94) with its range-end action:
    // the explosionHidePulse1 ... explosionHidePulse94 family.
    void explosionHidePulse(int c);
    // End of a random-order explosion of character key k (1-47): the
    // hidePulseShowKey_Ran_1 ... hidePulseShowKey_Ran_47 family.
    void hidePulseShowKey_Ran(int key);
    // Keys are numbered 1-54 (48-54 the special keys, see explosionwaves.h).
    // The playPulse1 ... playPulse54 family and its restores
    // hidePulseShowKey1 ... hidePulseShowKey54.
    void playPulse(int key);
    void hidePulseShowKey(int key);
    // A special key (48-54) explodes, and its pulse label goes 900 ms later:
    // explosionOther48 ... 54 and explosionHidePulseOther48 ... 54.
    void explosionOther(int key);
    void explosionHidePulseOther(int key);
    // Draws of the random order (tests script them).
    void setRandomDraw(typinggame::GameModel::Generator generator);

private:
    void connectExplosions();
    void chooseAnimation(keyanimations::Animation which);
    QString chosenAnimationSound() const;
    // An uploaded file read and checked: an animation the movies play, or a
    // still picture whose upright pieces they play.
    void takeFinishedPicture(const QString &file, const picturereader::Result &result);
    void useFinishedPicture(const QString &file, const QSize &measured);
    // Whether the chosen animation is the upload read last.
    bool showsUpload() const;
    // The chosen animation on `movie`: a supplied one from its file, the
    // upload from memory through `buffer`, a still one's piece fitted to a
    // pulse or at its own size.
    void playFinished(QMovie &movie, frames::Feed &feed, bool natural);
    // The same on the 94 key movies, scaled to `scaled`.
    void playFinishedOnKeys(bool natural, const QSize &scaled);
    // Every movie that plays the upload lets go of it ("Clear").
    void dropFinishedUpload();
    // The typing game's hooks: a correct entry's key explodes; the entry
    // that completes a forward or reverse set explodes once the game has
    // ended (finishGame), and a game over all characters then closes with
    // its sequence.
    void explodeCorrectEntry(bool correct, int index);
    void explodeLastEntry();
    // Stop, a new game and "None" drop the pending explosion steps and bring
    // every key back whole.
    void dropExplosions();
    void restoreKeyGroup(explosionwaves::KeyGroup group, bool withPictures);
    void moveOverlaysHome(explosionwaves::KeyGroup group);
    void showHomeMark(int key, bool shown);
    // The layers of character key k: face, hover cover, both captions and
    // the home-row mark lying on it.
    void hideKeyLayers(int key);
    void showKeyLayers(int key);
    // Whether `movie` has a file it can play; a key whose movie cannot is
    // left as it is.
    static bool canPlay(const QMovie &movie);
    // Pulse label `key` (1-54) shows over its key, raised, playing `movie`.
    void playOnPulseLabel(int key, QMovie *movie);
    void runRangeEnd(explosionwaves::RangeEnd action);
    void runWave(explosionwaves::WaveAction action, int key);
    template <std::size_t N>
    void runScaledWave(const explosionwaves::WaveStep (&wave)[N]);

    // Timed steps of the explosions and waves, tagged with their game.
    StepScheduler explosionSteps;
    QList<QMovie *> keyMovies; // the 94 explosion movies, in character order
    // --- pulses and explosions: end

    // --- fades: begin
    // Key fades, box shadows after a fade, fade waves, the fade preview (zorimel_fades*.cpp).
public:
    // Fade of one key's layers: keys 1-47 and the special keys 48-54
    // (Backspace, Tab, Caps Lock, Enter, left Shift, right Shift, space
    // bar). fadeOut takes them from opaque to invisible in 1000 ms; fadeIn
    // from invisible to opaque and, while "Show Box Shadow" is checked, puts
    // the key's box shadows on afterwards: the fadeOut1 ... fadeOut47,
    // fadeOutTab ..., fadeIn1 ... fadeIn47, fadeInTab ... families.
    void fadeOut(int key);
    void fadeIn(int key);
    // The drop shadows of a key that has faded in, from the shadow settings:
    // the fadeInShadow1 ... fadeInShadow47, fadeInShadowTab ... family.
    void boxShadow(int key);

public slots:
    void fadeInShadowAll();
    void clearGraphicsEffects();
    // The fade of the key just typed correctly, and the wave at the end of a
    // pass; called by the game while the expected field still shows it.
    void startGraphicsEffects();
    // Waves over the whole keyboard.
    void allFadeIn();
    void allFadeInReverse();
    void fadeAll();
    void fadeAllReverse();
    void testLetters();
    // A game stopped before its end brings its faded keys back.
    void fadeOutReset();
    void shadow3dpart2();
    void shadow3dOnFalse_function();
    // The effect radios and the looping preview of the key-located effects
    // panel.
    void clearFade();
    void fadeOut_function();
    void fadeInOut_function();
    void startFade();
    void stopFade();
    void fadeOutExample();
    void fadeInExample();
    void fadeInShadowExample();
    void animationFadeOutIn();

private:
    void connectFades();
    // Starts the steps of one wave (fadewaves.h), tagged with this game.
    void runFadeWave(int waveId);
    // Every key fully visible at once, with its box shadows as the settings
    // say; pending fade steps are dropped. Run when a new game starts.
    void restoreFadedKeys();
    // The layers a fade animates, in the order a fade-in installs them.
    QList<QWidget *> fadeLayers(int key) const;
    QLabel *fadeShield(int key) const;
    bool keyHasFadeEffect(int key) const;
    void fadeWidgets(const QList<QWidget *> &layers, qreal from, qreal to, int durationMs);

    // Fade steps run apart from the game's own steps, so that a new game
    // can drop the waves of the one before without touching its messages.
    StepScheduler fadeSteps;
    // Box shadows scheduled after a fade-in and not given yet, per key.
    std::array<int, charmodel::keyCount + 1> boxShadowsOwed{};
    // Drops the pending fade steps of the game; returns the keys whose box
    // shadows were among them.
    QList<int> dropGameFades();
    // --- fades: end

    // --- waves: begin
    // Order-button waves, wave frames, the wave switch, the keyboard demo wave (zorimel_waves.cpp).
public:
    // The wave look of ABC bar cell n (1-94): the label1Animate ...
    // label94Animate family.
    void labelAnimate(int n);

public slots:
    // The shields over the order, Start and Stop buttons while a wave runs.
    void showShields();
    // The wave switch "On" / "Off".
    void animationOn_function();
    void animationOff_function();
    // The keyboard demo wave over the first 33 characters, and its re-arming.
    void startAnimation();
    void boolFlag();

private:
    void connectWaves();
    // Plays the wave of the order button of `set` and `order` while the
    // switch is on; a wave still running is cut short first.
    void playOrderWave(typinggame::CharacterSet set, typinggame::Order order);
    // Drops the pending steps of a running order wave, gives its lit cells
    // their resting look back and takes the shields off.
    void stopOrderWave();

    StepScheduler::Lane waveLane = gameModel.steps().newLane();
    std::bitset<charmodel::characterCount> waveLit; // cells in the wave look, by index
    bool animationArmed = true;                     // the demo wave may start
    // --- waves: end

    // --- theme files: begin
    // Saving, opening and applying the keyboard and paint themes (zorimel_themes.cpp).
public slots:
    // The buttons "Save Keyboard", "Open Keyboard", "Save Paint", "Open Paint".
    void saveKeyboard_Function();
    void openKeyboard_Function();
    void savePaint_Function();
    void openPaint_Function();
    // Put an opened keyboard or paint theme on screen.
    void loadKeyboard();
    void loadPaint1();
    // The paint colours on the ABC bar only; loadPaint3 does nothing.
    void loadPaint2();
    void loadPaint3();

private:
    void connectThemeFiles();
    void showThemeMessage(QLabel *label, const QString &message);
    void fontNamesFromBoxes();
    void fontBoxesFromTheme();
    // Whether the fonts and the boxes' families, as fontNamesFromBoxes left
    // them, are written so that the file opens again; if not, `message`
    // says so (zorimel_media_fonts.cpp).
    bool fontsCanBeSaved(QLabel *message);
    void setTypeSlider(int area, const zorimelState::GradientArea &values);
    void setStopSlider(int area, const zorimelState::GradientArea &values);
    void writeThemeFile(const QString &path, const QByteArray &content, QLabel *message);
    void openThemeFile(themes::ThemeKind kind);
    // The theme file at `path` once read: refused with its message, or put
    // on screen.
    void takeThemeFile(const QString &path, const themefile::Read &read);
    // --- theme files: end

    // --- slots by name: begin
public slots:
    // Slots nothing in the program calls; they answer by name only.
    // Shows and raises the shield over the colour panel's tab column.
    void raiseTabFingers();
    void testSpin() {}
    void bgColorLoops3() {}

private:
    // Steps of the frame's and the demo's timelines that have a slot of
    // their own: the hint texts slide in (out) 50 and 200 ms later; the red
    // arrow shows and the demo starts over 50 ms later.
    void slideHintTexts(bool in);
    void showDemoArrow();
    // Marks the character `offset` places from the expected one completed
    // (forwardIsKeyPressed -1, reverseIsKeyPressed 0).
    void markBesideExpected(int offset);
    // The game step of one order: judges the typed entry when a game of
    // that order runs (forwardMG, reverseMG, randomMG).
    void judgeEntryOf(typinggame::Order order);
    // The instructor's message for the forward position reached, and the
    // warning that "Fade Out" leaves the random order alone.
    void showMilestone();
    // --- slots by name: end

    // --- speed: begin
    // Start-up phases and the restyle batch of one keystroke.
public:
    // Windows built after this call leave the work the menu does not need
    // (polishing the game window, its symbol captions, the audio probe) until
    // after the menu's first paint and do it in short slices; the game window
    // finishes it before it is shown. For the program; windows built without
    // it (tests, benchmarks) do that work in the constructor.
    static void deferStartUpWork(bool on = true);
    // True when that work is done (at once for a window built without it).
    bool startUpWorkDone() const;

private:
    // When the program starts: waits (briefly) until the menu is on screen
    // and painted.
    void paintMenuFirst();
    void beginStartUpWork();
    // The crosshair follows the expected character (zorimel_highlight.cpp).
    QList<QLabel *> crosshairBars() const;
    void moveCrosshair(const QList<QLabel *> &barsBefore);
    StartUpWork *startUpWork = nullptr;
    // --- speed: end

private:
    void fillKeyChars();
    void createMenu();
    void createSecondaryWindows();
    void lowerMenu();
    void bringMenuBack();

    Ui::zorimel *ui;
    QStringList keyChars; // the 94 characters by character index

    // Widget lists, filled once at start. Character key k is entry k-1; the
    // seven special keys follow at entries 47-53 (captions, pulses and covers
    // in the order Backspace, Tab, Caps Lock, Enter, left Shift, right Shift,
    // space bar; faces and pictures in the order Caps Lock, space bar, Enter,
    // right Shift, left Shift, Backspace, Tab).
    QList<QLabel *> abcLowerLabels;    // 47 cells of the unshifted characters
    QList<QLabel *> abcUpperLabels;    // 47 cells of the shifted characters
    QList<QLabel *> abcLabels;         // 94 cells r1..r94
    QList<QLabel *> abcBgLabels;       // 94 cell backgrounds
    QList<QLabel *> keyLowerLabels;    // 54 unshifted captions + special-key captions
    QList<QLabel *> keyUpperLabels;    // 47 shifted captions
    QList<QLabel *> keyShields;        // 47 hover covers
    QList<QLabel *> keyBackgrounds;    // 54 key faces
    QList<QLabel *> keyImages;         // 54 picture overlays
    QList<QLabel *> pulsateLabels;     // 54 explosion labels
    QList<QLabel *> displayNoneLabels; // 54 blank covers

    SoundOutput *soundOutput = nullptr;
    // The window's own player: it reads the sounds the user chooses, and
    // plays unless another output was set.
    SoundPlayer *soundPlayer = nullptr;

    openingWindow *openingWin = nullptr;
    selfExplore *selfExploreWin = nullptr;
    exploreWorld *exploreWorldWin = nullptr;
    aboutWindow *aboutWin = nullptr;
    instructions *instructionsWin = nullptr;
};
