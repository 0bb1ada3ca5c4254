/*
 * Each word is a short call on the object handed in, and nothing is remembered here between calls:
 * the lock is the object's own tag. show, hide and set_sprite go through image(), and set_tween
 * through position_tween(), so a missing component throws before anything is changed.
 */
#include "workshop/Vocabulary.hpp"

#include <string>

#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"

namespace workshop {

namespace {
constexpr std::string_view k_locked = "NotMove";
constexpr std::string_view k_unlocked = "Untagged";
}  // namespace

void lock(engine::GameObject& table) { table.set_tag(std::string(k_locked)); }

// Writes the neutral tag whatever the table carried before lock(), so an earlier tag of its own
// does not come back.
void unlock(engine::GameObject& table) { table.set_tag(std::string(k_unlocked)); }

bool is_locked(const engine::GameObject& table) { return table.compare_tag(k_locked); }

void show(engine::GameObject& o) { image(o).set_enabled(true); }

void hide(engine::GameObject& o) { image(o).set_enabled(false); }

engine::Image& image(engine::GameObject& o) { return engine::require_component<engine::Image>(o, "image"); }

engine::TweenPosition& position_tween(engine::GameObject& o) {
    return engine::require_component<engine::TweenPosition>(o, "position tween");
}

engine::GameObject& child(engine::GameObject& o, int index) { return engine::require_child(o, index); }

void set_tween(engine::GameObject& o, engine::Vec2 from, engine::Vec2 to) {
    // Only the two ends are written: a disabled tween stays still until the caller enables it.
    auto& tween = position_tween(o);
    tween.from = {from.x, from.y, 0.0f};
    tween.to = {to.x, to.y, 0.0f};
}

void park(engine::GameObject& o, engine::Vec2 at) { o.rect().set_anchored_position(at); }

void place(engine::GameObject& o, Pose pose) {
    o.rect().set_anchored_position(pose.at);
    o.rect().set_local_rotation({0.0f, 0.0f, pose.angle});
}

void set_sprite(engine::GameObject& o, std::string_view path) { image(o).sprite = std::string(path); }

}  // namespace workshop
