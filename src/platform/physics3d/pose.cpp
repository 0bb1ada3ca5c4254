#include "platform/physics3d/pose.hpp"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.hpp"

namespace engine {

Pose read_pose(const GameObject& object) {
    const RectTransform& r = object.rect();
    Pose pose;
    pose.position = r.world_position();
    const Vec3 own = r.local_rotation();
    pose.euler = {own.x, own.y, r.world_rotation_z()};
    const Vec2 s = r.world_scale();
    float sz = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent()) sz *= o->rect().local_scale().z;
    pose.scale = {s.x, s.y, sz};
    return pose;
}

void write_pose(GameObject& object, Vec3 position, Vec3 euler) {
    RectTransform& r = object.rect();
    r.set_world_position(position);
    const float parent_z = object.parent() ? object.parent()->rect().world_rotation_z() : 0.0f;
    r.set_local_rotation({euler.x, euler.y, euler.z - parent_z});
}

btQuaternion euler_to_quaternion(Vec3 degrees) {
    // q = qy * qx * qz: z is applied first.
    const btQuaternion qx(btVector3(1, 0, 0), degrees.x * k_deg_to_rad);
    const btQuaternion qy(btVector3(0, 1, 0), degrees.y * k_deg_to_rad);
    const btQuaternion qz(btVector3(0, 0, 1), degrees.z * k_deg_to_rad);
    return qy * qx * qz;
}

Vec3 quaternion_to_euler(const btQuaternion& q) {
    // R = Ry(b) Rx(a) Rz(c): R12 = -sin a, R02 = sin b cos a, R22 = cos b cos a,
    // R10 = cos a sin c, R11 = cos a cos c.
    const btMatrix3x3 m(q);
    const float s = std::clamp(-static_cast<float>(m[1][2]), -1.0f, 1.0f);
    const float a = std::asin(s);
    float b = 0.0f;
    float c = 0.0f;
    if (std::fabs(s) < 0.99999f) {
        b = std::atan2(static_cast<float>(m[0][2]), static_cast<float>(m[2][2]));
        c = std::atan2(static_cast<float>(m[1][0]), static_cast<float>(m[1][1]));
    } else {
        // Looking straight up or down: only b + c (or b - c) is defined; put it all in b.
        b = std::atan2(s * static_cast<float>(m[0][1]), static_cast<float>(m[0][0]));
    }
    constexpr float k_rad_to_deg = 180.0f / k_pi;
    return {a * k_rad_to_deg, b * k_rad_to_deg, c * k_rad_to_deg};
}

btTransform pose_transform(const Pose& pose) {
    return btTransform(euler_to_quaternion(pose.euler), to_bt(pose.position));
}

}  // namespace engine
