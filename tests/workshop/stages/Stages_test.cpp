// The stages as the two handlers read them: the joined drop-rule list and the tool tables, checked
// against the real stage scenes.
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/game_world.hpp"
#include "workshop/stages/Stages.hpp"

namespace {

TEST(DropRules, AreTriedInTheOrderOfTheirNumbersFromOneWithoutGapsOrRepeats) {
    const std::span<const DropRule> rules = dropRules();
    ASSERT_GE(rules.size(), 31u);
    for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(rules[i].number, static_cast<int>(i) + 1);
    // The stages' lists are joined, not copied: the list has every stage's rules and no others.
    std::size_t total = 0;
    for (auto stage : {preparationRules, cuttingRules, sewingRules, dressupRules}) total += stage().size();
    EXPECT_EQ(rules.size(), total);
    EXPECT_EQ(rules[15].target, "Pin1Collide1");  // rule 16
    EXPECT_EQ(rules[24].moved, "Scissor");        // rule 25, from the Preparation stage
}

TEST(DropRules, NoContactCanMatchTwoRules) {
    // First match wins; with no overlap, no rule ever hides another.
    const std::span<const DropRule> rules = dropRules();
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::size_t j = i + 1; j < rules.size(); ++j) {
            const DropRule& a = rules[i];
            const DropRule& b = rules[j];
            const bool same_moved = a.moved.empty() || b.moved.empty() || a.moved == b.moved;
            EXPECT_FALSE(a.target == b.target && same_moved) << "rules " << a.number << " and " << b.number;
        }
}

TEST(ToolTables, EachNameBelongsToOneRowAndOthersAreNoTable) {
    std::set<std::string_view> names;
    for (auto stage : {preparationTools, cuttingTools, sewingTools, dressupTools})
        for (const ToolTable& t : stage()) {
            EXPECT_TRUE(names.insert(t.name).second) << t.name;
            EXPECT_EQ(findToolTable(t.name), &t) << t.name;
        }
    EXPECT_EQ(names.size(), 36u);
    EXPECT_EQ(findToolTable("Arrow"), nullptr);
    EXPECT_EQ(findToolTable("ClothTable"), nullptr);
}

// Every name a stage's rows use is an object of its scene (a row with a misspelt name would
// never fire, and no other test might notice).
struct StageScene {
    const char* scene;
    std::span<const ToolTable> (*tools)();
    std::span<const DropRule> (*rules)();
};

class StageNames : public ::testing::TestWithParam<StageScene> {};

TEST_P(StageNames, AreObjectsOfItsScene) {
    const StageScene& stage = GetParam();
    GameWorld game;
    ASSERT_TRUE(game.load(stage.scene));
    auto exists = [&](std::string_view name) { return game.world().find_any(name) != nullptr; };
    for (const ToolTable& t : stage.tools()) {
        EXPECT_TRUE(exists(t.name)) << t.name;
        EXPECT_TRUE(t.tool.empty() || exists(t.tool)) << t.tool;
    }
    ASSERT_FALSE(stage.rules().empty());
    for (const DropRule& r : stage.rules()) {
        EXPECT_TRUE(exists(r.target)) << "rule " << r.number << ": " << r.target;
        EXPECT_TRUE(r.moved.empty() || exists(r.moved)) << "rule " << r.number << ": " << r.moved;
    }
}

INSTANTIATE_TEST_SUITE_P(Workshop, StageNames,
                         ::testing::Values(StageScene{"PreparationScene", preparationTools, preparationRules},
                                           StageScene{"CuttingScene", cuttingTools, cuttingRules},
                                           StageScene{"SewingScene", sewingTools, sewingRules}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
