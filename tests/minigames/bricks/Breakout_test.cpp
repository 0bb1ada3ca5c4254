// The brick game on its real scene and real physics: the first frame's clamp, the milestones,
// double blocks, the win and its end labels, the best score, the lost ball, the paddle's stops
// and steering, the field's steering objects, and pausing.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "minigames/bricks/Ball.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "minigames/bricks/Paddle.hpp"
#include "minigames/bricks/dBrick.hpp"
#include "minigames/bricks/level.hpp"
#include "minigames/bricks/levelUp.hpp"
#include "minigames/bricks/wall.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/gui/gui.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "support/game_world.hpp"

namespace {

using engine::Vec3;

// The tests drive the real scene through a shared base that loads it, runs one frame and keeps
// pointers to the game and its ball. Some place the ball and let physics make the hit, while
// others call HitBlock, LostBall or a collision handler directly to check one rule alone. The hit
// count and the milestone flag are statics, so a test can set the count just short of the case it
// wants. After a scene reload the kept pointers are stale and must be fetched again before use.
float length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Holds the shared state without deriving from a gtest class, so that the plain and the
// parameterized fixture can each add their own gtest base.
class BrickBase {
protected:
    // Runs the first frame too, so tests begin with the ball's speed already clamped. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void start() {
        ASSERT_TRUE(game.load("Breakout"));
        game.frames(1);
        refresh();
    }
    // Call it after each scene reload. Only the game is asserted, so ball may be null and needs
    // its own check where that matters.
    void refresh() {
        breakout = game.world().find_object_of_type<BreakoutGame>();
        ball = game.world().find_object_of_type<Ball>();
        ASSERT_NE(breakout, nullptr);
    }
    // Uses find_any so that inactive objects such as the closed popup are found as well. It throws
    // because ASSERT cannot be used in a function that returns a value.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = game.world().find_any(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Needs a live ball: once it is lost, the pointer must not be used until refresh() has found a
    // new one.
    engine::Rigidbody& body() { return *ball->game_object().get_component<engine::Rigidbody>(); }
    // Sets the velocity along with the place, so nothing of the earlier flight carries over into
    // the case.
    void put_ball(Vec3 p, Vec3 v) {
        ball->game_object().rect().set_world_position(p);
        body().set_velocity(v);
    }
    std::string text(const std::string& name) { return object(name).get_component<engine::Text>()->text; }
    int pref(const char* key, int fallback = 0) { return game.prefs().get_int(key, fallback); }
    const engine::Gui& gui() { return game.backend().gui(); }

    GameWorld game;
    BreakoutGame* breakout = nullptr;
    Ball* ball = nullptr;
};

class Brick : public BrickBase, public ::testing::Test {
protected:
    void SetUp() override { start(); }
};

TEST_F(Brick, ANewBallAt500IsHeldToItsTopSpeedOnItsFirstFrame) {
    ASSERT_NE(ball, nullptr);
    const Vec3 v = body().velocity();
    EXPECT_NEAR(length(v), ball->maxVelocity, 1e-3f);
    EXPECT_LT(ball->maxVelocity, 500.0f);
    // All of the speed is along -z, so the clamp shortened the velocity without turning it.
    EXPECT_NEAR(v.z, -ball->maxVelocity, 1e-3f);  // still straight at the paddle
    const Vec3 at = ball->game_object().rect().world_position();
    EXPECT_NEAR(at.x, 2.81f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    // At 60 frames a second, a speed of 500 would carry the ball about 8.3 units in this one
    // frame.
    EXPECT_GT(at.z, -8.5f);  // it never flew at 500
    EXPECT_EQ(game.world().find_all_with_tag("Player").size(), 1u);
}

// The ball waits on the table a moment (1.2 s), or until the first touch, and then sets off
// straight at the paddle with the speed it was given.
TEST(BrickServe, TheBallWaitsAMomentOrAFirstTouchThenGoesWithItsSpeed) {
    // Each pass builds its own world, because the serve happens once and the second case needs a
    // ball that is still waiting.
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "a touch" : "the moment");
        GameWorld game;
        ASSERT_TRUE(game.load("Breakout"));
        game.frames(1);
        Ball* ball = game.world().find_object_of_type<Ball>();
        ASSERT_NE(ball, nullptr);
        const Vec3 start = ball->game_object().rect().world_position();
        // Half a second, well inside the 1.2 s wait, so the ball must not have moved at all.
        game.frames(30);
        EXPECT_EQ(ball->game_object().rect().world_position().z, start.z);
        if (touch) {
            // The touch comes at about 0.5 s, so a ball moving soon after can only have been
            // started by it.
            ASSERT_EQ(game.run("press -200,-300\nframes 2\nrelease").message, "");
        } else {
            game.frames(45);  // 1.25 s in all
        }
        game.frames(3);
        const Vec3 v = ball->game_object().get_component<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.z, -ball->maxVelocity, 1e-3f);
        EXPECT_LT(ball->game_object().rect().world_position().z, start.z);
    }
}

