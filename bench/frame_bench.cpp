// Headless frames of real scenes: time per frame and heap allocations per frame.
//
// Allocations are counted by replacing the global operator new in this binary only; the figure
// reported is the mean over the timed frames, after a warm-up that fills caches and pools.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "app/game_types.hpp"
#include "core/StaticVariables.hpp"
#include "platform/headless_backend.hpp"
#include "platform/prefs.hpp"
#include "platform/registry.hpp"
#include "platform/world.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void scene_frame(benchmark::State& state, const char* scene) {
    spdlog::set_level(spdlog::level::warn);
    const auto data = std::filesystem::temp_directory_path() / "quiltora-bench";
    StaticVariables::resetForNewRun();
    engine::Prefs prefs(data);
    engine::HeadlessBackend backend(60);
    engine::Registry registry;
    register_game_types(registry);
    engine::World world(registry, backend, prefs, {QUILTORA_ASSETS_DIR, data, 1});
    if (!world.load_scene_now(scene)) {
        state.SkipWithError("scene did not load");
        return;
    }
    for (int i = 0; i < 120; ++i) world.step_frame(1.0 / 60);  // warm-up
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.step_frame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1));
    std::filesystem::remove_all(data);
}

void BM_MainMenuFrame(benchmark::State& state) { scene_frame(state, "MainMenu"); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
