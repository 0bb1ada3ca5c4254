#pragma once
// Ball: the brick game's ball (tag "Player", a rigid body and a sphere collider).
//
//   start    flies off at (0, 0, -500), towards the paddle
//   update   a milestone just reached (BreakoutGame.block): the speed range 4 up, the paddle 5
//            forward, the loss line 6 forward; then the speed is kept in [minVelocity,
//            maxVelocity] (a ball at rest stays at rest); at or below the loss line (z <= limit)
//            the ball is lost: it goes and the game-over popup opens

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Ball : public engine::Behaviour {
public:
    float maxVelocity = 20.0f;
    float minVelocity = 14.0f;
    float limit = -23.0f;  // the loss line, a z

    void start() override;
    void update() override;

    static void bind(engine::ClassBinder<Ball>& b);
};
