/*
 * Switches the brick game's pause menu and game-over popup, and keeps the best score. The bound
 * objects are shown and hidden together with changes of the time scale. Ball and BreakoutGame
 * reach the popup through SP, so awake must have run before a game can end. The score shown is
 * read from BreakoutGame::blocksHit, which the next round's awake clears.
 */
#include "minigames/bricks/gui2.hpp"

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "minigames/MiniGameHelpers.hpp"
#include "minigames/bricks/Ball.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

void gui2::bind(engine::ClassBinder<gui2>& b) {
    b.field("resume", &gui2::resume);
    b.field("replay", &gui2::replay);
    b.field("home", &gui2::home);
    b.field("GameOverPop", &gui2::GameOverPop);
    b.method("Pause", &gui2::Pause);
    // Both overloads are bound under one name; the casts choose which is meant, since
    // &gui2::Replay alone is ambiguous.
    b.method("Replay", static_cast<void (gui2::*)()>(&gui2::Replay));
    b.method("Replay", static_cast<void (gui2::*)(const std::string&)>(&gui2::Replay));
    b.method("ReplayButton", &gui2::ReplayButton);
    b.method("SceneChange", &gui2::SceneChange);
}

void gui2::awake() {
    SP = this;
    engine::require_field(resume, "resume").set_active(false);
    engine::require_field(replay, "replay").set_active(false);
}

void gui2::Pause() {
    world().set_time_scale(0.0f);
    engine::require_field(resume, "resume").set_active(true);
    engine::require_field(replay, "replay").set_active(true);
    engine::require_field(home, "home").set_active(true);
}

void gui2::Replay() {
    world().set_time_scale(1.0f);
    engine::require_field(resume, "resume").set_active(false);
    engine::require_field(replay, "replay").set_active(false);
    engine::require_field(home, "home").set_active(false);
}

void gui2::Replay(const std::string&) {
    // After a win the clock stands at 0, set by WonGame just before this call; after a lost ball
    // it is normally still running.
    world().set_time_scale(1.0f);
    engine::require_field(GameOverPop, "GameOverPop").set_active(true);
    minigames::text_of(require("ScoreText1")).text = BalanceText(BreakoutGame::blocksHit);
    engine::Prefs& prefs = world().prefs();
    BestScore = prefs.get_int(PrefsKeys::k_BestScoreBreakGame, PrefsKeys::k_DefaultValue);
    // With a best of 30, a game of 42 hits saves 42, while another 30 writes nothing.
    if (BreakoutGame::blocksHit > BestScore) {
        BestScore = BreakoutGame::blocksHit;
        prefs.set_int(PrefsKeys::k_BestScoreBreakGame, BestScore);
    }
    minigames::text_of(require("BestScore")).text = BalanceText(BestScore);
    // With both bounds at 0, the next Ball::update scales a moving ball's velocity by 0. Changing
    // the bounds rather than the velocity matters, as a minimum above 0 would speed a slow ball up
    // again.
    if (Ball* ball = world().find_object_of_type<Ball>()) {
        ball->maxVelocity = 0.0f;
        ball->minVelocity = 0.0f;
    }
}

// The time scale is left as it is here; BreakoutGame::awake sets it to 1 in the new round.
void gui2::ReplayButton() { world().load_scene("Breakout"); }

void gui2::SceneChange(const std::string& scene) { world().load_scene(scene); }
