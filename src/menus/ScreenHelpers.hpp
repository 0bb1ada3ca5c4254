#pragma once
// What the menu screens share: the sound player of "SoundClip", and the coin balance as they
// read, spend and show it.
//
// A missing object throws engine::ObjectNotFound, which ends the running handler
// at that step with the earlier steps kept (the engine logs it); nothing is rolled back.

#include <string>
#include <string_view>

#include "core/audioPlay.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/world.hpp"

namespace menus {

// The sound player on the object "SoundClip" of the scene.
audioPlay& sound_player(engine::World& world);

// Plays sound number `no` (0 button, 2 coins spent) at the next frame; the delay is always 0.
void play_sound(const engine::Ref<audioPlay>& player, int no);

// "TotalCoins", 0 when absent.
int total_coins(engine::World& world);
// Read, subtract, write, read again: returns the balance now saved. No check here; callers
// compare with the price first.
int spend_coins(engine::World& world, int price);
// Shows a balance with at least two digits in the text of the named object ("CoinsText").
void show_balance(engine::World& world, std::string_view text_object, int balance);

// The Image of an object; throws ObjectNotFound when it has none.
engine::Image& image_of(engine::GameObject& object);

}  // namespace menus
