#pragma once
// SdlAudio: the AudioDevice of the window, through SDL_mixer (44.1 kHz stereo, 32 channels).
//
// Each audio source has one voice: play() stops what the source played before and plays on a
// free channel; play_one_shot() overlaps on any free channel except the first k_voice_channels,
// which stay for the voices. Clips come from assets/sounds and are decoded once, at their first
// play, and kept: a tap's sound must start at once, and together they are a fixed set, bounded by
// what assets/sounds holds (today 24 clips, 6.0 MB decoded at 44.1 kHz stereo, 3.4 MB of it the
// music). The device is opened at the first sound (or has_device()), not before: a scene without
// sound never loads the sound system, and opening it does not hold up the first frame. Without a
// device (or muted) everything is silent after one log line, and a looping voice still counts as
// playing until stopped, so game code that checks is_playing() behaves as with sound. A clip that
// does not load is silent, logged once. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/backend.hpp"

struct Mix_Chunk;

namespace engine {

class SdlAudio final : public AudioDevice {
public:
    static constexpr int k_channels = 32;
    static constexpr int k_voice_channels = 8;  // kept from one-shots for the sources' voices

    SdlAudio(std::filesystem::path sounds_dir, bool mute);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume) override;
    void play_one_shot(std::uint64_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint64_t source) override;
    bool is_playing(std::uint64_t source) const override;

    // The app goes to the background (true) or comes back: every channel pauses or resumes.
    void set_paused(bool paused);
    // Opens the device if that was not tried yet.
    bool has_device() { return open(); }

private:
    bool open();                                                       // once; true while there is a device
    Mix_Chunk* chunk(const AudioClip& clip);                           // null: silent clip (logged once)
    int start(Mix_Chunk* chunk, bool voice, bool loop, float volume);  // channel, or -1

    std::filesystem::path m_dir;
    bool m_tried = false;  // opening was tried (or is not wanted: muted)
    bool m_open = false;
    bool m_paused = false;
    std::map<std::string, Mix_Chunk*, std::less<>> m_chunks;
    std::map<std::uint64_t, int> m_voices;       // source -> channel of its voice
    std::vector<std::uint64_t> m_channel_owner;  // channel -> source whose voice it is (0: none)
    std::set<std::uint64_t> m_silent_loops;      // without a device: the looping voices "playing"
};

}  // namespace engine
