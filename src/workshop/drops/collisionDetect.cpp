/*
 * Takes a trigger contact, looks up the two object names in the shared rule list and hands the
 * matching rule a DropTarget made of this controller, the sound found in start and the bound
 * SewingScreen.
 */
#include "workshop/drops/collisionDetect.hpp"

#include <spdlog/spdlog.h>

#include "platform/components/box_trigger_2d.hpp"
#include "platform/scene/world.hpp"
#include "workshop/stages/DropTarget.hpp"
#include "workshop/stages/Stages.hpp"

void collisionDetect::bind(engine::ClassBinder<collisionDetect>& b) {
    b.field("SewingScreen", &collisionDetect::SewingScreen);
}

void collisionDetect::start() {
    // Without a SoundClip object, MSState stays empty.
    if (engine::GameObject* clip = find("SoundClip")) MSState = clip->get_component<audioPlay>();
    spdlog::info("Collision Script");
}

void collisionDetect::on_trigger_enter_2d(engine::BoxTrigger2D& other) {
    engine::GameObject& moved = other.game_object();
    // A tool still flying under a scripted tween is not dropped anywhere.
    if (world().tweens().scripted_tween_count(moved) >= 1) return;
    const std::string& target = game_object().name();
    for (const DropRule& rule : dropRules()) {
        if (rule.target != target) continue;
        // An empty moved name in a rule accepts any object on this target.
        if (!rule.moved.empty() && rule.moved != moved.name()) continue;
        rule.apply(DropTarget{.controller = *this, .sound = MSState, .sewing_screen = SewingScreen}, moved);
        return;
    }
}
