// Sound through SDL_mixer on SDL's dummy audio driver (no sound card needed): the real clips load,
// a clip that does not load is silent and logged once, and a missing device means silence.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/backends/sdl/sdl_audio.hpp"

namespace {

// Swaps the default logger for one that writes into a ring buffer, so that the tests can count log
// lines. Each test builds its own SdlAudio over m_sounds, a folder holding one real clip and one
// broken one.
class SdlAudioTest : public ::testing::Test {
protected:
    // The driver name goes into the environment before a test builds its SdlAudio, because SDL
    // reads it when its audio system starts.
    SdlAudioTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        m_previous = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("audio-test", m_log));
        std::filesystem::create_directories(m_sounds);
        std::filesystem::copy_file(std::filesystem::path(QUILTORA_ASSETS_DIR) / "sounds" / "button.ogg",
                                   m_sounds / "button.ogg", std::filesystem::copy_options::overwrite_existing);
        // The file exists but holds plain text, so a failure comes from decoding it and not from a
        // missing path.
        std::ofstream(m_sounds / "broken.ogg") << "this is no sound";
    }
    ~SdlAudioTest() override {
        // The default logger belongs to the whole process: without this, tests that run later
        // would keep logging into this fixture's buffer.
        spdlog::set_default_logger(m_previous);
        std::filesystem::remove_all(m_sounds);
    }
    int lines_containing(const std::string& text) const {
        int n = 0;
        // The comparison adds 1 per line, however often the text occurs in it. The buffer keeps
        // the last 64 lines, so older ones would not be counted.
        for (const auto& line : m_log->last_formatted()) n += line.find(text) != std::string::npos;
        return n;
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    std::filesystem::path m_sounds =
        std::filesystem::temp_directory_path() / ("quiltora-audio-" + std::to_string(::getpid()));
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_log;
    std::shared_ptr<spdlog::logger> m_previous;
};

TEST_F(SdlAudioTest, ABrokenClipIsSilentAndLoggedOnceWhileAGoodOnePlays) {
    engine::SdlAudio audio(m_sounds, false);
    if (!audio.has_device()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio.play_one_shot(1, {"broken.ogg"}, 1.0f);
    audio.play_one_shot(1, {"broken.ogg"}, 1.0f);
    audio.play(2, {"broken.ogg"}, true, 1.0f);
    // Three attempts through two entry points, play_one_shot and play, must share one log line.
    EXPECT_EQ(lines_containing("broken.ogg"), 1);
    EXPECT_FALSE(audio.is_playing(2));
    audio.play(3, {"button.ogg"}, true, 1.0f);
    EXPECT_TRUE(audio.is_playing(3));
    EXPECT_EQ(lines_containing("button.ogg"), 0);
    audio.stop(3);
    EXPECT_FALSE(audio.is_playing(3));
}

TEST_F(SdlAudioTest, TheDeviceOpensAtTheFirstSoundNotBefore) {
    engine::SdlAudio audio(m_sounds, false);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a scene without sound loads no sound system";
    EXPECT_FALSE(audio.is_playing(1));
    // Asking about a sound or stopping one that never started must not open the device either.
    audio.stop(1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(lines_containing("audio:"), 0);
    audio.play(1, {"button.ogg"}, true, 1.0f);
    EXPECT_EQ(lines_containing("audio:"), 1) << "one line: the device, or that there is none";
    if (!audio.has_device()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(audio.is_playing(1));
}

TEST_F(SdlAudioTest, MutedMeansSilenceAfterOneLine) {
    engine::SdlAudio audio(m_sounds, true);
    // Checked before any sound is asked for: muting alone is enough to have no device.
    EXPECT_FALSE(audio.has_device());
    audio.play(4, {"button.ogg"}, true, 1.0f);
    audio.play_one_shot(5, {"button.ogg"}, 1.0f);
    EXPECT_TRUE(audio.is_playing(4));  // a silent loop still counts as playing until stopped
    audio.stop(4);
    EXPECT_FALSE(audio.is_playing(4));
    EXPECT_EQ(lines_containing("audio:"), 1);
}

}  // namespace
