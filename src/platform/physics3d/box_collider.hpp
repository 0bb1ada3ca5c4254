#pragma once
// BoxCollider: a box around `center`, `size` long on each of the object's own axes (scaled with
// the object).

#include "platform/physics3d/collider.hpp"

namespace engine {

template <class T>
class ClassBinder;

class BoxCollider : public Collider {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<BoxCollider>& b);

    Vec3 size{1.0f, 1.0f, 1.0f};

    ColliderShape shape() const override { return ColliderShape::Box; }
};

}  // namespace engine
