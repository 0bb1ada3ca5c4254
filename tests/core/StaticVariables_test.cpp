#include "core/StaticVariables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The record is made from one list (QUILTORA_STATIC_VARIABLES); these tests do not copy it.
// They check what the list promises: every field is reachable by its own name and only that
// field, the starting values are the game's, and resetAllVariables clears exactly the step and
// lock flags.

namespace {

using Kind = StaticVariableInfo::Kind;

double read(const StaticVariableInfo& field) {
    switch (field.kind) {
        case Kind::Bool:
            return *static_cast<const bool*>(field.address) ? 1.0 : 0.0;
        case Kind::Int:
            return *static_cast<const int*>(field.address);
        case Kind::Float:
            return *static_cast<const float*>(field.address);
    }
    return std::nan("");
}

// A text unlike the starting value and unlike every other field's, so that a read or a write of
// the wrong field cannot pass by chance (bools can only be true). Exact in every kind's text form.
std::string marked_text(std::size_t index, const StaticVariableInfo& field) {
    switch (field.kind) {
        case Kind::Bool:
            return "true";
        case Kind::Int:
            return std::to_string(100 + index);
        case Kind::Float:
            return std::to_string(index) + ".5";
    }
    return {};
}

// Every field set to its marked text, through the same door as `--var` and `set var`.
void mark_every_field() {
    const auto fields = StaticVariables::all();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string error;
        ASSERT_TRUE(StaticVariables::set_by_name(fields[i].name, marked_text(i, fields[i]), &error)) << error;
    }
}

std::vector<std::string> every_value_as_text() {
    std::vector<std::string> values;
    for (const StaticVariableInfo& field : StaticVariables::all()) {
        values.push_back(StaticVariables::get_by_name(field.name).value_or("<no such field>"));
    }
    return values;
}

// Read during static initialisation, before main() and so before any test touches the record:
// the values a fresh process really starts with (the record is constant-initialised).
const std::vector<std::string> g_values_at_process_start = every_value_as_text();

class StaticVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { StaticVariables::resetForNewRun(); }
    void TearDown() override { StaticVariables::resetForNewRun(); }
};

TEST_F(StaticVariablesTest, HoldsTheGamesFortyEightFieldsEachUnderItsOwnName) {
    const auto fields = StaticVariables::all();
    EXPECT_EQ(fields.size(), 48u);
    std::set<std::string_view> names;
    std::set<const void*> addresses;
    for (const StaticVariableInfo& field : fields) {
        names.insert(field.name);
        addresses.insert(field.address);
    }
    EXPECT_EQ(names.size(), fields.size()) << "a name appears twice";
    EXPECT_EQ(addresses.size(), fields.size()) << "two names share a field";

    // A name reaches the member the game's code uses under that name, whatever its kind.
    struct Member {
        std::string_view name;
        const void* address;
        Kind kind;
    };
    const Member members[] = {
        {"LeftPieceCut", &StaticVariables::LeftPieceCut, Kind::Bool},
        {"ScissorMoveToHand", &StaticVariables::ScissorMoveToHand, Kind::Bool},
        {"BagsAttach", &StaticVariables::BagsAttach, Kind::Bool},
        {"RandomTeeth", &StaticVariables::RandomTeeth, Kind::Int},
        {"CharacterSelected", &StaticVariables::CharacterSelected, Kind::Int},
        {"LevelSelect", &StaticVariables::LevelSelect, Kind::Int},
        {"trackCounter", &StaticVariables::trackCounter, Kind::Float},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(std::string(m.name));
        const StaticVariableInfo* found = nullptr;
        for (const StaticVariableInfo& field : fields) {
            if (field.name == m.name) found = &field;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->address, m.address);
        EXPECT_EQ(found->kind, m.kind);
    }
}

TEST_F(StaticVariablesTest, FreshProcessStartsWithInitialValues) {
    // The game's rule: the chosen girl and stage start at 1, everything else false or 0.
    const auto fields = StaticVariables::all();
    ASSERT_EQ(g_values_at_process_start.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const StaticVariableInfo& field = fields[i];
        const bool starts_at_one = field.name == "CharacterSelected" || field.name == "LevelSelect";
        const std::string expected = starts_at_one ? "1" : field.kind == Kind::Bool ? "false" : "0";
        EXPECT_EQ(g_values_at_process_start[i], expected) << field.name;
    }
}

