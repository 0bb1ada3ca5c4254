// A stage set-up controller that cannot find the chosen girl (a number outside 1 to 3) says so
// once per scene, not in every frame: its per-frame step does nothing once start() has said it.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "support/game_world.hpp"

namespace {

int lines_with(const engine::LogMemory& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST(SetUpLog, AGirlWithNoObjectIsLoggedOncePerSceneNotEveryFrame) {
    struct Case {
        const char* name;
        std::filesystem::path assets;  // empty: the game's own
        const char* scene;
        std::vector<std::pair<const char*, const char*>> vars;  // the per-frame step is live
        const char* said;
    };
    const Case cases[] = {
        {"Preparation, scissors in her hand",
         {},
         "PreparationScene",
         {{"CharacterSelected", "99"}, {"ScissorMoveToHand", "true"}},
         "has no girl 99"},
        {"Dress-up with a bag",
         std::filesystem::path(QUILTORA_TESTS_DIR) / "workshop" / "assets",
         "SetUp",
         {{"CharacterSelected", "0"}, {"LevelSelect", "4"}, {"HandBagPick", "true"}},
         "has no girl 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = c.assets.empty() ? std::make_unique<GameWorld>() : std::make_unique<GameWorld>(c.assets);
        for (const auto& [field, value] : c.vars) ASSERT_TRUE(StaticVariables::set_by_name(field, value, nullptr));
        ASSERT_TRUE(game->load(c.scene));
        game->frames(300);
        EXPECT_EQ(lines_with(game->log(), c.said), 1);
        // A new visit of the scene is a new scene: it says so once again.
        ASSERT_TRUE(game->load(c.scene));
        game->frames(300);
        EXPECT_EQ(lines_with(game->log(), c.said), 2);
    }
}

}  // namespace
