// The mini-game selection screen and the way home from every mini-game screen: MiniGameCallFrom
// 1 (character selection opened them) goes to build index 1, 2 (level selection) to build index
// 2, each forgetting the origin; 0 stays.

#include <string>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "support/game_world.hpp"

namespace {

// Both tests set StaticVariables::MiniGameCallFrom, load a scene into a fresh GameWorld, tap a
// button by name and compare the name of the scene that follows. The origin is static and outlives
// a GameWorld, so each case writes it before loading. Opening a game must leave it alone, because
// the way home uses it up later.
struct PickCase {
    const char* button;
    const char* scene;
};

class MiniGamePick : public ::testing::TestWithParam<PickCase> {};

TEST_P(MiniGamePick, EachCardOpensItsGame) {
    GameWorld game;
    StaticVariables::MiniGameCallFrom = 2;
    ASSERT_TRUE(game.load("MiniGameSelectionScene"));
    game.frames(1);
    ASSERT_EQ(game.run(std::string("tap ") + GetParam().button + "\nframes 1").message, "");
    EXPECT_EQ(game.world().scene_name(), GetParam().scene);
    EXPECT_EQ(StaticVariables::MiniGameCallFrom, 2);  // kept for the way home from the game
}

// TitleBanner is the counter-case: tapping it must leave the selection screen where it is.
INSTANTIATE_TEST_SUITE_P(Cards, MiniGamePick,
                         ::testing::Values(PickCase{"MiniGame1", "Jumpgame"}, PickCase{"MiniGame2", "Breakout"},
                                           PickCase{"TitleBanner", "MiniGameSelectionScene"}));

struct HomeCase {
    const char* scene;
    // Joined directly in front of the tap command, so it must be empty or end with a newline.
    const char* before;  // script lines that bring the way home on screen
    const char* button;
};
struct ReturnCase {
    HomeCase from;
    int call_from;
    const char* lands;
};

class MiniGameHome : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(MiniGameHome, LeadsBackByWhereTheMiniGamesWereOpenedFrom) {
    const ReturnCase& c = GetParam();
    GameWorld game;
    StaticVariables::MiniGameCallFrom = c.call_from;
    ASSERT_TRUE(game.load(c.from.scene));
    game.frames(2);
    ASSERT_EQ(game.run(std::string(c.from.before) + "tap " + c.from.button + "\nframes 1").message, "");
    EXPECT_EQ(game.world().scene_name(), c.lands);
    // Origins 1 and 2 are used up and become 0; another value would be left as it was.
    EXPECT_EQ(StaticVariables::MiniGameCallFrom, c.call_from == 1 || c.call_from == 2 ? 0 : c.call_from);
    // Pausing sets the time scale to 0, so the home button must restore it, even for origin 0,
    // where the scene name does not change.
    EXPECT_FLOAT_EQ(game.world().time_scale(), 1.0f);
}

constexpr HomeCase k_selection{"MiniGameSelectionScene", "", "BackButton"};
constexpr HomeCase k_jump_pause{"Jumpgame", "tap PauseButton\n", "PauseHomeButton"};
constexpr HomeCase k_breakout_pause{"Breakout", "tap PauseButton\n", "PauseHomeButton"};

// Three ways home times three origins. The target depends on the origin alone, except for 0, which
// keeps the scene's own name.
INSTANTIATE_TEST_SUITE_P(
    Origins, MiniGameHome,
    ::testing::Values(ReturnCase{k_selection, 1, "MainMenu"}, ReturnCase{k_selection, 2, "LevelSelection"},
                      ReturnCase{k_selection, 0, "MiniGameSelectionScene"}, ReturnCase{k_jump_pause, 1, "MainMenu"},
                      ReturnCase{k_jump_pause, 2, "LevelSelection"}, ReturnCase{k_jump_pause, 0, "Jumpgame"},
                      ReturnCase{k_breakout_pause, 1, "MainMenu"}, ReturnCase{k_breakout_pause, 2, "LevelSelection"},
                      ReturnCase{k_breakout_pause, 0, "Breakout"}));

}  // namespace

// Every button of the mini games answers with a pop, on its scene's own MiniGameSounds source,
// besides what it does: the mini-game screen's cards, and the games' pause, resume, replay and
// home.
namespace {
int pops(GameWorld& game) {
    int n = 0;
    for (const engine::SoundRequest& r : game.backend().recording().requests())
        n += r.one_shot && r.clip == "button.ogg";
    return n;
}
}  // namespace

TEST(MiniGameButtons, EveryButtonPops) {
    struct Case {
        const char* scene;
        const char* taps;  // script lines, each tap one press
        int presses;
        const char* after;  // still where it should be
    };
    const Case cases[] = {
        {"MiniGameSelectionScene", "tap MiniGame1", 1, "expect scene Jumpgame"},
        {"Jumpgame", "wait 0.5\ntap PauseButton\ntap ResumeButton\ntap PauseButton\ntap PauseReplayButton", 4,
         "expect scene Jumpgame"},
        {"Breakout", "wait 0.5\ntap PauseButton\ntap ResumeButton\ntap PauseButton\ntap PauseReplayButton", 4,
         "expect scene Breakout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameWorld game;
        ASSERT_TRUE(game.load(c.scene));
        game.frames(2);
        ASSERT_EQ(game.run(c.taps).message, "");
        EXPECT_EQ(pops(game), c.presses);
        ASSERT_EQ(game.run(std::string("frames 1\n") + c.after).message, "");
    }
}
