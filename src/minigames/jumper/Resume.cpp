/*
 * Lets the first of two `wait` calls act and the second merely clear `resume`. Time runs again
 * even when the menu or the player is gone, as each is checked on its own.
 */
#include "minigames/jumper/Resume.hpp"

#include "minigames/jumper/Playermovement.hpp"
#include "minigames/jumper/touchbutton.hpp"
#include "platform/scene/world.hpp"

void Resume::bind(engine::ClassBinder<Resume>& b) { b.method("wait", &Resume::wait); }

void Resume::wait() {
    if (resume) {
        resume = false;
        return;
    }
    resume = true;
    world().set_time_scale(1.0f);
    if (touchbutton* buttons = touchbutton::SP.get()) buttons->Replay();
    if (Playermovement* player = Playermovement::PP.get()) player->resume_player();
}
