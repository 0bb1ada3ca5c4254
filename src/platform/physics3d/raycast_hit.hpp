#pragma once
// RaycastHit: what a 3D ray cast met first.

#include "platform/objects/math.hpp"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    GameObject* object = nullptr;  // the object whose collider was hit
    Collider* collider = nullptr;  // that collider
    Vec3 point{};                  // world units
    Vec3 normal{};                 // unit length, pointing out of the collider at the point
    float distance = 0.0f;         // from the ray's origin to the point
};

// Whether a ray cast meets trigger colliders. The big engines meet them unless told otherwise, and
// so does ours; a ground check that must not stand on coins asks for Ignore.
enum class QueryTriggers { Hit, Ignore };

}  // namespace engine
