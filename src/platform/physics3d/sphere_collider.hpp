#pragma once
// SphereCollider: a ball of `radius` around `center`; the radius grows with the largest of the
// object's three scale factors, so the ball stays round.

#include "platform/physics3d/collider.hpp"

namespace engine {

template <class T>
class ClassBinder;

class SphereCollider : public Collider {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<SphereCollider>& b);

    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
};

}  // namespace engine
