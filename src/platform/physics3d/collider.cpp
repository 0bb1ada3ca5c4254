/*
 * Unhooks a collider from its body on destruction, computes its world centre and registers the
 * shared scene keys.
 */
#include "platform/physics3d/collider.hpp"

#include "platform/components/class_binder.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/physics_body.hpp"
#include "platform/physics3d/physics_world.hpp"

namespace engine {

Collider::~Collider() {
    // The body holds plain pointers to its colliders, so the link has to end before this object
    // does.
    if (m_body) m_body->owner().detach(*this);
}

Vec3 Collider::world_center() const {
    const Pose pose = read_pose(game_object());
    // Scaled before the pose is applied: a center of (1, 0, 0) at scale 2 lies 2 units out.
    const Vec3 offset{center.x * pose.scale.x, center.y * pose.scale.y, center.z * pose.scale.z};
    return from_bt(pose_transform(pose) * to_bt(offset));
}

void Collider::bind_shared(ClassBinder<Collider> b) {
    b.field("trigger", &Collider::is_trigger);
    b.field("enabled", &Collider::set_enabled);
    b.field("friction", &Collider::friction);
    b.field("bounciness", &Collider::bounciness);
}

}  // namespace engine
