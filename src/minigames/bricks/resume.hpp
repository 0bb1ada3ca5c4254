#pragma once
// resume: the brick game's resume button. `wait` alternates: when `r` is false it sets it, lets
// the game run (time scale 1), closes the pause menu (gui2.Replay on gui2.SP) and switches the
// paddle back on; when it is true it only clears it. The scene binds `wait` to both the finger
// going down on the button and lifting from it, so every tap resumes once.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class resume : public engine::Behaviour {
public:
    bool r = false;

    void wait();

    static void bind(engine::ClassBinder<resume>& b);
};
