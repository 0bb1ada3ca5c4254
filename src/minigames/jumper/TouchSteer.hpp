#pragma once
// TouchSteer: a finger (or the mouse) held on the left or the right half of the screen steers the
// spool that way, as the axis keys do at full press, beside the tilt and the keys. A finger on the
// top bar (the pause button, the score) steers nothing. It sits on the player beside
// Playermovement and uses its speed; paused (time scale 0), the frame time is 0 and nothing moves.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class TouchSteer : public engine::Behaviour {
public:
    float top_bar_from = 1090.0f;  // screen y (from the bottom) where the top bar begins

    void update() override;

    static void bind(engine::ClassBinder<TouchSteer>& b);
};
