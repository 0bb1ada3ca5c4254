/*
 * Turns the two saved off-flags into the World's on-switches. Each setter writes its flag first
 * and then calls apply_saved, which reads both flags back, so the prefs decide what the World
 * gets.
 */
#include "core/SoundSettings.hpp"

#include "core/PrefsKeys.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace SoundSettings {

bool music_on(const engine::Prefs& prefs) {
    return prefs.get_int(PrefsKeys::k_MusicOff, PrefsKeys::k_DefaultValue) == 0;
}
bool sound_on(const engine::Prefs& prefs) {
    return prefs.get_int(PrefsKeys::k_SoundOff, PrefsKeys::k_DefaultValue) == 0;
}

void apply_saved(engine::World& world) {
    engine::SoundSwitches switches = world.sound_switches();  // keeps `muted`
    switches.music = music_on(world.prefs());
    switches.effects = sound_on(world.prefs());
    world.set_sound_switches(switches);
}

void set_music_on(engine::World& world, bool on) {
    // Stored inverted: on saves 0, off saves 1, which lets an absent key mean on.
    world.prefs().set_int(PrefsKeys::k_MusicOff, on ? 0 : 1);
    apply_saved(world);
}

void set_sound_on(engine::World& world, bool on) {
    world.prefs().set_int(PrefsKeys::k_SoundOff, on ? 0 : 1);
    apply_saved(world);
}

}  // namespace SoundSettings
