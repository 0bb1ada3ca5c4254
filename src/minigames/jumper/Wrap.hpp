#pragma once
// Wrap: the jumper leaving one side comes back on the other, at the same height. Every physics
// step: x at or beyond -9.75 becomes 9.25, at or beyond 9.75 becomes -9.25 (half a unit inside,
// so it does not go straight back).

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Wrap : public engine::Behaviour {
public:
    void fixed_update() override;

    static void bind(engine::ClassBinder<Wrap>&) {}
};
