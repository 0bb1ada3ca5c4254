/*
 * Pushes a touching body's z velocity by 2, away from wall::x. With wall::x at 3, a ball at z 5
 * goes from 10 to 12; at exactly 3 nothing changes.
 */
#include "minigames/bricks/level.hpp"

#include "minigames/bricks/wall.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/rigidbody.hpp"

namespace {
constexpr float k_steer = 2.0f;
}  // namespace

void level::on_collision_enter(engine::GameObject& other) {
    auto* body = other.get_component<engine::Rigidbody>();
    if (!body) return;
    const float z = other.rect().world_position().z;
    engine::Vec3 v = body->velocity();
    if (z > wall::x) v.z += k_steer;
    if (z < wall::x) v.z -= k_steer;
    body->set_velocity(v);
}
