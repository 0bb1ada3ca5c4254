#include "menus/MenusTypes.hpp"

#include "menus/Exit.hpp"
#include "menus/Pause.hpp"
#include "platform/scene/registry.hpp"

void registerMenusTypes(engine::Registry& registry) {
    registry.add<Exit>("Exit");
    registry.add<Pause>("Pause");
}
