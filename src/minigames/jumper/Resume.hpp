#pragma once
// Resume: the jumping game's resume button. `wait` alternates: when `resume` is false it sets it,
// lets the game run (time scale 1), closes the pause menu (touchbutton.Replay on touchbutton.SP)
// and switches the player back on; when it is true it only clears it. The scene binds `wait` to
// both the finger going down on the button and lifting from it, so every tap resumes once.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class Resume : public engine::Behaviour {
public:
    bool resume = false;

    void wait();

    static void bind(engine::ClassBinder<Resume>& b);
};
