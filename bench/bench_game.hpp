#pragma once
// The game as the frame benchmarks run it: the real assets and every controller, in a world of
// its own with a fresh data folder, headless at 60 frames a second unless another backend is
// given; and the timed loop that reports heap allocations per frame.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "allocation_counter.hpp"
#include "app/game_services.hpp"
#include "app/game_types.hpp"
#include "core/StaticVariables.hpp"
#include "minigames/MinigamesTypes.hpp"
#include "platform/backends/headless/headless_backend.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

namespace bench {

struct Game {
    explicit Game(const char* scene, engine::Backend* other = nullptr)
        : data(std::filesystem::temp_directory_path() / ("quiltora-bench-" + std::string(scene))), prefs(data) {
        spdlog::set_level(spdlog::level::warn);
        StaticVariables::resetForNewRun();
        resetMinigamesForNewRun();
        register_game_types(registry);
        world = std::make_unique<engine::World>(registry, other ? *other : backend, prefs,
                                                engine::WorldSettings{QUILTORA_ASSETS_DIR, data, 1});
        services = std::make_unique<app::GameServices>(*world, engine::AdSimulation{});
        loaded = world->load_scene_now(scene);
    }
    ~Game() {
        services.reset();
        world.reset();
        resetMinigamesForNewRun();
        std::filesystem::remove_all(data);
    }
    void frame() { world->step_frame(1.0 / 60); }

    std::filesystem::path data;
    engine::Prefs prefs;
    engine::HeadlessBackend backend{60};
    engine::Registry registry;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<app::GameServices> services;  // the analytics and the ad networks, as the app has them
    bool loaded = false;
};

// Calls `step(i)` for warm-up frames i = 0 .. warm_up - 1 (caches, pools, first-frame work), then
// once per timed iteration, i counting from 0 again, and reports "allocs_per_frame": the heap
// allocations per timed call. `step` runs the frame itself.
template <class Step>
void time_frames(benchmark::State& state, int warm_up, Step step) {
    for (int i = 0; i < warm_up; ++i) step(i);
    const long before = allocations();
    long frames = 0;
    for (auto _ : state) {
        step(static_cast<int>(frames));
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations() - before) / static_cast<double>(std::max(frames, 1L));
}

}  // namespace bench