TEST_F(Brick, HitsFifteenThirtyAndFortyFiveRaiseTheGameAtTheBallsNextFrameOnce) {
    struct Case {
        int hit;
        bool milestone;
    };
    // The neighbours 14, 16 and 46 show that only the exact count triggers, and 60 that the
    // milestones end at 45 although it is a multiple of 15 too.
    for (const Case c : {Case{14, false}, Case{15, true}, Case{16, false}, Case{30, true}, Case{45, true},
                         Case{46, false}, Case{60, false}}) {
        SCOPED_TRACE(c.hit);
        // Read again for each case because the raises add up: after 15 and 30 the top speed is
        // already 8 higher.
        const float max = ball->maxVelocity;
        const float min = ball->minVelocity;
        const float limit = ball->limit;
        const float paddle = object("Paddle").rect().world_position().z;
        // HitBlock adds the last hit itself, so the count is set one short: 14 becomes 15.
        BreakoutGame::blocksHit = c.hit - 1;
        breakout->HitBlock();
        EXPECT_EQ(BreakoutGame::block, c.milestone);
        EXPECT_FLOAT_EQ(ball->maxVelocity, max);  // the ball reads it at its own next frame
        game.frames(1);
        // Turns the expected raises on or off: a milestone adds 4 to both speeds, 6 to the limit
        // and 5 to the paddle's z, and any other hit adds 0.
        const float step = c.milestone ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(ball->maxVelocity, max + 4.0f * step);
        EXPECT_FLOAT_EQ(ball->minVelocity, min + 4.0f * step);
        EXPECT_FLOAT_EQ(ball->limit, limit + 6.0f * step);
        EXPECT_FLOAT_EQ(object("Paddle").rect().world_position().z, paddle + 5.0f * step);
        // The ball clears the flag once it has read it, otherwise the raise would repeat on each
        // later frame.
        EXPECT_FALSE(BreakoutGame::block);
        put_ball({0.9275f, 1, 0}, {0, 0, 10});  // keep it in play
    }
}

TEST_F(Brick, TwoHitsInOneFramePastFifteenSkipThatMilestone) {
    const float max = ball->maxVelocity;
    BreakoutGame::blocksHit = 14;
    breakout->HitBlock();  // 15
    // The ball looks once per frame, and by then the count is 16, so nothing is left of the
    // milestone. The coins are not affected, as each hit saves its own.
    breakout->HitBlock();  // 16, before the ball looked
    game.frames(1);
    EXPECT_FLOAT_EQ(ball->maxVelocity, max);
    EXPECT_EQ(pref("TotalCoins"), 2);
    int chimes = 0;  // one per hit
    for (const engine::SoundRequest& r : game.backend().recording().requests())
        chimes += r.one_shot && r.clip == "coin-plus.ogg";
    EXPECT_EQ(chimes, 2);
}

