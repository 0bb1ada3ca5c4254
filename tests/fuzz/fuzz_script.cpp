// Fuzz target: any text either parses as a script or fails with "FILE:LINE: ..."; nothing throws.
#include <cstdint>
#include <string_view>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::ScriptParse parsed = app::parse_script(text, "fuzz");
    if (!parsed.ok() && parsed.error.rfind("fuzz:", 0) != 0) __builtin_trap();  // an error names its line
    return 0;
}
