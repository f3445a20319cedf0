#pragma once
// The value state of the game window: game counters, modes, panel flags,
// timers, style fragments, the gradient areas, paint mode, pictures and
// movies, shadows, sounds and theme-file markers. The window class derives
// from this struct, so its code reaches every field by name; every field has
// its start value here, from construction on.
//
// Widget lists, the form, the secondary windows and the character list live
// in the window class itself.

#include "frames.h"
#include "gradientrule.h"
#include "picturereader.h"
#include "themefile.h"

#include <QBasicTimer>
#include <QColor>
#include <QColorDialog>
#include <QHash>
#include <QList>
#include <QMovie>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <memory>

struct zorimelState
{
    zorimelState();
    ~zorimelState();
    zorimelState(const zorimelState &) = delete;
    zorimelState &operator=(const zorimelState &) = delete;

    // ------------------------------------------------------------------
    // Shared values

    static constexpr int characterCount = 94;   // characters of the ABC bar
    static constexpr int keyCount = 54;         // 47 character keys + 7 special keys
    static constexpr int specialKeyCount = 7;
    static constexpr int colorRoleCount = 30;   // colour dialogs, one per colour role
    static constexpr int settingsTabCount = 10; // labelTab1 .. labelTab10
    static constexpr int levelTextCount = 20;

    static QString silenceSound() { return QStringLiteral(":/new/prefix1/silence.wav"); }
    static QString shadowGrey() { return QStringLiteral("#484848"); }

    template <std::size_t N>
    static std::array<QString, N> filled(const QString &value)
    {
        std::array<QString, N> a;
        a.fill(value);
        return a;
    }

    // ------------------------------------------------------------------
    // Gradient areas. Each area has a main and a gradient colour (style-sheet
    // colour texts), the same colours as "#rrggbb" names, the stop text of the
    // second stop, the gradient-chosen flag and the background style composed
    // from them.

    struct GradientBackground
    {
        QString bgColor;             // <area>BgColor
        QString bgGradColor;         // <area>BgGradColor
        QString bgColorName;         // <area>BgColorName
        QString bgGradColorName;     // <area>BgGradColorName
        QString stop = QStringLiteral(".5"); // <area>Stop
        bool gradChosen = false;     // <area>GradChosen
        QString bgStyle;             // <area>BgStyle

        // One colour for both stops; the style by the gradient rule.
        static GradientBackground uniform(const QString &color, const QString &colorName);
    };

    // An area with a border of its own as well.
    struct GradientArea : GradientBackground
    {
        QString borderColor;         // <area>BorderColor
        QString borderGradColor;     // <area>BorderGradColor
        QString borderColorName;     // <area>BorderColorName
        QString borderGradColorName; // <area>BorderGradColorName
        int bgGradType = 1;          // <area>BgGradType: position of the type slider, 0..5
        int borderGradType = 1;      // <area>BorderGradType
        int bgStopPos = 5;           // <area>BgStopPos: position of the stop slider, 0..10
        int borderStopPos = 5;       // <area>BorderStopPos
        QString borderWidth = QStringLiteral("0"); // <area>BorderWidth
        QString borderStyle;         // <area>BorderStyle

        static GradientArea uniform(const QString &bgColor, const QString &bgColorName,
                                    const QString &borderColor, const QString &borderColorName,
                                    const QString &borderStyle = QString());
    };

