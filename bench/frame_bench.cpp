// Frames of real scenes: time per frame and heap allocations per frame. The stage scenes run
// headless; the sprite benchmark's scene (BenchSprites) is also drawn, offscreen and in a window.
//
// Allocations are counted by replacing the global operator new in this binary only; the figure
// reported is the mean over the timed frames, after a warm-up that fills caches and pools.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "core/StaticVariables.hpp"
#include "platform/backends/sdl/render/font_library.hpp"
#include "platform/backends/sdl/render/scene_renderer.hpp"
#include "platform/backends/sdl/render/sprite_cache.hpp"
#include "platform/backends/sdl/sdl_backend.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/drops/ClothMove.hpp"
#include "workshop/tools/TouchTools.hpp"

#include "bench_game.hpp"

namespace {

using bench::Game;

// Runs `per_frame` before each frame: 120 warm-up frames, then the timed ones.
template <class PerFrame>
void run_frames(benchmark::State& state, Game& game, PerFrame per_frame) {
    if (!game.loaded) {
        state.SkipWithError("scene did not load");
        return;
    }
    bench::time_frames(state, 120, [&](int i) {
        per_frame(i);
        game.frame();
    });
}

void BM_MainMenuFrame(benchmark::State& state) {
    Game game("MainMenu");
    run_frames(state, game, [](int) {});
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The Preparation scene while the inch tape is carried about: every frame one drag event, and the
// trigger pass over all of the scene's areas (the tape keeps clear of the armed zone).
void BM_PreparationDragFrame(benchmark::State& state) {
    Game game("PreparationScene");
    engine::World& world = *game.world;
    const engine::Vec2 table = world.world_to_screen({0, -350});
    world.input().push_pointer({engine::PointerInput::Kind::Down, table});
    run_frames(state, game, [&](int i) {
        const float x = 60.0f + static_cast<float>(i % 40) * 4.0f;
        world.input().push_pointer({engine::PointerInput::Kind::Move, world.world_to_screen({x, -200})});
    });
}
BENCHMARK(BM_PreparationDragFrame)->Unit(benchmark::kMicrosecond);

// The Cutting scene while the scissors cut the left piece: every frame one drag event of the blade
// (a turn about the left centre) and the trigger pass. The blade is turned back before the cut
// would end, so the gesture goes on for as long as the benchmark runs.
void BM_CuttingScissorDragFrame(benchmark::State& state) {
    Game game("CuttingScene");
    engine::World& world = *game.world;
    engine::GameObject* blade = world.find_any("ScissorPart2");
    if (!blade) {
        state.SkipWithError("no blade");
        return;
    }
    blade->set_tag("Untagged");
    blade->get_component<engine::Image>()->set_enabled(true);
    world.find_any("ScissorPart1")->get_component<engine::Image>()->set_enabled(true);
    world.input().push_pointer(
        {engine::PointerInput::Kind::Down, world.world_to_screen(blade->rect().world_position().xy())});
    long restarts = 0;
    run_frames(state, game, [&](int i) {
        if (engine::wrap_degrees(blade->rect().world_rotation_z()) < 150.0f) {
            ++restarts;
            blade->rect().set_anchored_position({-241, 177});
            blade->rect().set_local_rotation({0, 0, 294});
        }
        const float x = static_cast<float>(i % 200) * 3.0f;
        world.input().push_pointer({engine::PointerInput::Kind::Move, world.world_to_screen({x, 100})});
    });
    // Proof that the blade really turned: each restart is one left cut of about 90 events.
    state.counters["cuts_restarted"] = static_cast<double>(restarts);
}
BENCHMARK(BM_CuttingScissorDragFrame)->Unit(benchmark::kMicrosecond);

// The sprite benchmark's scene (60 turning pictures and a frame-number text that changes every
// frame) drawn into a 720 x 1280 software renderer after every frame: needs no display.
void BM_BenchSpritesOffscreenFrame(benchmark::State& state) {
    Game game("BenchSprites");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
    } else {
        SDL_RenderSetLogicalSize(renderer, 720, 1280);
        engine::SpriteCache sprites(renderer, std::filesystem::path(QUILTORA_ASSETS_DIR) / "sprites");
        engine::FontLibrary fonts(renderer, QUILTORA_ASSETS_DIR);
        engine::SceneRenderer scene(renderer, sprites, fonts);
        run_frames(state, game, [&](int) { scene.draw_frame(*game.world); });
        state.counters["texts_kept"] = static_cast<double>(fonts.text_count());
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
}
BENCHMARK(BM_BenchSpritesOffscreenFrame)->Unit(benchmark::kMicrosecond);

// The same in the real window (under xvfb-run, say), vsync off so frames are not paced: the whole
// window frame, events, the frame's signature, drawing and presenting.
void BM_BenchSpritesWindowFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::SdlSettings settings;
    settings.assets_dir = QUILTORA_ASSETS_DIR;
    settings.width = 720;
    settings.height = 1280;
    settings.mute = true;
    std::string error;
    std::unique_ptr<engine::SdlBackend> window = engine::SdlBackend::create(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_RenderSetVSync(window->renderer(), 0);
    {
        Game game("BenchSprites", window.get());
        run_frames(state, game, [](int) {});
        state.counters["frames_presented"] = static_cast<double>(window->frames_presented());
    }
}
BENCHMARK(BM_BenchSpritesWindowFrame)->Unit(benchmark::kMicrosecond);

// The Sewing scene's stitching screen while the cloth rises under the needle: ClothMove's step, a
// dot ray into the cloth and a copied dot every 0.4 s, the needle's trigger pass against the
// path's borders and the 3D physics step. The needle is kept off the borders, and the attempt is
// started again (the Retry button, which also removes the dots) just before the seam would end.
void BM_SewingStitchFrame(benchmark::State& state) {
    StaticVariables::LevelSelect = 3;
    Game game("SewingScene");
    engine::World& world = *game.world;
    engine::GameObject* screen = world.find_any("SewingScreen");
    engine::GameObject* needle = world.find_any("Sew");
    engine::GameObject* dots = world.find_any("DOT_prefab");
    if (!screen || !needle || !dots) {
        state.SkipWithError("no stitching screen");
        return;
    }
    needle->get_component<engine::BoxTrigger2D>()->set_enabled(false);
    screen->set_active(true);
    TouchTools* tools = world.find_object_of_type<TouchTools>();
    long seams = 0;
    std::size_t dots_per_seam = 0;
    run_frames(state, game, [&](int) {
        if (ClothMove::tempY < 860.0f) return;
        dots_per_seam = dots->children().size();
        ++seams;
        tools->RetryButton(world.find_any("RetryButton"));
    });
    state.counters["seams"] = static_cast<double>(seams);
    state.counters["dots_per_seam"] = static_cast<double>(dots_per_seam);
}
BENCHMARK(BM_SewingStitchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
