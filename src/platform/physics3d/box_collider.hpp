#pragma once
// BoxCollider: a box around `center`, `size` long on each of the object's own axes (scaled with
// the object).

#include "platform/physics3d/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f, 1.0f, 1.0f};

    ColliderShape shape() const override { return ColliderShape::Box; }
};

}  // namespace engine
