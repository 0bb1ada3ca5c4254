/*
 * Button handlers that load a named scene or leave the brick game for the menu it was opened from.
 */
#include "minigames/bricks/play.hpp"

#include "minigames/MiniGameHelpers.hpp"
#include "platform/scene/world.hpp"

void play::bind(engine::ClassBinder<play>& b) {
    b.method("Play", &play::Play);
    b.method("Mainmenu", &play::Mainmenu);
}

void play::Play(const std::string& scene) { world().load_scene(scene); }

void play::Mainmenu(const std::string&) {
    // gui2::Pause may have stopped the clock, and leave_mini_game does not start it again.
    world().set_time_scale(1.0f);
    minigames::leave_mini_game(world());
}