    // The crosshair bars: one colour pair for the rows, one for the columns,
    // one stop text for both.
    struct LineHighlightArea
    {
        QString rowColor = QStringLiteral("blue");            // lineHighRowColor
        QString rowGradColor = QStringLiteral("blue");        // lineHighRowGradColor
        QString columnColor = QStringLiteral("blue");         // lineHighColumnColor
        QString columnGradColor = QStringLiteral("blue");     // lineHighColumnGradColor
        QString rowColorName = QStringLiteral("transparent"); // lineHighRowColorName
        QString rowGradColorName = QStringLiteral("transparent");
        QString columnColorName = QStringLiteral("transparent");
        QString columnGradColorName = QStringLiteral("transparent");
        QString stop = QStringLiteral(".5");                  // lineHighStop
        bool gradChosen = false;                              // lineHighGradChosen
        QString rowStyle = gradientRule(rowGradColor, stop, rowColor);          // lineHighlightRowStyle
        QString columnStyle = gradientRule(columnGradColor, stop, columnColor); // lineHighlightColumnStyle
    };

    struct GradientAreas
    {
        // area 1: keys at rest (keyBgColor, keyBgStyle, keyBorderStyle, ...)
        GradientArea key = GradientArea::uniform(QStringLiteral("black"), QStringLiteral("black"),
                                                 QStringLiteral("black"), QStringLiteral("black"));
        // area 2: pressed key (keypress...)
        GradientArea keypress = GradientArea::uniform(
            QStringLiteral("black"), QStringLiteral("black"), QStringLiteral("black"),
            QStringLiteral("black"),
            QStringLiteral("border-style:none; border-width:0px;  border-color: transparent;"));
        // area 3: key under the mouse (mouseover...)
        GradientArea mouseover = GradientArea::uniform(QStringLiteral("gold"), QStringLiteral("gold"),
                                                       QStringLiteral("gold"), QStringLiteral("gold"));
        // area 4: gold highlight of the expected key (highlight...)
        GradientArea highlight = GradientArea::uniform(QStringLiteral("gold"), QStringLiteral("gold"),
                                                       QStringLiteral("gold"), QStringLiteral("gold"));
        // area 5: completed keys (finished...); no border of its own
        GradientBackground finished = GradientBackground::uniform(
            QStringLiteral("rgb(115, 115, 115)"), QStringLiteral("rgb(115, 115, 115)"));
        // area 6: line highlight (lineHigh..., lineHighlightRowStyle, lineHighlightColumnStyle)
        LineHighlightArea lineHigh;
        // area 7: wallpaper (wallpaper...)
        GradientArea wallpaper = GradientArea::uniform(
            QStringLiteral("white"), QStringLiteral("white"), QStringLiteral("transparent"),
            QStringLiteral("rgb(115, 115, 115)"));
        // area 8: painted keys (paint...)
        GradientArea paint = GradientArea::uniform(QStringLiteral("black"), QStringLiteral("black"),
                                                   QStringLiteral("black"), QStringLiteral("black"));
        // area 27: game-play boxes (gamePlay...)
        GradientArea gamePlay = GradientArea::uniform(QStringLiteral("white"), QStringLiteral("white"),
                                                      QStringLiteral("black"), QStringLiteral("white"),
                                                      QStringLiteral("border: 1px solid #6e6e6e;"));
    };

    GradientAreas areas;

    // Two colour names only the keyboard theme file saves and loads.
    QString spareColorName1 = QStringLiteral("white");
    QString spareColorName2 = QStringLiteral("white");

    // Gradient types and stop positions as texts for the theme files.
    std::array<QString, levelTextCount> levelTexts;

    // ------------------------------------------------------------------
    // Paint mode: per-key and per-character colours painted with the mouse.

