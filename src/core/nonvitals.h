#pragma once
// The secondary widgets of the game screen ("non-vitals") and the groups the
// plain view and the two X-ray views hide together with them. Hiding them
// leaves the keyboard, the ABC bar and the game fields alone on the screen.
// The framed boxes around the play-time switch (`frame_7`) and the keypress
// mode (`frame_37`) go with the radio buttons they hold.
// The options frame's table of contents and close button, the wallpaper
// colour frame with its X-ray radios, the wallpaper picture frame with its
// buttons and X-ray button, and the "Hide"/"Show" button itself are never
// part of a group.

#include <cstddef>

namespace nonvitals {

inline constexpr const char *widgets[] = {
    // scoreboard (top left)
    "scoreboard", "labelScoreboard", "lcd", "correct", "incorrect", "labelCorrect",
    "labelIncorrect", "on", "off", "frame_7",
    // step 1 box (choose a game)
    "demo1", "circleOne", "Games", "Games_2", "Games_3", "reverse", "reverse_2", "forward",
    "pbReverseVowels_2", "pbRandomVowels_2", "pbForwardVowels_2",
    // step 2 box (start and stop)
    "demo2", "circleTwo", "startGame", "start", "stop", "shieldStart",
    // step 3 box (difficulty)
    "demo3", "circleThree", "startGame_2", "soft", "strict", "displaySoft", "displayStrict",
    // step 4 box (finding aids)
    "demo4", "circleFour", "startGame_3", "goldenHighlight", "lineHighlight", "lineHighOptions",
    "lineScreen1", "lineScreen2",
    // separators
    "vl1_8", "vl1_9", "vl1_10", "vl1_11", "vl1_12", "vl1_13",
    // keyboard-options corner
    "labelOptions", "labelKeyboardOptions", "options", "frameKeyShape", "keyShape",
    // display-mode choice
    "lettersDisplayed", "rcNone", "rcRussian", "rcEnglish", "rcBoth", "rc11", "none", "russian2",
    "english", "both",
    // keypress mode and colour timer
    "lettersDisplayed_6", "lettersDisplayed_7", "lettersDisplayed_8", "lettersDisplayed_9",
    "keyConstant", "keyFlash", "frame_37",
    // key map
    "aKeysMap", "aKeysMap3", "aKeysMap4", "aKeysMap5", "aKeysMapShift", "aKeysMapNormal",
    "aKeysMapText",
    // instructions and help
    "buttonInstructionsLeft", "labelInstructionsLeft", "buttonInstructionsRight",
    "labelInstructionsRight", "helpButton",
    // character-set choosers (left side)
    "rEverything", "shieldEverything", "pbForwardAll", "pbRandomAll", "pbReverseAll", "rUppercase",
    "shieldConsonants", "pbForwardConsonants", "pbRandomConsonants", "pbReverseConsonants",
    "rLowercase", "shieldVarious", "pbForwardVarious", "pbRandomVarious", "pbReverseVarious",
    "rNumberLinePlus", "shieldNumberLine", "pbForwardNumberLine", "pbRandomNumberLine",
    "pbReverseNumberLine",
    // the on-screen demo's arrows
    "arrow1", "arrow2", "arrow3", "arrow6",
    // current game and animation
    "currentGame", "type", "direction", "typeOfGame", "circleFour_2", "startGame_4", "animationOn",
    "animationOff",
    // virtual instructor
    "display2", "display3", "piclabel1", "letterOfAlphabet2",
    // game play box
    "GamePlayLabel", "gamePlayBg",
    // keyboard row labels
    "row1", "row2", "row3", "row4", "row1Hand", "row2Hand", "row3Hand", "row4Hand",
};

inline constexpr std::size_t widgetCount = sizeof(widgets) / sizeof(widgets[0]);

// The display-mode check marks: hidden with the non-vitals; only the current
// mode's mark comes back.
inline constexpr const char *checkMarks[] = {"checkNone", "checkRussian", "checkEnglish", "checkBoth"};

// The options frame's shield, arrows and hint texts.
inline constexpr const char *frameExtras[] = {"optionsShield", "optionsArrow1", "optionsArrow2",
                                              "optionsArrow3", "optionsText1", "optionsText2"};

// The colours panel's tab widget and its column of tab labels.
inline constexpr const char *colourPanelExtras[] = {"tabWidget", "frameTabShield"};

// The pictures panel's frame and its eight key picture buttons.
inline constexpr const char *picturePanelExtras[] = {
    "framePhotos",        "openImageKeys",       "clearKeysImage",     "openImageKeypress",
    "clearKeypressImage", "openImageHighlight",  "clearHighlightImage", "openImageMouseover",
    "clearMouseoverImage"};

} // namespace nonvitals
