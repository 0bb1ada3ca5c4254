#pragma once
// Playermovement: the jumper, on the object "Player" (tag "Player", a rigid body and a collider).
//
//   update          sideways along its own x axis by minus the tilt (g, per frame, not scaled by
//                   time), its velocity kept to the vertical, then by minus the horizontal axis
//                   x frame time x movementSpeed; the scene turns the player half round about y,
//                   so tilting or pressing right moves it right
//   fixed_update    the ground check (a ray 1 unit straight down) and, falling or resting on
//                   something, the jump: velocity 0 and a push of 700 for one step, on top of
//                   the steady extra pull of 5 down
//   on_trigger_enter   a coin (tag "Coin") is collected: one more in `coins`, one more in
//                   "TotalCoins" at once, and the coin goes (with the chime of the player's
//                   AudioSource, when it has one)
//   pause_player / resume_player   switch the controller of "Player" off and on
//
// `coins` is the score. It starts at 0 with every jumping game (it is set back when the player
// wakes), so a second game never continues the first one's count.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Playermovement : public engine::Behaviour {
public:
    static inline int coins = 0;
    static inline engine::Ref<Playermovement> PP;
    float movementSpeed = 50.0f;
    bool isGrounded = false;

    void awake() override;
    void update() override;
    void fixed_update() override;
    void on_trigger_enter(engine::GameObject& other) override;

    void pause_player();
    void resume_player();

    static void bind(engine::ClassBinder<Playermovement>& b);
};
