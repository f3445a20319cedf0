#pragma once
// The waves the twelve order buttons play over the ABC bar, and the
// keyboard demo wave, as data.
//
// A wave is a list of steps counted in the wave's step length (the order
// step of the window for the forward and reverse waves, the random step for
// the random ones): at step p the frame of a cell lights it, the restore
// gives it its resting look back, and the last step takes the shields off
// the order buttons. Cells are numbered 1-94 (the character index plus one).
// Steps are sorted; where a restore and a frame share a step, the restore
// comes first.

#include "gamemodel.h"

#include <array>
#include <cstddef>

namespace waves {

enum class WaveAction { Frame, Restore, HideShields };

struct WaveStep
{
    int step;
    WaveAction action;
    int cell; // 0 for HideShields
};

// --- builders

// Cells `first` .. `first + N - 1` light one per step in rising order (or
// falling, `reverse`), then go back one per step in the same order; the
// shields come off one step later.
template <std::size_t N>
constexpr std::array<WaveStep, 2 * N + 1> sweep(int first, bool reverse)
{
    std::array<WaveStep, 2 * N + 1> steps{};
    const int n = int(N);
    for (int k = 0; k < n; ++k) {
        const int cell = reverse ? first + n - 1 - k : first + k;
        steps[std::size_t(k)] = {k + 1, WaveAction::Frame, cell};
        steps[std::size_t(n + k)] = {n + k + 1, WaveAction::Restore, cell};
    }
    steps[2 * N] = {2 * n + 1, WaveAction::HideShields, 0};
    return steps;
}

// One cell lit for one step.
struct Flash
{
    int step;
    int cell;
};

// Cells flashing one per step from `firstStep` on.
template <std::size_t N>
constexpr std::array<Flash, N> oneEachStep(const int (&cells)[N], int firstStep)
{
    std::array<Flash, N> flashes{};
    for (std::size_t k = 0; k < N; ++k)
        flashes[k] = {firstStep + int(k), cells[k]};
    return flashes;
}

// Each flash lights its cell at its step and restores it one step later;
// the shields come off at `hideStep`.
template <std::size_t N>
constexpr std::array<WaveStep, 2 * N + 1> flashing(const std::array<Flash, N> &flashes, int hideStep)
{
    std::array<WaveStep, 2 * N + 1> steps{};
    for (std::size_t k = 0; k < N; ++k) {
        steps[2 * k] = {flashes[k].step, WaveAction::Frame, flashes[k].cell};
        steps[2 * k + 1] = {flashes[k].step + 1, WaveAction::Restore, flashes[k].cell};
    }
    steps[2 * N] = {hideStep, WaveAction::HideShields, 0};
    return steps;
}

// --- the twelve order waves

namespace tables {

constexpr int randomAllCells[] = {
    70, 23, 51, 29, 38, 55, 53, 25, 6,  14, 54, 71, 42, 1,  3,  5,  17, 30, 74, 22, 86,
    58, 67, 85, 47, 59, 77, 80, 48, 72, 65, 44, 31, 46, 2,  34, 10, 60, 7,  4,  94, 35,
    28, 9,  37, 12, 11, 26, 78, 73, 81, 57, 13, 27, 76, 18, 45, 63, 69, 66, 24, 50, 68,
    43, 49, 64, 84, 33, 56, 15, 82, 79, 83, 32, 36, 52, 40, 39, 19, 20, 61, 16, 62, 41,
};

constexpr std::array<Flash, 26> randomUppercaseFlashes = {{
    {1, 38},  {2, 34},  {3, 39},  {5, 35},  {7, 42},  {9, 37},  {10, 47}, {12, 50}, {14, 44},
    {17, 45}, {20, 41}, {21, 46}, {23, 51}, {24, 52}, {26, 48}, {27, 49}, {31, 43}, {33, 36},
    {34, 40}, {35, 29}, {36, 32}, {37, 27}, {38, 31}, {39, 30}, {40, 33}, {41, 28},
}};

constexpr int randomLowercaseCells[] = {
    20, 11, 12, 13, 1, 16, 23, 5, 10, 18, 26, 19, 22, 2, 14, 17, 3, 9, 25, 24, 15, 8, 26,
};

constexpr int randomNumberLineCells[] = {
    87, 92, 83, 80, 94, 79, 58, 85, 91, 63, 90, 69, 84, 59, 82, 77, 89, 72, 81, 60, 70, 88,
    74, 62, 55, 61, 66, 56, 65, 73, 67, 90, 71, 53, 75, 68, 93, 54, 74, 57, 64, 76, 86,
};

constexpr auto forwardAll = sweep<94>(1, false);
constexpr auto forwardUppercase = sweep<26>(27, false);
constexpr auto forwardLowercase = sweep<26>(1, false);
constexpr auto forwardNumberLine = sweep<42>(53, false);
constexpr auto reverseAll = sweep<94>(1, true);
constexpr auto reverseUppercase = sweep<26>(27, true);
constexpr auto reverseLowercase = sweep<26>(1, true);
constexpr auto reverseNumberLine = sweep<42>(53, true);
constexpr auto randomAll = flashing(oneEachStep(randomAllCells, 1), 85);
constexpr auto randomUppercase = flashing(randomUppercaseFlashes, 43);
constexpr auto randomLowercase = flashing(oneEachStep(randomLowercaseCells, 2), 26);
constexpr auto randomNumberLine = flashing(oneEachStep(randomNumberLineCells, 1), 44);

} // namespace tables

// A wave as the window plays it.
struct Wave
{
    const WaveStep *steps;
    int count;
    bool randomStep; // counted in the random step, else in the order step
};

template <std::size_t N>
constexpr Wave waveOf(const std::array<WaveStep, N> &steps, bool randomStep)
{
    return Wave{steps.data(), int(N), randomStep};
}

// The wave of the order button of a set and direction.
constexpr Wave orderWave(typinggame::CharacterSet set, typinggame::Order order)
{
    using typinggame::CharacterSet;
    using typinggame::Order;
    // Rows by order, columns by set (Uppercase, Lowercase, Number Line, All).
    const Wave byOrder[3][4] = {
        {waveOf(tables::forwardUppercase, false), waveOf(tables::forwardLowercase, false),
         waveOf(tables::forwardNumberLine, false), waveOf(tables::forwardAll, false)},
        {waveOf(tables::reverseUppercase, false), waveOf(tables::reverseLowercase, false),
         waveOf(tables::reverseNumberLine, false), waveOf(tables::reverseAll, false)},
        {waveOf(tables::randomUppercase, true), waveOf(tables::randomLowercase, true),
         waveOf(tables::randomNumberLine, true), waveOf(tables::randomAll, true)},
    };
    return byOrder[int(order)][int(set)];
}

// --- the keyboard demo wave

// The pressed-key feedback of characters 1-33 (a-z, then A-G) one step
// apart, forwards or backwards; one step after the last key the demo is
// armed again.
constexpr int demoKeyCount = 33;

// The character (1-33) the demo wave presses at step k (1-33).
constexpr int demoKeyAt(int step, bool backward)
{
    return backward ? demoKeyCount + 1 - step : step;
}

constexpr int demoRearmStep = demoKeyCount + 1;

} // namespace waves
