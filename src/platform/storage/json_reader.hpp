#pragma once
// Reading JSON that comes from outside the program (the save, scene files, templates) with limits,
// so that no file can crash or stall the reader:
//   - at most k_json_max_depth levels of objects and arrays (the library's copy and dump recurse,
//     and a 70,000-deep file would overflow the stack in them);
//   - every number finite as a double (1e999 is refused, not an internal error);
//   - one line for any problem: where it is (line, column and the key path, such as
//     objects[2].rect.size) and what is wrong, never a dump of the document.
// The parser itself never recurses, and never throws.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int k_json_max_depth = 64;

struct JsonProblem {
    std::size_t byte = 0;  // offset of the problem in the text
    int line = 1;          // 1-based
    int column = 1;        // 1-based, in bytes
    std::string path;      // key path to the value, "" at the top level
    std::string message;   // what is wrong, one short line
    bool limit = false;    // past a limit (number, nesting), not a syntax error
    // "LINE:COLUMN: MESSAGE (at PATH)", the way file messages are written.
    std::string describe() const;
};

// Parses `text` into `out`. False with `problem` filled in when the text is not one JSON value
// within the limits; `out` is then null.
bool parse_json_limited(std::string_view text, nlohmann::json& out, JsonProblem& problem,
                        int max_depth = k_json_max_depth);

// A key as it may appear in a log line: at most 40 bytes, control characters and quotes escaped.
std::string printable_key(std::string_view key);

// Numbers read from JSON that must fit the type they are stored in: a finite value within float
// range (a double outside it has no float), an integer within int range (no fraction).
bool json_fits_float(const nlohmann::json& value);
bool json_fits_int(const nlohmann::json& value);

}  // namespace engine
