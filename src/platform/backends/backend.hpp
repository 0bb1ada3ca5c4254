#pragma once
// Backend: what a World needs from the machine it runs on. Two exist: the SDL window and the
// headless one (virtual clock, no drawing unless asked for a screenshot, recorded sounds).

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/backends/audio_clip.hpp"

namespace engine {

class Gui;
class Input;
class World;

// One audio source = one voice id; one-shots overlap on their own channels.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void play_one_shot(std::uint64_t source, const AudioClip& clip, float volume) = 0;
    virtual void stop(std::uint64_t source) = 0;
    virtual bool is_playing(std::uint64_t source) const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool headless() const = 0;
    // Real seconds of this frame: measured by the window, exactly 1/fps headless.
    virtual double begin_frame() = 0;
    // Step 1: window, keys, pointer and app events into the input.
    virtual void poll_events(World& world, Input& input) = 0;
    // Step 7: the immediate-mode GUI pass runs in this (gui/gui.hpp: ImGui fed by the window,
    // or by the engine's pointer headless), then draw() shows the scene and the pass over it
    // (no-op headless).
    virtual Gui& gui() = 0;
    virtual void draw(World& world) = 0;
    // After step 8: sleeps to the frame rate (no-op headless).
    virtual void end_frame() {}

    virtual AudioDevice& audio() = 0;
    virtual bool screenshot(World& world, const std::filesystem::path& file, int scale) = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual bool internet_reachable() const = 0;
    virtual bool in_background() const { return false; }
};

}  // namespace engine
