#pragma once
// Paddle: the brick game's paddle (the object "Paddle", a kinematic body with a box collider).
//
//   update   sideways by the horizontal axis x frame time x moveSpeed, and by the finger's
//            movement since the last frame x 0.125 (canvas pixels to world units) while it is
//            down and moving; kept within x -11.25 .. 13.105
//   on_collision_exit   the ball leaving it is steered: its x velocity gains half the sum of the
//            two x positions, as the game has it
//   paddle_position     5 forward (a milestone)
//   pause_paddle / resume   switch the controller of "Paddle" off and on

#include "platform/components/behaviour.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/registry.hpp"

class Paddle : public engine::Behaviour {
public:
    static inline engine::Ref<Paddle> PP;
    float moveSpeed = 0.5f;
    engine::Ref<engine::Rigidbody> rigid;  // of the last ball that left the paddle

    void awake() override;
    void update() override;
    void on_collision_exit(engine::GameObject& other) override;

    void paddle_position();
    void pause_paddle();
    void resume();

    static void bind(engine::ClassBinder<Paddle>& b);
};
