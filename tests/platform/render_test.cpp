// Drawing a World: offscreen pictures checked pixel by pixel (where rects land, fills, draw order,
// tint, text), the sprite cache's sizes and failures, and the window backend where a display
// exists (its pointer, keys and screenshots).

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

#include "platform/headless_backend.hpp"
#include "platform/image.hpp"
#include "platform/prefs.hpp"
#include "platform/registry.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/render/scene_renderer.hpp"
#include "platform/render/sprite_cache.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/text.hpp"
#include "platform/world.hpp"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::GameObject;
using engine::Image;
using engine::Vec2;

// What both a plain rectangle tinted {1, 0, 0, 1} and the red.svg art with the same tint must
// give, so plain and sprite variants of a case share one expectation.
constexpr SDL_Color k_red{255, 0, 0, 255};
constexpr SDL_Color k_blue{0, 0, 255, 255};

// The engine log of one test, in memory.
class LogCapture {
public:
    // Keeps the current default logger and puts one in its place that writes to memory. Only
    // messages sent through spdlog's default logger while this object lives are seen, and the sink
    // holds the last 256 lines.
    LogCapture()
        : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)), m_previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    // Puts the old logger back, so captures have to end in the reverse order of their creation, as
    // scopes do.
    ~LogCapture() { spdlog::set_default_logger(m_previous); }
    // Counts the lines that contain the text, not the occurrences: a line that holds it twice
    // counts once.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : m_sink->last_formatted()) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The rectangle fills the whole view box, so each texel has the fill colour and a sample taken
// anywhere in the sprite gives the same answer.
std::string solid_svg(int w, int h, const char* fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
           fill + "\"/></svg>";
}

// A picture read back as RGBA.
class Picture {
public:
    // A loaded image can have any pixel layout. RGBA32 means the bytes R, G, B, A in this order on
    // every machine, which `at` relies on. If loading fails, the surface stays null and `ok` says
    // so.
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    // The destructor frees the surface, so a copy would free it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Must be true before the other accessors are used; they dereference the surface unchecked.
    bool ok() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    // Rows are found by `pitch`, their length in bytes, which may be more than four times the
    // width. The caller keeps x and y inside the picture.
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A canvas point (world units, centre origin, y up) at `scale` output pixels per unit.
    SDL_Color canvas(Vec2 point, int scale = 1) const {
        // Moves the origin from the centre to the top left and turns y over: the point (100, 200)
        // is pixel (460, 440) at scale 1 and (920, 880) at scale 2.
        return at(static_cast<int>((360.0f + point.x) * static_cast<float>(scale)),
                  static_cast<int>((640.0f - point.y) * static_cast<float>(scale)));
    }

private:
    SDL_Surface* m_surface = nullptr;
};

// Compares each colour channel on its own and ignores alpha. The tolerance absorbs rounding in
// rasterising and blending.
bool near(SDL_Color a, SDL_Color b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string str(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Gives each test its own folder with a small set of assets and an empty World on a headless
// backend. Tests build objects with `rect`, draw with `shoot` and sample the returned picture in
// canvas points.
class RenderTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the assets are on disk before
    // the World is given their path, and the prefs, backend and registry exist before the World
    // takes them.
    RenderTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("quiltora-render-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++))),
          m_assets(make_assets(m_root / "assets")),
          m_prefs(m_root / "data"),
          m_backend(60),
          world(m_registry, m_backend, m_prefs, engine::WorldSettings{m_assets, m_root / "data", 1}) {}
    ~RenderTest() override { std::filesystem::remove_all(m_root); }

    // Static because it runs in the constructor's initialiser list, before the fixture is
    // complete. The font list is a copy of the real one, so the text test uses the fonts the
    // program would.
    static std::filesystem::path make_assets(const std::filesystem::path& dir) {
        write_file(dir / "scenes" / "build.json", R"({"scenes":["Empty"]})");
        write_file(dir / "scenes" / "Empty.json", R"({"objects":[]})");
        write_file(dir / "sprites" / "Test" / "red.svg", solid_svg(64, 64, "#ff0000"));
        write_file(dir / "sprites" / "Test" / "wide.svg", solid_svg(100, 50, "#00ff00"));
        // Exists but cannot be parsed, so it fails at another point than a sprite whose file is
        // not there at all.
        write_file(dir / "sprites" / "Test" / "broken.svg", "this is not an svg");
        std::filesystem::copy_file(std::filesystem::path(QUILTORA_ASSETS_DIR) / "fonts.json", dir / "fonts.json");
        return dir;
    }

    // An empty sprite name makes a plain rectangle in the given colour; with a sprite, the colour
    // tints the art. The object is returned so that a case can still change its pivot, rotation or
    // fill before the picture is taken.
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
        // A new file name for each shot, so a picture that failed to be written cannot be mistaken
        // for the one before it.
        const auto file = m_root / "shots" / ("shot" + std::to_string(m_shots++) + ".png");
        EXPECT_TRUE(m_backend.screenshot(world, file, scale));
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->ok()) << IMG_GetError();
        return picture;
    }

    std::filesystem::path m_root;
    std::filesystem::path m_assets;
    engine::Prefs m_prefs;
    engine::HeadlessBackend m_backend;
    engine::Registry m_registry;
    engine::World world;
    // Numbers the picture files within one test.
    int m_shots = 0;

private:
    // Tells apart the folders of fixtures made in the same process; the process id in the name
    // does so between processes.
    static inline int s_counter = 0;
};

// --- where a plain rectangle lands -----------------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vec2 pos;
    Vec2 size;
    Vec2 pivot;
    float degrees;
    Vec2 parent_scale;  // the rect is a child of an image-less object with this scale at (0, 0)
    // Sample points in canvas units, after the parent's scale and the rect's own rotation have
    // been applied.
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

