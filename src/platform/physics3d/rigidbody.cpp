#include "platform/physics3d/rigidbody.hpp"

#include <algorithm>

#include "platform/objects/game_object.hpp"
#include "platform/physics3d/physics_body.hpp"
#include "platform/physics3d/physics_world.hpp"

namespace engine {

namespace {
constexpr float k_min_mass = 1e-6f;

Vec3 without_frozen(Vec3 v, Axes frozen) {
    return {frozen.x ? 0.0f : v.x, frozen.y ? 0.0f : v.y, frozen.z ? 0.0f : v.z};
}

// The Bullet body of this component, once built.
btRigidBody* built(const Rigidbody& rb, PhysicsBody* body) {
    return body && body->rigidbody() == &rb ? body->rigid() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (m_body) m_body->owner().detach(*this);
}

Vec3 Rigidbody::velocity() const {
    if (const btRigidBody* b = built(*this, m_body))
        return without_frozen(from_bt(b->getLinearVelocity()), freeze_position);
    return without_frozen(m_velocity, freeze_position);
}

void Rigidbody::set_velocity(Vec3 v) {
    v = without_frozen(v, freeze_position);
    if (btRigidBody* b = built(*this, m_body)) {
        b->setLinearVelocity(to_bt(v));
    } else {
        m_velocity = v;
    }
}

Vec3 Rigidbody::angular_velocity() const {
    if (const btRigidBody* b = built(*this, m_body)) return from_bt(b->getAngularVelocity());
    return m_angular_velocity;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    if (btRigidBody* b = built(*this, m_body)) {
        b->setAngularVelocity(to_bt(w));
    } else {
        m_angular_velocity = w;
    }
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    if (is_kinematic) return;
    const float m = std::max(mass, k_min_mass);
    btRigidBody* b = built(*this, m_body);
    switch (mode) {
        case ForceMode::Acceleration:
            force = force * m;
            [[fallthrough]];
        case ForceMode::Force:
            if (b) {
                b->applyCentralForce(to_bt(force));  // Bullet sums these until the end of its next step
            } else {
                m_pending_force = m_pending_force + force;
            }
            return;
        case ForceMode::Impulse:
            force = force * (1.0f / m);
            [[fallthrough]];
        case ForceMode::VelocityChange:
            set_velocity(velocity() + force);
            return;
    }
}

Vec3 Rigidbody::position() const { return game_object().rect().world_position(); }

}  // namespace engine
