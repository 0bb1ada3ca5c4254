#include "core/StaticVariables.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace {

using Kind = StaticVariableInfo::Kind;
using SV = StaticVariables;

// Declaration order; constant-initialised, so it is usable before main() as well.
constexpr std::array<StaticVariableInfo, 48> k_fields{{
    {"LeftPieceCut", Kind::Bool, &SV::LeftPieceCut},
    {"RightPieceCut", Kind::Bool, &SV::RightPieceCut},
    {"UpperPieceCut", Kind::Bool, &SV::UpperPieceCut},
    {"LowerPieceCut", Kind::Bool, &SV::LowerPieceCut},
    {"RandomTeeth", Kind::Int, &SV::RandomTeeth},
    {"levelButtonAnimationBool", Kind::Bool, &SV::levelButtonAnimationBool},
    {"isDoneLevel1", Kind::Bool, &SV::isDoneLevel1},
    {"isDoneLevel2", Kind::Bool, &SV::isDoneLevel2},
    {"isDoneLevel3", Kind::Bool, &SV::isDoneLevel3},
    {"isDoneTemp1", Kind::Bool, &SV::isDoneTemp1},
    {"isDoneTemp2", Kind::Bool, &SV::isDoneTemp2},
    {"isDoneTemp3", Kind::Bool, &SV::isDoneTemp3},
    {"isApronDoneBool", Kind::Bool, &SV::isApronDoneBool},
    {"isApronDoneBoolComplete", Kind::Bool, &SV::isApronDoneBoolComplete},
    {"trackCounter", Kind::Float, &SV::trackCounter},
    {"ScissorMoveToHand", Kind::Bool, &SV::ScissorMoveToHand},
    {"ApronMove", Kind::Bool, &SV::ApronMove},
    {"SewingFail", Kind::Bool, &SV::SewingFail},
    {"SewingDone", Kind::Bool, &SV::SewingDone},
    {"SizeMeasure", Kind::Bool, &SV::SizeMeasure},
    {"SprayAnim1", Kind::Bool, &SV::SprayAnim1},
    {"SprayAnim2", Kind::Bool, &SV::SprayAnim2},
    {"SprayAnim3", Kind::Bool, &SV::SprayAnim3},
    {"PressAnim1", Kind::Bool, &SV::PressAnim1},
    {"PressAnim2", Kind::Bool, &SV::PressAnim2},
    {"PressAnim3", Kind::Bool, &SV::PressAnim3},
    {"ChalkDotsDone", Kind::Bool, &SV::ChalkDotsDone},
    {"PinsAttachToClothes", Kind::Bool, &SV::PinsAttachToClothes},
    {"Level1Complete", Kind::Bool, &SV::Level1Complete},
    {"SandlesPick", Kind::Bool, &SV::SandlesPick},
    {"ButtonsPick", Kind::Bool, &SV::ButtonsPick},
    {"HandBagPick", Kind::Bool, &SV::HandBagPick},
    {"ClipsPick", Kind::Bool, &SV::ClipsPick},
    {"Lock1CharacterPressed", Kind::Bool, &SV::Lock1CharacterPressed},
    {"Lock2CharacterPressed", Kind::Bool, &SV::Lock2CharacterPressed},
    {"Lock1LevelPressed", Kind::Bool, &SV::Lock1LevelPressed},
    {"Lock2LevelPressed", Kind::Bool, &SV::Lock2LevelPressed},
    {"Lock3LevelPressed", Kind::Bool, &SV::Lock3LevelPressed},
    {"ClothSelected", Kind::Bool, &SV::ClothSelected},
    {"SprayDone", Kind::Bool, &SV::SprayDone},
    {"IronDone", Kind::Bool, &SV::IronDone},
    {"ScissorCutDone", Kind::Bool, &SV::ScissorCutDone},
    {"ClothMove", Kind::Bool, &SV::ClothMove},
    {"ReelMove", Kind::Bool, &SV::ReelMove},
    {"BagsAttach", Kind::Bool, &SV::BagsAttach},
    {"MiniGameCallFrom", Kind::Int, &SV::MiniGameCallFrom},
    {"CharacterSelected", Kind::Int, &SV::CharacterSelected},
    {"LevelSelect", Kind::Int, &SV::LevelSelect},
}};

