/*
 * Binds the sphere's own scene fields, then those shared by colliders through bind_shared(); a
 * radius of 0 is accepted, a negative one refused.
 */
#include "platform/physics3d/sphere_collider.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void SphereCollider::bind(ClassBinder<SphereCollider>& b) {
    b.field("center", &SphereCollider::center, field_form::Xyz{});
    b.field("radius", &SphereCollider::radius,
            field_form::Rule<float>{[](const float& r) { return r >= 0.0f; }, "must not be negative"});
    bind_shared(b.as<Collider>());
}

}  // namespace engine
