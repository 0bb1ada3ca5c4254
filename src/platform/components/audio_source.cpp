#include "platform/components/audio_source.hpp"

#include <cstdint>

#include "platform/backends/backend.hpp"
#include "platform/scene/world.hpp"

namespace engine {

namespace {
std::uint64_t voice_of(const AudioSource* s) { return reinterpret_cast<std::uintptr_t>(s); }
}  // namespace

void AudioSource::play() {
    if (clip.empty()) return;
    world().backend().audio().play(voice_of(this), clip, loop, volume);
}

void AudioSource::stop() { world().backend().audio().stop(voice_of(this)); }

void AudioSource::play_one_shot(const AudioClip& one_shot, float volume_scale) {
    if (one_shot.empty()) return;
    world().backend().audio().play_one_shot(voice_of(this), one_shot, volume * volume_scale);
}

bool AudioSource::is_playing() const { return world().backend().audio().is_playing(voice_of(this)); }

AudioSource::~AudioSource() {
    // A source that goes with its object stops its voice; one-shots already playing finish.
    world().backend().audio().stop(voice_of(this));
}

}  // namespace engine
