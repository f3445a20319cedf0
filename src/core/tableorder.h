#pragma once
// Tables looked up by position, whose rows also name the number or enum
// value they stand for: the order is checked when the program is built, so a
// row added or moved out of place fails to compile instead of answering for
// its neighbour.

#include <cstddef>

// True when row i's `column` is `first + i` for every row.
template <typename Row, std::size_t N, typename Column>
constexpr bool rowsInOrder(const Row (&rows)[N], Column Row::*column, int first = 0)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (int(rows[i].*column) != first + int(i))
            return false;
    }
    return true;
}
