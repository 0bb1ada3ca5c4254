/*
 * Gives the menu screens their sound and coin access as free functions that keep no state. Objects
 * are looked up by name at each call, and the balance is read from the prefs instead of being
 * cached.
 */
#include "menus/ScreenHelpers.hpp"

#include "core/BalanceText.hpp"
#include "core/PrefsKeys.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/storage/prefs.hpp"

namespace menus {

audioPlay& sound_player(engine::World& world) {
    engine::GameObject* clip = world.find("SoundClip");
    if (!clip) throw engine::ObjectNotFound("no active object 'SoundClip'");
    return engine::require_component<audioPlay>(*clip, "sound player");
}

void play_sound(const engine::Ref<audioPlay>& player, int no) {
    engine::require_field(player, "MSState").audioClipSound(no, 0.0f);
}

int total_coins(engine::World& world) {
    return world.prefs().get_int(PrefsKeys::k_TotalCoins, PrefsKeys::k_DefaultValue);
}

// With 120 coins saved, a price of 50 writes 70 and returns 70.
int spend_coins(engine::World& world, int price) {
    world.prefs().set_int(PrefsKeys::k_TotalCoins, total_coins(world) - price);
    return total_coins(world);
}

// Shows the number it is given without reading the prefs, so after a purchase the caller can pass
// what spend_coins returned.
void show_balance(engine::World& world, std::string_view text_object, int balance) {
    engine::GameObject* o = world.find(text_object);
    if (!o) throw engine::ObjectNotFound("no active object '" + std::string(text_object) + "'");
    engine::require_component<engine::Text>(*o, "text").text = BalanceText(balance);
}

engine::Image& image_of(engine::GameObject& object) {
    return engine::require_component<engine::Image>(object, "image");
}

}  // namespace menus
