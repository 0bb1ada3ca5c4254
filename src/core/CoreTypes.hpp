#pragma once
// Registers the controllers of the start-up, scene flow and sound.

namespace engine {
class Registry;
}

void registerCoreTypes(engine::Registry& registry);
