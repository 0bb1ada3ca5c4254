/*
 * Gives a 3D body its velocity, pushes and scene fields, whether or not its Bullet body exists
 * yet. The velocity accessors and add_force() ask built() first: with a body they work on Bullet's
 * own state, without one on the component's waiting fields. Continuous pushes become a force that
 * adds up, while instant ones go through velocity() and set_velocity() and so respect frozen axes
 * too.
 */
#include "platform/physics3d/rigidbody.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/components/class_binder.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/physics_body.hpp"
#include "platform/physics3d/physics_world.hpp"

namespace engine {

namespace {
// Floor for the mass used in add_force(): the field is public, so code can set it to 0 without
// meeting the rule in bind(), and the impulse case divides by it.
constexpr float k_min_mass = 1e-6f;

Vec3 without_frozen(Vec3 v, Axes frozen) {
    return {frozen.x ? 0.0f : v.x, frozen.y ? 0.0f : v.y, frozen.z ? 0.0f : v.z};
}

// The Bullet body of this component, once built.
btRigidBody* built(const Rigidbody& rb, PhysicsBody* body) {
    // A PhysicsBody that answers to another Rigidbody counts as not built for this one, so callers
    // fall back to their own fields.
    return body && body->rigidbody() == &rb ? body->rigid() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
    if (m_body) m_body->owner().detach(*this);
}

Vec3 Rigidbody::velocity() const {
    // Masked on reading as well as on writing, since freeze_position may have changed after the
    // velocity was stored.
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
            // Scaling by mass cancels Bullet's later division: 3 at mass 2 is applied as a force
            // of 6 and still accelerates by 3.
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
            // An impulse of 6 at mass 2 becomes a velocity change of 3.
            force = force * (1.0f / m);
            [[fallthrough]];
        case ForceMode::VelocityChange:
            set_velocity(velocity() + force);
            return;
    }
}

Vec3 Rigidbody::position() const { return game_object().rect().world_position(); }

namespace {
// true | false for all three axes, or [x, y, z] of true | false.
struct AxesForm {
    static void read(Axes& out, const nlohmann::json& v, FieldResolver& r) {
        if (v.is_boolean()) {
            out = {v.get<bool>(), v.get<bool>(), v.get<bool>()};
            return;
        }
        if (!v.is_array() || v.size() != 3 || !v[0].is_boolean() || !v[1].is_boolean() || !v[2].is_boolean())
            r.fail("expects true, false or [x, y, z] of them");
        out = {v[0].get<bool>(), v[1].get<bool>(), v[2].get<bool>()};
    }
};
}  // namespace

void Rigidbody::bind(ClassBinder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass,
            field_form::Rule<float>{[](const float& m) { return m > 0.0f; }, "must be more than 0"});
    b.field("drag", &Rigidbody::drag);
    b.field("angular_drag", &Rigidbody::angular_drag);
    b.check([](const Rigidbody& rb) { return rb.drag >= 0.0f && rb.angular_drag >= 0.0f; },
            "drag must not be negative");
    b.field("use_gravity", &Rigidbody::use_gravity);
    b.field("kinematic", &Rigidbody::is_kinematic);
    b.field("continuous", &Rigidbody::continuous);
    b.field("freeze_position", &Rigidbody::freeze_position, AxesForm{});
    b.field("freeze_rotation", &Rigidbody::freeze_rotation, AxesForm{});
    // Bound to the setter, so a value read before the body exists waits in m_velocity.
    b.field("velocity", &Rigidbody::set_velocity, field_form::Xyz{});
}

}  // namespace engine
