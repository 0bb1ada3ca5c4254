#include "core/BalanceText.hpp"

std::string BalanceText(int value) {
    // Widen first: the magnitude of INT_MIN does not fit in an int.
    const long long wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return wide < 0 ? "-" + digits : digits;
}
