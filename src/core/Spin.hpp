#pragma once
// Spin: turns its object steadily about its pivot, at `speed` radians per second of game time
// starting from the angle `phase` (radians, counter-clockwise). The angle follows the clock rather
// than adding up frame steps, so the motion is the same at any frame rate. The sprite benchmark's
// sixty pictures turn this way.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Spin : public engine::Behaviour {
public:
    float speed = 1.0f;  // radians per second
    float phase = 0.0f;  // radians at game time 0

    void update() override;

    static void bind(engine::ClassBinder<Spin>& b);
};
