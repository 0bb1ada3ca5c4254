/*
 * Plays clips on mixer channels it picks itself, opening the device and loading each clip on first
 * need. A voice is recorded twice, as the source's channel and as the channel's owner. A voice
 * that ends by itself leaves both records behind, so a channel counts as a source's only while the
 * two agree. Without a device just the looping sources are remembered, until they are stopped.
 */
#include "platform/backends/sdl/sdl_audio.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <spdlog/spdlog.h>

namespace engine {

// Muting marks the opening as already tried, so open() returns false without touching SDL.
SdlAudio::SdlAudio(std::filesystem::path sounds_dir, bool mute) : m_dir(std::move(sounds_dir)), m_tried(mute) {
    if (mute) spdlog::info("audio: muted (--mute); the game runs silently");
}

bool SdlAudio::open() {
    if (m_tried) return m_open;
    // Set before the attempt, so a failure is not repeated at every sound.
    m_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no device ({}); the game runs silently", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("audio: no device ({}); the game runs silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_open = true;
    Mix_AllocateChannels(k_channels);
    m_channel_owner.assign(k_channels, 0);
    spdlog::info("audio: {} at 44100 Hz, {} channels", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
                 k_channels);
    return true;
}

SdlAudio::~SdlAudio() {
    if (!m_open) return;
    // Channels are halted before the chunks they read are freed, and the chunks go while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.path); it != m_chunks.end()) return it->second;
    const std::filesystem::path file = m_dir / clip.path;
    std::error_code ec;
    Mix_Chunk* loaded = nullptr;
    if (!std::filesystem::is_regular_file(file, ec))
        spdlog::warn("audio: {} not found; it stays silent", file.string());
    else if (!(loaded = Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1)))
        spdlog::warn("audio: {} cannot be loaded ({}); it stays silent", file.string(), Mix_GetError());
    m_chunks.emplace(clip.path, loaded);  // null remembered: not tried again
    return loaded;
}

int SdlAudio::start(Mix_Chunk* sound, bool voice, bool loop, float volume) {
    // The channel is picked here rather than by SDL_mixer so its volume is set before the first
    // sample plays. Voices look from the first channel up, one-shots from the last down and never
    // into the first k_voice_channels, so a burst of one-shots cannot keep the music from starting.
    const int first = voice ? 0 : k_channels - 1;
    // The end is exclusive: voices try 0 to 31, one-shots 31 down to 8.
    const int last = voice ? k_channels : k_voice_channels - 1;
    const int step = voice ? 1 : -1;
    for (int ch = first; ch != last; ch += step) {
        // A paused channel still counts as playing, so sounds held in the background keep theirs.
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (Mix_PlayChannelTimed(ch, sound, loop ? -1 : 0, -1) < 0) return -1;
        // A sound started during a pause waits silently for set_paused(false), which resumes all
        // channels.
        if (m_paused) Mix_Pause(ch);
        return ch;
    }
    spdlog::debug("audio: no free channel, a sound is dropped");
    return -1;
}

void SdlAudio::play(std::uint64_t source, const AudioClip& clip, bool loop, float volume) {
    // Comes before the checks, so an empty or unloadable clip still ends what the source was
    // playing.
    stop(source);
    if (clip.empty()) return;
    if (!open()) {
        if (loop) m_silent_loops.insert(source);
        return;
    }
    Mix_Chunk* sound = chunk(clip);
    if (!sound) return;
    const int ch = start(sound, true, loop, volume);
    if (ch < 0) return;
    m_channel_owner[static_cast<std::size_t>(ch)] = source;
    m_voices[source] = ch;
}

void SdlAudio::play_one_shot(std::uint64_t, const AudioClip& clip, float volume) {
    if (clip.empty() || !open()) return;
    Mix_Chunk* sound = chunk(clip);
    if (!sound) return;
    const int ch = start(sound, false, false, volume);
    // Clears the owner left by a finished voice; otherwise that source's next stop() would cut
    // this one-shot off.
    if (ch >= 0) m_channel_owner[static_cast<std::size_t>(ch)] = 0;
}

void SdlAudio::stop(std::uint64_t source) {
    m_silent_loops.erase(source);
    auto it = m_voices.find(source);
    if (it == m_voices.end()) return;
    const int ch = it->second;
    m_voices.erase(it);
    // The channel may have finished and been given to another sound since.
    if (m_open && m_channel_owner[static_cast<std::size_t>(ch)] == source) {
        Mix_HaltChannel(ch);
        m_channel_owner[static_cast<std::size_t>(ch)] = 0;
    }
}

bool SdlAudio::is_playing(std::uint64_t source) const {
    if (!m_open) return m_silent_loops.count(source) != 0;
    auto it = m_voices.find(source);
    if (it == m_voices.end()) return false;
    const int ch = it->second;
    // If source 5 ended on channel 3 and source 9 took it, 5 still maps to 3 but the owner is 9,
    // so 5 is not playing.
    return m_channel_owner[static_cast<std::size_t>(ch)] == source && Mix_Playing(ch) != 0;
}

void SdlAudio::set_paused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    // The flag is kept even with no device open yet, since start() reads it later.
    if (!m_open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