TEST_F(StaticVariablesTest, ResetForNewRunRestoresEveryInitialValue) {
    mark_every_field();
    StaticVariables::resetForNewRun();
    EXPECT_EQ(every_value_as_text(), g_values_at_process_start);
    EXPECT_EQ(StaticVariables::CharacterSelected, 1);
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
    EXPECT_EQ(StaticVariables::trackCounter, 0.0f);
}

TEST_F(StaticVariablesTest, ResetAllVariablesClearsOnlyTheStepAndLockFlags) {
    // What the game keeps across stage ends for the rest of the run: the selection, the
    // mini-game origin, the teeth number, the finished-stage flags, the scissors in hand and the
    // fields no behaviour uses. Everything else is one of the 35 step and lock flags.
    const std::set<std::string_view> k_kept = {
        "RandomTeeth",      "levelButtonAnimationBool",
        "isDoneLevel1",     "isDoneLevel2",
        "isDoneLevel3",     "isDoneTemp1",
        "isDoneTemp2",      "isDoneTemp3",
        "trackCounter",     "ScissorMoveToHand",
        "MiniGameCallFrom", "CharacterSelected",
        "LevelSelect",
    };
    mark_every_field();
    StaticVariables::resetAllVariables();

    const auto fields = StaticVariables::all();
    std::set<std::string_view> kept;
    std::size_t cleared = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const StaticVariableInfo& field = fields[i];
        if (StaticVariables::get_by_name(field.name) == marked_text(i, field)) {
            kept.insert(field.name);
            continue;
        }
        ++cleared;
        EXPECT_EQ(field.kind, Kind::Bool) << field.name << " is cleared, so it must be a flag";
        EXPECT_EQ(read(field), 0.0) << field.name << " should be cleared to false";
    }
    EXPECT_EQ(kept, k_kept);
    EXPECT_EQ(cleared, 35u);

    // A second reset (Home right after the Dress-up coin routine) changes nothing more.
    const std::vector<std::string> after_one = every_value_as_text();
    StaticVariables::resetAllVariables();
    EXPECT_EQ(every_value_as_text(), after_one);
}

TEST_F(StaticVariablesTest, SelectionAndScissorsSurviveStageEnds) {
    // Character 3, Dress-up stage, opened from level selection, scissors put in hand earlier.
    StaticVariables::CharacterSelected = 3;
    StaticVariables::LevelSelect = 4;
    StaticVariables::MiniGameCallFrom = 2;
    StaticVariables::ScissorMoveToHand = true;
    StaticVariables::isDoneLevel1 = true;
    StaticVariables::HandBagPick = true;
    StaticVariables::Lock2CharacterPressed = true;

    StaticVariables::resetAllVariables();
    StaticVariables::resetAllVariables();  // Home after the Dress-up coin routine: twice in a row

    EXPECT_EQ(StaticVariables::CharacterSelected, 3);
    EXPECT_EQ(StaticVariables::LevelSelect, 4);
    EXPECT_EQ(StaticVariables::MiniGameCallFrom, 2);
    EXPECT_TRUE(StaticVariables::ScissorMoveToHand);
    EXPECT_TRUE(StaticVariables::isDoneLevel1);
    EXPECT_FALSE(StaticVariables::HandBagPick);
    EXPECT_FALSE(StaticVariables::Lock2CharacterPressed);
}

TEST_F(StaticVariablesTest, SetByNameWritesTheNamedFieldOnlyAndGetByNameReadsItBack) {
    const auto fields = StaticVariables::all();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const StaticVariableInfo& target = fields[i];
        SCOPED_TRACE(std::string(target.name));
        StaticVariables::resetForNewRun();
        const std::string text = marked_text(i, target);

        std::string error;
        ASSERT_TRUE(StaticVariables::set_by_name(target.name, text, &error)) << error;
        EXPECT_EQ(StaticVariables::get_by_name(target.name), text) << "the name round-trips";
        EXPECT_EQ(read(target), target.kind == Kind::Bool ? 1.0 : std::stod(text)) << "the value lands in the member";
        std::vector<std::string> expected = g_values_at_process_start;
        expected[i] = text;
        EXPECT_EQ(every_value_as_text(), expected) << "only the named field changes";
    }
}

struct TextCase {
    std::string_view name;
    std::string_view input;
    std::string_view shown;  // what get_by_name returns afterwards
};