    struct PaintState
    {
        // charPaintColor: per character index, its text colour in paint mode
        std::array<QString, characterCount> charColor = filled<characterCount>(QStringLiteral("color: white;"));
        // specialKeyPaintColor: the seven special-key captions
        std::array<QString, specialKeyCount> specialKeyColor = filled<specialKeyCount>(QStringLiteral("color: white;"));
        // keyPaintBackground: per key (1..47, then the special keys); starts as the paint area's style
        std::array<QString, keyCount> keyBackground;
        // keyPaintBorder: per key, same order; starts as the paint area's border style (empty)
        std::array<QString, keyCount> keyBorder;
        bool dialog23Open = false;         // paintDialog23Open
        bool dialog24Open = false;         // paintDialog24Open
        bool rainbowBackgroundOn = false;
        bool rainbowUppercaseOn = false;
        bool rainbowLowercaseOn = false;
        bool rainbowBorderOn = false;
        QString underScoreLeftColor = QStringLiteral("color: white;");  // underScoreLeftPaintColor
        QString underScoreRightColor = QStringLiteral("color: white;"); // underScoreRightPaintColor
        // paintBorderWidthValue: last value given to the paint area's border-width
        // controls; they start at 0, and so does this.
        int borderWidthValue = 0;
        // The paint modes as "1"/"0" for the paint theme file; the special-key
        // captions and home-row marks have no flag besides their text.
        QString rainbowExtraText = QStringLiteral("0");
        QString rainbowBackgroundText = QStringLiteral("0");
        QString rainbowUppercaseText = QStringLiteral("0");
        QString rainbowLowercaseText = QStringLiteral("0");
        QString rainbowBorderText = QStringLiteral("0");
        QString gradChosenText;            // paintGradChosenText
    };

    PaintState paint;

    // ------------------------------------------------------------------
    // Text colours, fonts and shapes (style fragments, used verbatim).

    QString highlightLowerColor = QStringLiteral("color: black;");
    QString highlightUpperColor = QStringLiteral("color: black;");
    QString keypressLowerColor = QStringLiteral("color: blue;");
    QString keypressLowerColorCopy = QStringLiteral("color: blue;");
    QString keypressUpperColor = QStringLiteral("color: blue;");
    QString upperColor = QStringLiteral("color: white;");
    QString lowerColor = QStringLiteral("color: white;");
    QString finishedColor = QStringLiteral(" color: white; ");
    QString mouseoverLowerColor = QStringLiteral(" color: blue; ");
    QString mouseoverUpperColor = QStringLiteral(" color: blue; ");
    QString matchTextColor = QStringLiteral("color: black;");
    QString userTextColor = QStringLiteral("color: black;");

    QString lowerFont = QStringLiteral("font-family: Calibri;");
    QString upperFont = QStringLiteral("font-family: Calibri;");
    QString lowerFontSize = QStringLiteral("font-size: 20pt;");
    QString upperFontSize = QStringLiteral("font-size: 20pt;");
    QString highlightFontSize = QStringLiteral("font-size: 20pt;");

    QString keyShapeStyle = QStringLiteral("border-radius: 10px;");
    QString charShapeStyle = QStringLiteral("border-radius: 10px;");
    QString demoLetterShapeStyle = QStringLiteral("border-radius: 10px;");
    QString demShapeStyle = QStringLiteral("border-radius: 10px;");
    QString gamePlayShapeStyle = QStringLiteral("border-radius: 10px;");

    // ------------------------------------------------------------------
    // Colour dialog bank: dialog N serves colour role N (index N - 1). The
    // dialogs are created when the bank is set up; null until then.

    std::array<std::unique_ptr<QColorDialog>, colorRoleCount> colorDialog;
    std::array<QColor, colorRoleCount> savedColor;   // invalid until a dialog opens

    // ------------------------------------------------------------------
    // Game counters (the game model keeps the rest).

    struct GameProgress
    {
        int correctCount = 0;
        int secondsElapsed = 0;   // shown by the play-time counter
    };

    GameProgress game;

    bool matchGameOn = false;
    bool gameCompleted = false;
    int currentCharIndex = 0;
    QString letterNumberText;
    std::array<bool, characterCount> isKeyPressed{};  // completed in this game
    std::array<bool, characterCount> randomPulse{};   // pulse showing in the random game

    // ------------------------------------------------------------------
    // Timing of waves, flashes and effects (milliseconds unless said).

