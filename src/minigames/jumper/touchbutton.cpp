/*
 * Handles the buttons by pairing each change of menu or scene with a time scale. Pause stops time
 * and Replay undoes it; Resume reaches Replay through SP. The three methods that load or leave a
 * scene set the scale to 1 first, since they can be called while the game is paused at 0.
 */
#include "minigames/jumper/touchbutton.hpp"

#include "minigames/MiniGameHelpers.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/world.hpp"

void touchbutton::bind(engine::ClassBinder<touchbutton>& b) {
    b.field("resume", &touchbutton::resume);
    b.field("replay", &touchbutton::replay);
    b.field("homeBtn1", &touchbutton::homeBtn1);
    b.method("Pause", &touchbutton::Pause);
    b.method("Replay", &touchbutton::Replay);
    b.method("ReplayGame", &touchbutton::ReplayGame);
    b.method("HomeButton", &touchbutton::HomeButton);
    b.method("ChangeScene", &touchbutton::ChangeScene);
}

void touchbutton::awake() { SP = this; }

// Switches the three objects as one, so Pause and Replay cannot show different sets of buttons.
void touchbutton::show_menu(bool on) {
    engine::require_field(resume, "resume").set_active(on);
    engine::require_field(replay, "replay").set_active(on);
    engine::require_field(homeBtn1, "homeBtn1").set_active(on);
}

// Disables the image and text components that GameOver enabled; their objects stay active.
void touchbutton::hide_score_panel() {
    minigames::image_of(require("HighScore")).set_enabled(false);
    minigames::text_of(require("HighScoreText")).set_enabled(false);
    minigames::text_of(require("GamePlayScore")).set_enabled(false);
}

void touchbutton::Pause() {
    show_menu(true);
    world().set_time_scale(0.0f);
}

void touchbutton::Replay() {
    world().set_time_scale(1.0f);
    show_menu(false);
}

void touchbutton::ReplayGame() {
    world().set_time_scale(1.0f);
    hide_score_panel();
    world().load_scene("Jumpgame");
}

void touchbutton::HomeButton() {
    world().set_time_scale(1.0f);
    hide_score_panel();
    minigames::leave_mini_game(world());
}

// Leaves the score panel as it is, unlike ReplayGame and HomeButton.
void touchbutton::ChangeScene(const std::string& scene) {
    world().set_time_scale(1.0f);
    world().load_scene(scene);
}