TEST_F(Brick, ADoubleBlockPaysTwoCoinsAndGoesAtItsSecondHit) {
    // The lowest block of the heart, with the two singles below it taken away.
    engine::GameObject& target = object("Block4_4");
    ASSERT_NE(target.get_component<dBrick>(), nullptr);
    game.world().destroy(&object("Block5_4"));
    game.world().destroy(&object("Block6_4"));
    // A total other than 0 shows that hits are added to what was saved and do not replace it.
    game.prefs().set_int("TotalCoins", 7);
    // This reference turns empty when the block is destroyed, which the plain target reference
    // cannot show.
    const engine::Ref<engine::GameObject> block = &target;
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        // Right below the block and moving straight up the field, so this block is the one it
        // meets.
        put_ball({target.rect().world_position().x, 1, 4}, {0, 0, 14});
        // Stops at the counted hit, or after 2 seconds, in which a ball at 14 could cover 28
        // units.
        for (int i = 0; i < 120 && BreakoutGame::blocksHit < hit; ++i) game.frames(1);
        // One more frame lets the score text and the block's removal catch up with the hit.
        game.frames(1);
        EXPECT_EQ(BreakoutGame::blocksHit, hit);
        EXPECT_EQ(pref("TotalCoins"), 7 + hit);
        EXPECT_EQ(text("ScoreText"), "0" + std::to_string(hit));
        if (hit == 1) {
            ASSERT_TRUE(block);
            EXPECT_EQ(block->get_component<dBrick>()->counter, 1);
            EXPECT_EQ(block->get_component<engine::Image>()->sprite, "MiniGames/quilt-heart-worn");
        }
    }
    EXPECT_FALSE(block);
}

// A hit on a coin total at the top of the range keeps it there instead of wrapping it negative.
TEST_F(Brick, ACoinOnATotalAtTheTopOfTheRangeStaysAtTheTop) {
    engine::GameObject& target = object("Block4_4");
    game.world().destroy(&object("Block5_4"));
    game.world().destroy(&object("Block6_4"));
    // One below the largest 32-bit int: the first hit reaches the top, and the second would
    // overflow if it were simply added.
    game.prefs().set_int("TotalCoins", 2147483646);
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        put_ball({target.rect().world_position().x, 1, 4}, {0, 0, 14});
        for (int i = 0; i < 120 && BreakoutGame::blocksHit < hit; ++i) game.frames(1);
        game.frames(1);
        // Proves that the hit took place, since an unchanged total would look the same if the ball
        // had missed.
        ASSERT_EQ(BreakoutGame::blocksHit, hit);
        EXPECT_EQ(pref("TotalCoins"), 2147483647);
    }
}

TEST_F(Brick, TheSeventyEighthHitWinsWithTheEndLabelAndItsButtonPlaysAgain) {
    game.prefs().set_int("BestScoreBreakGame", 30);
    BreakoutGame::blocksHit = 77;
    // A frame at 77 hits comes first, so that the empty GUI is seen before the winning hit.
    game.frames(1);
    EXPECT_EQ(gui().element_count(), 0u);  // playing: the GUI draws nothing
    breakout->HitBlock();
    EXPECT_EQ(breakout->gameState, BreakoutGameState::won);
    EXPECT_FLOAT_EQ(game.world().time_scale(), 1.0f);  // the popup set it back
    game.frames(2);
    ASSERT_EQ(game.run("expect gui You won!\nexpect gui Play again\nexpect active GameOverPop true\n"
                       "expect text ScoreText1 78\nexpect text BestScore 78\nexpect pref BestScoreBreakGame 78")
                  .message,
              "");
    ASSERT_EQ(gui().find("You won!")->kind, engine::GuiElement::Kind::Label);
    ASSERT_EQ(gui().find("Play again")->kind, engine::GuiElement::Kind::Button);
    EXPECT_EQ(gui().find("You Lost!"), nullptr);
    EXPECT_FLOAT_EQ(length(body().velocity()), 0.0f);  // the ball stopped
    ASSERT_EQ(game.run("tap-gui Play again\nframes 1\nexpect scene Breakout").message, "");
    // The replay loaded a new scene, so the old game and ball pointers no longer hold.
    refresh();
    game.frames(1);
    EXPECT_EQ(BreakoutGame::blocksHit, 0);
    EXPECT_EQ(breakout->gameState, BreakoutGameState::playing);
    EXPECT_EQ(gui().element_count(), 0u);
}

