#pragma once
// Registers the controllers of the workshop stages.

namespace engine {
class Registry;
}

void registerWorkshopTypes(engine::Registry& registry);
