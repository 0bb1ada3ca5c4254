#pragma once
// The parental gate's question: three digits written in words ("four, seven, two"), to be tapped
// in that order on a number pad. A grown-up reads and taps it in a few seconds; a young child who
// cannot read, tapping at random, enters one of a thousand answers, and only one is right.
//
// The digits are drawn afresh for every question, each 0 to 9 and evenly, repeats allowed, so no
// answer is likelier than another and a right answer seen once says nothing of the next.

#include <array>
#include <string>

namespace engine {
class Random;
}

struct ParentalGateQuestion {
    static constexpr int k_digits = 3;

    std::array<int, k_digits> digits{};  // in the order they are to be tapped
    std::string text;                    // the digits in words, as the card shows them

    // The digits in figures ("472"): what the pad must be given.
    std::string answer() const;

    static ParentalGateQuestion draw(engine::Random& random);
};

// 0 to 9 in English words ("seven"); other numbers in figures.
std::string digit_in_words(int digit);
