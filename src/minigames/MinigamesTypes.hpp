#pragma once
// Registers the controllers of the mini games: the selection screen, the jumping game and the
// brick-breaking game.

namespace engine {
class Registry;
}

void registerMinigamesTypes(engine::Registry& registry);

// The mini games' own statics (scores, the current controllers, the game states) back as at the
// start of a run. Not game behaviour: test fixtures call it so that each test starts afresh.
void resetMinigamesForNewRun();
