#pragma once
// Block: a single block of the brick game's field. The ball touching it counts a hit
// (BreakoutGame.HitBlock) and the block goes.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Block : public engine::Behaviour {
public:
    void on_collision_enter(engine::GameObject& other) override;

    static void bind(engine::ClassBinder<Block>&) {}
};
