#include "workshop/drops/collisionDetect.hpp"

#include <spdlog/spdlog.h>

#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/drops/DropRules.hpp"

namespace {
constexpr std::string_view k_locked = "NotMove";
constexpr std::string_view k_unlocked = "Untagged";
}  // namespace

void collisionDetect::bind(engine::ClassBinder<collisionDetect>& b) {
    b.field("SewingScreen", &collisionDetect::SewingScreen);
    b.routine("InchTape", &collisionDetect::InchTape);
    b.routine("ClothUntagged", &collisionDetect::ClothUntagged);
    b.routine("MoveOutCloths", &collisionDetect::MoveOutCloths);
    b.routine("Level1Complete", &collisionDetect::Level1Complete);
    b.routine("SprayAnim", &collisionDetect::SprayAnim);
    b.routine("IronAnim", &collisionDetect::IronAnim);
    b.routine("PinUntagged", &collisionDetect::PinUntagged);
}

void collisionDetect::start() {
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
        if (!rule.moved.empty() && rule.moved != moved.name()) continue;
        rule.apply(*this, moved, rule.variant);
        return;
    }
}

// --- the effect vocabulary -------------------------------------------------------------------------

void collisionDetect::lock(engine::GameObject& table) const { table.set_tag(std::string(k_locked)); }

void collisionDetect::unlock(engine::GameObject& table) const { table.set_tag(std::string(k_unlocked)); }

void collisionDetect::retire() {
    if (auto* area = game_object().get_component<engine::BoxTrigger2D>()) world().destroy(area);
}

void collisionDetect::arm(std::string_view target) const {
    engine::GameObject& o = object(target);
    auto* area = o.get_component<engine::BoxTrigger2D>();
    if (!area) throw engine::ObjectNotFound("'" + o.name() + "' has no trigger area to arm");
    area->set_enabled(true);
}

void collisionDetect::park(engine::GameObject& moved, engine::Vec2 position) { moved.rect().set_anchored_position(position); }

engine::Image& collisionDetect::image(engine::GameObject& o) { return engine::require_component<engine::Image>(o, "image"); }

engine::GameObject& collisionDetect::child(engine::GameObject& o, int index) { return engine::require_child(o, index); }

void collisionDetect::show(engine::GameObject& o, bool shown) { image(o).set_enabled(shown); }

engine::TweenPosition& collisionDetect::position_tween(engine::GameObject& o) {
    return engine::require_component<engine::TweenPosition>(o, "position tween");
}

void collisionDetect::set_tween(engine::GameObject& o, engine::Vec2 from, engine::Vec2 to) {
    auto& tween = position_tween(o);
    tween.from = {from.x, from.y, 0.0f};
    tween.to = {to.x, to.y, 0.0f};
}

void collisionDetect::fade_in_first_child(engine::GameObject& o, float seconds) const {
    engine::Image& i = image(child(o, 0));
    world().tweens().cross_fade_alpha(i, 0.0f, 0.0f, true);
    i.set_enabled(true);
    world().tweens().cross_fade_alpha(i, 1.0f, seconds, true);
}

void collisionDetect::fade_out_own_image(float seconds) {
    world().tweens().cross_fade_alpha(image(game_object()), 0.0f, seconds, true);
}

void collisionDetect::set_sprite(engine::GameObject& o, std::string_view path) { image(o).sprite = std::string(path); }

void collisionDetect::play_sound(int number) const {
    if (MSState) MSState->audioClipSound(number, 0.0f);
}

void collisionDetect::start_rule_routine(std::string_view routine, engine::GameObject& moved) {
    start_routine(routine, &moved);
}
