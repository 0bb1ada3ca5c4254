/*
 * Two `wait` calls in a row act once: `r` lets the first through and swallows the second; a menu
 * or paddle that is gone is skipped.
 */
#include "minigames/bricks/resume.hpp"

#include "minigames/bricks/Paddle.hpp"
#include "minigames/bricks/gui2.hpp"
#include "platform/scene/world.hpp"

void resume::bind(engine::ClassBinder<resume>& b) { b.method("wait", &resume::wait); }

void resume::wait() {
    if (r) {
        r = false;
        return;
    }
    r = true;
    world().set_time_scale(1.0f);
    if (gui2* menu = gui2::SP.get()) menu->Replay();
    if (Paddle* paddle = Paddle::PP.get()) paddle->resume();
}
