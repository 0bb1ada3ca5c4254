#pragma once
// KeepLook: when a Dress-up ends with its coin panel (the stage's coins are booked), the girl's
// look goes into the wardrobe: her cloth and the item each worn object of the scene shows
// ("Sandle", "Button", "Clips", "Bags"), or none for an object she does not wear (hidden, or not
// in the scene). A later Dress-up of the same girl replaces it whole: what she wears now, and
// nothing of what she wore before.

#include "core/SavedLook.hpp"

namespace engine {
class World;
}

namespace KeepLook {

// What girl `girl` wears in the Dress-up scene of `world` now.
SavedLook::Look worn_in(const engine::World& world, int girl);

// Saves it under her wardrobe keys, with the same save as every other value.
void keep_worn(engine::World& world, int girl);

}  // namespace KeepLook
