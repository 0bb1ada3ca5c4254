/*
 * Registers the box's own scene keys, with a rule on size that accepts zero but no negative
 * component, then those shared by all colliders.
 */
#include "platform/physics3d/box_collider.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void BoxCollider::bind(ClassBinder<BoxCollider>& b) {
    b.field("center", &BoxCollider::center, field_form::Xyz{});
    b.field("size", &BoxCollider::size,
            field_form::Rule<Vec3, field_form::Xyz>{
                [](const Vec3& s) { return s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f; }, "must not be negative"});
    bind_shared(b.as<Collider>());
}

}  // namespace engine
