/*
 * Checks that BalanceText writes an int with at least two digits, padding with a zero where needed
 * and leaving the minus sign out of the count, so -5 gives -05, up to both ends of int.
 */
#include "core/BalanceText.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

namespace {

struct BalanceCase {
    int value;
    std::string_view shown;
};

TEST(BalanceText, ShowsAtLeastTwoDigitsAfterTheSign) {
    const BalanceCase cases[] = {
        {0, "00"},
        {5, "05"},
        {9, "09"},
        {10, "10"},
        {99, "99"},
        {100, "100"},
        {1200, "1200"},
        {-1, "-01"},
        {-5, "-05"},
        {-10, "-10"},
        {-123, "-123"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const BalanceCase& c : cases) {
        EXPECT_EQ(BalanceText(c.value), c.shown) << "value " << c.value;
    }
}

}  // namespace
