/*
 * Runs one round of the brick game: awake clears the score and places the ball, blocks report to
 * HitBlock, and enough hits lead to WonGame. The statics `block` and `blocksHit` are shared with
 * Ball and gui2, which read them directly. on_gui draws from gameState alone, so it shows nothing
 * while that is still playing.
 */
#include "minigames/bricks/BreakoutGame.hpp"

#include <spdlog/spdlog.h>

#include "minigames/MiniGameHelpers.hpp"
#include "minigames/bricks/gui2.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr engine::Vec3 k_ball_start{2.81f, 1.0f, -8.0f};
// The end labels sit above the popup's card, the button below it (canvas units).
constexpr engine::Vec2 k_label_at{0.0f, 520.0f};
constexpr engine::Vec2 k_label_size{500.0f, 120.0f};
constexpr engine::Vec2 k_button_at{0.0f, -470.0f};
constexpr engine::Vec2 k_button_size{400.0f, 120.0f};

// Exact matches are enough because HitBlock counts up by one from 0, so each number is met once in
// a round.
bool milestone(int hits) { return hits == 15 || hits == 30 || hits == 45; }
}  // namespace

void BreakoutGame::bind(engine::ClassBinder<BreakoutGame>& b) {
    b.field("ballTemplate", &BreakoutGame::ballTemplate);
    b.field("totalBlocks", &BreakoutGame::totalBlocks);
    b.method("HitBlock", &BreakoutGame::HitBlock);
    b.method("WonGame", &BreakoutGame::WonGame);
    b.method("LostBall", &BreakoutGame::LostBall);
    b.method("SetGameOver", &BreakoutGame::SetGameOver);
}

void BreakoutGame::awake() {
    SP = this;
    blocksHit = 0;
    block = false;  // a milestone of an earlier game never reaches this one's ball
    gameState = BreakoutGameState::playing;
    // gui2::ReplayButton can load this scene while gui2::Pause has the time scale at 0; without
    // this line the new round would start frozen.
    world().set_time_scale(1.0f);
    if (engine::GameObject* ball = world().instantiate(ballTemplate)) {
        ball->rect().set_world_position(k_ball_start);
        ball->rect().set_local_rotation({});
    }
}

void BreakoutGame::HitBlock() {
    blocksHit += 1;
    spdlog::info("TotalCoinsBreakGame:: {}", minigames::add_coin(world()));
    minigames::chime(game_object());
    if (blocksHit >= totalBlocks) WonGame();
    // Set after the count has gone up: hit 15 gives true, and Ball::update clears it once it has
    // widened the range. An ordinary hit writes false.
    block = milestone(blocksHit);
}

void BreakoutGame::WonGame() {
    world().set_time_scale(0.0f);
    gameState = BreakoutGameState::won;
    // Last, because Replay sets the time scale back to 1. From then on it is the ball's speed
    // range of 0 that holds play still.
    engine::require_field(gui2::SP, "gui2.SP").Replay("replay");
}

void BreakoutGame::LostBall() {
    // With more than one ball in play, losing one does not end the game. The ball being lost must
    // still carry its tag here, as a count of 1 goes on to the loss.
    if (world().find_all_with_tag("Player").size() > 1) return;
    world().set_time_scale(0.0f);
    gameState = BreakoutGameState::lost;
}

void BreakoutGame::SetGameOver() {
    world().set_time_scale(0.0f);
    gameState = BreakoutGameState::lost;
}

void BreakoutGame::on_gui(engine::Gui& gui) {
    if (gameState == BreakoutGameState::playing) return;
    const bool won = gameState == BreakoutGameState::won;
    gui.label(k_label_at, k_label_size, won ? "You won!" : "You Lost!");
    if (gui.button(k_button_at, k_button_size, won ? "Play again" : "Try again"))
        world().load_scene(world().scene_index());
}
