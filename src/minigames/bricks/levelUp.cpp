/*
 * Takes 2 off the z velocity of a body that touches it: -10 becomes -12, and 1 becomes -1.
 */
#include "minigames/bricks/levelUp.hpp"

#include "platform/objects/game_object.hpp"
#include "platform/physics3d/rigidbody.hpp"

namespace {
constexpr float k_push = 2.0f;
}  // namespace

void levelUp::on_collision_enter(engine::GameObject& other) {
    auto* body = other.get_component<engine::Rigidbody>();
    if (!body) return;
    engine::Vec3 v = body->velocity();
    v.z -= k_push;
    body->set_velocity(v);
}