TEST_F(Brick, ALostBallOpensThePopupWithoutEndingTheGameAndTheLabelsComeOnlyFromTheScenesHandlers) {
    BreakoutGame::blocksHit = 3;
    // Half a unit past the limit and still moving away from the field, so the ball counts as lost
    // at its next frame.
    put_ball({0.9275f, 1, ball->limit - 0.5f}, {0, 0, -10});
    game.frames(2);
    EXPECT_EQ(game.world().find_object_of_type<Ball>(), nullptr);
    EXPECT_TRUE(object("GameOverPop").active_self());
    EXPECT_EQ(text("ScoreText1"), "03");
    // The lost ball opens the popup by itself; the state changes only when LostBall is called, as
    // the test does next.
    EXPECT_EQ(breakout->gameState, BreakoutGameState::playing);
    EXPECT_EQ(gui().element_count(), 0u);

    breakout->LostBall();  // no ball left: lost
    EXPECT_EQ(breakout->gameState, BreakoutGameState::lost);
    EXPECT_FLOAT_EQ(game.world().time_scale(), 0.0f);
    // The time scale is 0 here, yet frames still run, and the labels need one to be drawn.
    game.frames(1);
    ASSERT_EQ(game.run("expect gui You Lost!\nexpect gui Try again\ntap-gui Try again\nframes 1\nexpect scene Breakout")
                  .message,
              "");
    refresh();
    EXPECT_EQ(breakout->gameState, BreakoutGameState::playing);

    // With two balls in play one loss is not the end; SetGameOver ends it whatever.
    game.world().instantiate("Ball");
    breakout->LostBall();
    EXPECT_EQ(breakout->gameState, BreakoutGameState::playing);
    breakout->SetGameOver();
    EXPECT_EQ(breakout->gameState, BreakoutGameState::lost);
}

struct BestCase {
    int best;  // -1: never saved
    int hits;
    // What the "BestScore" label must read afterwards: the larger of the saved best and this
    // game's hits, or 0 if nothing was ever saved.
    int shown;
};

// Has no SetUp that loads the scene, so that the test can save a best score first and call start()
// itself.
class BrickBest : public BrickBase, public ::testing::TestWithParam<BestCase> {};

TEST_P(BrickBest, TheBestScoreChangesOnlyWhenStrictlyBeaten) {
    const BestCase c = GetParam();
    if (c.best >= 0) game.prefs().set_int("BestScoreBreakGame", c.best);
    start();
    BreakoutGame::blocksHit = c.hits;
    put_ball({0.9275f, 1, ball->limit - 0.5f}, {0, 0, -10});
    game.frames(2);
    EXPECT_EQ(text("BestScore"), (c.shown < 10 ? "0" : "") + std::to_string(c.shown));
    // The fallback of -1 tells "never saved" from a saved 0. With best -1 and 0 hits, 0 is not
    // above max(-1, 0), so nothing may be written; with 4 hits, 4 is saved.
    EXPECT_EQ(pref("BestScoreBreakGame", -1), c.hits > std::max(c.best, 0) ? c.hits : c.best);
}

INSTANTIATE_TEST_SUITE_P(Scores, BrickBest,
                         ::testing::Values(BestCase{10, 9, 10}, BestCase{10, 10, 10}, BestCase{10, 11, 11},
                                           BestCase{-1, 0, 0}, BestCase{-1, 4, 4}));

