/*
 * Hands its object to the World's uniqueness check on awake.
 */
#include "core/DontDestroy.hpp"

#include "platform/scene/world.hpp"

void DontDestroy::awake() { world().keep_unique_across_scenes(game_object()); }
