#pragma once
// Pose: where an object stands in the 3D world, in Bullet's terms (internal to physics3d).
//
// Position: the object's world position. Rotation: euler degrees (x and y from the object's own
// rotation, z from its world rotation, since only z turns along with the canvas parents), applied
// z first, then x, then y about the world axes, as the big engines do. Scale: the object's world
// scale (x, y) and the product of the z scales up its parents.

#include <btBulletDynamicsCommon.h>

#include "platform/objects/math.hpp"

namespace engine {

class GameObject;

struct Pose {
    Vec3 position{};
    Vec3 euler{};  // degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

Pose read_pose(const GameObject& object);
// Puts the object at `position` (world) with the world rotation `euler`.
void write_pose(GameObject& object, Vec3 position, Vec3 euler);

btQuaternion euler_to_quaternion(Vec3 degrees);
Vec3 quaternion_to_euler(const btQuaternion& q);
btTransform pose_transform(const Pose& pose);

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace engine