    int flashDelay = 300;
    int animationStepMs = 50;
    int randomStepMs = 100;
    int explosionSpeed = 100;     // percent; also the delay before a judged entry clears
    int pulseInterval = 100;
    int fadeDuration = 1000;
    int movieSpeed = 100;         // percent, end-of-key animations
    // Percent: the chosen end-of-key animation's own speed, which a game
    // plays the keys at times movieSpeed (Fire Ball's 300; an uploaded GIF
    // plays at its frames' delays).
    int keyAnimationSpeed = 100;

    // ------------------------------------------------------------------
    // Periodic timers, one per feature.

    QBasicTimer counterTimer;     // play-time counter, 1000 ms
    QBasicTimer mascotTimer;      // mascot, 1000 ms
    QBasicTimer pulsateTimer;     // pulsation of the game-play boxes, 100 ms
    QBasicTimer rotateTimer;      // picture rotation
    QBasicTimer fadeExampleTimer; // fade example

    int mascotTicks = 0;
    QList<QPixmap> mascotPixmaps; // filled with the character list
    float pulsateLevel = 0.0f;
    bool pulsateFalling = false;
    int rotateSteps = 0;

    // ------------------------------------------------------------------
    // Modes.

    bool animationEnabled = true; // order buttons play their wave
    bool demoOff = false;
    bool goldHighlightOn = false;
    bool graphicsEffectsOn = false;
    bool lineHighlightOn = false;
    bool nonVitalsHidden = false;

    // Display mode of the on-screen keyboard (displayNoneOn, displayBothOn, ...).
    struct DisplayModes
    {
        bool noneOn = false;      // blank covers over the captions
        bool englishOn = false;   // shifted captions only
        bool bothOn = true;
        bool zorimelOn = false;   // unshifted captions only
    };

    DisplayModes display;

    // ------------------------------------------------------------------
    // Panels.

    // Options frame and its panels (tocShown, fontsPanelOpen, ...).
    struct Panels
    {
        bool tocShown = false;    // the options frame
        bool colorMadnessOpen = false;
        bool fontsOpen = false;
        bool photosOpen = false;
        bool shadowsOpen = false;
        bool brillornKeyboardOpen = false;
        bool gamePlayOpen = false;
        bool audioOpen = false;
    };

    Panels panels;

    bool insRightShown = true;
    bool insLeftShown = true;
    bool aKeysMapShown = true;
    bool lineHighOptionsShown = false;

    // ------------------------------------------------------------------
    // Settings tabs labelTab1 .. labelTab10.

    // "1" while the tab is the selected one; the first tab at start.
    std::array<QString, settingsTabCount> tabSelected = firstTabSelected();

    // tabStyleSelected, tabStyleRed, tabStyleBlue, tabStyleRedHover, tabStyleBlueHover
    struct TabStyles
    {
        QString selected = QStringLiteral(
            "border: 3px solid  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,     fx:0.5,     "
            "fy:0.5,stop: 0 gold,      stop: 1 black);background-color: qlineargradient(x1: 0, y1: 0, "
            "x2: 0, y2: 1,stop: 0 gold,      stop: 1  black);font: 10pt 'MS Shell Dlg 2';");
        QString red = QStringLiteral(
            "border: none; background-color: rgb(170, 0, 0);  font: 10pt 'MS Shell Dlg 2';");
        QString blue = QStringLiteral(
            "border: none; background-color: blue;           font: 10pt 'MS Shell Dlg 2';");
        QString redHover = QStringLiteral(
            "border: 3px solid purple; background-color: rgb(170, 0, 0);  font: 10pt 'MS Shell Dlg 2';");
        QString blueHover = QStringLiteral(
            "border: 3px solid purple; background-color: blue;  font: 10pt 'MS Shell Dlg 2';");
    };

    TabStyles tabStyle;

    // Border presets of the two colour themes.
    QString theme1BorderPending = QStringLiteral("2");
    QString theme2BorderPending = QStringLiteral("2");

