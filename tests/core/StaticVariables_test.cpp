#include "core/StaticVariables.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Kind = StaticVariableInfo::Kind;

// What the game-state record must look like, written out independently of the name table in
// StaticVariables.cpp, so that a field missing, misnamed, misordered or reset by mistake shows up.
struct ExpectedField {
    std::string_view name;
    Kind kind;
    void* address;  // the real member, taken from the class itself
    bool reset;     // cleared by resetAllVariables
    double initial; // value at process start (bools as 0/1)
};

#define QUILTORA_FIELD(field, kind, reset, initial) \
    ExpectedField { #field, Kind::kind, &StaticVariables::field, reset, initial }

// Declaration order. reset = true for exactly the 35 step and lock flags.
const std::array<ExpectedField, 48> k_expected{{
    QUILTORA_FIELD(LeftPieceCut, Bool, true, 0),
    QUILTORA_FIELD(RightPieceCut, Bool, true, 0),
    QUILTORA_FIELD(UpperPieceCut, Bool, true, 0),
    QUILTORA_FIELD(LowerPieceCut, Bool, true, 0),
    QUILTORA_FIELD(RandomTeeth, Int, false, 0),
    QUILTORA_FIELD(levelButtonAnimationBool, Bool, false, 0),
    QUILTORA_FIELD(isDoneLevel1, Bool, false, 0),
    QUILTORA_FIELD(isDoneLevel2, Bool, false, 0),
    QUILTORA_FIELD(isDoneLevel3, Bool, false, 0),
    QUILTORA_FIELD(isDoneTemp1, Bool, false, 0),
    QUILTORA_FIELD(isDoneTemp2, Bool, false, 0),
    QUILTORA_FIELD(isDoneTemp3, Bool, false, 0),
    QUILTORA_FIELD(isApronDoneBool, Bool, true, 0),
    QUILTORA_FIELD(isApronDoneBoolComplete, Bool, true, 0),
    QUILTORA_FIELD(trackCounter, Float, false, 0),
    QUILTORA_FIELD(ScissorMoveToHand, Bool, false, 0),
    QUILTORA_FIELD(ApronMove, Bool, true, 0),
    QUILTORA_FIELD(SewingFail, Bool, true, 0),
    QUILTORA_FIELD(SewingDone, Bool, true, 0),
    QUILTORA_FIELD(SizeMeasure, Bool, true, 0),
    QUILTORA_FIELD(SprayAnim1, Bool, true, 0),
    QUILTORA_FIELD(SprayAnim2, Bool, true, 0),
    QUILTORA_FIELD(SprayAnim3, Bool, true, 0),
    QUILTORA_FIELD(PressAnim1, Bool, true, 0),
    QUILTORA_FIELD(PressAnim2, Bool, true, 0),
    QUILTORA_FIELD(PressAnim3, Bool, true, 0),
    QUILTORA_FIELD(ChalkDotsDone, Bool, true, 0),
    QUILTORA_FIELD(PinsAttachToClothes, Bool, true, 0),
    QUILTORA_FIELD(Level1Complete, Bool, true, 0),
    QUILTORA_FIELD(SandlesPick, Bool, true, 0),
    QUILTORA_FIELD(ButtonsPick, Bool, true, 0),
    QUILTORA_FIELD(HandBagPick, Bool, true, 0),
    QUILTORA_FIELD(ClipsPick, Bool, true, 0),
    QUILTORA_FIELD(Lock1CharacterPressed, Bool, true, 0),
    QUILTORA_FIELD(Lock2CharacterPressed, Bool, true, 0),
    QUILTORA_FIELD(Lock1LevelPressed, Bool, true, 0),
    QUILTORA_FIELD(Lock2LevelPressed, Bool, true, 0),
    QUILTORA_FIELD(Lock3LevelPressed, Bool, true, 0),
    QUILTORA_FIELD(ClothSelected, Bool, true, 0),
    QUILTORA_FIELD(SprayDone, Bool, true, 0),
    QUILTORA_FIELD(IronDone, Bool, true, 0),
    QUILTORA_FIELD(ScissorCutDone, Bool, true, 0),
    QUILTORA_FIELD(ClothMove, Bool, true, 0),
    QUILTORA_FIELD(ReelMove, Bool, true, 0),
    QUILTORA_FIELD(BagsAttach, Bool, true, 0),
    QUILTORA_FIELD(MiniGameCallFrom, Int, false, 0),
    QUILTORA_FIELD(CharacterSelected, Int, false, 1),
    QUILTORA_FIELD(LevelSelect, Int, false, 1),
}};

#undef QUILTORA_FIELD

double read(const ExpectedField& field) {
    switch (field.kind) {
    case Kind::Bool: return *static_cast<const bool*>(field.address) ? 1.0 : 0.0;
    case Kind::Int: return *static_cast<const int*>(field.address);
    case Kind::Float: return *static_cast<const float*>(field.address);
    }
    return std::nan("");
}

void write(const ExpectedField& field, double value) {
    switch (field.kind) {
    case Kind::Bool: *static_cast<bool*>(field.address) = value != 0.0; break;
    case Kind::Int: *static_cast<int*>(field.address) = static_cast<int>(value); break;
    case Kind::Float: *static_cast<float*>(field.address) = static_cast<float>(value); break;
    }
}

// A value unlike the starting one and unlike every other field's, so a read of the wrong
// address cannot pass by chance (bools can only be true).
double marked_value(std::size_t index, const ExpectedField& field) {
    switch (field.kind) {
    case Kind::Bool: return 1.0;
    case Kind::Int: return 100.0 + static_cast<double>(index);
    case Kind::Float: return 2.5 + static_cast<double>(index);
    }
    return 0.0;
}

void mark_every_field() {
    for (std::size_t i = 0; i < k_expected.size(); ++i) {
        write(k_expected[i], marked_value(i, k_expected[i]));
    }
}

// Read during static initialisation, before main() and so before any test touches the record:
// the values a fresh process really starts with (the record is constant-initialised).
const std::vector<double> g_values_at_process_start = [] {
    std::vector<double> values;
    for (const ExpectedField& field : k_expected) {
        values.push_back(read(field));
    }
    return values;
}();

class StaticVariablesTest : public ::testing::Test {
protected:
    void SetUp() override { StaticVariables::resetForNewRun(); }
    void TearDown() override { StaticVariables::resetForNewRun(); }
};

TEST_F(StaticVariablesTest, ExpectedTableResetsExactlyThirtyFiveFields) {
    // Guards the table below against a slip: the game clears 35 flags, all of them bools.
    std::size_t reset_count = 0;
    for (const ExpectedField& field : k_expected) {
        if (field.reset) {
            ++reset_count;
            EXPECT_EQ(field.kind, Kind::Bool) << field.name;
        }
    }
    EXPECT_EQ(reset_count, 35u);
}

TEST_F(StaticVariablesTest, NameTableListsEveryFieldInDeclarationOrder) {
    const std::span<const StaticVariableInfo> all = StaticVariables::all();
    ASSERT_EQ(all.size(), k_expected.size());
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(k_expected[i].name);
        EXPECT_EQ(all[i].name, k_expected[i].name);
        EXPECT_EQ(all[i].kind, k_expected[i].kind);
        EXPECT_EQ(all[i].address, k_expected[i].address);
        names.insert(all[i].name);
    }
    EXPECT_EQ(names.size(), all.size()) << "a name appears twice";
}

