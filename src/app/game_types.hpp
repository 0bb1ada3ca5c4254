#pragma once
// Every controller type of the game, registered by name so that scene files can create them.

namespace engine {
class Registry;
}

// Called once per World, before any scene loads (the app, the test fixtures).
void register_game_types(engine::Registry& registry);
