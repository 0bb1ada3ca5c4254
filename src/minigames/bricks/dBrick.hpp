#pragma once
// dBrick: a double block. Each touch of the ball counts a hit; the second one takes it away.
// After the first it shows `hitSprite` (its worn look) when the scene gives one.

#include <string>

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class dBrick : public engine::Behaviour {
public:
    int counter = 0;        // hits taken
    std::string hitSprite;  // shown after the first hit; empty keeps the picture

    void on_collision_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<dBrick>& b);
};
