#pragma once
// Counters the game only ever grows (the coin balance, the screenshot number) are plain ints in
// the save. A total near the top of the range must stop at the largest value rather than wrap to
// a negative one, so every place that adds to such a counter goes through saturating_add.

#include <limits>

// a + b, held to the int range: INT_MAX when the sum would be larger, INT_MIN when smaller.
constexpr int saturating_add(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
