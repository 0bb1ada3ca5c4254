#include "menus/ParentalGateQuestion.hpp"

#include <algorithm>
#include <string_view>

#include "platform/systems/random.hpp"

namespace {

constexpr int k_first_min = 11, k_first_max = 19;
constexpr int k_second_min = 3, k_second_max = 9;
// Offsets of the near misses below and above the sum; the smallest sum (14) stays above zero.
constexpr std::array<int, 4> k_below{1, 2, 3, 10};
constexpr std::array<int, 4> k_above{1, 2, 3, 10};

constexpr std::array<std::string_view, 20> k_units{
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> k_tens{"",      "",      "twenty",  "thirty", "forty",
                                                  "fifty", "sixty", "seventy", "eighty", "ninety"};

// The offsets of `from` in a random order.
template <std::size_t N>
std::array<int, N> shuffled(std::array<int, N> from, engine::Random& random) {
    for (std::size_t i = N; i > 1; --i)
        std::swap(from[i - 1], from[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    return from;
}

}  // namespace

std::string number_in_words(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return std::string(k_units[static_cast<std::size_t>(n)]);
    std::string words(k_tens[static_cast<std::size_t>(n / 10)]);
    if (n % 10 != 0) words += "-" + std::string(k_units[static_cast<std::size_t>(n % 10)]);
    return words;
}

ParentalGateQuestion ParentalGateQuestion::draw(engine::Random& random) {
    ParentalGateQuestion q;
    q.first = random.range(k_first_min, k_first_max + 1);
    q.second = random.range(k_second_min, k_second_max + 1);
    q.right = random.range(0, k_answers);
    const auto below = shuffled(k_below, random);
    const auto above = shuffled(k_above, random);
    // `right` misses below the sum and the rest above it: in rising order the sum lands at `right`.
    int n = 0;
    for (int i = 0; i < q.right; ++i)
        q.answers[static_cast<std::size_t>(n++)] = q.sum() - below[static_cast<std::size_t>(i)];
    q.answers[static_cast<std::size_t>(n++)] = q.sum();
    for (int i = 0; n < k_answers; ++i)
        q.answers[static_cast<std::size_t>(n++)] = q.sum() + above[static_cast<std::size_t>(i)];
    std::sort(q.answers.begin(), q.answers.end());
    // Two lines: a long sum ("seventeen plus seven") does not fit the card on one.
    q.text = "What is " + number_in_words(q.first) + "\nplus " + number_in_words(q.second) + "?";
    return q;
}
