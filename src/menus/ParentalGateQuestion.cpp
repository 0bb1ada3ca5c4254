/*
 * Draws the digits and builds their wording in one loop, so the text on the card and the figures
 * from answer() follow the same order.
 */
#include "menus/ParentalGateQuestion.hpp"

#include <string_view>

#include "platform/systems/random.hpp"

namespace {

constexpr std::array<std::string_view, 10> k_words{"zero", "one", "two",   "three", "four",
                                                   "five", "six", "seven", "eight", "nine"};

}  // namespace

std::string digit_in_words(int digit) {
    if (digit < 0 || digit > 9) return std::to_string(digit);
    return std::string(k_words[static_cast<std::size_t>(digit)]);
}

// Adding to '0' gives one right character per digit only for 0 to 9: {4, 7, 2} becomes "472".
std::string ParentalGateQuestion::answer() const {
    std::string figures;
    for (int d : digits) figures += static_cast<char>('0' + d);
    return figures;
}

ParentalGateQuestion ParentalGateQuestion::draw(engine::Random& random) {
    ParentalGateQuestion q;
    for (std::size_t i = 0; i < q.digits.size(); ++i) {
        q.digits[i] = random.range(0, 10);
        if (i > 0) q.text += ", ";
        q.text += digit_in_words(q.digits[i]);
    }
    return q;
}
