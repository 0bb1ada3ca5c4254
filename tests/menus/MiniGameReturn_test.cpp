// The way back out of the mini-game placeholder: where Back leads for each origin.
#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "support/game_world.hpp"

namespace {

struct ReturnCase {
    int call_from;
    const char* scene;
};

class MiniGameBack : public ::testing::TestWithParam<ReturnCase> {};

// StaticVariables::MiniGameCallFrom is static and outlives each GameWorld, so every case sets it
// before the scene loads and checks that the return puts it back to 0.
TEST_P(MiniGameBack, LeadsWhereTheMiniGamesWillAndForgetsTheOrigin) {
    GameWorld game;
    StaticVariables::MiniGameCallFrom = GetParam().call_from;
    ASSERT_TRUE(game.load("MiniGameSelectionScene"));
    game.frames(1);
    ASSERT_EQ(game.run("tap BackButton").message, "");
    game.frames(1);
    EXPECT_EQ(game.world().scene_name(), GetParam().scene);
    EXPECT_EQ(StaticVariables::MiniGameCallFrom, 0);
}

// Origin 0, the value a return leaves behind, leads to the menu just as 1 does.
INSTANTIATE_TEST_SUITE_P(Origins, MiniGameBack,
                         ::testing::Values(ReturnCase{1, "MainMenu"}, ReturnCase{2, "LevelSelection"},
                                           ReturnCase{0, "MainMenu"}));

}  // namespace
