#pragma once
// Collider: the base of the 3D collision shapes (BoxCollider, SphereCollider).
//
// A collider takes its place from its object: the object's world position, its rotation (x and y
// from its own rotation, z from its world rotation) and its scale, plus `center` in the object's
// own unscaled units. Without a Rigidbody on the same object it is static: it does not move by
// physics, but it follows its object wherever game code puts it (read at every physics step and
// before every ray cast). With a Rigidbody, the object's solid colliders together are the body's
// shape and its trigger colliders ride along with it.
//
// A trigger (`is_trigger`) is not solid: it reports on_trigger_enter when it starts to overlap a
// collider of an object that has a Rigidbody (or the other way round), once per overlap. Disabled
// colliders, those of inactive objects and those whose object is being destroyed are out of the
// physics world at once.
//
// Material: `friction` and `bounciness` (0..1) combine as the average of the two colliders.
// Fields may change at any time; the change takes effect at the next physics step.

#include <cstdint>

#include "platform/objects/component.hpp"
#include "platform/objects/math.hpp"

namespace engine {

template <class T>
class ClassBinder;

class PhysicsBody;

enum class ColliderShape { Box, Sphere };

class Collider : public Component {
public:
    ~Collider() override;

    Vec3 center{};  // the shape's centre, from the object's pivot, in its own units
    bool is_trigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    virtual ColliderShape shape() const = 0;

    // The keys every kind of collider has, after its own shape's.
    static void bind_shared(ClassBinder<Collider> b);

    // The shape's centre in world units (the object's pose applied to `center`).
    Vec3 world_center() const;
    // The id the physics world knows this collider by (creation order; 0 before it is known).
    std::uint32_t physics_id() const { return m_id; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    PhysicsBody* m_body = nullptr;
    std::uint32_t m_id = 0;
};

}  // namespace engine
