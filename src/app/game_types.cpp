#include "app/game_types.hpp"

#include "ads/AdsTypes.hpp"
#include "core/CoreTypes.hpp"
#include "menus/MenusTypes.hpp"
#include "minigames/MinigamesTypes.hpp"
#include "workshop/WorkshopTypes.hpp"

// One line per game folder, each calling that folder's own register function; a scene that names
// a type left out here fails to load with the type's name.
void register_game_types(engine::Registry& registry) {
    registerCoreTypes(registry);       // src/core: start-up, scene flow, sound player
    registerWorkshopTypes(registry);   // src/workshop: stage tools, set-up, drop outcomes
    registerMenusTypes(registry);      // src/menus: menus, selection screens, pause and exit popups
    registerAdsTypes(registry);        // src/ads: the screens' ad hooks
    registerMinigamesTypes(registry);  // src/minigames: mini-game selection, jumping and brick games
}
