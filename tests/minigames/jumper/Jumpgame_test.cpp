// The jumping game on its real scene and real physics: the wrap, game over below the view, the
// speed-ups, coins into "TotalCoins" at once, the best score, a second game from 0, pausing, and
// the platforms that go once they are far below.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StaticVariables.hpp"
#include "minigames/jumper/GameControl.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "support/game_world.hpp"

namespace {

using engine::Vec3;

// Log lines that are exactly `text`, or that start with it.
int lines(const engine::LogMemory& log, const std::string& text, bool prefix = false) {
    int n = 0;
    for (const std::string& line : log.lines()) n += prefix ? line.rfind(text, 0) == 0 : line == text;
    return n;
}

// One-shot coin chimes asked of the sound device.
int chimes(GameWorld& game) {
    int n = 0;
    for (const engine::SoundRequest& r : game.backend().recording().requests())
        n += r.one_shot && r.clip == "coin-plus.ogg";
    return n;
}

class JumperBase {
protected:
    void start() {
        ASSERT_TRUE(game.load("Jumpgame"));
        game.frames(1);
        control = game.world().find_object_of_type<GameControl>();
        ASSERT_NE(control, nullptr);
    }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = game.world().find_any(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    engine::GameObject* player() { return game.world().find("Player"); }
    Vec3 at(const std::string& name) { return object(name).rect().world_position(); }
    void put_player(Vec3 p) {
        player()->rect().set_world_position(p);
        player()->get_component<engine::Rigidbody>()->set_velocity({});
    }
    float view_y() { return at("View").y; }
    std::string text(const std::string& name) { return object(name).get_component<engine::Text>()->text; }
    bool text_shown(const std::string& name) { return object(name).get_component<engine::Text>()->enabled(); }
    bool image_shown(const std::string& name) { return object(name).get_component<engine::Image>()->enabled(); }
    int pref(const char* key, int fallback = 0) { return game.prefs().get_int(key, fallback); }
    // Puts the player onto the lowest coin that has no other coin near it, and lets the physics
    // meet them: one coin, and only one, is collected.
    void collect_a_coin() {
        const auto& coins = control->spawned_coins();
        for (const auto& coin : coins) {
            if (!coin) continue;
            const Vec3 p = coin->rect().world_position();
            bool alone = true;
            for (const auto& other : coins) {
                if (!other || other == coin) continue;
                const Vec3 q = other->rect().world_position();
                alone = alone && std::hypot(p.x - q.x, p.y - q.y) > 3.0f;
            }
            if (!alone) continue;
            const engine::Ref<engine::GameObject> target = coin;  // the list changes as frames run
            const int before = Playermovement::coins;
            put_player(p);
            game.frames(2);
            ASSERT_EQ(Playermovement::coins, before + 1);
            ASSERT_FALSE(target);
            return;
        }
        FAIL() << "no coin left";
    }
    // Drops the player far below the view: the game is over within a frame.
    void lose() {
        put_player({0, view_y() - 40.0f, 12});
        game.frames(2);
    }

    GameWorld game;
    GameControl* control = nullptr;
};

class Jumper : public JumperBase, public ::testing::Test {
protected:
    void SetUp() override { start(); }
};

TEST_F(Jumper, LeavingASideComesBackInsideTheOtherAtTheSameHeight) {
    struct Case {
        float x;
        float back;
    };
    for (const Case c : {Case{-9.75f, 9.25f}, Case{-10.3f, 9.25f}, Case{9.75f, -9.25f}, Case{11.0f, -9.25f},
                         Case{-9.7f, -9.7f}, Case{9.7f, 9.7f}}) {
        SCOPED_TRACE(c.x);
        game.world().set_time_scale(1.0f);
        put_player({c.x, 5.0f, 12});
        game.world().step_frame(0.02);  // a physics step or two, nothing else moves it sideways
        EXPECT_NEAR(at("Player").x, c.back, 1e-4f);
        EXPECT_NEAR(at("Player").y, 5.0f, 0.05f);
        EXPECT_FLOAT_EQ(at("Player").z, 12.0f);
    }
}

TEST_F(Jumper, TheGameEndsOnlyWhenThePlayerIsMoreThan28BelowTheView) {
    // Frozen, so that nothing moves the player between being put there and being looked at.
    game.world().set_time_scale(0.0f);
    const float view = view_y();
    put_player({0, view - 28.0f, 12});
    game.frames(2);
    EXPECT_FALSE(control->Game_Over);
    EXPECT_EQ(GameControl::gameState, GameState::playing);
    EXPECT_FALSE(image_shown("HighScore"));
    put_player({0, view - 28.01f, 12});
    game.frames(1);
    EXPECT_TRUE(control->Game_Over);
    EXPECT_EQ(GameControl::gameState, GameState::gameover);
    EXPECT_EQ(player(), nullptr);
    EXPECT_FLOAT_EQ(game.world().time_scale(), 1.0f);
    for (const char* name : {"HighScore", "ReplayButton", "HomeButton"}) EXPECT_TRUE(image_shown(name)) << name;
    for (const char* name : {"HighScoreText", "GamePlayScore"}) EXPECT_TRUE(text_shown(name)) << name;
    EXPECT_EQ(lines(game.log(), "GameOVer = :True"), 1);
}

TEST_F(Jumper, TheTimeScaleStepsUpAt15UnitsEachUpTo90AndThenStays) {
    const float expected[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.2f, 2.2f};
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        const float height = 15.0f * static_cast<float>(step) + 0.5f;
        put_player({0, height, 12});
        game.frames(1);  // the height is seen...
        EXPECT_NEAR(game.world().time_scale(), step <= 6 ? expected[step - 1] - 0.2f : 2.2f, 1e-4f);
        put_player({0, height, 12});
        game.frames(1);  // ...and the step taken on the next frame
        EXPECT_NEAR(game.world().time_scale(), expected[step - 1], 1e-4f);
    }
    EXPECT_EQ(lines(game.log(), "loop"), 6);
}

TEST_F(Jumper, EachCoinIsInTheSavedTotalAtOnce) {
    game.prefs().set_int("TotalCoins", 40);
    for (int n = 1; n <= 3; ++n) {
        collect_a_coin();
        EXPECT_EQ(Playermovement::coins, n);
        EXPECT_EQ(pref("TotalCoins"), 40 + n);
        EXPECT_EQ(text("ScoreText"), "0" + std::to_string(n));
    }
    // Kept even when the child leaves without finishing: on to the main menu from the pause menu.
    StaticVariables::MiniGameCallFrom = 1;
    ASSERT_EQ(game.run("tap PauseButton\ntap PauseHomeButton\nframes 1\nexpect scene MainMenu").message, "");
    EXPECT_EQ(pref("TotalCoins"), 43);
    EXPECT_EQ(lines(game.log(), "CoinsPlayerMove3"), 1);
    EXPECT_EQ(chimes(game), 3);
    EXPECT_EQ(lines(game.log(), "TotalCoins43"), 1);
}

struct BestCase {
    int best;  // saved before the game; -1: never saved
    int coins;
    int after;
    bool written;
};

class JumperBest : public JumperBase, public ::testing::TestWithParam<BestCase> {};

TEST_P(JumperBest, TheBestScoreIsWrittenOnlyWhenBeaten) {
    const BestCase c = GetParam();
    if (c.best >= 0) game.prefs().set_int("BestScorePlatforms", c.best);
    start();
    for (int i = 0; i < c.coins; ++i) collect_a_coin();
    lose();
    EXPECT_EQ(pref("BestScorePlatforms", -1), c.best >= 0 || c.written ? c.after : -1);
    EXPECT_EQ(lines(game.log(), "BestScoreAfter", true), c.written ? 1 : 0);
    EXPECT_EQ(lines(game.log(), "BestScore" + std::to_string(std::max(c.best, 0))), 1);
    EXPECT_EQ(text("GamePlayScore"), (c.coins < 10 ? "0" : "") + std::to_string(c.coins));
    EXPECT_EQ(text("HighScoreText"), (c.after < 10 ? "0" : "") + std::to_string(c.after));
}

// What the game sounds like (on JumperCheer's own source) and how its card celebrates: a bounce
// at every jump, a whistle when the spool drops out of sight, and at game over the gentle end, or,
// for a new best, the fanfare with the star on the card.
int clips(GameWorld& game, const std::string& clip) {
    int n = 0;
    for (const engine::SoundRequest& r : game.backend().recording().requests()) n += r.one_shot && r.clip == clip;
    return n;
}

TEST_P(JumperBest, TheCardCelebratesOnlyANewBest) {
    const BestCase c = GetParam();
    if (c.best >= 0) game.prefs().set_int("BestScorePlatforms", c.best);
    start();
    for (int i = 0; i < c.coins; ++i) collect_a_coin();
    EXPECT_FALSE(object("NewBest").active_self());
    lose();
    EXPECT_EQ(object("NewBest").active_self(), c.written);
    EXPECT_EQ(clips(game, "best.ogg"), c.written ? 1 : 0);
    EXPECT_EQ(clips(game, "game-over.ogg"), c.written ? 0 : 1);
    game.frames(60);
    EXPECT_EQ(clips(game, "best.ogg") + clips(game, "game-over.ogg"), 1);  // once
}

INSTANTIATE_TEST_SUITE_P(Scores, JumperBest,
                         ::testing::Values(BestCase{5, 3, 5, false}, BestCase{5, 5, 5, false}, BestCase{5, 7, 7, true},
                                           BestCase{-1, 0, 0, false}, BestCase{-1, 2, 2, true}));

TEST_F(Jumper, EveryBounceIsHeardAndSoIsTheDropOutOfSight) {
    game.frames(300);
    const int bounces = clips(game, "bounce.ogg");
    EXPECT_GE(bounces, 3);
    EXPECT_EQ(clips(game, "fall.ogg"), 0);
    // Out of sight below the view, not yet lost: the whistle, once.
    game.world().set_time_scale(0.0f);
    put_player({0, view_y() - 20.0f, 12});
    game.frames(3);
    EXPECT_EQ(clips(game, "fall.ogg"), 1);
    EXPECT_FALSE(control->Game_Over);
}

// A finger on either half steers like a full press of the keys; on the top bar it does not.
TEST_F(Jumper, AFingerOnAHalfOfTheScreenSteersThatWay) {
    struct Case {
        const char* where;  // a canvas point
        float moved;        // world units after 15 frames held (and the frame it lifts in)
    };
    for (const Case& c : {Case{"200,0", 16 * 20.0f / 60}, Case{"-200,-500", -16 * 20.0f / 60}, Case{"250,580", 0}}) {
        SCOPED_TRACE(c.where);
        put_player({0, view_y(), 12});
        ASSERT_EQ(game.run(std::string("press ") + c.where + "\nframes 15\nrelease").message, "");
        EXPECT_NEAR(at("Player").x, c.moved, 1e-3f);
        EXPECT_FLOAT_EQ(game.world().time_scale(), 1.0f);  // the pause button was never pressed
    }
}

TEST_F(Jumper, ASecondGameStartsItsScoreAtZero) {
    collect_a_coin();
    collect_a_coin();
    lose();
    EXPECT_EQ(text("GamePlayScore"), "02");
    ASSERT_EQ(game.run("tap ReplayButton\nframes 1\nexpect scene Jumpgame").message, "");
    control = game.world().find_object_of_type<GameControl>();
    game.frames(1);
    EXPECT_EQ(Playermovement::coins, 0);
    EXPECT_EQ(text("ScoreText"), "00");
    collect_a_coin();
    lose();
    EXPECT_EQ(text("GamePlayScore"), "01");
    EXPECT_EQ(text("HighScoreText"), "02");  // the first game's, not beaten
    EXPECT_EQ(pref("BestScorePlatforms"), 2);
    EXPECT_EQ(pref("TotalCoins"), 3);
}

TEST_F(Jumper, PausingFreezesTheGameButTheTiltStillMovesThePlayerAndOneTapResumes) {
    ASSERT_EQ(game.run("tap PauseButton\nexpect timescale 0\nexpect active ResumeButton true\n"
                       "expect active PauseReplayButton true\nexpect active PauseHomeButton true")
                  .message,
              "");
    const Vec3 before = at("Player");
    ASSERT_EQ(game.run("tilt 0.25\nframes 4\ntilt 0").message, "");
    EXPECT_NEAR(at("Player").x, before.x + 1.0f, 1e-4f);  // a quarter g per frame, to the right
    EXPECT_NEAR(at("Player").y, before.y, 1e-5f);         // no physics while frozen
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(game.run("tap ResumeButton\nexpect timescale 1\nexpect active ResumeButton false\n"
                           "expect active PauseHomeButton false")
                      .message,
                  "");
        ASSERT_EQ(game.run("tap PauseButton\nexpect timescale 0").message, "");
    }
}

TEST_F(Jumper, PlatformsAndCoinsFarBelowTheViewGoSoAClimbKeepsOnlyWhatIsNearAndAhead) {
    // Beyond height 30 a platform comes with every check, at least 2 units apart, 1055 ahead:
    // at most about 530 platforms and as many coins, however high the climb.
    std::size_t most = 0;
    for (float y = 0.0f; y < 3000.0f; y += 1.5f) {
        put_player({8.5f, y, 12});  // clear of every platform and coin
        game.frames(1);
        if (y > 1500.0f) most = std::max(most, game.world().roots().size());
    }
    const float view = view_y();
    EXPECT_GT(view, 2900.0f);
    using List = std::vector<engine::Ref<engine::GameObject>>;
    const List* lists[] = {&control->platforms, &control->spawned_coins()};
    for (const List* list : lists)
        for (const auto& o : *list)
            if (o) {
                EXPECT_GE(o->rect().world_position().y, view - 10.0f - 5.0f);  // the view moves on between checks
            }
    EXPECT_LT(most, 1100u) << most;
    EXPECT_GT(most, 600u);
    EXPECT_GT(control->platformsSpawnedUpTo, view + 1000.0f);
}

}  // namespace
