#include "minigames/bricks/BallServe.hpp"

#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/world.hpp"

void BallServe::bind(engine::ClassBinder<BallServe>& b) { b.field("wait_seconds", &BallServe::wait_seconds); }

void BallServe::start() { m_since = world().time().game_time; }

// Before the physics step of each fixed step: the ball keeps still until it is served.
void BallServe::fixed_update() {
    if (m_served) return;
    auto* body = game_object().get_component<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec3 v = body->velocity();
    if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) m_speed = v;  // what it was given (and clamped to)
    const bool touched = world().input().pointer_pressed();
    if (touched || world().time().game_time - m_since >= wait_seconds) {
        m_served = true;
        body->set_velocity(m_speed);
        return;
    }
    body->set_velocity({});
}
