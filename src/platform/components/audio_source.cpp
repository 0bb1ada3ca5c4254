#include "platform/components/audio_source.hpp"

#include <cstdint>

#include "platform/backends/backend.hpp"
#include "platform/components/class_binder.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"

namespace engine {

namespace {
std::uint64_t voice_of(const AudioSource* s) { return reinterpret_cast<std::uintptr_t>(s); }
}  // namespace

void AudioSource::play() {
    if (clip.empty()) return;
    if (!host().sound_allowed(music)) {
        // Only a loop is worth waiting for: a single play would start late, out of its moment.
        m_held = loop;
        host().backend().audio().stop(voice_of(this));
        return;
    }
    m_held = false;
    host().backend().audio().play(voice_of(this), clip, loop, volume);
}

void AudioSource::stop() {
    m_held = false;
    host().backend().audio().stop(voice_of(this));
}

void AudioSource::play_one_shot(const AudioClip& one_shot, float volume_scale) {
    if (one_shot.empty() || !host().sound_allowed(music)) return;
    host().backend().audio().play_one_shot(voice_of(this), one_shot, volume * volume_scale);
}

bool AudioSource::is_playing() const { return m_held || host().backend().audio().is_playing(voice_of(this)); }

void AudioSource::follow_switches() {
    AudioDevice& device = host().backend().audio();
    if (!host().sound_allowed(music)) {
        // A loop that sounds now goes on when the switch is back; anything else just ends.
        if (device.is_playing(voice_of(this))) {
            m_held = m_held || loop;
            device.stop(voice_of(this));
        }
        return;
    }
    if (m_held && game_object().active_in_hierarchy()) play();
}

AudioSource::~AudioSource() {
    // A source that goes with its object stops its voice; one-shots already playing finish.
    host().backend().audio().stop(voice_of(this));
}

void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("loop", &AudioSource::loop);
    b.field("play_on_awake", &AudioSource::play_on_awake);
    b.field("volume", &AudioSource::volume);
    b.field("music", &AudioSource::music);
}

}  // namespace engine