    // ------------------------------------------------------------------
    // Pictures on keys and on the wallpaper.

    // A read of a file just picked, while it is under way. A change of
    // layout asked for meanwhile waits for it and is then read from the
    // bytes it checked (or from the picture shown before, if the file is
    // refused): a file is opened once for each choice.
    struct ChoiceRead
    {
        bool underWay = false;
        bool relayWanted = false;

        // The read is over, taken or refused: whether a change of layout
        // waits for it.
        bool end()
        {
            const bool wanted = relayWanted;
            *this = ChoiceRead();
            return wanted;
        }
    };

    // keysImageOn / keysImagePath / keysMovie / keysFitWidth, ...
    struct PictureTarget
    {
        QString on = QStringLiteral("0"); // "1" while a picture is shown
        QString path;
        // The chosen file's bytes as its read checked them: what a later
        // read of it takes, and what the movie of an animation plays.
        QByteArray file;
        frames::Feed played; // the movie's device while it plays its bytes
        QMovie movie;
        int fitWidth = 54;
        int fitHeight = 54;
        // A still picture of the user's, as the keys show it: fitted, or at
        // its own size (the part the largest key shows); and whole at the
        // widest key's size, for the keys that "Fill Size" stretches. Null
        // while the target plays its movie.
        QPixmap still;
        QPixmap stillStretched;
        ChoiceRead choosing;

        void dropStill()
        {
            still = QPixmap();
            stillStretched = QPixmap();
        }
    };

    struct Pictures
    {
        PictureTarget keys;
        PictureTarget keypress;
        PictureTarget highlight;
        PictureTarget mouseover;
        QString wallpaperPath;            // wallpaperImagePath
        QByteArray wallpaperFile;         // its bytes, as for a key target
        frames::Feed wallpaperPlayed;
        QMovie wallpaperMovie;
        // wallpaperImageStyle, built from the (still empty) wallpaper path
        QString wallpaperStyle = QLatin1String("background-image: url(") + wallpaperPath + QLatin1String(");");
        // A still wallpaper as the window shows it: stretched to it or the
        // part the alignment shows. Null while the wallpaper is a movie.
        QPixmap wallpaperStill;
        // The file the sheet tiles under "Repeat": a window's worth of the
        // wallpaper, written when it was read.
        QString wallpaperTile;
        ChoiceRead wallpaperChoosing;
    };

    Pictures pictures;

    // The files the reads of chosen pictures leave for the style sheet (the
    // wallpaper's tile; the movies play from memory), and the reads, off the
    // window's thread (one slot per target); the reads end before the files
    // go.
    std::unique_ptr<QTemporaryDir> pictureFiles;
    int pictureFileCount = 0;
    picturereader::Loads pictureReads;
    // The files chosen, counted per place of messages (the rows of a panel
    // share one): the newest choice there and the newest that a read took
    // up, the row (its open button) the newest was made on, and the choice
    // each slot's read came from. Only the read of a place's newest choice
    // says anything there, and only that row's Clear takes it away.
    struct MediaChoices
    {
        int newest = 0;
        int read = 0;
        const QObject *row = nullptr;
    };
    QHash<const QWidget *, MediaChoices> mediaChoices;
    std::array<int, picturereader::Loads::slotCount> slotChoices{};

    // ------------------------------------------------------------------
    // End-of-key animations.

