/*
 * Stands in for sound, browser and window by keeping lists of what was asked for. Both kinds of
 * sound go into one request list in call order, without their volume.
 */
#include "platform/backends/headless/headless_backend.hpp"

#include <spdlog/spdlog.h>

#include "platform/backends/sdl/render/offscreen.hpp"

namespace engine {

void RecordingAudio::play(std::uint64_t source, const AudioClip& clip, bool loop, float) {
    m_requests.push_back({source, clip.path, false, loop});
    // One clip per source: a second play replaces the first, and the entry lasts until stop.
    // One-shots are not entered, so is_playing does not see them.
    m_playing[source] = clip.path;
}

void RecordingAudio::play_one_shot(std::uint64_t source, const AudioClip& clip, float) {
    m_requests.push_back({source, clip.path, true, false});
}

void RecordingAudio::stop(std::uint64_t source) { m_playing.erase(source); }

bool RecordingAudio::is_playing(std::uint64_t source) const { return m_playing.count(source) != 0; }

void HeadlessBackend::open_url(const std::string& url) {
    spdlog::info("open url {}", url);
    m_opened_urls.push_back(url);
}

bool HeadlessBackend::screenshot(World& world, const std::filesystem::path& file, int scale) {
    return render_offscreen_png(world, file, scale);
}

}  // namespace engine
