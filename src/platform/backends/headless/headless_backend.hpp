#pragma once
// HeadlessBackend: no window, no sound device. Every frame is exactly 1/fps seconds of real time
// on a virtual clock, so a run repeats to the frame. Sounds are recorded, not played; a
// screenshot is drawn offscreen with the same renderer as the window.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/backends/backend.hpp"
#include "platform/gui/gui.hpp"

namespace engine {

struct SoundRequest {
    std::uint64_t source;
    std::string clip;
    bool one_shot;
    bool loop;
};

class RecordingAudio final : public AudioDevice {
public:
    void play(std::uint64_t source, const AudioClip& clip, bool loop, float volume) override;
    void play_one_shot(std::uint64_t source, const AudioClip& clip, float volume) override;
    void stop(std::uint64_t source) override;
    bool is_playing(std::uint64_t source) const override;

    const std::vector<SoundRequest>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::vector<SoundRequest> m_requests;
    std::map<std::uint64_t, std::string> m_playing;  // looping or long voices by source
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int fps = 60) : m_fps(fps > 0 ? fps : 60) {}

    bool headless() const override { return true; }
    double begin_frame() override { return 1.0 / m_fps; }
    void poll_events(World&, Input&) override {}
    Gui& gui() override { return m_gui; }
    void draw(World&) override {}
    AudioDevice& audio() override { return m_audio; }
    bool screenshot(World& world, const std::filesystem::path& file, int scale) override;
    // Kept for tests, and logged as the window logs it ("open url ADDRESS").
    void open_url(const std::string& url) override;
    bool internet_reachable() const override { return m_online; }

    void set_online(bool online) { m_online = online; }
    int fps() const { return m_fps; }
    RecordingAudio& recording() { return m_audio; }
    const std::vector<std::string>& opened_urls() const { return m_opened_urls; }

private:
    int m_fps;
    bool m_online = true;
    RecordingAudio m_audio;
    Gui m_gui{make_pointer_gui_platform()};  // what it drew is kept for scripts and tests
    std::vector<std::string> m_opened_urls;
};

}  // namespace engine
