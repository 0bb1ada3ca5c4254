#pragma once
// Registers the controllers of the menus, the selection screens and the pause and exit popups.

namespace engine {
class Registry;
}

void registerMenusTypes(engine::Registry& registry);
