#pragma once
// What the mini games share: the coin that goes into "TotalCoins" at once, the way home by
// MiniGameCallFrom, score texts, and the few lookups their handlers need.
//
// A missing object throws engine::ObjectNotFound, which ends the running handler at that step
// with the earlier steps kept (the engine logs it).

#include <string_view>

#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace minigames {

// Read "TotalCoins", add one, write it, read it again: returns the balance now saved.
int add_coin(engine::World& world);

// Home from a mini game (MiniGameSelection.BackButton, touchbutton.HomeButton, play.Mainmenu):
// MiniGameCallFrom 1 (opened from character selection) loads build index 1, 2 (level
// selection) build index 2, each setting it back to 0; any other value does nothing.
void leave_mini_game(engine::World& world);

engine::Image& image_of(engine::GameObject& object);
engine::Text& text_of(engine::GameObject& object);

// Shows a score with at least two digits (5 as 05) in the text of the named active object,
// found once and kept in `cache`; written only when `value` differs from `shown`, so a score
// shown every frame costs nothing while it stands still. `shown` starts at a value never shown.
void show_score(engine::World& world, engine::Ref<engine::Text>& cache, std::string_view name, int value, int& shown);

// Plays the clip of the object's AudioSource once, when it has one: what a child hears beside
// the rules (a coin's chime), never part of them.
void chime(engine::GameObject& object);

// The object's own x axis in the world (its rotation applied z, then x, then y, as the physics
// turns it): the player's "sideways" is mirrored when it is turned half round.
engine::Vec3 own_right(const engine::GameObject& object);

// A fixed value for "a score never shown yet".
inline constexpr int k_not_shown = -1;

}  // namespace minigames
