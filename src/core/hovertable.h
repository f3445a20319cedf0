#pragma once
// What the mouse does over the game window's widgets, as data: which of the
// watched widgets react to the mouse entering and leaving them, and how.
//
// The window watches its 94 ABC bar cells, its 47 key shields and the 75
// named widgets below. Each watched widget has one kind and a number within
// it; widgets of the kind Passive are watched but nothing reacts to them
// (their clicks go to the window's mouse-press handling).

#include <cstddef>

namespace hover {

enum class Kind {
    Passive,
    Sound,      // plays a preview on Enter; number: entry of soundPreviews
    Tab,        // settings tab N (1-10): hover frame while not selected
    SpinBox,    // border-width spin box: keyboard focus while the mouse is over it
    Chooser,    // display-mode chooser cell; number: entry of chooserCaptions
    SpecialKey, // special-key caption j (0-6: Backspace, Tab, Caps Lock,
                // Enter, left Shift, right Shift, space bar): painted only
    Shield,     // key shield K (1-47)
    Cell,       // ABC bar cell N (1-94)
};

struct NamedWidget
{
    const char *name;
    Kind kind;
    int number;
};

// What a sound label plays: a sound of the program, or the first of the
// user's keystroke or effect sounds.
enum class SoundSource { File, UploadedKey, UploadedPulse };

struct SoundPreview
{
    SoundSource source;
    const char *file; // for SoundSource::File
};

constexpr SoundPreview soundPreviews[] = {
    {SoundSource::File, ":/new/prefix1/bark.wav"},        // 0 playBark
    {SoundSource::File, ":/new/prefix1/bubble2.wav"},     // 1 playBubble
    {SoundSource::File, ":/new/prefix1/chime1.wav"},      // 2 playChime1
    {SoundSource::File, ":/new/prefix1/explosion1.wav"},  // 3 playExplosion
    {SoundSource::File, ":/new/prefix1/meow.wav"},        // 4 playMeow
    {SoundSource::File, ":/new/prefix1/photon.wav"},      // 5 playPhoton
    {SoundSource::File, ":/new/prefix1/photon2.wav"},     // 6 playPhoton2
    {SoundSource::File, ":/new/prefix1/quack1.wav"},      // 7 playQuack
    {SoundSource::File, ":/new/prefix1/typewriter.wav"},  // 8 playTypewriter
    {SoundSource::UploadedKey, nullptr},                  // 9 playUploadedAudio
    {SoundSource::File, ":/new/prefix1/whistle.wav"},     // 10 playWhistle
    {SoundSource::File, ":/new/prefix1/machineGun2.wav"}, // 11 playMinigun
    {SoundSource::UploadedPulse, nullptr},                // 12 playUploadedAudioPulse
};

// The captions of the display-mode chooser cells turn blue under the mouse.
struct ChooserCaption
{
    const char *caption;
    const char *enterStyle;
    const char *leaveStyle;
};

constexpr ChooserCaption chooserCaptions[] = {
    {"none", " color:blue; font: 9pt 'MS Shell Dlg 2' ; ", " color:black;  font: 9pt 'MS Shell Dlg 2' ; "},
    {"russian2", " color:blue; font: 9pt 'MS Shell Dlg 2' ; ", " color:black; font: 9pt 'MS Shell Dlg 2' ; "},
    {"english", " color:blue; font: 9pt 'MS Shell Dlg 2' ; ", " color:black; font: 9pt 'MS Shell Dlg 2' ; "},
    {"both", " color:blue;  font: 9pt 'MS Shell Dlg 2' ; ", " color:black; font: 9pt 'MS Shell Dlg 2' ; "},
};

// The 75 named widgets, in the order they are watched.
constexpr NamedWidget namedWidgets[] = {
    {"rcNone", Kind::Chooser, 0},
    {"rcRussian", Kind::Chooser, 1},
    {"rcEnglish", Kind::Chooser, 2},
    {"rcBoth", Kind::Chooser, 3},
    {"labelCapsLock", Kind::SpecialKey, 2},
    {"labelSpacebar", Kind::SpecialKey, 6},
    {"labelEnter", Kind::SpecialKey, 3},
    {"labelBackSpace", Kind::SpecialKey, 0},
    {"labelTab", Kind::SpecialKey, 1},
    {"underScoreLeft", Kind::Passive, 0},
    {"underScoreRight", Kind::Passive, 0},
    {"labelShiftLeft", Kind::SpecialKey, 4},
    {"labelShiftRight", Kind::SpecialKey, 5},
    {"spinBox1", Kind::SpinBox, 1},
    {"spinBox2", Kind::SpinBox, 2},
    {"spinBox3", Kind::SpinBox, 3},
    {"spinBox4", Kind::SpinBox, 4},
    {"spinBox5", Kind::SpinBox, 5},
    {"spinBox27", Kind::SpinBox, 27},
    {"displayKeys", Kind::Passive, 0},
    {"displayKeypress", Kind::Passive, 0},
    {"displayHighlight", Kind::Passive, 0},
    {"displayMouseover", Kind::Passive, 0},
    {"tnKittyWalk", Kind::Passive, 0},
    {"tnMarbleTransparent", Kind::Passive, 0},
    {"tnPulsingLight", Kind::Passive, 0},
    {"tnRain", Kind::Passive, 0},
    {"tnSheep", Kind::Passive, 0},
    {"tnSnow", Kind::Passive, 0},
    {"tnSnowFall", Kind::Passive, 0},
    {"tnSwirl1", Kind::Passive, 0},
    {"openFolderKeys", Kind::Passive, 0},
    {"openFolderKeypress", Kind::Passive, 0},
    {"openFolderHighlight", Kind::Passive, 0},
    {"openFolderMouseover", Kind::Passive, 0},
    {"openFolderMain", Kind::Passive, 0},
    {"leftTop_2", Kind::Passive, 0},
    {"middleTop_2", Kind::Passive, 0},
    {"rightTop_2", Kind::Passive, 0},
    {"alignLeft_2", Kind::Passive, 0},
    {"alignCenter_2", Kind::Passive, 0},
    {"alignRight_2", Kind::Passive, 0},
    {"leftBottom_2", Kind::Passive, 0},
    {"middleBottom_2", Kind::Passive, 0},
    {"rightBottom_2", Kind::Passive, 0},
    {"labelTab1", Kind::Tab, 1},
    {"labelTab2", Kind::Tab, 2},
    {"labelTab3", Kind::Tab, 3},
    {"labelTab4", Kind::Tab, 4},
    {"labelTab5", Kind::Tab, 5},
    {"labelTab6", Kind::Tab, 6},
    {"labelTab7", Kind::Tab, 7},
    {"labelTab8", Kind::Tab, 8},
    {"labelTab9", Kind::Tab, 9},
    {"labelTab10", Kind::Tab, 10},
    {"theme1", Kind::Passive, 0},
    {"theme2", Kind::Passive, 0},
    {"theme3", Kind::Passive, 0},
    {"playBark", Kind::Sound, 0},
    {"playBubble", Kind::Sound, 1},
    {"playChime1", Kind::Sound, 2},
    {"playExplosion", Kind::Sound, 3},
    {"playMeow", Kind::Sound, 4},
    {"playPhoton", Kind::Sound, 5},
    {"playPhoton2", Kind::Sound, 6},
    {"playQuack", Kind::Sound, 7},
    {"playTypewriter", Kind::Sound, 8},
    {"playUploadedAudio", Kind::Sound, 9},
    {"playWhistle", Kind::Sound, 10},
    {"playMinigun", Kind::Sound, 11},
    {"playUploadedAudioPulse", Kind::Sound, 12},
    {"linePosition1Uppercase", Kind::Passive, 0},
    {"linePosition2Uppercase", Kind::Passive, 0},
    {"lhVertDisplay_2", Kind::Passive, 0},
    {"liHordisplay_3", Kind::Passive, 0},
};

constexpr std::size_t namedWidgetCount = sizeof(namedWidgets) / sizeof(namedWidgets[0]);

// --- keys and characters under the mouse

// Leaving key K restores both its characters, the shifted one first; on
// the keys of a, b, d and t the unshifted one first. (On the keys of f and
// j the unshifted restore, which also restyles the home-row mark, runs last.)
constexpr bool restoresUnshiftedFirst(int key)
{
    return key == 1 || key == 2 || key == 4 || key == 20;
}

// The letter number (1-26) of key K or of character number N, or 0 for
// the keys and characters that are no letters.
constexpr int letterNumberOfKey(int key)
{
    return key >= 1 && key <= 26 ? key : 0;
}

constexpr int letterNumberOfCharacter(int n)
{
    return n >= 1 && n <= 26 ? n : n >= 27 && n <= 52 ? n - 26 : 0;
}

} // namespace hover
