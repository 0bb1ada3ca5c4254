/*
 * Turns presses on the selection screen into scene loads, choosing by the pressed object's name.
 */
#include "minigames/MiniGameSelection.hpp"

#include <string_view>

#include "minigames/MiniGameHelpers.hpp"
#include "platform/scene/world.hpp"

void MiniGameSelection::bind(engine::ClassBinder<MiniGameSelection>& b) {
    b.method("MiniGame", &MiniGameSelection::MiniGame);
    b.method("BackButton", &MiniGameSelection::BackButton);
}

void MiniGameSelection::MiniGame(engine::GameObject* pressed) {
    // A null button gives an empty name, which matches neither case. The comparison is exact, so
    // renaming a button in the scene disconnects it.
    const std::string_view name = pressed ? std::string_view(pressed->name()) : std::string_view();
    if (name == "MiniGame1") world().load_scene("Jumpgame");
    if (name == "MiniGame2") world().load_scene("Breakout");
}

void MiniGameSelection::BackButton() { minigames::leave_mini_game(world()); }
