#pragma once
// The parents' two sound switches: the background music and every other sound, saved as
// MusicOff and SoundOff (PrefsKeys.hpp; absent means on). They become the World's sound switches
// (World::set_sound_switches), which every AudioSource follows, so the music, the sound player's
// effects and any other source obey them without checks of their own. --mute (the World's
// `muted`) silences both for one run and leaves the saved values alone.
//
//   apply_saved     the saved switches onto the World; at start, before the first scene
//   set_music_on    saves a switch and applies it at once (the parents' corner)
//   set_sound_on

namespace engine {
class Prefs;
class World;
}  // namespace engine

namespace SoundSettings {

bool music_on(const engine::Prefs& prefs);
bool sound_on(const engine::Prefs& prefs);

void apply_saved(engine::World& world);
void set_music_on(engine::World& world, bool on);
void set_sound_on(engine::World& world, bool on);

}  // namespace SoundSettings
