/*
 * Expands the field list into a table of names, kinds and addresses, and into the two resets. The
 * text functions find a row by name, then use its kind to cast the untyped address back to the
 * field's real type. The table holds addresses rather than copies, so a value set by name is at
 * once what the rest of the program reads from the field. The resets do not use the table; they
 * assign to the fields directly.
 */
#include "core/StaticVariables.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/compat/charconv.hpp"

namespace {

using Kind = StaticVariableInfo::Kind;
using SV = StaticVariables;

// Where each field lives and which kind of text it takes, in declaration order.
// Constant-initialised, so it is usable before main() as well.
constexpr StaticVariableInfo row(std::string_view name, bool* address) { return {name, Kind::Bool, address}; }
constexpr StaticVariableInfo row(std::string_view name, int* address) { return {name, Kind::Int, address}; }
constexpr StaticVariableInfo row(std::string_view name, float* address) { return {name, Kind::Float, address}; }

// The address picks the row overload, so the recorded kind follows from the field's declared type
// and the casts further down stay valid. A field of a type other than bool, int or float matches
// no overload and stops the build.
#define QUILTORA_FIELD_ROW(type, name, start, at_stage_end) row(#name, &SV::name),
constexpr StaticVariableInfo k_fields[] = {QUILTORA_STATIC_VARIABLES(QUILTORA_FIELD_ROW)};
#undef QUILTORA_FIELD_ROW

// resetAllVariables sets its fields to false; that must also be where they start, or a reset
// stage would differ from a fresh one.
#define QUILTORA_CHECK_CLEARED(type, name, start, at_stage_end)                                          \
    static_assert(StageEnd::at_stage_end == StageEnd::Keeps || (std::is_same_v<type, bool> && !(start)), \
                  #name " is cleared by resetAllVariables, so it must be a bool that starts false");
// Expands to one static_assert per field; a field marked Keeps passes whatever its type or
// starting value.
QUILTORA_STATIC_VARIABLES(QUILTORA_CHECK_CLEARED)
#undef QUILTORA_CHECK_CLEARED

const StaticVariableInfo* find_field(std::string_view name) {
    // Names must match exactly, including case: "levelselect" does not find LevelSelect.
    for (const StaticVariableInfo& field : k_fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

std::string_view kind_name(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
    }
    return "?";
}

// from_chars refuses a leading '+'; people typing numbers on a command line do not.
std::string_view without_plus(std::string_view text) {
    // Only a single plus before something other than a sign is dropped: "+5" becomes "5". "+-5" is
    // left whole so that the parser refuses it instead of reading -5, and a lone "+" is refused as
    // well.
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// The parsers accept the whole text or nothing; out_of_range tells a too-large number apart.
bool parse_bool(std::string_view text, bool& out) {
    // Case matters here, so "True" is refused, and out keeps its value on failure.
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool parse_int(std::string_view text, int& out, bool& out_of_range) {
    text = without_plus(text);
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use and still reports success, so the ptr
    // == end test is what refuses "12abc". An empty text fails with invalid_argument, which leaves
    // out_of_range false.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    out_of_range = ec == std::errc::result_out_of_range;
    return ec == std::errc{} && ptr == end;
}

bool parse_float(std::string_view text, float& out, bool& out_of_range) {
    text = without_plus(text);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = engine::from_chars(text.data(), end, out, std::chars_format::general);
    out_of_range = ec == std::errc::result_out_of_range;
    // "inf" and "nan" parse, but they are not values any field of the game can hold.
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

std::string quoted(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result += text;
    result += '\'';
    return result;
}

}  // namespace

void StaticVariables::resetAllVariables() {
// Outside a template, the branch that if constexpr discards must still compile, so the assignment
// of false has to be valid for int and float fields too. It is, but it never runs for fields
// marked Keeps.
#define QUILTORA_CLEAR_FIELD(type, name, start, at_stage_end) \
    if constexpr (StageEnd::at_stage_end == StageEnd::Clears) name = false;
    QUILTORA_STATIC_VARIABLES(QUILTORA_CLEAR_FIELD)
#undef QUILTORA_CLEAR_FIELD
}

void StaticVariables::resetForNewRun() {
// Covers the Keeps fields as well, so CharacterSelected and LevelSelect return to 1 rather than 0.
#define QUILTORA_RESTART_FIELD(type, name, start, at_stage_end) name = start;
    QUILTORA_STATIC_VARIABLES(QUILTORA_RESTART_FIELD)
#undef QUILTORA_RESTART_FIELD
}

// The span views the static table, so it stays valid for the whole run. Its rows are const, but
// the addresses in them still allow the fields to be written.
std::span<const StaticVariableInfo> StaticVariables::all() { return k_fields; }

bool StaticVariables::set_by_name(std::string_view name, std::string_view value, std::string* error) {
    // Stores the message if the caller wants one and returns false, so each failing path can
    // report and leave in one statement.
    const auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return false;
    };

    const StaticVariableInfo* field = find_field(name);
    if (field == nullptr) {
        return fail("unknown game-state field " + quoted(name));
    }

    // Shared by the messages below: "abc" for LevelSelect gives "invalid value 'abc' for int field
    // 'LevelSelect': expected a decimal integer".
    const std::string what = std::string(kind_name(field->kind)) + " field " + quoted(name);
    bool out_of_range = false;
    // Each case parses into a local and writes through the address only after success, which is
    // what keeps the field unchanged when the text is bad.
    switch (field->kind) {
        case Kind::Bool: {
            bool parsed = false;
            if (!parse_bool(value, parsed)) {
                return fail("invalid value " + quoted(value) + " for " + what + ": expected true, false, 1 or 0");
            }
            *static_cast<bool*>(field->address) = parsed;
            return true;
        }
        case Kind::Int: {
            int parsed = 0;
            if (!parse_int(value, parsed, out_of_range)) {
                return fail((out_of_range ? "value " + quoted(value) + " out of range for "
                                          : "invalid value " + quoted(value) + " for ") +
                            what + ": expected a decimal integer");
            }
            *static_cast<int*>(field->address) = parsed;
            return true;
        }
        case Kind::Float: {
            float parsed = 0.0f;
            if (!parse_float(value, parsed, out_of_range)) {
                return fail((out_of_range ? "value " + quoted(value) + " out of range for "
                                          : "invalid value " + quoted(value) + " for ") +
                            what + ": expected a finite number");
            }
            *static_cast<float*>(field->address) = parsed;
            return true;
        }
    }
    // The row overloads produce only the three kinds above, so this is reached only if a new kind
    // is added without a case here.
    return fail("field " + quoted(name) + " has an unknown kind");
}

std::optional<std::string> StaticVariables::get_by_name(std::string_view name) {
    const StaticVariableInfo* field = find_field(name);
    if (field == nullptr) {
        return std::nullopt;
    }
    switch (field->kind) {
        case Kind::Bool:
            return std::string(*static_cast<const bool*>(field->address) ? "true" : "false");
        case Kind::Int:
            return std::to_string(*static_cast<const int*>(field->address));
        case Kind::Float: {
            std::array<char, 32> buffer{};
            const float value = *static_cast<const float*>(field->address);
            // Six significant digits can lose precision: 0.1234567 becomes "0.123457", so passing
            // the text back to set_by_name may not restore the same float.
            const auto [ptr, ec] =
                engine::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
            if (ec != std::errc{}) {
                return std::nullopt;  // cannot happen: 32 chars hold any float in this format
            }
            // The length comes from ptr, because to_chars marks the end that way and does not
            // write a terminating zero.
            return std::string(buffer.data(), ptr);
        }
    }
    return std::nullopt;
}
