/*
 * Registers the menu behaviours with the engine's registry, pairing each class with the string
 * name it is known by there.
 */
#include "menus/MenusTypes.hpp"

#include "menus/CharacterSelect.hpp"
#include "menus/DressedLook.hpp"
#include "menus/Exit.hpp"
#include "menus/LevelSelectScript.hpp"
#include "menus/MainMenuScript.hpp"
#include "menus/MenuIdle.hpp"
#include "menus/OpenWardrobe.hpp"
#include "menus/ParentalGate.hpp"
#include "menus/ParentalGateButton.hpp"
#include "menus/ParentsCorner.hpp"
#include "menus/Pause.hpp"
#include "menus/StagePadlocks.hpp"
#include "menus/UnlockCelebration.hpp"
#include "menus/WardrobeCamera.hpp"
#include "menus/WardrobeScreen.hpp"
#include "platform/scene/registry.hpp"

// The name is given apart from the type, so renaming a class does not change its registered name;
// here the two are spelled alike. A new menu behaviour needs its header included above, since
// add() is instantiated with the class, and its own line here.
void registerMenusTypes(engine::Registry& registry) {
    registry.add<Exit>("Exit");
    registry.add<Pause>("Pause");
    registry.add<StagePadlocks>("StagePadlocks");
    registry.add<MainMenuScript>("MainMenuScript");
    registry.add<MenuIdle>("MenuIdle");
    registry.add<CharacterSelect>("CharacterSelect");
    registry.add<LevelSelectScript>("LevelSelectScript");
    registry.add<UnlockCelebration>("UnlockCelebration");
    registry.add<ParentalGate>("ParentalGate");
    registry.add<ParentalGateButton>("ParentalGateButton");
    registry.add<ParentsCorner>("ParentsCorner");
    registry.add<DressedLook>("DressedLook");
    registry.add<OpenWardrobe>("OpenWardrobe");
    registry.add<WardrobeScreen>("WardrobeScreen");
    registry.add<WardrobeCamera>("WardrobeCamera");
}