    bool explosionDone = false;
    bool finishedMovieOn = false;
    QString finishedMovieFile;
    QStringList selectedGifFiles;
    // The uploaded file as its read checked it: an animation's bytes, or a
    // still picture turned upright and cut to what the pulses show, fitted
    // to their width and at its own size (PNG bytes). The movies play these
    // from memory.
    struct FinishedUpload
    {
        QString source; // the user's file
        QByteArray movie;
        QByteArray fitted;
        QByteArray natural;
        QSize fittedSize;
    };
    FinishedUpload finishedUpload;
    // Each movie's device while it plays the upload, all of them over one
    // copy of the bytes and its frames.
    std::array<frames::Feed, characterCount> explosionPlayed;
    frames::Feed finishedPreviewPlayed;
    frames::Feed finishedPreviewFitPlayed;
    std::array<QMovie, characterCount> explosionMovie;  // per character index
    QMovie finishedPreviewMovie;
    QMovie finishedPreviewFitMovie;
    // The fit sizes are measured when an animation is loaded. Until then they
    // are -1 x -1, which as a QMovie scaled size means "not scaled": shrinking
    // to fit before any animation is chosen leaves the movies at their size.
    int finishedPreviewFitWidth = -1;
    int finishedPreviewFitHeight = -1;
    int explosionMovieFitWidth = -1;
    int explosionMovieFitHeight = -1;

    // ------------------------------------------------------------------
    // Drop shadows: colour, offset and distance of each group.

    struct ShadowGroup
    {
        QString color = shadowGrey();
        int offsetX = 4;
        int offsetY = 4;
        int distance = 4;
    };

    // Key faces also have offsets for the alternate faces of a row.
    struct KeyShadowGroup : ShadowGroup
    {
        int alt1X = 4;
        int alt1Y = 4;
        int alt2X = 4;
        int alt2Y = 4;
    };

    ShadowGroup upperShadow{shadowGrey(), 4, 4, 4};     // shifted key captions
    ShadowGroup lowerShadow{shadowGrey(), 2, 2, 4};     // unshifted key captions
    ShadowGroup abcShadow{shadowGrey(), 2, 2, 2};       // ABC bar, shifted
    ShadowGroup lowAbcShadow{shadowGrey(), 2, 2, 2};    // ABC bar, unshifted
    ShadowGroup abcBgShadow{shadowGrey(), 2, 2, 2};     // ABC bar cells, shifted row
    ShadowGroup lowAbcBgShadow{shadowGrey(), 4, 4, 2};  // ABC bar cells, unshifted row
    KeyShadowGroup oddKeyShadow;                        // odd key faces
    // Even key faces. Their shadow slot sets the distance from its slider
    // before every use; it starts at 4 like the odd faces'.
    KeyShadowGroup evenKeyShadow;
    ShadowGroup gpTextShadow;                           // game-play text
    ShadowGroup gpBgShadow;                             // game-play boxes
    ShadowGroup gpText2Shadow;                          // second game-play text
    ShadowGroup gpBg2Shadow;                            // second game-play box

    // ------------------------------------------------------------------
    // Sounds (keySoundPath, pulseSoundPath, uploadedKeyAudio, ...).

    struct Sounds
    {
        QString silencePath = silenceSound();      // played when no sound is chosen
        QString keyPath = silenceSound();          // on each keystroke
        QString pulsePath = silenceSound();        // with each explosion or pulse
        QStringList uploadedKey{silenceSound()};   // chosen keystroke sounds; the first is used
        QStringList uploadedPulse{silenceSound()}; // chosen pulse sounds; the first is used
    };

    Sounds sounds;

    // ------------------------------------------------------------------
    // Theme files (keyboardFileMarker, paintFileMarker, languageMarker,
    // themeName, previousThemeName, lowerFontName, upperFontName).

    struct ThemeFiles
    {
        QString keyboardMarker = QStringLiteral("0"); // first line of a keyboard theme file
        QString paintMarker = QStringLiteral("1");    // first line of a paint theme file
        QString languageMarker = QStringLiteral("0"); // second line of both
        QString name;                                 // last opened
        QString previousName;                         // kept for a cancelled open
        QString lowerFontName;
        QString upperFontName;
    };

    ThemeFiles themeFile;
    // The theme file opened last, read off the window's thread.
    themefile::Reads themeReads;

private:
    static std::array<QString, settingsTabCount> firstTabSelected();
};
