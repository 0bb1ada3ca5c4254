/*
 * Turns one trigger contact into the end of a stitching attempt. The handler filters the contact,
 * climbs from the touched line to its cloth, halts the moving parts, and only then records and
 * reports the failure. The cloth's ClothMove enabled flag carries the state between contacts.
 */
#include "workshop/drops/SewingCollideWithLine.hpp"

#include <spdlog/spdlog.h>

#include "ads/MyAdsController.hpp"
#include "core/LevelProgression.hpp"
#include "core/StaticVariables.hpp"
#include "platform/components/audio_source.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/button.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/drops/ClothSewing.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

void SewingCollideWithLine::bind(engine::ClassBinder<SewingCollideWithLine>&) {}

void SewingCollideWithLine::on_trigger_enter_2d(engine::BoxTrigger2D& other) {
    spdlog::info("Collision ::");
    engine::GameObject& line = other.game_object();
    if (!line.compare_tag("Line")) return;

    // A line without a parent and a path without one both leave cloth null, so one check covers
    // both.
    engine::GameObject* path = line.parent();
    engine::GameObject* cloth = path ? path->parent() : nullptr;
    if (!cloth) throw engine::ObjectNotFound("the line '" + line.name() + "' lies on no cloth");
    auto& moving = engine::require_component<ClothMove>(*cloth, "ClothMove");
    // Must precede every side effect below, or a second contact would repeat the ad hook and
    // progress event.
    if (!moving.enabled()) return;
    spdlog::info("{}", cloth->name());
    engine::require_component<engine::AudioSource>(*cloth, "sewing sound").stop();
    moving.set_enabled(false);

    position_tween(game_object()).set_enabled(false);
    spdlog::info("RETRY ITS COLLIDE:: ");
    show(require("RetryButton"));

    // If this throws, the cloth is already stopped and RetryButton shown, but SewingFail stays
    // unset and nothing is sent.
    engine::GameObject* holder = game_object().parent();
    if (!holder) throw engine::ObjectNotFound("the needle '" + game_object().name() + "' has no holder");
    engine::require_component<ClothSewing>(*holder, "ClothSewing").set_enabled(false);
    StaticVariables::SewingFail = true;

    for (const char* button : {"LeftButton", "RightButton"})
        engine::require_component<engine::Button>(require(button), "button").interactable = false;

    // Without a controller only the ad hook is skipped; the progress event still goes out.
    if (MyAdsController* ads = MyAdsController::_AdsController.get()) ads->ON_FAIL();
    LevelProgression::send(world(), LevelProgression::k_Failed);
}