TEST_F(StaticVariablesTest, FreshProcessStartsWithInitialValues) {
    ASSERT_EQ(g_values_at_process_start.size(), k_expected.size());
    for (std::size_t i = 0; i < k_expected.size(); ++i) {
        EXPECT_EQ(g_values_at_process_start[i], k_expected[i].initial) << k_expected[i].name;
    }
}

TEST_F(StaticVariablesTest, ResetForNewRunRestoresEveryInitialValue) {
    mark_every_field();
    StaticVariables::resetForNewRun();
    for (const ExpectedField& field : k_expected) {
        EXPECT_EQ(read(field), field.initial) << field.name;
    }
    EXPECT_EQ(StaticVariables::CharacterSelected, 1);
    EXPECT_EQ(StaticVariables::LevelSelect, 1);
    EXPECT_EQ(StaticVariables::trackCounter, 0.0f);
}

TEST_F(StaticVariablesTest, ResetAllVariablesClearsOnlyTheStepAndLockFlags) {
    mark_every_field();
    StaticVariables::resetAllVariables();
    for (std::size_t i = 0; i < k_expected.size(); ++i) {
        const ExpectedField& field = k_expected[i];
        if (field.reset) {
            EXPECT_EQ(read(field), 0.0) << field.name << " should be cleared";
        } else {
            EXPECT_EQ(read(field), marked_value(i, field)) << field.name << " should be kept";
        }
    }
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
    StaticVariables::resetAllVariables(); // Home after the Dress-up coin routine: twice in a row

    EXPECT_EQ(StaticVariables::CharacterSelected, 3);
    EXPECT_EQ(StaticVariables::LevelSelect, 4);
    EXPECT_EQ(StaticVariables::MiniGameCallFrom, 2);
    EXPECT_TRUE(StaticVariables::ScissorMoveToHand);
    EXPECT_TRUE(StaticVariables::isDoneLevel1);
    EXPECT_FALSE(StaticVariables::HandBagPick);
    EXPECT_FALSE(StaticVariables::Lock2CharacterPressed);
}

TEST_F(StaticVariablesTest, SetByNameWritesTheNamedFieldOnly) {
    for (std::size_t i = 0; i < k_expected.size(); ++i) {
        const ExpectedField& target = k_expected[i];
        SCOPED_TRACE(target.name);
        StaticVariables::resetForNewRun();
        // marked_value is a whole number for ints and ends in .5 for the float: exact as text.
        const double expected = marked_value(i, target);
        const std::string text = target.kind == Kind::Bool  ? std::string("true")
                                 : target.kind == Kind::Int ? std::to_string(static_cast<int>(expected))
                                                            : std::to_string(expected);

        std::string error;
        ASSERT_TRUE(StaticVariables::set_by_name(target.name, text, &error)) << error;
        EXPECT_EQ(read(target), expected);
        for (const ExpectedField& other : k_expected) {
            if (other.address != target.address) {
                EXPECT_EQ(read(other), other.initial) << other.name << " changed too";
            }
        }
    }
}

struct TextCase {
    std::string_view name;
    std::string_view input;
    std::string_view shown; // what get_by_name returns afterwards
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
    for (const ExpectedField& field : k_expected) {
        EXPECT_TRUE(StaticVariables::get_by_name(field.name).has_value()) << field.name;
    }
    EXPECT_EQ(StaticVariables::get_by_name("NoSuchField"), std::nullopt);
    EXPECT_EQ(StaticVariables::get_by_name("sewingdone"), std::nullopt); // names are exact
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
    std::vector<double> before;
    for (const ExpectedField& field : k_expected) {
        before.push_back(read(field));
    }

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
        for (std::size_t i = 0; i < k_expected.size(); ++i) {
            EXPECT_EQ(read(k_expected[i]), before[i]) << k_expected[i].name << " changed";
        }
    }
}

} // namespace
