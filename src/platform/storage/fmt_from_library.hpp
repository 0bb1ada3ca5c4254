#pragma once
// Included ahead of every source file (CMakeLists.txt). fmt 9 compiles its whole formatting core
// (the parser, integer and float writers: some 75 KB of code) into every file that logs, although
// the shared library already holds it for char. Declaring that instantiation extern here makes
// each file call the library's copy: a file that logs compiles in about a third less time, and
// the program is the same. fmt 10 and later declare it themselves; a header-only fmt has no library to call.
// GCC only: clang 14 spells the function's name differently from the GCC-built library (the
// dependent type in its signature), so clang keeps compiling its own copy.
#if __has_include(<fmt/format.h>)
#include <fmt/format.h>
#if defined(FMT_SHARED) && FMT_VERSION >= 90000 && FMT_VERSION < 100000 && defined(__GNUC__) && !defined(__clang__)
namespace fmt {
inline namespace v9 {
namespace detail {
extern template void vformat_to<char>(buffer<char>&, basic_string_view<char>,
                                      basic_format_args<FMT_BUFFER_CONTEXT(type_identity_t<char>)>, locale_ref);
}  // namespace detail
}  // namespace v9
}  // namespace fmt
#endif
#endif