TEST_F(StaticVariablesTest, SetThenGetByNameUsesEachKindsTextForm) {
    const TextCase cases[] = {
        {"SewingDone", "true", "true"},
        {"SewingDone", "1", "true"},
        {"SewingDone", "false", "false"},
        {"SewingDone", "0", "false"},
        {"ScissorMoveToHand", "1", "true"},
        {"LevelSelect", "4", "4"},
        {"LevelSelect", "+3", "3"},
        {"MiniGameCallFrom", "-7", "-7"},
        {"RandomTeeth", "2147483647", "2147483647"},
        {"RandomTeeth", "-2147483648", "-2147483648"},
        {"RandomTeeth", "007", "7"},
        {"trackCounter", "2.5", "2.5"},
        {"trackCounter", "3", "3"},
        {"trackCounter", "-0.125", "-0.125"},
        {"trackCounter", "+1.5", "1.5"},
        {"trackCounter", "3.14159265", "3.14159"},
        {"trackCounter", "123456789", "1.23457e+08"},
        {"trackCounter", "1e-7", "1e-07"},
        {"trackCounter", "0", "0"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::string(c.input));
        std::string error;
        ASSERT_TRUE(StaticVariables::set_by_name(c.name, c.input, &error)) << error;
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(StaticVariables::get_by_name(c.name), std::optional<std::string>(c.shown));
    }
}

TEST_F(StaticVariablesTest, GetByNameShowsInitialValuesAndRejectsUnknownNames) {
    EXPECT_EQ(StaticVariables::get_by_name("CharacterSelected"), "1");
    EXPECT_EQ(StaticVariables::get_by_name("LevelSelect"), "1");
    EXPECT_EQ(StaticVariables::get_by_name("trackCounter"), "0");
    EXPECT_EQ(StaticVariables::get_by_name("SewingDone"), "false");
    EXPECT_EQ(StaticVariables::get_by_name("RandomTeeth"), "0");
    for (const StaticVariableInfo& field : StaticVariables::all()) {
        EXPECT_TRUE(StaticVariables::get_by_name(field.name).has_value()) << field.name;
    }
    EXPECT_EQ(StaticVariables::get_by_name("NoSuchField"), std::nullopt);
    EXPECT_EQ(StaticVariables::get_by_name("sewingdone"), std::nullopt);  // names are exact
    EXPECT_EQ(StaticVariables::get_by_name(""), std::nullopt);
}

struct BadCase {
    std::string_view name;
    std::string_view value;
};

TEST_F(StaticVariablesTest, SetByNameRejectsUnknownNamesAndBadValuesWithoutChangingAnything) {
    const BadCase cases[] = {
        {"NoSuchField", "1"},
        {"sewingDone", "true"},
        {"SewingDone ", "true"},
        {"", "1"},
        {"SewingDone", "yes"},
        {"SewingDone", "TRUE"},
        {"SewingDone", "2"},
        {"SewingDone", ""},
        {"SewingDone", " true"},
        {"LevelSelect", "abc"},
        {"LevelSelect", "1.5"},
        {"LevelSelect", "12abc"},
        {"LevelSelect", ""},
        {"LevelSelect", "+"},
        {"LevelSelect", "+-2"},
        {"LevelSelect", "0x10"},
        {"LevelSelect", " 5"},
        {"LevelSelect", "true"},
        {"LevelSelect", "99999999999"},
        {"trackCounter", "abc"},
        {"trackCounter", ""},
        {"trackCounter", "1.5.2"},
        {"trackCounter", "2.5f"},
        {"trackCounter", "inf"},
        {"trackCounter", "nan"},
        {"trackCounter", "1e60"},
    };
    // Start from values no bad input could produce, so any partial write is visible.
    mark_every_field();
    const std::vector<std::string> before = every_value_as_text();

    for (const BadCase& c : cases) {
        SCOPED_TRACE("'" + std::string(c.name) + "' = '" + std::string(c.value) + "'");
        std::string error;
        EXPECT_FALSE(StaticVariables::set_by_name(c.name, c.value, &error));
        EXPECT_NE(error.find("'" + std::string(c.name) + "'"), std::string::npos)
            << "error should name the field: " << error;
        const bool known = StaticVariables::get_by_name(c.name).has_value();
        if (known) {
            EXPECT_NE(error.find("'" + std::string(c.value) + "'"), std::string::npos)
                << "error should quote the value: " << error;
        } else {
            EXPECT_NE(error.find("unknown"), std::string::npos) << error;
        }
        EXPECT_FALSE(StaticVariables::set_by_name(c.name, c.value, nullptr)) << "without an error string";
        EXPECT_EQ(every_value_as_text(), before) << "a field changed";
    }
}

}  // namespace