TEST_F(Brick, ThePaddleFollowsTheKeysAndTheFingerAndStopsAtItsEnds) {
    put_ball({0.9275f, 1, 0}, {0, 0, 0.001f});
    // The drag moves the paddle 10 units for 80 pixels, or 8 pixels a unit, and ends at 12.81,
    // just short of the stop at 13.105.
    ASSERT_EQ(game.run("drag -200,-400 -120,-400 8").message, "");                  // 80 canvas pixels right
    EXPECT_NEAR(object("Paddle").rect().world_position().x, 2.81f + 10.0f, 1e-3f);  // from under the first ball
    ASSERT_EQ(game.run("axis 1\nwait 2\naxis 0").message, "");
    EXPECT_FLOAT_EQ(object("Paddle").rect().world_position().x, 13.105f);
    // Held longer than to the right, because the paddle now has to cross the whole 24.355 units
    // between its stops.
    ASSERT_EQ(game.run("axis -1\nwait 3\naxis 0").message, "");
    EXPECT_FLOAT_EQ(object("Paddle").rect().world_position().x, -11.25f);
}

TEST_F(Brick, ABallLeavingThePaddleIsSteeredByHalfTheSumOfTheirPlaces) {
    engine::GameObject& paddle = object("Paddle");
    paddle.rect().set_world_position({1.0f, 1, -20});
    put_ball({3.0f, 1, -18.8f}, {2, 0, 10});
    // The handler is called directly, so the velocity changes by its rule alone, with no bounce
    // from the physics mixed in.
    paddle.get_component<Paddle>()->on_collision_exit(ball->game_object());
    const Vec3 v = body().velocity();
    // The places are added, not subtracted: (3 + 1) / 2 = 2 joins the ball's own sideways 2 to
    // give 4.
    EXPECT_FLOAT_EQ(v.x, (3.0f + 1.0f) * 0.5f + 2.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 10.0f);
    EXPECT_EQ(paddle.get_component<Paddle>()->rigid.get(), &body());
}

TEST_F(Brick, TheWallsRememberTheBallAndSteerItUpOrDownTheFieldTheTopSendsItBack) {
    engine::GameObject& side = object("LeftWall");
    struct Case {
        float last_wall_z;
        float ball_z;
        float change;
    };
    // A ball higher up the field than at its last wall gains 2 along z, a lower one loses 2, and
    // one at the same height keeps its speed.
    for (const Case c : {Case{0, 5, 2}, Case{5, 0, -2}, Case{3, 3, 0}}) {
        SCOPED_TRACE(c.ball_z);
        // Despite its name, this static holds a z: where the ball last touched a wall.
        wall::x = c.last_wall_z;
        put_ball({-12.5f, 1, c.ball_z}, {-5, 0, 4});
        // The steering has to run before the wall's own handler, which overwrites the remembered
        // place; the other way round the two would be equal and the change 0.
        side.get_component<level>()->on_collision_enter(ball->game_object());
        EXPECT_FLOAT_EQ(body().velocity().z, 4.0f + c.change);
        side.get_component<wall>()->on_collision_enter(ball->game_object());
        EXPECT_FLOAT_EQ(wall::x, c.ball_z);
    }
    // The ball is already heading back down the field, and the top wall only makes it faster, from
    // -6 to -8.
    body().set_velocity({1, 0, -6});
    object("TopWall").get_component<levelUp>()->on_collision_enter(ball->game_object());
    EXPECT_FLOAT_EQ(body().velocity().z, -8.0f);
}

TEST_F(Brick, PausingFreezesTheGameAndOneTapOnResumeGoesOn) {
    // The second round shows that resuming leaves the pause button and its menu ready to be used
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(game.run("tap PauseButton\nexpect timescale 0\nexpect active ResumeButton true\n"
                           "expect active PauseReplayButton true\nexpect active PauseHomeButton true\n"
                           "tap ResumeButton\nexpect timescale 1\nexpect active ResumeButton false\n"
                           "expect active PauseHomeButton false")
                      .message,
                  "");
    }
    ASSERT_EQ(game.run("tap PauseButton\ntap PauseReplayButton\nframes 1\nexpect scene Breakout").message, "");
}

}  // namespace
