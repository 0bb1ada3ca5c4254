/*
 * Converts floats to and from text with the C library while keeping the calling rules of std's
 * charconv. Reading first finds where the number ends by from_chars' grammar, then gives strtof or
 * strtod just that piece. Writing formats into a local buffer and copies to the caller's range
 * only when the whole text fits.
 */
#include "platform/compat/charconv.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::portable {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The word must be in lower case, as only the text is folded. Matching a prefix is enough: "info"
// starts with "inf".
bool starts_with_word(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || lower(*p) != *word) return false;
    return true;
}

// The end of the longest number std::from_chars would read at `first` (first itself when there is
// none): an optional minus (never a plus, never spaces), then "inf", "infinity", "nan", "nan(...)"
// in any case, or digits with an optional point, with at least one digit, and an exponent only if
// it is complete.
const char* number_end(const char* first, const char* last, std::chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // Tried before "inf", which would otherwise match first and leave "inity" unread.
    if (starts_with_word(p, last, "infinity")) return p + 8;
    if (starts_with_word(p, last, "inf")) return p + 3;
    if (starts_with_word(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (is_digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        // Without a closing bracket only the word counts: "nan(ab" ends after "nan".
        return p;
    }
    const char* digits_start = p;
    while (p != last && is_digit(*p)) ++p;
    // Digits on either side of the point will do: "5." and ".5" are numbers, "." is not.
    bool any = p != digits_start;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && is_digit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return first;
    const bool scientific = format == std::chars_format::scientific;
    const bool exponent_allowed = format != std::chars_format::fixed;
    if (exponent_allowed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent_digits = q;
        while (q != last && is_digit(*q)) ++q;
        // An exponent without digits is left unread: in general format "2e+" ends after "2", while
        // "2e+3" is taken whole.
        if (q != exponent_digits) return q;
    }
    return scientific ? first : p;  // scientific needs its exponent
}

template <typename Float, typename Parse>
std::from_chars_result parse(const char* first, const char* last, Float& value, std::chars_format format, Parse strto) {
    if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
    const char* end = number_end(first, last, format);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy also keeps strto* within the grammar above: from "0x10" it gets only "0", where
    // strtod on the full text would read hexadecimal 16.
    const std::string text(first, end);  // strto* needs a terminated string
    // strto* sets errno on a range error but does not clear it on success, so an old ERANGE would
    // linger.
    errno = 0;
    char* stop = nullptr;
    const Float parsed = strto(text.c_str(), &stop);
    // ERANGE may also come with a tiny but nonzero result, which is kept. Overflow to infinity or
    // underflow to zero is reported, with `value` left as it was.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

template <typename Float>
std::to_chars_result write(char* first, char* last, Float value, std::chars_format format, int precision) {
    const char* pattern = nullptr;
    switch (format) {
        case std::chars_format::general:
            pattern = "%.*g";
            break;
        case std::chars_format::fixed:
            pattern = "%.*f";
            break;
        case std::chars_format::scientific:
            pattern = "%.*e";
            break;
        default:
            return {last, std::errc::value_too_large};
    }
    if (std::isnan(value)) {
        // std writes "nan" and "-nan"; printf may add its own payload forms.
        const char* text = std::signbit(value) ? "-nan" : "nan";
        const std::string s(text);
        if (last - first < static_cast<std::ptrdiff_t>(s.size())) return {last, std::errc::value_too_large};
        return {std::copy(s.begin(), s.end(), first), std::errc{}};
    }
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, precision, static_cast<double>(value));
    // snprintf returns the full length without the terminator, even when it had to cut the text,
    // so n >= 512 means the buffer was too small. The caller's range needs no room for a
    // terminator: 1.5 in fixed format with precision 2 is "1.50" and fits in exactly 4 chars.
    if (n < 0 || n >= static_cast<int>(sizeof buffer) || last - first < n) return {last, std::errc::value_too_large};
    return {std::copy(buffer, buffer + n, first), std::errc{}};
}

}  // namespace

std::from_chars_result from_chars(const char* first, const char* last, float& value, std::chars_format format) {
    // strtof rounds the text once, straight to float; going through double could round twice and
    // land on a neighbouring value.
    return parse(first, last, value, format, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::from_chars_result from_chars(const char* first, const char* last, double& value, std::chars_format format) {
    return parse(first, last, value, format, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision) {
    return write(first, last, value, format, precision);
}

std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision) {
    return write(first, last, value, format, precision);
}

}  // namespace engine::portable
