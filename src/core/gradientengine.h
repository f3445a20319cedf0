#pragma once
// The gradient engine of the nine colour areas: from an area's colours, stop
// text, border width and gradient type to its style fragments.
//
// Every area builds its fragments from the same six gradient types, each in a
// background form and a border form. The texts are exact, blanks included:
// the keyboard and paint theme files store them as built, so a change of one
// blank is a change of the file format.
//
//   type 0  solid                one colour, no stop
//   type 1  vertical linear      gradient colour at 0, main colour at the stop
//   type 2  horizontal linear
//   type 3  diagonal linear
//   type 4  radial               takes the colour names (#rrggbb, no alpha)
//   type 5  repeating radial
//
// What differs from area to area (which half a run rebuilds, whether the area
// remembers the type per half, which type reads the colour names) is one row
// of the area table below.

#include <QString>

namespace gradient {

constexpr int typeCount = 6;     // gradient types 0..5
constexpr int stopPositions = 11; // stop slider positions 0..10

enum class Form { Background, Border };

// One half of an area: its main and gradient colour, each as style-sheet
// colour text (rgba text) and as colour name.
struct Colours
{
    QString color;
    QString gradColor;
    QString colorName;
    QString gradColorName;
};

// The fragment of gradient type `type` in `form`; a null string for a type
// outside 0..5. `namesForType3` makes type 3 read the colour names as type 4
// does (the highlight area's border).
QString fragment(Form form, int type, const Colours &colours, const QString &stop,
                 const QString &width, bool namesForType3 = false);

// How an area decides which half a run rebuilds.
enum class Halves {
    Separate,             // border half if its mode is on; then, a test of its own, background half
    BorderElseBackground, // border half if its mode is on, otherwise background half
    BackgroundOnly,       // the background half, always
};

// One row of the area table.
struct AreaRule
{
    int area;                  // 1..8, 27
    Halves halves;
    Form borderHalfForm;       // the second half of the line highlight is the column bars: a background
    bool remembersType;        // the area keeps the last type built per half
    bool borderType3UsesNames; // the highlight area's border
};

// The row of colour area `area` (1..8 or 27); null for any other number.
const AreaRule *rule(int area);

// What one run of an area's engine reads: the type the area's type slider
// shows, which halves are on, both halves' colours, the stop and the width.
struct AreaInput
{
    int type = 1;
    bool backgroundOn = false;
    bool borderOn = false;
    Colours background;
    Colours border;
    QString stop;
    QString width;
};

// What it builds. A half that was not rebuilt keeps its old fragment (and,
// where the area remembers types, its old type).
struct AreaOutput
{
    bool backgroundBuilt = false;
    bool borderBuilt = false;
    QString background;
    QString border;
};

AreaOutput build(const AreaRule &rule, const AreaInput &in);

// --- value texts

// "0", ".1" .. ".9", "1" for stop slider positions 0..10; positions outside
// are limited to the ends.
QString stopText(int position);

// A border width as decimal text: the value limited to 0..limit.
QString widthText(int value, int limit);

// "rgba(R, G, B, A ) ": the colour text the colour dialogs write, with a
// blank before and after the closing parenthesis. Components are limited to
// 0..255, so the text is always a valid style-sheet colour.
// `tail` replaces " ) " where a role keeps another ending.
QString rgbaText(int red, int green, int blue, int alpha, const char *tail = " ) ");

// The border fragment that draws no border: the start look of a pressed key,
// and the pulsation's border of type 0.
QString noBorder();

// --- pulsation of the game-play boxes

// The stop text a pulse tick writes for a level: the general format with at
// most six significant digits ("0", "0.01", "0.839999").
QString pulseStopText(float level);

// One step of the level: up by 0.01 until 0.9 is reached, then down by 0.01
// until 0.1 is reached. The sum is formed in double precision and stored as a
// float, so the sequence of texts is that of single-precision accumulation.
void pulseStep(float &level, bool &falling);

// The border the pulsation builds from a stored type when both halves pulse:
// type 0 gives no border, the others their border form.
QString pulseBorder(int type, const Colours &colours, const QString &stop, const QString &width);

} // namespace gradient
