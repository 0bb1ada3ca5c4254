// The immediate-mode GUI in a real window: the brick game's end label and button drawn by Dear
// ImGui over the scene, where the letterboxed canvas puts them, and a click on the button by
// SDL's own mouse events.

#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/game_types.hpp"
#include "minigames/MinigamesTypes.hpp"
#include "minigames/bricks/BreakoutGame.hpp"
#include "platform/backends/sdl/sdl_backend.hpp"
#include "platform/gui/gui.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace {

struct Rgb {
    int r, g, b;
};

bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class GuiWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        m_dir = std::filesystem::temp_directory_path() / ("quiltora-gui-window-" + std::to_string(::getpid()));
        engine::SdlSettings settings;
        settings.assets_dir = QUILTORA_ASSETS_DIR;
        settings.width = 500;  // wider than the canvas at half scale: bars left and right
        settings.height = 640;
        settings.mute = true;
        std::string error;
        m_sdl = engine::SdlBackend::create(settings, error);
        ASSERT_NE(m_sdl, nullptr) << error;
        // What is on screen at the end of each frame, GUI included (read before it is presented).
        m_sdl->set_overlay([this] {
            SDL_Renderer* r = m_sdl->renderer();
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
            if (!m_frame || m_frame->w != w || m_frame->h != h) {
                if (m_frame) SDL_FreeSurface(m_frame);
                m_frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            }
            int lw = 0;
            int lh = 0;
            SDL_RenderGetLogicalSize(r, &lw, &lh);
            SDL_RenderSetLogicalSize(r, 0, 0);  // read the whole output in its own pixels
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, m_frame->pixels, m_frame->pitch);
            SDL_RenderSetLogicalSize(r, lw, lh);
        });
        resetMinigamesForNewRun();
        register_game_types(m_registry);
        m_prefs = std::make_unique<engine::Prefs>(m_dir);
        engine::WorldSettings world_settings;
        world_settings.assets_dir = QUILTORA_ASSETS_DIR;
        world_settings.data_dir = m_dir;
        m_world = std::make_unique<engine::World>(m_registry, *m_sdl, *m_prefs, world_settings);
        ASSERT_TRUE(m_world->load_scene_now("Breakout")) << m_world->error().value_or("");
    }
    void TearDown() override {
        m_world.reset();
        if (m_frame) SDL_FreeSurface(m_frame);
        m_sdl.reset();
        resetMinigamesForNewRun();
        std::filesystem::remove_all(m_dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_world->step_frame(1.0 / 60.0);
            SDL_Delay(2);
        }
    }
    // A canvas point (centre origin, y up) in the window's pixels: the canvas is 360 x 640 from
    // x = 70 at half scale.
    static SDL_Point window_point(engine::Vec2 canvas) {
        return {static_cast<int>(70.0f + (360.0f + canvas.x) * 0.5f), static_cast<int>((640.0f - canvas.y) * 0.5f)};
    }
    Rgb pixel(engine::Vec2 canvas) const {
        const SDL_Point p = window_point(canvas);
        const int sx = m_frame->w / 500;  // output pixels per window pixel (1, or 2 on a dense screen)
        const auto* row = static_cast<const Uint8*>(m_frame->pixels) + p.y * sx * m_frame->pitch;
        const Uint8* q = row + p.x * sx * 4;
        return {q[0], q[1], q[2]};
    }
    void mouse(Uint32 type, engine::Vec2 canvas) {
        const SDL_Point p = window_point(canvas);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(m_sdl->window());
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.windowID = SDL_GetWindowID(m_sdl->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
            e.button.clicks = 1;
        }
        SDL_WarpMouseInWindow(m_sdl->window(), p.x, p.y);
        SDL_PushEvent(&e);
    }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::SdlBackend> m_sdl;
    engine::Registry m_registry;
    std::unique_ptr<engine::Prefs> m_prefs;
    std::unique_ptr<engine::World> m_world;
    SDL_Surface* m_frame = nullptr;
};

TEST_F(GuiWindowTest, TheWonGamesLabelAndButtonAreDrawnOverTheSceneAndTheButtonPlaysAgain) {
    frames(3);
    ASSERT_EQ(m_sdl->gui().find("You won!"), nullptr) << "no label before the game is won";
    BreakoutGame::blocksHit = 77;
    BreakoutGame::SP->HitBlock();
    frames(4);  // ImGui lays a new window out in its first frame and shows it from the next
    ASSERT_NE(m_sdl->gui().find("You won!"), nullptr);
    const Rgb cream{0xFF, 0xF6, 0xE9};
    const Rgb rose{0xEE, 0x6F, 0x93};
    EXPECT_TRUE(near(pixel({-200, 520}), cream)) << pixel({-200, 520}).r << "," << pixel({-200, 520}).g;
    EXPECT_TRUE(near(pixel({-170, -480}), rose) || near(pixel({-170, -480}), {0xF4, 0x8F, 0xAE}))
        << pixel({-170, -480}).r << "," << pixel({-170, -480}).g << "," << pixel({-170, -480}).b;
    // The label's words: cocoa letters somewhere across its middle.
    int dark = 0;
    for (float x = -150; x <= 150; x += 2) {
        const Rgb p = pixel({x, 520});
        dark += p.r < 140 && p.g < 100;
    }
    EXPECT_GT(dark, 5);

    // SDL's mouse on the button: ImGui clicks it, the scene starts again.
    mouse(SDL_MOUSEMOTION, {0, -470});
    frames(2);
    mouse(SDL_MOUSEBUTTONDOWN, {0, -470});
    frames(2);
    mouse(SDL_MOUSEBUTTONUP, {0, -470});
    frames(3);
    EXPECT_EQ(BreakoutGame::blocksHit, 0);
    ASSERT_NE(BreakoutGame::SP.get(), nullptr);
    EXPECT_EQ(BreakoutGame::SP->gameState, BreakoutGameState::playing);
    EXPECT_EQ(m_sdl->gui().element_count(), 0u);
}

}  // namespace