TEST_F(RenderTest, PlainRectangleLandsWhereItsRectSays) {
    // Samples sit close to the edges on both sides. The centred rect covers x 0 to 200 and y 150
    // to 250, so (5, 155) is in and (-10, 200) out. Under the parent scaled by 2, position 50
    // becomes 100 and width 40 becomes 80, so the rect covers x 60 to 140.
    const std::vector<PlacementCase> cases = {
        {"centred",
         {100, 200},
         {200, 100},
         {0.5f, 0.5f},
         0,
         {1, 1},
         {{100, 200}, {5, 155}, {195, 245}},
         {{-10, 200}, {210, 200}, {100, 260}, {100, 140}}},
        {"pivot at bottom-left",
         {-300, -500},
         {120, 80},
         {0, 0},
         0,
         {1, 1},
         {{-295, -495}, {-185, -425}},
         {{-305, -495}, {-175, -495}, {-295, -415}, {-295, -505}}},
        {"turned a quarter about its centre",
         {0, 0},
         {300, 40},
         {0.5f, 0.5f},
         90,
         {1, 1},
         {{0, 0}, {0, 140}, {0, -140}},
         {{100, 0}, {-100, 0}, {0, 160}}},
        {"turned about its left end",
         {0, 0},
         {200, 20},
         {0, 0.5f},
         90,
         {1, 1},
         {{0, 10}, {0, 190}},
         {{0, -20}, {100, 0}, {0, 210}}},
        {"inside a parent scaled twice",
         {50, 0},
         {40, 40},
         {0.5f, 0.5f},
         0,
         {2, 2},
         {{100, 0}, {65, -35}, {135, 35}},
         {{55, 0}, {145, 0}, {100, 45}}},
    };
    // A plain rectangle is a quad of its own; a sprite goes through SDL's rotated copy.
    for (const char* sprite : {"", "Test/red"}) {
        for (const PlacementCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (*sprite ? " (sprite)" : " (plain)"));
            GameObject& holder = world.create_object(std::string("Holder ") + c.name);
            // The holder is as large as the canvas, so with a scale of 1 a child's position is
            // also its canvas point.
            holder.rect().size = {720, 1280};
            holder.rect().set_local_scale({c.parent_scale.x, c.parent_scale.y, 1});
            GameObject& o = rect(c.name, c.pos, c.size, {1, 0, 0, 1}, &holder, sprite);
            // The position is that of the pivot and rotation turns about it: with a pivot of {0,
            // 0.5}, a quarter turn sends the 200 wide rect from y 0 up to y 200.
            o.rect().pivot = c.pivot;
            o.rect().set_local_rotation({0, 0, c.degrees});
            auto picture = shoot();
            for (Vec2 p : c.inside)
                EXPECT_TRUE(near(picture->canvas(p), k_red))
                    << "at " << p.x << "," << p.y << ": " << str(picture->canvas(p));
            for (Vec2 p : c.outside)
                EXPECT_TRUE(near(picture->canvas(p), engine::k_clear_color))
                    << "at " << p.x << "," << p.y << ": " << str(picture->canvas(p));
            // Hidden rather than destroyed, so the next case's picture shows only its own
            // rectangle.
            holder.set_active(false);
        }
    }
}

// --- fills, for plain rectangles and for sprites -------------------------------------------------

struct FillCase {
    const char* name;
    FillMethod method;
    // As the cases show, horizontal fills count 0 for left and 1 for right, vertical ones 0 for
    // bottom and 1 for top, and radial ones 0 bottom, 1 right, 2 top and 3 left.
    int origin;
    bool clockwise;
    float amount;
    // Which of eight sample points are painted: at 40 % of the rect's half sizes from its centre,
    // at 22.5 + 45 k degrees of its normalised square (k = 0..7, anticlockwise from the right),
    // so none lies on an edge of a half, a quarter or an eighth.
    std::vector<bool> painted;
    float degrees = 360.0f;  // the turn a full radial fill covers
};

