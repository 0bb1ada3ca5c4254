#pragma once
// How every screen shows the coin balance.

#include <string>

// The balance with at least two digits, zero-padded after the sign: 5 -> "05", 0 -> "00",
// 1200 -> "1200", -5 -> "-05", -123 -> "-123". Any int, INT_MIN included.
std::string BalanceText(int value);
