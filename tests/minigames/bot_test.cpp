// A seeded headless bot plays each mini game for five minutes of game time, game after game:
// nothing may fail, every coin it collects must be in "TotalCoins", and what the games keep
// stays bounded.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "minigames/bricks/Ball.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "minigames/bricks/Paddle.hpp"
#include "minigames/jumper/GameControl.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/components/image.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "support/game_world.hpp"

namespace {

// A bot with a fixed seed plays each game by reading object positions from the world and writing
// only the horizontal axis, one frame at a time, until enough game time has passed. Whenever a
// game ends, its static counter is added to a running sum before the replay button starts the next
// game, because a new game starts that counter at 0. The last, unfinished game is added after the
// loop, and the sum must then equal the saved "TotalCoins". Scene objects are looked up afresh on
// each pass, since a replay reloads the scene.
constexpr double k_play_seconds = 300.0;  // of game time
constexpr std::uint64_t k_seed = 7;

using engine::Vec3;

// Lines of the log that say a handler failed (a missing object, a missing field).
int failures(const engine::LogMemory& log) {
    // The three searches are joined by || before they are added, so a line that matches two
    // phrases still counts once.
    int n = 0;
    for (const std::string& line : log.lines())
        n += line.find("no active object") != std::string::npos || line.find("is not set") != std::string::npos ||
             line.find("has no ") != std::string::npos;
    return n;
}

// Proportional steering: a gap of 1 unit gives 0.6 of the axis, and from about 1.67 units on the
// clamp holds it at a full press.
float steer(float from, float to) { return std::clamp((to - from) * 0.6f, -1.0f, 1.0f); }

TEST(MiniGameBot, PlaysTheJumperForFiveMinutesAndEveryCoinIsSaved) {
    GameWorld game(QUILTORA_ASSETS_DIR, {}, k_seed);
    std::mt19937 bot(k_seed);
    std::uniform_real_distribution<float> jitter(-1.2f, 1.2f);
    ASSERT_TRUE(game.load("Jumpgame"));
    int collected = 0;
    int games = 1;
    int best_height = 0;
    std::size_t most_objects = 0;
    float aim_offset = 0.0f;
    int dreaming = 0;
    const double started = game.world().time().game_time;
    while (game.world().time().game_time - started < k_play_seconds) {
        GameControl* control = game.world().find_object_of_type<GameControl>();
        ASSERT_NE(control, nullptr);
        if (control->Game_Over) {
            // This must come before the tap on the replay button: the reloaded game shows 00, and
            // this game's coins would be missing from the sum.
            collected += Playermovement::coins;
            ASSERT_EQ(game.run("tap ReplayButton\nframes 1\nexpect scene Jumpgame\nexpect text ScoreText 00").message,
                      "");
            ++games;
            continue;
        }
        engine::GameObject* player = game.world().find("Player");
        ASSERT_NE(player, nullptr);
        const Vec3 p = player->rect().world_position();
        best_height = std::max(best_height, static_cast<int>(p.y));
        const bool falling = player->get_component<engine::Rigidbody>()->velocity().y <= 0.0f;
        // Falling: to the nearest platform below; rising: to a coin ahead, if one is close.
        float target = p.x;
        // With no candidate in reach the target stays at the player's own x, so only the aim
        // offset moves it.
        float best = 1e9f;
        const auto& candidates = falling ? control->platforms : control->spawned_coins();
        for (const auto& o : candidates) {
            // The lists can hold references to objects already destroyed, and these read as empty.
            if (!o) continue;
            const Vec3 q = o->rect().world_position();
            const float dy = falling ? p.y - q.y : q.y - p.y;
            // dy is positive in the direction of travel, so this drops what is already passed and
            // what is more than 7 units away.
            if (dy < 0.0f || dy > 7.0f) continue;
            // Sideways distance counts in full and height at 0.3 per unit: a platform 2 across and
            // 5 below costs 3.5 and loses to one 3 across and 1 below, at 3.3.
            const float d = std::fabs(q.x - p.x) + dy * 0.3f;
            if (d < best) {
                best = d;
                target = q.x;
            }
        }
        if (game.world().time().frame % 90 == 0) {
            // The jitter and the roll below draw from the same seeded generator, so an added or
            // removed draw changes the rest of the run.
            aim_offset = jitter(bot);
            // Now and then a child looks away for two seconds and leans wherever.
            if (std::uniform_int_distribution<int>(0, 9)(bot) == 0) dreaming = 120;
        }
        if (dreaming > 0) {
            --dreaming;
            game.world().input().set_horizontal_axis(aim_offset > 0.0f ? 1.0f : -1.0f);
        } else {
            game.world().input().set_horizontal_axis(steer(p.x, target + aim_offset * 0.5f));
        }
        game.frames(1);
        most_objects = std::max(most_objects, game.world().roots().size());
    }
    collected += Playermovement::coins;
    game.world().input().set_horizontal_axis(0.0f);
    EXPECT_EQ(game.prefs().get_int("TotalCoins"), collected);
    // Without this, a bot that never met a coin would pass the check above with 0 equal to 0.
    EXPECT_GT(collected, 0);
    EXPECT_EQ(failures(game.log()), 0);
    EXPECT_LT(most_objects, 1200u);
    RecordProperty("games", games);
    RecordProperty("coins", collected);
    RecordProperty("highest", best_height);
    std::printf("jumper bot: %d games, %d coins, highest %d, at most %zu objects\n", games, collected, best_height,
                most_objects);
}

TEST(MiniGameBot, PlaysTheBrickGameForFiveMinutesAndEveryHitIsSaved) {
    GameWorld game(QUILTORA_ASSETS_DIR, {}, k_seed);
    std::mt19937 bot(k_seed);
    std::uniform_real_distribution<float> jitter(-1.8f, 1.8f);
    ASSERT_TRUE(game.load("Breakout"));
    game.frames(1);
    int hits = 0;
    int games = 1;
    int wins = 0;
    float deepest = 0.0f;  // the furthest the ball went into a wall
    float aim_offset = 0.0f;
    const double started = game.world().time().game_time;
    while (game.world().time().game_time - started < k_play_seconds) {
        BreakoutGame* breakout = game.world().find_object_of_type<BreakoutGame>();
        ASSERT_NE(breakout, nullptr);
        // The popup is the sign of the end, not gameState, which still says playing after a lost
        // ball.
        if (game.world().find("GameOverPop")) {
            hits += BreakoutGame::blocksHit;
            if (breakout->gameState == BreakoutGameState::won) {
                ++wins;
                // The end labels are drawn by the GUI during a frame, so one has to run before
                // they can be found.
                game.frames(1);
                ASSERT_EQ(game.run("expect gui You won!\ntap-gui Play again\nframes 1").message, "");
            } else {
                ASSERT_EQ(game.run("tap PopupReplayButton\nframes 1").message, "");
            }
            ASSERT_EQ(game.run("expect scene Breakout\nexpect text ScoreText 00").message, "");
            ++games;
            game.frames(1);
            continue;
        }
        Ball* ball = game.world().find_object_of_type<Ball>();
        engine::GameObject* paddle = game.world().find("Paddle");
        ASSERT_NE(paddle, nullptr);
        // With no ball in play there is nothing to follow, but the frame below still runs so that
        // the game can move on.
        if (ball) {
            const Vec3 b = ball->game_object().rect().world_position();
            // Never out of the field: through a wall (2 units thick), or past the top one.
            ASSERT_GT(b.x, -16.0f);
            ASSERT_LT(b.x, 17.855f);
            ASSERT_LT(b.z, 21.0f);
            // The inner faces are at -14, 15.855 and 19, and 0.85 is the ball's reach from its
            // centre: a ball at x -13.5 has its edge at -14.35, which is 0.35 deep. Starting from
            // 0 keeps a ball clear of the walls from counting.
            deepest = std::max({deepest, -14.0f - (b.x - 0.85f), (b.x + 0.85f) - 15.855f, (b.z + 0.85f) - 19.0f});
            if (game.world().time().frame % 120 == 0) aim_offset = jitter(bot);
            game.world().input().set_horizontal_axis(steer(paddle->rect().world_position().x, b.x + aim_offset));
        }
        game.frames(1);
    }
    hits += BreakoutGame::blocksHit;  // the game in play (or on its popup) when the time ran out
    // A hit is worth one coin, so hits summed over all games must match the saved total.
    EXPECT_EQ(game.prefs().get_int("TotalCoins"), hits);
    EXPECT_GT(hits, 0);
    EXPECT_EQ(failures(game.log()), 0);
    RecordProperty("games", games);
    RecordProperty("hits", hits);
    RecordProperty("wins", wins);
    std::printf("brick bot: %d games, %d hits, %d won, at most %.2f into a wall\n", games, hits, wins, deepest);
}

}  // namespace