TEST_F(RenderTest, FillsPaintOnlyTheirPart) {
    // A clockwise quarter from the top runs from 90 down to 0 degrees and paints the samples at
    // 67.5 and 22.5, so k = 1 and 0. In an arc, the amount is a share of its degrees: half of 180,
    // anticlockwise from the left, covers 180 to 270 degrees and paints k = 4 and 5.
    const std::vector<FillCase> cases = {
        {"horizontal half from the left", FillMethod::Horizontal, 0, true, 0.5f, {0, 0, 1, 1, 1, 1, 0, 0}},
        {"horizontal half from the right", FillMethod::Horizontal, 1, true, 0.5f, {1, 1, 0, 0, 0, 0, 1, 1}},
        {"vertical half from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"vertical fifth from the top", FillMethod::Vertical, 1, true, 0.2f, {0, 1, 1, 0, 0, 0, 0, 0}},
        {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"radial quarter from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {0, 0, 0, 0, 1, 1, 0, 0}},
        {"radial quarter from the bottom, anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {0, 0, 0, 0, 0, 0, 1, 1}},
        {"radial half from the left, clockwise", FillMethod::Radial360, 3, true, 0.5f, {1, 1, 1, 1, 0, 0, 0, 0}},
        {"radial three quarters from the right, clockwise",
         FillMethod::Radial360,
         1,
         true,
         0.75f,
         {0, 0, 1, 1, 1, 1, 1, 1}},
        {"radial nine tenths from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.9f,
         {1, 0, 1, 1, 1, 1, 1, 1}},
        {"radial eighth from the right, anticlockwise",
         FillMethod::Radial360,
         1,
         false,
         0.125f,
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"radial three eighths from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.375f,
         {0, 0, 1, 1, 1, 0, 0, 0}},
        {"nothing at fill 0", FillMethod::Radial360, 0, true, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no fill method draws whole", FillMethod::None, 0, true, 0.3f, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"radial at fill 1 draws whole", FillMethod::Radial360, 0, true, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
        // Arcs: a full fill of a 90-degree radial is a quadrant, not the whole image.
        {"90-degree arc, full, from the top, clockwise", FillMethod::Radial360, 2, true, 1.0f, {1, 1, 0, 0, 0, 0, 0, 0}, 90.0f},
        {"180-degree arc, half, from the left, anticlockwise", FillMethod::Radial360, 3, false, 0.5f,
         {0, 0, 0, 0, 1, 1, 0, 0}, 180.0f},
    };
    // All cases at once on a grid of 3 x 6 cells; a square and a flat rect (fills are measured in
    // the rect's own proportions, so a quarter of a flat rect is still its quadrant), each plain
    // (a quad of its own) and as a sprite (SDL's clipped copy, or the textured fan).
    auto cell_centre = [](std::size_t i) {
        // Three columns 240 apart and rows 210 apart: cell 4 is column 1 of row 1, at (0, 320).
        // The largest rect is 200 on a side, so neighbours never overlap and one picture serves
        // all cases.
        return Vec2{-240.0f + 240.0f * static_cast<float>(i % 3), 530.0f - 210.0f * static_cast<float>(i / 3)};
    };
    ASSERT_LE(cases.size(), 18u) << "the grid holds 18 cells";
    for (const Vec2 size : {Vec2{200, 200}, Vec2{200, 100}}) {
        for (const char* sprite : {"", "Test/red"}) {
            GameObject& grid = world.create_object("Grid");
            grid.rect().size = {720, 1280};
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const FillCase& c = cases[i];
                // Each cell has its own image under the grid, so hiding the grid afterwards
                // removes all of them at once.
                Image& image = *rect(c.name, cell_centre(i), size, {1, 0, 0, 1}, &grid, sprite).get_component<Image>();
                image.fill_method = c.method;
                image.fill_origin = c.origin;
                image.fill_clockwise = c.clockwise;
                image.set_fill_amount(c.amount);
                image.fill_degrees = c.degrees;
            }
            auto picture = shoot();
            for (std::size_t i = 0; i < cases.size(); ++i) {
                SCOPED_TRACE(std::string(cases[i].name) + (*sprite ? ", sprite" : ", plain") +
                             (size.y < size.x ? ", flat" : ""));
                for (int k = 0; k < 8; ++k) {
                    // The sample lies at 0.8 of the way from the centre to the edge of the unit
                    // circle. Sample 0 is (0.739, 0.306), which on the 200 x 100 rect is (73.9,
                    // 15.3) from the centre.
                    const Vec2 unit = engine::rotate({0.8f, 0.0f}, 22.5f + 45.0f * static_cast<float>(k));
                    const Vec2 at = cell_centre(i) + unit * (size * 0.5f);
                    const SDL_Color got = picture->canvas(at);
                    // Unpainted samples must show the background exactly as if nothing were there,
                    // so a fill that spills over fails just like one that falls short.
                    const SDL_Color want =
                        cases[i].painted[static_cast<std::size_t>(k)] ? k_red : engine::k_clear_color;
                    EXPECT_TRUE(near(got, want)) << "sample " << k << ": " << str(got);
                }
            }
            // The next grid uses the same cells, so this one must not show through its unpainted
            // parts.
            grid.set_active(false);
        }
    }
}

// --- order, visibility and tint --------------------------------------------------------------------

TEST_F(RenderTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    GameObject& parent = rect("Parent", {0, 0}, {300, 300}, {0, 0, 1, 1});
    rect("Under", {-50, 0}, {100, 100}, {1, 0, 0, 1}, &parent);
    // Covers x -50 to 50, while "Under" covers -100 to 0. At -80 only "Under" is there and at -20
    // both are, so blue at -20 means that the later sibling won.
    rect("Over", {0, 0}, {100, 100}, {0, 0, 1, 1}, &parent);
    // Created first but sorted above everything else.
    GameObject& overlay = rect("Overlay", {100, 100}, {60, 60}, {1, 0, 0, 1});
    overlay.sort_order = 10;
    world.create_object("Later root").rect().size = {720, 1280};
    rect("Later", {100, 100}, {60, 60}, {0, 0, 1, 1}, world.find("Later root"));
    // Moves the overlay to the front of the sibling order, where it would be drawn first. Only its
    // sort order can then bring it above "Later", which lies at the same place.
    overlay.set_sibling_index(0);

    auto picture = shoot();
    EXPECT_TRUE(near(picture->canvas({-80, 0}), k_red)) << "a child draws over its parent";
    EXPECT_TRUE(near(picture->canvas({-20, 0}), k_blue)) << "a later sibling draws over an earlier one";
    EXPECT_TRUE(near(picture->canvas({100, 100}), k_red)) << "a higher sort order draws last";
}

TEST_F(RenderTest, InactiveObjectsDisabledImagesAndTransparentOnesDrawNothing) {
    GameObject& hidden_parent = world.create_object("Hidden parent");
    hidden_parent.rect().size = {720, 1280};
    rect("Child of hidden", {-200, 300}, {100, 100}, {1, 0, 0, 1}, &hidden_parent);
    // The child stays active itself; it must vanish because its parent is inactive.
    hidden_parent.set_active(false);
    GameObject& disabled = rect("Disabled", {200, 300}, {100, 100}, {1, 0, 0, 1});
    disabled.get_component<Image>()->set_enabled(false);
    // Placed 120 below its parent's centre, at (200, 180) on the canvas and outside the parent's
    // rect, so the sample there sees the child alone.
    rect("Child of disabled image", {0, -120}, {40, 40}, {1, 0, 0, 1}, &disabled);
    GameObject& faded = rect("Faded", {-200, -300}, {100, 100}, {1, 0, 0, 1});
    // Hides the image through its render alpha, whereas "Clear" below does so through the alpha of
    // its colour; the two are separate ways to the same result.
    faded.get_component<Image>()->set_render_alpha(0.0f);
    rect("Clear", {200, -300}, {100, 100}, {1, 0, 0, 0});

    auto picture = shoot();
    for (Vec2 p : std::vector<Vec2>{{-200, 300}, {200, 300}, {-200, -300}, {200, -300}})
        EXPECT_TRUE(near(picture->canvas(p), engine::k_clear_color))
            << p.x << "," << p.y << ": " << str(picture->canvas(p));
    EXPECT_TRUE(near(picture->canvas({200, 180}), k_red)) << "the children of a disabled image still draw";
}

TEST_F(RenderTest, ColourAndAlphaTintTheImage) {
    GameObject& half = rect("Half", {-150, 0}, {200, 200}, {1, 1, 1, 0.5f});
    (void)half;
    GameObject& faded = rect("Faded sprite", {150, 0}, {200, 200}, {0, 0, 1, 1}, nullptr, "Test/red");
    faded.get_component<Image>()->set_render_alpha(0.5f);
    auto picture = shoot();
    const SDL_Color bg = engine::k_clear_color;
    // White at alpha 0.5 over the background is the mean of 255 and the background in each
    // channel. The comparison allows 6 instead of 4, since halving and blending both round.
    const SDL_Color half_white{static_cast<Uint8>((255 + bg.r) / 2), static_cast<Uint8>((255 + bg.g) / 2),
                               static_cast<Uint8>((255 + bg.b) / 2), 255};
    EXPECT_TRUE(near(picture->canvas({-150, 0}), half_white, 6)) << str(picture->canvas({-150, 0}));
    // Red art tinted blue is black; at half alpha, half the background shows.
    const SDL_Color half_black{static_cast<Uint8>(bg.r / 2), static_cast<Uint8>(bg.g / 2), static_cast<Uint8>(bg.b / 2),
                               255};
    // The tint multiplies channel by channel: red (1, 0, 0) times blue (0, 0, 1) is (0, 0, 0).
    EXPECT_TRUE(near(picture->canvas({150, 0}), half_black, 6)) << str(picture->canvas({150, 0}));
}

// --- sprites that cannot be drawn ------------------------------------------------------------------

TEST_F(RenderTest, MissingOrBrokenSpriteDrawsNothingAndIsLoggedOnce) {
    for (const char* sprite : {"Test/not-there", "Test/broken"}) {
        SCOPED_TRACE(sprite);
        // A new capture for each sprite, so its count starts at zero.
        LogCapture log;
        GameObject& a = rect("A", {-100, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, sprite);
        // Two images ask for the same sprite in the same picture, which is what makes one log line
        // proof that the failure is kept per sprite and not per image.
        GameObject& b = rect("B", {100, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, sprite);
        auto picture = shoot();
        EXPECT_TRUE(near(picture->canvas({-100, 0}), engine::k_clear_color));
        EXPECT_TRUE(near(picture->canvas({100, 0}), engine::k_clear_color));
        EXPECT_EQ(log.count(std::string(sprite) + ".svg"), 1) << "one line naming the file for two images";
        a.set_active(false);
        b.set_active(false);
    }
}

// Uses the cache directly, with no scene and no window: a software renderer is enough to create
// textures.
class SpriteCacheTest : public RenderTest {
protected:
    // The surface, renderer and cache are each built from the one before, so their declaration
    // order must stay as it is.
    SpriteCacheTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)),
          cache(m_renderer, m_assets / "sprites") {}
    ~SpriteCacheTest() override {
        // Textures belong to the renderer, so the cache has to let go of them before the renderer
        // is destroyed. The cache object itself is destroyed only after this body and is empty by
        // then.
        cache.clear();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    engine::SpriteCache cache;
};

TEST_F(SpriteCacheTest, RasterisesAtTheDrawnSizeRoundedUpToABucket) {
    struct Case {
        float pixels;
        int bucket;
    };
    // Sizes never go below 32 or above 4096, and the steps grow with the size: 257 goes up by one
    // step of 32 to 288, but 600 goes to 640 and not to 608.
    for (Case c : std::vector<Case>{{0, 32},
                                    {1, 32},
                                    {32, 32},
                                    {33, 64},
                                    {256, 256},
                                    {257, 288},
                                    {600, 640},
                                    {1000, 1024},
                                    {1100, 1152},
                                    {4000, 4096},
                                    {90000, 4096}})
        EXPECT_EQ(engine::SpriteCache::bucket(c.pixels), c.bucket) << c.pixels;

    const engine::SpriteTexture* small = cache.get("Test/red", 100, 40);
    ASSERT_NE(small, nullptr);
    EXPECT_GE(small->width, 100);
    EXPECT_GE(small->height, 40);
    // A scale tween inside one bucket keeps the texture.
    EXPECT_EQ(cache.get("Test/red", 120, 50)->texture, small->texture);
    // 100 and 120 fall in the same bucket, so the second request added nothing.
    EXPECT_EQ(cache.texture_count(), 1u);
    // Four times larger (a 4x screenshot): rasterised again, sharp at that size.
    const engine::SpriteTexture* large = cache.get("Test/red", 400, 160);
    EXPECT_GE(large->width, 400);
    EXPECT_GE(large->height, 160);
    EXPECT_EQ(cache.texture_count(), 2u);
    // A rect of other proportions than the art: both sides at least as sharp as drawn.
    const engine::SpriteTexture* stretched = cache.get("Test/wide", 300, 300);
    ASSERT_NE(stretched, nullptr);
    // The art is twice as wide as it is high, so a size chosen by width alone would give a height
    // of only 150.
    EXPECT_GE(stretched->width, 300);
    EXPECT_GE(stretched->height, 300);
    // Only a few sizes are kept per sprite.
    for (int px = 32; px <= 1024; px += 32) cache.get("Test/red", static_cast<float>(px), static_cast<float>(px));
    // The loop asks for 32 sizes of one sprite. The extra 1 allows for the texture of "Test/wide"
    // made above.
    EXPECT_LE(cache.texture_count(), static_cast<std::size_t>(engine::SpriteCache::k_max_sizes + 1));
}

TEST_F(SpriteCacheTest, AFailureIsRememberedAndLoggedOnce) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.get("Test/not-there", 100, 100), nullptr);
    EXPECT_EQ(log.count("Test/not-there.svg"), 1);
    // The file now exists and is valid, so a null result can only come from the remembered
    // failure.
    write_file(m_assets / "sprites" / "Test" / "not-there.svg", solid_svg(8, 8, "#ff0000"));
    EXPECT_EQ(cache.get("Test/not-there", 100, 100), nullptr) << "not looked for again every frame";
    EXPECT_EQ(log.count("Test/not-there.svg"), 1);
}

TEST_F(SpriteCacheTest, LoadsAPngWhenThereIsNoSvg) {
    // A tiny picture with unequal sides, so that scaling it or swapping its sides would show in
    // the size checks.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(png, (m_assets / "sprites" / "Test" / "blue.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    // Asked for at 500 but delivered at 10 x 6: a PNG is kept at its own size, and larger rects
    // stretch it when drawing.
    const engine::SpriteTexture* t = cache.get("Test/blue", 500, 500);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 10);
    EXPECT_EQ(t->height, 6);
    EXPECT_EQ(cache.get("Test/blue", 20, 20)->texture, t->texture) << "a PNG has one size";
}

// --- picture size and sharpness ----------------------------------------------------------------------

TEST_F(RenderTest, ScaleMultipliesThePictureAndKeepsTheLayout) {
    // Covers x 0 to 200 and y 150 to 250, so (195, 245) lies just inside its corner and (205, 200)
    // just outside its right edge.
    rect("Red", {100, 200}, {200, 100}, {1, 0, 0, 1});
    // The same canvas points are sampled at both scales. If the scale changed the layout and not
    // just the resolution, the samples at 2 would miss.
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        auto picture = shoot(scale);
        EXPECT_EQ(picture->width(), 720 * scale);
        EXPECT_EQ(picture->height(), 1280 * scale);
        EXPECT_TRUE(near(picture->canvas({100, 200}, scale), k_red));
        EXPECT_TRUE(near(picture->canvas({195, 245}, scale), k_red));
        EXPECT_TRUE(near(picture->canvas({205, 200}, scale), engine::k_clear_color));
    }
}

