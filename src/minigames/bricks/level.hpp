#pragma once
// level: steers a ball that touches it along z, away from where it last met a wall (wall.x):
// 2 more z velocity when it is further up the field than that, 2 less when it is lower, so a
// ball never settles into bouncing straight across.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class level : public engine::Behaviour {
public:
    void on_collision_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<level>&) {}
};
