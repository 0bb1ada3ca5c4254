/*
 * Drives one round from the view object: awake lays the first stretch of platforms, update then
 * reads the player's height once a frame and derives everything else from it. The speed-up, the
 * spawning and clearing, the view's rise and the loss check follow in that order. Spawning moves
 * platformsSpawnedUpTo upwards, while clearing eats the same lists from their low end. GameOver
 * sets Game_Over, which turns later updates into no-ops and which JumperCheer polls.
 */
#include "minigames/jumper/GameControl.hpp"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "minigames/MiniGameHelpers.hpp"
#include "minigames/jumper/GameGUI.hpp"
#include "minigames/jumper/Playermovement.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {
constexpr float k_first_spawn = 20.0f;
constexpr float k_spawn_x = 5.0f;
constexpr float k_spawn_z = 12.0f;
constexpr float k_min_step = 3.0f;
constexpr float k_max_step = 4.5f;
constexpr float k_coin_above = 10.0f;
constexpr float k_check_ahead = 2.0f;
constexpr float k_near_look_ahead = 25.0f;
constexpr float k_far_look_ahead = 1055.0f;
constexpr float k_far_from = 30.0f;
constexpr float k_speed_up_every = 15.0f;
constexpr float k_last_speed_up = 5.0f;  // z goes up to 6: six steps of 0.2
constexpr float k_speed_up_step = 0.2f;
constexpr float k_follow_rate = 10.0f;
constexpr float k_lost_below_view = 28.0f;
constexpr float k_kept_below_view = 10.0f;
}  // namespace

void GameControl::bind(engine::ClassBinder<GameControl>& b) {
    b.field("platformTemplate", &GameControl::platformTemplate);
    b.field("coins", &GameControl::coins);
    b.method("GameOver", &GameControl::GameOver);
}

void GameControl::awake() {
    engine::GameObject* player = world().find_with_tag("Player");
    if (!player) throw engine::ObjectNotFound("no object tagged 'Player'");
    playerTrans = player;
    platforms.clear();
    m_coins.clear();
    SpawnPlatforms(k_first_spawn);
    // Time scale and the static gameState are not members of this object, so a new round sets both
    // itself instead of relying on initial values.
    world().set_time_scale(1.0f);
    gameState = GameState::playing;
}

// Goes from platformsSpawnedUpTo to `upTo`, both ends included, and draws a new step after each
// pair. The next batch starts at the old bound, not at the last platform: with the last one at
// 18.5 and a bound of 20, the next platform is at 20. Bounds must rise from call to call, as
// update's do, or heights would be filled twice and the lists would lose their order.
void GameControl::SpawnPlatforms(float upTo) {
    engine::Random& random = world().random();
    for (float y = platformsSpawnedUpTo; y <= upTo; y += random.range(k_min_step, k_max_step)) {
        if (engine::GameObject* platform = world().instantiate(platformTemplate)) {
            platform->rect().set_world_position({random.range(-k_spawn_x, k_spawn_x), y, k_spawn_z});
            platform->rect().set_local_rotation({});
            platforms.emplace_back(platform);
        }
        if (engine::GameObject* coin = world().instantiate(coins)) {
            coin->rect().set_world_position({random.range(-k_spawn_x, k_spawn_x), y + k_coin_above, k_spawn_z});
            m_coins.emplace_back(coin);
        }
    }
    platformsSpawnedUpTo = upTo;
}

void GameControl::clear_below(float height) {
    // Both lists rise with their index, so what is too low sits at their front.
    auto too_low = [&](const engine::Ref<engine::GameObject>& r) {
        engine::GameObject* o = r.get();
        if (!o) return true;  // a collected coin
        if (o->rect().world_position().y >= height) return false;
        world().destroy(o);
        return true;
    };
    for (auto* list : {&platforms, &m_coins}) {
        const auto keep = std::find_if_not(list->begin(), list->end(), too_low);
        list->erase(list->begin(), keep);
    }
}

void GameControl::update() {
    if (Game_Over) return;
    engine::GameObject* player = playerTrans.get();
    if (!player) return;  // no player at the start: the game never began
    const engine::Vec3 at = player->rect().world_position();
    playerHeight = at.y;
    // Tests the heightf of the frame before. At height 15.4 heightf becomes 15.4; the next frame
    // raises A to 0.2 and z to 1, and heightf falls to about 0.4, so the next step waits for
    // height 30.
    if (heightf >= k_speed_up_every && z <= k_last_speed_up) {
        spdlog::info("loop");
        A += k_speed_up_step;
        world().set_time_scale(A + 1.0f);
        heightf = 0.0f;
        z += 1.0f;
    }
    heightf = playerHeight - k_speed_up_every * z;

    engine::RectTransform& view = game_object().rect();
    // Runs once per stretch climbed, not per frame. Passing 5 at height 5.5 moves the check to 7.5
    // and spawns up to 32.5; at height 31 the check becomes 33 and the bound 1088. Each check lies
    // above the last, which keeps the bounds rising.
    if (playerHeight > nextPlatformCheck) {
        nextPlatformCheck = at.y + k_check_ahead;
        increase = static_cast<int>(playerHeight < k_far_from ? k_near_look_ahead : k_far_look_ahead);
        clear_below(view.world_position().y - k_kept_below_view);
        SpawnPlatforms(nextPlatformCheck + static_cast<float>(increase));
    }

    const engine::Vec3 v = view.world_position();
    // The view follows upwards only, so a falling player drops away from it until the loss check
    // below applies: with the view at 50, that is under 22.
    if (at.y > v.y) {
        // Clamped so that a long frame cannot carry the view past the player: 0.016 s gives 0.16
        // of the gap, 0.1 s or more closes it exactly.
        const float t = std::clamp(world().delta_time() * k_follow_rate, 0.0f, 1.0f);
        view.set_world_position({v.x, engine::lerp(v.y, playerHeight, t), v.z});
    } else if (playerHeight < v.y - k_lost_below_view) {
        GameOver();
    }
}

// Also bound by name, so it does not depend on update having found the player lost; a player
// already gone is skipped.
void GameControl::GameOver() {
    if (engine::GameObject* player = world().find_with_tag("Player")) world().destroy(player);
    Game_Over = true;
    spdlog::info("GameOVer = :{}", Game_Over ? "True" : "False");
    minigames::image_of(require("HighScore")).set_enabled(true);
    minigames::text_of(require("HighScoreText")).set_enabled(true);
    minigames::text_of(require("GamePlayScore")).set_enabled(true);
    minigames::image_of(require("ReplayButton")).set_enabled(true);
    minigames::image_of(require("HomeButton")).set_enabled(true);
    // Must come before the best score is read for HighScoreText, so that a record made in this
    // round is the one shown.
    if (GameGUI* gui = GameGUI::SP.get()) gui->CheckHighscore();
    minigames::text_of(require("GamePlayScore")).text = BalanceText(Playermovement::coins);
    minigames::text_of(require("HighScoreText")).text =
        BalanceText(world().prefs().get_int(PrefsKeys::k_BestScorePlatforms, PrefsKeys::k_DefaultValue));
    // Ends the speed-ups, which may have left the scale as high as 2.2.
    world().set_time_scale(1.0f);
    gameState = GameState::gameover;
}
