#pragma once
// wall: a side wall of the brick game. A ball touching it leaves its z in `x` (the z of the last
// wall contact, which `level` steers by) and its body in `rigid`.

#include "platform/components/behaviour.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/registry.hpp"

class wall : public engine::Behaviour {
public:
    static inline float x = 0.0f;
    engine::Ref<engine::Rigidbody> rigid;

    void on_collision_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<wall>&) {}
};