TEST_F(RenderTest, SpriteEdgesStaySharpAtFourTimesTheSize) {
    // A triangle whose long edge is diagonal: each row crosses it once. Rasterised at the size it is
    // drawn, a row has about one blended pixel there; rasterised at the canvas size and stretched
    // four times, it would have about four.
    write_file(m_assets / "sprites" / "Test" / "triangle.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
               R"(<polygon points="0,0 64,0 0,64" fill="#ff0000"/></svg>)");
    // White tint leaves the art's red as it is.
    rect("Triangle", {0, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, "Test/triangle");
    constexpr int k_scale = 4;
    auto picture = shoot(k_scale);
    int blended = 0;
    int rows = 0;
    // Takes every seventh row between canvas rows 600 and 680, leaving out 10 units at the top and
    // bottom of the 100 high triangle, where its corners are. `rows` counts the sampled rows for
    // the average below.
    for (int y = (640 - 40) * k_scale; y < (640 + 40) * k_scale; y += 7, ++rows)
        for (int x = (360 - 50) * k_scale; x < (360 + 50) * k_scale; ++x) {
            const SDL_Color c = picture->at(x, y);
            // A pixel counts as blended when it is clearly neither red nor background; the wider
            // tolerance of 12 keeps slight rounding from counting.
            if (!near(c, k_red, 12) && !near(c, engine::k_clear_color, 12)) ++blended;
        }
    // The bound lies between the one pixel of a sharp edge and the four of a stretched one.
    EXPECT_LT(static_cast<double>(blended) / rows, 3.5) << "blended pixels per row across the edge";
}

// --- text ----------------------------------------------------------------------------------------

TEST_F(RenderTest, TextIsAlignedInItsRectAndTinted) {
    {
        // Made without a renderer, only to ask whether a listed font is installed. The skip ends
        // the test, so no expectation fails on a machine without fonts.
        engine::FontLibrary probe(nullptr, m_assets);
        if (!probe.available()) GTEST_SKIP() << "no font from fonts.json on this machine";
    }
    struct Case {
        engine::TextAlign align;
        int painted_third;  // 0 left, 1 middle, 2 right third of the rect
    };
    for (Case c : std::vector<Case>{
             {engine::TextAlign::Left, 0}, {engine::TextAlign::Center, 1}, {engine::TextAlign::Right, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        GameObject& o = world.create_object("Label");
        // 600 x 300 centred at y 300 covers picture columns 60 to 659 and rows 190 to 489, so each
        // third is 200 pixels wide.
        o.rect().size = {600, 300};
        o.rect().set_anchored_position({0, 300});
        auto& text = o.add_component<engine::Text>();
        text.text = "Hi";
        text.font_size = 60;
        text.bold = true;
        text.color = {0, 1, 0, 1};
        text.align = c.align;
        auto picture = shoot();
        int green[3] = {0, 0, 0};
        int outside = 0;
        for (int y = 640 - 300 - 150; y < 640 - 300 + 150; ++y)
            for (int x = 60; x < 660; ++x) {
                const SDL_Color p = picture->at(x, y);
                // Keeps only clearly green pixels. Faint edge pixels blended with the background
                // are left out, so they count neither for nor against a third.
                if (p.g < 200 || p.r > 80 || p.b > 80) continue;
                // The text's centre line is row 340. Letters of size 60 must stay within 60 rows
                // of it; green further away means the text is not centred vertically.
                if (y < 640 - 300 - 60 || y >= 640 - 300 + 60)
                    ++outside;
                else
                    ++green[(x - 60) / 200];
            }
        for (int third = 0; third < 3; ++third) {
            // More than 100 pixels are wanted in the right third and none in the others, so a word
            // that merely strays across a boundary fails too.
            if (third == c.painted_third)
                EXPECT_GT(green[third], 100) << "third " << third;
            else
                EXPECT_EQ(green[third], 0) << "third " << third;
        }
        EXPECT_EQ(outside, 0) << "vertically centred in the rect";
        o.set_active(false);
    }
}

// --- the window backend ------------------------------------------------------------------------------

// Sets or clears environment variables for one scope.
class EnvOverride {
public:
    // Copies the old value before changing it, because the pointer from getenv may no longer be
    // valid after setenv. A null `value` removes the variable, and one that was not set is saved
    // as nullopt.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        // Restores in reverse, so if a name was set twice, its oldest value is written last and
        // stays.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(RenderWindow, WithoutADisplayCreateSaysSoInOneLine) {
    // Restores the variables at the end of the test; the window tests look at DISPLAY to decide
    // whether they can run.
    EnvOverride env;
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    // Cleared too, since it can choose an SDL driver that needs no display, and then creation
    // could succeed.
    env.set("SDL_VIDEODRIVER", nullptr);
    std::string error;
    engine::SdlSettings settings;
    settings.assets_dir = QUILTORA_ASSETS_DIR;
    auto backend = engine::SdlBackend::create(settings, error);
    EXPECT_TRUE(backend == nullptr);
    // The message has to name the cause and the option that works without a display, with no line
    // break, so that it can be printed as it is.
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Adds a real window to the fixture's World. Tests queue SDL events, have the backend poll them
// into an Input and look at what arrives, or draw and count the presented frames.
class RenderWindowTest : public RenderTest {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test's body, so no test runs with a null `sdl`.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        engine::SdlSettings settings;
        settings.assets_dir = m_assets;
        // The canvas of 720 x 1280 fits at half scale as 360 x 640, which leaves bars of (500 -
        // 360) / 2 = 70 pixels on the left and right.
        settings.width = 500;  // wider than the canvas at half scale: bars left and right
        settings.height = 640;
        settings.mute = true;
        std::string error;
        sdl = engine::SdlBackend::create(settings, error);
        ASSERT_NE(sdl, nullptr) << error;
    }
    // Events go through SDL's queue, so the renderer maps them as it maps real ones.
    void push(SDL_Event e) {
        // Completes what a test leaves out. The window id matters: the renderer converts window
        // coordinates to canvas ones only for events that belong to its own window.
        e.common.timestamp = SDL_GetTicks();
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
            e.button.windowID = SDL_GetWindowID(sdl->window());
        if (e.type == SDL_MOUSEMOTION) e.motion.windowID = SDL_GetWindowID(sdl->window());
        // The three finger event types are consecutive values, so this range covers down, up and
        // motion.
        if (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION) e.tfinger.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    }
    std::unique_ptr<engine::SdlBackend> sdl;
};

TEST_F(RenderWindowTest, MouseAndFingerBecomeOnePointerInCanvasPixels) {
    SDL_PumpEvents();
    // Drops the events that creating the window caused, so that only the ones pushed below are
    // counted.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Input input;

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = 0;
    // Canvas x is (160 - 70) * 2 = 180. The y of 160 is 320 from the top, which becomes 1280 - 320
    // = 960 because the pointer's y runs upwards.
    down.button.x = 70 + 90;  // window pixels: the canvas is 360 wide from x = 70, at half scale
    down.button.y = 160;
    push(down);
    SDL_Event touch_mouse = down;  // SDL's mouse copy of a touch: must not count
    touch_mouse.button.which = SDL_TOUCH_MOUSEID;
    push(touch_mouse);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 of 500 is 250, hence canvas x
    // (250 - 70) * 2 = 360, and 0.25 of 640 is 160, hence y 960.
    finger.tfinger.x = (70.0f + 180.0f) / 500.0f;  // the middle of the canvas
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event second = finger;  // a second finger is ignored
    second.tfinger.fingerId = 8;
    push(second);
    SDL_Event lift = finger;
    lift.type = SDL_FINGERUP;
    push(lift);

    sdl->poll_events(world, input);
    const auto& events = input.pointer_events();
    // Six events went in and four come out: down and up of the mouse, then down and up of the
    // first finger. The mouse copy and the second finger leave nothing.
    ASSERT_EQ(events.size(), 4u);
    using Kind = engine::PointerInput::Kind;
    EXPECT_EQ(events[0].kind, Kind::Down);
    EXPECT_NEAR(events[0].screen.x, 180.0, 3.0);
    EXPECT_NEAR(events[0].screen.y, 1280.0 - 320.0, 3.0);
    EXPECT_EQ(events[1].kind, Kind::Up);
    EXPECT_EQ(events[2].kind, Kind::Down);
    EXPECT_NEAR(events[2].screen.x, 360.0, 3.0);
    EXPECT_NEAR(events[2].screen.y, 960.0, 3.0);
    EXPECT_EQ(events[3].kind, Kind::Up);
}

TEST_F(RenderWindowTest, EscapeIsAlsoBackAndKeysRepeatOnlyOnce) {
    engine::Input input;
    // Fills in the key state to match the event type and addresses the event to the window, as for
    // a real key.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    sdl->poll_events(world, input);
    // One press sets both keys, so game code can ask for Back without knowing about the keyboard.
    EXPECT_TRUE(input.key_down(engine::Key::Escape));
    EXPECT_TRUE(input.key_down(engine::Key::Back));
    EXPECT_TRUE(input.key_held(engine::Key::Right));
    EXPECT_FLOAT_EQ(input.horizontal_axis(), 1.0f);
    // Ends the "pressed in this frame" state but not the held one. Without it, Escape would still
    // read as pressed below and the repeat could not be told apart.
    input.end_frame();
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_RIGHT);
    sdl->poll_events(world, input);
    EXPECT_FALSE(input.key_down(engine::Key::Escape)) << "a key repeat is not a new press";
    EXPECT_FALSE(input.key_held(engine::Key::Right));
    // With the right key released and no other held, the axis goes back to 0.
    EXPECT_FLOAT_EQ(input.horizontal_axis(), 0.0f);
}

TEST_F(RenderWindowTest, TripsToTheBackgroundPauseOnceAndStopDrawing) {
    engine::Input input;
    // The window events carry their id in a field of their own, unlike the SDL_APP_* ones, which
    // are event types; that is why the steps need two ways to push.
    auto window_event = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(sdl->window());
        SDL_PushEvent(&e);
    };
    struct Step {
        const char* what;
        std::vector<Uint32> events;  // SDL_WindowEventID, or an SDL_APP_* event type
        // What the Input reports for this step: true for a pause, false for a resume, empty when
        // nothing changed.
        std::vector<bool> pauses;
        bool background;
        bool draws;
    };
    // The steps build on each other, so their order matters. Losing focus while minimised must not
    // pause a second time, and a restored window is drawn again at once although the game resumes
    // only when focus returns.
    const std::vector<Step> steps = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, {true}, true, false},
        {"and unfocused meanwhile", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {}, true, false},
        {"restored but not yet focused", {SDL_WINDOWEVENT_RESTORED}, {}, true, true},
        {"focused again", {SDL_WINDOWEVENT_FOCUS_GAINED}, {false}, false, true},
        {"the app to the background and back", {SDL_APP_WILLENTERBACKGROUND}, {true}, true, false},
        {"back", {SDL_APP_DIDENTERFOREGROUND}, {false}, false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (Uint32 e : step.events) {
            // Window event ids are small numbers below SDL_QUIT and the SDL_APP_* types lie above
            // it, so one list can hold both kinds.
            if (e >= SDL_FIRSTEVENT + 1 && e < SDL_QUIT) {
                window_event(static_cast<SDL_WindowEventID>(e));
            } else {
                SDL_Event app{};
                app.type = e;
                SDL_PushEvent(&app);
            }
        }
        // Twice, as over two frames: after the app's trip to the background the rest of SDL's
        // queue waits for the next frame.
        sdl->poll_events(world, input);
        sdl->poll_events(world, input);
        EXPECT_EQ(input.pause_events(), step.pauses);
        EXPECT_EQ(sdl->in_background(), step.background);
        // The counter runs on through all steps, so each step looks at the difference.
        const auto before = sdl->frames_presented();
        sdl->draw(world);
        // The World never changes in this test, yet gaining focus and coming back to the
        // foreground each expect a new present: these events ask for a redraw by themselves.
        EXPECT_EQ(sdl->frames_presented() - before, step.draws ? 1u : 0u);
        // Clears the pause events, so the next step's list holds only its own.
        input.end_frame();
    }
}

TEST_F(RenderWindowTest, DrawsFramesAndScreenshotsAtTheWindowSize) {
    engine::GameObject& red = rect("Red", {0, 0}, {360, 640}, {1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) {
        red.rect().set_anchored_position({static_cast<float>(i), 0});  // a new picture each frame
        // Begin, draw and end are called in the order a frame loop uses them, once for each
        // picture.
        sdl->begin_frame();
        sdl->draw(world);
        sdl->end_frame();
    }
    EXPECT_EQ(sdl->frames_presented(), 3u);
    // An unchanged picture is not drawn again.
    sdl->begin_frame();
    sdl->draw(world);
    sdl->end_frame();
    // Still 3: a whole frame with an unchanged World presents nothing.
    EXPECT_EQ(sdl->frames_presented(), 3u);
    int w = 0;
    int h = 0;
    // Asks for the real size instead of assuming 500 x 640, since a window manager may give the
    // window another one.
    SDL_GetWindowSize(sdl->window(), &w, &h);
    const auto file = m_root / "window.png";
    ASSERT_TRUE(sdl->screenshot(world, file, 2));
    Picture picture(file);
    ASSERT_TRUE(picture.ok());
    // The picture covers the whole window with its bars, not just the canvas, and scale 2 doubles
    // both sides.
    EXPECT_EQ(picture.width(), w * 2);
    EXPECT_EQ(picture.height(), h * 2);
    EXPECT_TRUE(near(picture.at(w, h), k_red)) << "the middle of the window is the middle of the canvas";
}

// --- sprites loaded in the background (the window's cache) ------------------------------------------

// Pumps until nothing is in flight, for at most about 2 s; how many pumps brought a texture.
int settle(engine::SpriteCache& cache) {
    using namespace std::chrono_literals;
    // Counts the pumps that returned true, not the textures, so two images taken in by one pump
    // count once. Failed images lower `pending` without counting.
    int arrivals = 0;
    // The deadline keeps a stuck worker from hanging the test; the callers see it in the returned
    // count or in `pending`.
    const auto until = std::chrono::steady_clock::now() + 2s;
    // Sleeps only after a pump that brought nothing, so results that are already waiting are taken
    // in without delay.
    while (cache.pending() > 0 && std::chrono::steady_clock::now() < until) {
        if (cache.pump())
            ++arrivals;
        else
            std::this_thread::sleep_for(2ms);
    }
    return arrivals;
}

class SpriteCacheBackgroundTest : public RenderTest {
protected:
    // The surface is as large as the canvas and the logical size matches it, so one canvas unit is
    // one pixel. The cache sits in an optional so that it can be ended at a chosen moment.
    SpriteCacheBackgroundTest()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          m_renderer(SDL_CreateSoftwareRenderer(m_surface)) {
        SDL_RenderSetLogicalSize(m_renderer, 720, 1280);
        cache.emplace(m_renderer, m_assets / "sprites", engine::SpriteCache::Loading::Background);
    }
    ~SpriteCacheBackgroundTest() override {
        // Ends the cache, and with it its background loading and textures, while the renderer
        // still exists.
        cache.reset();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    // The software renderer's output at a canvas point (world units, y up).
    SDL_Color pixel(Vec2 point) const {
        const int x = static_cast<int>(360.0f + point.x);
        const int y = static_cast<int>(640.0f - point.y);
        // `pitch` is in bytes, so the row is found with byte arithmetic and only then read as
        // 32-bit pixels, the size of this surface's format.
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::optional<engine::SpriteCache> cache;
};

TEST_F(SpriteCacheBackgroundTest, NothingUntilPumpedThenTheTextureAndMeanwhileTheNearestSize) {
    EXPECT_FALSE(cache->pump()) << "nothing asked for, nothing arrives";
    // Ten requests for one size before it is loaded all return null, and `pending` below shows
    // that they became a single job.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache->get("Test/red", 100, 40), nullptr) << "not loaded yet";
    EXPECT_EQ(cache->pending(), 1u) << "asked of the worker once";
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* small = cache->get("Test/red", 100, 40);
    ASSERT_NE(small, nullptr);
    // The texture pointer is kept by itself, to be compared with the results of later `get` calls.
    SDL_Texture* small_texture = small->texture;
    EXPECT_GE(small->width, 100);
    EXPECT_GE(small->height, 40) << "rasterised to cover the bucket, as when synchronous";
    EXPECT_EQ(cache->texture_count(), 1u);
    EXPECT_FALSE(cache->pump());
    EXPECT_EQ(cache->get("Test/red", 120, 50)->texture, small_texture) << "the same bucket is not asked again";
    // Asking within a bucket that is already loaded must not start new work.
    EXPECT_EQ(cache->pending(), 0u);

    // A new size: the one there is, drawn scaled, until the new one arrives.
    EXPECT_EQ(cache->get("Test/red", 400, 160)->texture, small_texture);
    // The request that returned the small texture as a stand-by also queued the new size;
    // otherwise nothing would arrive here.
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* large = cache->get("Test/red", 400, 160);
    ASSERT_NE(large, nullptr);
    SDL_Texture* large_texture = large->texture;
    EXPECT_NE(large_texture, small_texture);
    EXPECT_GE(large->width, 400);
    EXPECT_GE(large->height, 160);
    struct Case {
        float w, h;
        bool meanwhile_large;  // else the small one
    };
    // Sizes 100 x 40 and 400 x 160 are loaded. For 200 x 80 the small one falls short, for 1000 x
    // 1000 both do, and for 33 x 33 both are large enough, so the smaller one is used.
    for (Case c : std::vector<Case>{{200, 80, true},     // the smallest that is large enough
                                    {1000, 1000, true},  // else the largest
                                    {33, 33, false}}) {
        SCOPED_TRACE(c.w);
        SDL_Texture* meanwhile = c.meanwhile_large ? large_texture : small_texture;
        const engine::SpriteTexture* t = cache->get("Test/red", c.w, c.h);
        // Even a size that was never asked for gives a texture at once, as long as another size of
        // the sprite is there.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texture, meanwhile);
        settle(*cache);
        t = cache->get("Test/red", c.w, c.h);
        ASSERT_NE(t, nullptr);
        // Once loaded, the size's own texture must replace the substitute.
        EXPECT_NE(t->texture, meanwhile) << "its own size arrived";
        EXPECT_GE(t->width, static_cast<int>(c.w));
        // Back to the two sizes the next case expects to find.
        cache->clear();
        // Clearing threw away both textures, so they are requested and loaded again.
        cache->get("Test/red", 100, 40);
        cache->get("Test/red", 400, 160);
        settle(*cache);
        // The reloaded textures are new objects, so the pointers for the next case have to be read
        // afresh.
        small_texture = cache->get("Test/red", 100, 40)->texture;
        large_texture = cache->get("Test/red", 400, 160)->texture;
    }

    // A PNG too, at its own size.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(png, (m_assets / "sprites" / "Test" / "blue.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    // No other size of this sprite exists, so there is nothing to show meanwhile and the first
    // request returns null.
    EXPECT_EQ(cache->get("Test/blue", 500, 500), nullptr);
    EXPECT_EQ(settle(*cache), 1);
    const engine::SpriteTexture* blue = cache->get("Test/blue", 500, 500);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->width, 10);
    EXPECT_EQ(blue->height, 6);
}

TEST_F(SpriteCacheBackgroundTest, AFailureIsLoggedOnceAndNeverDrawn) {
    // There is no SVG of this name, so the cache turns to the PNG, which exists but cannot be
    // decoded.
    write_file(m_assets / "sprites" / "Test" / "bad.png", "not a png either");
    struct Case {
        const char* sprite;
        const char* file;  // as the log names it
    };
    for (Case c : std::vector<Case>{{"Test/not-there", "Test/not-there.svg"},  // found missing at once
                                    {"Test/broken", "Test/broken.svg"},        // fails on the worker
                                    {"Test/bad", "Test/bad.png"}}) {
        SCOPED_TRACE(c.sprite);
        // A capture for each sprite, made before the first request, so a failure found at once is
        // counted as well.
        LogCapture log;
        // Several sizes before any failure comes back: all of them fail, one line says so.
        for (int i = 0; i < 5; ++i) {
            // Five sizes from 100 to 500, so more than one job of the same sprite can be under way
            // when the first failure comes back.
            const float px = 100.0f + 100.0f * static_cast<float>(i);
            EXPECT_EQ(cache->get(c.sprite, px, px), nullptr);
        }
        settle(*cache);
        EXPECT_EQ(cache->pending(), 0u);
        // 700 was never asked for before. Null with nothing pending shows that a failure is
        // remembered for the sprite as a whole and not for each size.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(cache->get(c.sprite, 700, 700), nullptr);
        EXPECT_EQ(cache->pending(), 0u) << "not tried again";
        EXPECT_EQ(log.count(c.file), 1);
    }
    // None of the three left a texture behind.
    EXPECT_EQ(cache->texture_count(), 0u);
}

TEST_F(SpriteCacheBackgroundTest, DestroyingWithImagesInFlightReturnsPromptly) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        std::chrono::milliseconds before;  // time for the worker to finish some, not pumped
    };
    for (Case c : std::vector<Case>{{"all still queued", 0ms}, {"some finished and not pumped", 300ms}}) {
        SCOPED_TRACE(c.name);
        // A cache of its own on the fixture's renderer, so the test can choose when it is
        // destroyed.
        std::optional<engine::SpriteCache> doomed;
        doomed.emplace(m_renderer, m_assets / "sprites", engine::SpriteCache::Loading::Background);
        // From 1024 to 2048 in steps of 128 there are nine sizes, each in a bucket of its own, so
        // two sprites make 18 jobs. Multiples of 128 are exact in a float, so the loop reaches
        // 2048.
        for (float px = 1024.0f; px <= 2048.0f; px += 128.0f) {  // nine buckets each
            doomed->get("Test/red", px, px);
            doomed->get("Test/wide", px, px * 0.5f);
        }
        // The worker may already have finished some of them, but an image counts as pending until
        // a pump takes it in, so the number is still 18.
        EXPECT_EQ(doomed->pending(), 18u);
        std::this_thread::sleep_for(c.before);
        const auto start = std::chrono::steady_clock::now();
        doomed.reset();  // queued images dropped, finished surfaces freed (the sanitizer build checks)
        // Loading all 18 large images first could take much longer; the bound checks that the
        // queue is dropped.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "waits for one image at most";
    }
}

TEST_F(SpriteCacheBackgroundTest, ASceneDrawsTheSpriteOnceItArrivesAndScaledMeanwhile) {
    GameObject& art = rect("Art", {0, 0}, {100, 100}, {1, 1, 1, 1}, nullptr, "Test/red");
    // The scene renderer needs a font library even though this scene has no text.
    engine::FontLibrary fonts(m_renderer, m_assets);
    engine::SceneRenderer scene(m_renderer, *cache, fonts);
    // Pumps before drawing, so a texture that has arrived is used in the same frame. SDL may hold
    // drawing commands back, so the flush is needed before `pixel` reads the surface.
    auto frame = [&] {
        cache->pump();
        scene.clear();
        scene.draw(world);
        SDL_RenderFlush(m_renderer);
    };
    // Drawing is what asks for the sprite. The first frame finds nothing loaded and leaves the
    // background as it was.
    frame();
    EXPECT_TRUE(near(pixel({0, 0}), engine::k_clear_color)) << "not drawn before it is loaded";
    settle(*cache);
    frame();
    // The rect reaches 50 from the centre, so the samples at 45 lie near two opposite corners and
    // the one at 60 lies outside.
    for (Vec2 p : std::vector<Vec2>{{0, 0}, {45, 45}, {-45, -45}})
        EXPECT_TRUE(near(pixel(p), k_red)) << p.x << "," << p.y << ": " << str(pixel(p));
    EXPECT_TRUE(near(pixel({60, 0}), engine::k_clear_color));

    // Four times larger: the first frame already covers the new rect, with the small texture.
    art.rect().size = {400, 400};
    frame();
    // The larger size was asked for by this draw and is still on its way, so the red below comes
    // from the small texture.
    EXPECT_EQ(cache->pending(), 1u);
    for (Vec2 p : std::vector<Vec2>{{0, 0}, {190, 190}, {-190, -190}})
        EXPECT_TRUE(near(pixel(p), k_red)) << p.x << "," << p.y << ": " << str(pixel(p));
    EXPECT_TRUE(near(pixel({210, 0}), engine::k_clear_color));
    settle(*cache);
    // The small texture is kept next to the large one.
    EXPECT_EQ(cache->texture_count(), 2u);
}

TEST_F(RenderWindowTest, ASpriteThatArrivesLaterIsDrawnThoughTheWorldDidNotChange) {
    using namespace std::chrono_literals;
    rect("Art", {0, 0}, {360, 640}, {1, 1, 1, 1}, nullptr, "Test/red");
    // Presents a picture without the sprite and asks for it at the same time.
    sdl->draw(world);
    EXPECT_EQ(sdl->frames_presented(), 1u);
    // Drawn again only when the texture arrives (the window's cache loads in the background).
    const auto until = std::chrono::steady_clock::now() + 2s;
    // Nothing but `draw` is called here, so it must take in finished images itself and notice that
    // the picture has changed although the World has not. The deadline ends the wait if nothing
    // arrives.
    while (sdl->frames_presented() < 2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(2ms);
        sdl->draw(world);
    }
    EXPECT_EQ(sdl->frames_presented(), 2u);
    // More draws of the same World must not present again, so the arrival may force one redraw and
    // not one in each frame.
    for (int i = 0; i < 5; ++i) sdl->draw(world);
    EXPECT_EQ(sdl->frames_presented(), 2u) << "nothing new after it arrived";
}

}  // namespace
