// The float conversions of libraries without floating from_chars/to_chars (the browser build's)
// read and write what the standard ones do: where this library has them, over a table of the
// texts the game meets (script numbers, --var values) and the ones it must refuse.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/compat/charconv.hpp"

namespace {

// Besides plain numbers the table holds the edges of the grammar: an exponent without digits
// ("2.5e+"), where reading has to stop before the e, a leading plus or space, which from_chars
// does not accept, and texts such as "12abc" whose tail is left unread. 1e39 overflows a float but
// fits a double, while 1e309 overflows both.
const std::vector<std::string> k_texts = {
    "0",     "1",          "-1",     "0.5",
    ".5",    "5.",         "-.25",   "3.14159",
    "1e3",   "1E3",        "1e+3",   "1e-3",
    "2.5e",  "2.5e+",      "2.5e-x", "1e39",
    "-1e39", "1e-50",      "1e308",  "1e309",
    "inf",   "-inf",       "INF",    "infinity",
    "infin", "nan",        "-nan",   "nan(1)",
    "nan(",  "+1",         " 1",     "",
    "-",     ".",          "e5",     "0x1p3",
    "12abc", "1.2.3",      "007",    "123456789012",
    "0.1f",  "-0",         "1e-40",  "340282346638528859811704183484516925440",
    "4.5,",  "9.99999999",
};

// Runs both readers over the same characters and compares where they stopped, the error code and
// the value, so a text that is refused must be refused in the same way.
template <typename Float>
void expect_same_reading(std::chars_format format) {
    for (const std::string& text : k_texts) {
        // No text in the table reads as -7, so a refused text shows whether the portable reader
        // left its output untouched, as the standard one does.
        Float ours = -7, theirs = -7;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto a = engine::portable::from_chars(first, last, ours, format);
        const auto b = std::from_chars(first, last, theirs, format);
        EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // NaN is unequal to itself, so an equality check would fail even where both readers agree.
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
        } else {
            EXPECT_EQ(ours, theirs) << '"' << text << '"';
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Needs the library's own floating overloads to compare with, hence the feature test macro. The
// format changes the answer for one and the same text: "1e3" is 1000 in general, 1 with "e3" left
// over in fixed, and "1" alone is refused in scientific, which requires an exponent.
TEST(PortableCharconvTest, ReadsFloatsAsTheStandardLibraryDoes) {
    for (const auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
        expect_same_reading<float>(format);
        expect_same_reading<double>(format);
    }
}

TEST(PortableCharconvTest, WritesFloatsAsTheStandardLibraryDoes) {
    // Several values sit where the general format changes its notation: at precision 6, 123456
    // stays plain but 1234567 becomes 1.23457e+06, and 1e-4 stays plain but 1e-5 does not.
    const std::vector<double> values = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.5,
                                        0.1,
                                        1.0 / 3.0,
                                        123456.0,
                                        1234567.0,
                                        1e-5,
                                        1e-4,
                                        1e21,
                                        2.5e-7,
                                        720.0,
                                        -359.99,
                                        0.30000001,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::denorm_min()};
    for (const double v : values)
        for (const auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific})
            for (const int precision : {0, 1, 3, 6, 9}) {
                // The largest float in fixed form has 39 digits, so with a point and 9 decimals it
                // takes 49 characters, well within the buffer.
                char ours[400], theirs[400];
                const auto a =
                    engine::portable::to_chars(ours, ours + sizeof ours, static_cast<float>(v), format, precision);
                const auto b = std::to_chars(theirs, theirs + sizeof theirs, static_cast<float>(v), format, precision);
                EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << v << " precision " << precision;
                // The buffers are reused without clearing, which works because the strings
                // compared end at the returned pointer and no terminator is read.
                const auto c = engine::portable::to_chars(ours, ours + sizeof ours, v, format, precision);
                const auto d = std::to_chars(theirs, theirs + sizeof theirs, v, format, precision);
                EXPECT_EQ(std::string(ours, c.ptr), std::string(theirs, d.ptr)) << v << " precision " << precision;
            }
    char nan_text[8];
    const auto n = engine::portable::to_chars(nan_text, nan_text + 8, std::nanf(""), std::chars_format::general, 6);
    EXPECT_EQ(std::string(nan_text, n.ptr), "nan");
}
#endif

// Whichever pair engine:: names, a buffer too small is refused, not overrun.
TEST(PortableCharconvTest, ASmallBufferIsRefused) {
    // The writer is told the buffer ends after two characters, so the third is a guard that must
    // still hold 'x' afterwards.
    char small[3] = {'x', 'x', 'x'};
    // "123.25" needs six characters and only two are offered.
    const auto r = engine::to_chars(small, small + 2, 123.25f, std::chars_format::general, 6);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(small[2], 'x');
    float value = 0;
    const std::string text = "12.5 rest";
    // Reading stops at the space after "12.5", hence offset 4, and the rest of the text is no
    // error.
    const auto p = engine::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(p.ptr - text.data(), 4);
    EXPECT_EQ(value, 12.5f);
}

}  // namespace
