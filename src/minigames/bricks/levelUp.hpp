#pragma once
// levelUp: a ball touching it goes 2 faster down the field (2 less z velocity): the top of the
// field sends it back to the paddle.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class levelUp : public engine::Behaviour {
public:
    void on_collision_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<levelUp>&) {}
};
