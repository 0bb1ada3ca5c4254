/*
 * Gives each test its own temporary assets folder and a world to fill with coloured rects, then
 * turns that world into pixels to compare. RenderTest writes the folder before the world is built
 * on it. A test adds objects with rect() and calls shoot(), which saves a picture through the
 * headless backend and loads it again as a Picture. Colours taken from it by canvas point or pixel
 * go through near(), and str() prints them on failure. LogCapture stands apart: it swaps spdlog's
 * process-wide default logger for as long as it lives.
 */
#pragma once
// Shared by the drawing tests: a world drawn offscreen and read back pixel by pixel, small SVG
// fixtures, and the engine log of one test in memory.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/backends/sdl/render/font_library.hpp"
#include "platform/backends/sdl/render/offscreen.hpp"
#include "platform/backends/sdl/render/scene_renderer.hpp"
#include "platform/backends/sdl/render/sprite_cache.hpp"
#include "platform/backends/sdl/sdl_backend.hpp"
#include "platform/components/image.hpp"
#include "platform/components/text.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace render_test {

using engine::Color;
using engine::FillMethod;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

inline constexpr SDL_Color k_red{255, 0, 0, 255};
inline constexpr SDL_Color k_blue{0, 0, 255, 255};

// The engine log of one test, in memory.
class LogCapture {
public:
    // The sink is a ring of 256 entries, so count() sees only the latest 256 messages. The
    // previous logger is saved in the initialiser list, before the body replaces it; the
    // destructor puts it back.
    LogCapture()
        : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)), m_previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_sink);
        // A new spdlog logger starts at info, which would drop debug and trace lines before they
        // reach the sink.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_previous); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_sink->last_formatted()) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

// The folders come first because ofstream does not create them. The temporary stream closes at the
// end of its statement, so the text is written out before the function returns.
inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

inline std::string solid_svg(int w, int h, const char* fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
           fill + "\"/></svg>";
}

// A 100 x 100 picture, transparent but for a blue bar in its upper right part (x 60..90, y 10..30
// from the top): off centre, so a mirrored or turned picture drawn from the wrong corner shows.
inline std::string margined_svg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<rect x=\"60\" y=\"10\" width=\"30\" height=\"20\" fill=\"#0000ff\"/></svg>";
}

// A picture read back as RGBA.
class Picture {
public:
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which at() relies on. If
    // loading or converting fails the surface stays null, so check ok() before asking for a size
    // or a pixel.
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    // The surface is owned through a raw pointer; a copy would free it twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    // Rows are stepped by pitch, since SDL may pad them beyond 4 bytes per pixel. x and y must lie
    // inside the picture.
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A canvas point (world units, centre origin, y up) at `scale` output pixels per unit.
    SDL_Color canvas(Vec2 point, int scale = 1) const {
        // At scale 2 the point (100, 200) is pixel ((360 + 100) * 2, (640 - 200) * 2) = (920,
        // 880). The right and bottom edges, x = 360 and y = -640, already fall one pixel past the
        // picture.
        return at(static_cast<int>((360.0f + point.x) * static_cast<float>(scale)),
                  static_cast<int>((640.0f - point.y) * static_cast<float>(scale)));
    }

private:
    SDL_Surface* m_surface = nullptr;
};

// Alpha is ignored and the tolerance is inclusive per channel: by default 251 matches 255 and 250
// does not.
inline bool near(SDL_Color a, SDL_Color b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class RenderTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the counter separates the
    // tests within one.
    RenderTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("quiltora-render-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++))),
          m_assets(make_assets(m_root / "assets")),
          m_prefs(m_root / "data"),
          m_backend(60),
          world(m_registry, m_backend, m_prefs, engine::WorldSettings{m_assets, m_root / "data", 1}) {}
    // remove_all deletes the fonts link itself and does not follow it, so the game's own fonts
    // stay.
    ~RenderTest() override { std::filesystem::remove_all(m_root); }

    // Static because it runs while the members are still being initialised. It returns its
    // argument so that m_assets is set only once the files exist.
    static std::filesystem::path make_assets(const std::filesystem::path& dir) {
        write_file(dir / "scenes" / "build.json", R"({"scenes":["Empty"]})");
        write_file(dir / "scenes" / "Empty.json", R"({"objects":[]})");
        write_file(dir / "sprites" / "Test" / "red.svg", solid_svg(64, 64, "#ff0000"));
        write_file(dir / "sprites" / "Test" / "wide.svg", solid_svg(100, 50, "#00ff00"));
        write_file(dir / "sprites" / "Test" / "broken.svg", "this is not an svg");
        write_file(dir / "sprites" / "Test" / "margined.svg", margined_svg());
        // copy_file does not create folders; the write_file calls above have already made this
        // one.
        std::filesystem::copy_file(std::filesystem::path(QUILTORA_ASSETS_DIR) / "fonts.json", dir / "fonts.json");
        std::filesystem::create_directory_symlink(std::filesystem::path(QUILTORA_ASSETS_DIR) / "fonts", dir / "fonts");
        return dir;
    }

    // The sprite is named by its path under sprites/ without the extension, such as "Test/red";
    // left empty, the image is a plain rectangle. The world owns the object returned.
    GameObject& rect(const std::string& name, Vec2 pos, Vec2 size, Color color, GameObject* parent = nullptr,
                     const std::string& sprite = "") {
        GameObject& o = world.create_object(name, parent);
        o.rect().size = size;
        o.rect().set_anchored_position(pos);
        Image& image = o.add_component<Image>();
        image.color = color;
        image.sprite = sprite;
        return o;
    }

    // Draws the world offscreen (through the headless backend's screenshot) and reads it back.
    std::unique_ptr<Picture> shoot(int scale = 1) {
        // Numbered, so a second shot in the same test does not overwrite the first.
        const auto file = m_root / "shots" / ("shot" + std::to_string(m_shots++) + ".png");
        // EXPECT and not ASSERT, which needs a function returning void: after a failure the test
        // goes on with the picture it gets.
        EXPECT_TRUE(m_backend.screenshot(world, file, scale));
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->ok()) << IMG_GetError();
        return picture;
    }

    // Members are built in this order: the assets before the world that reads them, and the
    // registry, backend and prefs before the world that is given them.
    std::filesystem::path m_root;
    std::filesystem::path m_assets;
    engine::Prefs m_prefs;
    engine::HeadlessBackend m_backend;
    engine::Registry m_registry;
    engine::World world;
    int m_shots = 0;

private:
    static inline int s_counter = 0;
};

}  // namespace render_test
