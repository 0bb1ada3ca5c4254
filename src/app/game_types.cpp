#include "app/game_types.hpp"

#include "core/CoreTypes.hpp"
#include "workshop/WorkshopTypes.hpp"

// One line per game folder, each calling that folder's own register function; a scene that names
// a type left out here fails to load with the type's name.
void register_game_types(engine::Registry& registry) {
    registerCoreTypes(registry);      // src/core: start-up, scene flow, sound player
    registerWorkshopTypes(registry);  // src/workshop: stage tools, set-up, drop outcomes
    // src/menus, src/minigames and src/ads add their register calls here.
}
