/*
 * Loads the scene the player came from, as told by a shared static that is cleared on the way out.
 */
#include "menus/MiniGameReturn.hpp"

#include "core/StaticVariables.hpp"
#include "platform/scene/world.hpp"

namespace {
constexpr int k_main_menu_index = 1;
constexpr int k_level_selection_index = 2;
}  // namespace

void MiniGameReturn::bind(engine::ClassBinder<MiniGameReturn>& b) { b.method("BackButton", &MiniGameReturn::BackButton); }

void MiniGameReturn::BackButton() {
    // Copied before the reset, since the choice of scene below still needs it.
    const int from = StaticVariables::MiniGameCallFrom;
    StaticVariables::MiniGameCallFrom = 0;
    world().load_scene(from == 2 ? k_level_selection_index : k_main_menu_index);
}