const StaticVariableInfo* find_field(std::string_view name) {
    for (const StaticVariableInfo& field : k_fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

std::string_view kind_name(Kind kind) {
    switch (kind) {
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    }
    return "?";
}

// from_chars refuses a leading '+'; people typing numbers on a command line do not.
std::string_view without_plus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// The parsers accept the whole text or nothing; out_of_range tells a too-large number apart.
bool parse_bool(std::string_view text, bool& out) {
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
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    out_of_range = ec == std::errc::result_out_of_range;
    return ec == std::errc{} && ptr == end;
}

bool parse_float(std::string_view text, float& out, bool& out_of_range) {
    text = without_plus(text);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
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

} // namespace

void StaticVariables::resetAllVariables() {
    isApronDoneBool = false;
    isApronDoneBoolComplete = false;
    LeftPieceCut = false;
    RightPieceCut = false;
    UpperPieceCut = false;
    LowerPieceCut = false;
    SewingFail = false;
    SewingDone = false;
    SizeMeasure = false;
    SprayAnim1 = false;
    SprayAnim2 = false;
    SprayAnim3 = false;
    PressAnim1 = false;
    PressAnim2 = false;
    PressAnim3 = false;
    ChalkDotsDone = false;
    Level1Complete = false;
    PinsAttachToClothes = false;
    Lock1CharacterPressed = false;
    Lock2CharacterPressed = false;
    Lock1LevelPressed = false;
    Lock2LevelPressed = false;
    Lock3LevelPressed = false;
    ClothSelected = false;
    ApronMove = false;
    SprayDone = false;
    IronDone = false;
    ScissorCutDone = false;
    ClothMove = false;
    ReelMove = false;
    BagsAttach = false;
    SandlesPick = false;
    ButtonsPick = false;
    HandBagPick = false;
    ClipsPick = false;
}

void StaticVariables::resetForNewRun() {
    // Zero through the table so that a field added later cannot be forgotten here, then put
    // back the starting values that are not zero (they must match the initialisers above).
    for (const StaticVariableInfo& field : k_fields) {
        switch (field.kind) {
        case Kind::Bool: *static_cast<bool*>(field.address) = false; break;
        case Kind::Int: *static_cast<int*>(field.address) = 0; break;
        case Kind::Float: *static_cast<float*>(field.address) = 0.0f; break;
        }
    }
    CharacterSelected = 1;
    LevelSelect = 1;
    trackCounter = 0.0f;
}

std::span<const StaticVariableInfo> StaticVariables::all() {
    return k_fields;
}

bool StaticVariables::set_by_name(std::string_view name, std::string_view value, std::string* error) {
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

    const std::string what = std::string(kind_name(field->kind)) + " field " + quoted(name);
    bool out_of_range = false;
    switch (field->kind) {
    case Kind::Bool: {
        bool parsed = false;
        if (!parse_bool(value, parsed)) {
            return fail("invalid value " + quoted(value) + " for " + what +
                        ": expected true, false, 1 or 0");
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
    return fail("field " + quoted(name) + " has an unknown kind");
}

std::optional<std::string> StaticVariables::get_by_name(std::string_view name) {
    const StaticVariableInfo* field = find_field(name);
    if (field == nullptr) {
        return std::nullopt;
    }
    switch (field->kind) {
    case Kind::Bool: return std::string(*static_cast<const bool*>(field->address) ? "true" : "false");
    case Kind::Int: return std::to_string(*static_cast<const int*>(field->address));
    case Kind::Float: {
        std::array<char, 32> buffer{};
        const float value = *static_cast<const float*>(field->address);
        const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::general, 6);
        if (ec != std::errc{}) {
            return std::nullopt; // cannot happen: 32 chars hold any float in this format
        }
        return std::string(buffer.data(), ptr);
    }
    }
    return std::nullopt;
}
