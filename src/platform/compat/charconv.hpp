#pragma once
// Floating-point from_chars and to_chars where the C++ library has only the integer ones (libc++
// before 17 parses no floats and before 14 writes none: the browser build's library, and older
// phones'). Code that converts floats writes engine::from_chars and engine::to_chars: std's where
// the library has them, else ours (engine::portable), which give the same results through the C
// library (strtof/strtod and snprintf in the "C" locale, as the game never sets another).
//
// Ours cover what std's do for chars_format::general, fixed and scientific (hex is refused).

#include <charconv>
#include <system_error>

namespace engine {

namespace portable {
std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format = std::chars_format::general);
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
}  // namespace portable

using std::from_chars;
using std::to_chars;
#if !defined(__cpp_lib_to_chars)
using portable::from_chars;
using portable::to_chars;
#endif

}  // namespace engine
