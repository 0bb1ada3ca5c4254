#include "platform/backends/sdl/sdl_audio.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// SDL_mixer is loaded when the first sound opens the device rather than linked: with the decoders
// a distribution builds it with (MIDI among them) it brings some twenty libraries, about 2 MB of
// memory and a few milliseconds of start-up, that a run without sound never uses. Loaded once per
// process and never unloaded (some of those libraries cannot be).
struct Mixer {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) open_audio = nullptr;
    decltype(&Mix_CloseAudio) close_audio = nullptr;
    decltype(&Mix_AllocateChannels) allocate_channels = nullptr;
    decltype(&Mix_LoadWAV_RW) load_wav_rw = nullptr;
    decltype(&Mix_FreeChunk) free_chunk = nullptr;
    decltype(&Mix_PlayChannelTimed) play_channel_timed = nullptr;
    decltype(&Mix_HaltChannel) halt_channel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
};

constexpr const char* k_mixer_files[] = {
#if defined(_WIN32)
    "SDL2_mixer.dll",
#elif defined(__APPLE__)
    "libSDL2_mixer-2.0.0.dylib",
    "SDL2_mixer.framework/SDL2_mixer",
#elif defined(__ANDROID__)
    "libSDL2_mixer.so",
#else
    "libSDL2_mixer-2.0.so.0",
    "libSDL2_mixer.so",
#endif
};

struct LoadedMixer {
    Mixer api;
    bool ok = false;
    std::string error;  // why not, when !ok
};

LoadedMixer load_mixer() {
    LoadedMixer m;
    void* library = nullptr;
    for (const char* file : k_mixer_files)
        if ((library = SDL_LoadObject(file))) break;
    if (!library) {
        m.error = std::string("SDL_mixer not found: ") + SDL_GetError();
        return m;
    }
    bool all = true;
    auto get = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        all = all && function;
    };
    get(m.api.init, "Mix_Init");
    get(m.api.quit, "Mix_Quit");
    get(m.api.open_audio, "Mix_OpenAudio");
    get(m.api.close_audio, "Mix_CloseAudio");
    get(m.api.allocate_channels, "Mix_AllocateChannels");
    get(m.api.load_wav_rw, "Mix_LoadWAV_RW");
    get(m.api.free_chunk, "Mix_FreeChunk");
    get(m.api.play_channel_timed, "Mix_PlayChannelTimed");
    get(m.api.halt_channel, "Mix_HaltChannel");
    get(m.api.playing, "Mix_Playing");
    get(m.api.volume, "Mix_Volume");
    get(m.api.pause, "Mix_Pause");
    get(m.api.resume, "Mix_Resume");
    m.ok = all;
    if (!all) m.error = std::string("SDL_mixer is missing a function: ") + SDL_GetError();
    return m;
}

const LoadedMixer& loaded_mixer() {
    static const LoadedMixer mixer = load_mixer();
    return mixer;
}

// Only once the device is open, which needs the library.
const Mixer& mix() { return loaded_mixer().api; }

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path sounds_dir, bool mute) : m_dir(std::move(sounds_dir)), m_tried(mute) {
    if (mute) spdlog::info("audio: muted (--mute); the game runs silently");
}

bool SdlAudio::open() {
    if (m_tried) return m_open;
    m_tried = true;
    if (const LoadedMixer& mixer = loaded_mixer(); !mixer.ok) {
        spdlog::warn("audio: no device ({}); the game runs silently", mixer.error);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no device ({}); the game runs silently", SDL_GetError());
        return false;
    }
    mix().init(MIX_INIT_OGG);
    if (mix().open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("audio: no device ({}); the game runs silently", Mix_GetError());
        mix().quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_open = true;
    mix().allocate_channels(k_channels);
    m_channel_owner.assign(k_channels, 0);
    spdlog::info("audio: {} at 44100 Hz, {} channels", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
                 k_channels);
    return true;
}

SdlAudio::~SdlAudio() {
    if (!m_open) return;
    mix().halt_channel(-1);
    for (auto& [path, chunk] : m_chunks)
        if (chunk) mix().free_chunk(chunk);
    mix().close_audio();
    mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.path); it != m_chunks.end()) return it->second;
    const std::filesystem::path file = m_dir / clip.path;
    std::error_code ec;
    Mix_Chunk* loaded = nullptr;
    if (!std::filesystem::is_regular_file(file, ec))
        spdlog::warn("audio: {} not found; it stays silent", file.string());
    else if (!(loaded = mix().load_wav_rw(SDL_RWFromFile(file.string().c_str(), "rb"), 1)))
        spdlog::warn("audio: {} cannot be loaded ({}); it stays silent", file.string(), Mix_GetError());
    m_chunks.emplace(clip.path, loaded);  // null remembered: not tried again
    return loaded;
}

int SdlAudio::start(Mix_Chunk* sound, bool voice, bool loop, float volume) {
    // The channel is picked here rather than by SDL_mixer so its volume is set before the first
    // sample plays. Voices look from the first channel up, one-shots from the last down and never
    // into the first k_voice_channels, so a burst of one-shots cannot keep the music from starting.
    const int first = voice ? 0 : k_channels - 1;
    const int last = voice ? k_channels : k_voice_channels - 1;
    const int step = voice ? 1 : -1;
    for (int ch = first; ch != last; ch += step) {
        if (mix().playing(ch)) continue;
        mix().volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (mix().play_channel_timed(ch, sound, loop ? -1 : 0, -1) < 0) return -1;
        if (m_paused) mix().pause(ch);
        return ch;
    }
    spdlog::debug("audio: no free channel, a sound is dropped");
    return -1;
}

void SdlAudio::play(std::uint64_t source, const AudioClip& clip, bool loop, float volume) {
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
        mix().halt_channel(ch);
        m_channel_owner[static_cast<std::size_t>(ch)] = 0;
    }
}

bool SdlAudio::is_playing(std::uint64_t source) const {
    if (!m_open) return m_silent_loops.count(source) != 0;
    auto it = m_voices.find(source);
    if (it == m_voices.end()) return false;
    const int ch = it->second;
    return m_channel_owner[static_cast<std::size_t>(ch)] == source && mix().playing(ch) != 0;
}

void SdlAudio::set_paused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (!m_open) return;
    if (paused)
        mix().pause(-1);
    else
        mix().resume(-1);
}

}  // namespace engine
