#pragma once
// The parental gate's question: a sum written in words ("What is fourteen plus seven?") with four
// answers in figures, for a grown-up who reads and adds, not for a young child who taps.
//
// The first number is 11 to 19 and the second 3 to 9, so the words are long and the sum (14 to
// 28) needs a carry more often than not. The four answers are the sum and three near misses (one,
// two or three away, or ten away, the slips of someone adding in a hurry), in rising order; the
// sum's place among them is drawn evenly, so no button is right more often than another.

#include <array>
#include <string>

namespace engine {
class Random;
}

struct ParentalGateQuestion {
    static constexpr int k_answers = 4;

    int first = 0;
    int second = 0;
    std::array<int, k_answers> answers{};  // as shown on GateAnswer1..4, in rising order
    int right = 0;                         // index into answers of first + second
    std::string text;                      // the question in words, on two lines

    int sum() const { return first + second; }

    static ParentalGateQuestion draw(engine::Random& random);
};

// 0 to 99 in English words ("twenty-one"); other numbers in figures.
std::string number_in_words(int n);
