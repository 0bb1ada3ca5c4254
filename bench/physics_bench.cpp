// The 3D physics: a whole headless frame of a jumping-game world (a climb of platforms and coins,
// a player with a ground ray and jump forces in every fixed step), of a brick-game world (78
// blocks, walls, a bouncing ball), and single ray casts. Time per frame or per cast, and heap
// allocations per frame after a warm-up. Run: build/bench/quiltora_physics_bench
//
// At 50 frames per second one frame is exactly one fixed step, so a frame's time is the step's
// (behaviours, Bullet, the callbacks) plus the rest of an otherwise empty frame.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "platform/backends/headless/headless_backend.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/physics3d/physics_world.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/storage/prefs.hpp"

#include "allocation_counter.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int k_fps = 50;

// The jumping game's player: a ground ray and the two forces, every fixed step.
class Jumper : public engine::Behaviour {
public:
    void fixed_update() override {
        auto* rb = game_object().get_component<engine::Rigidbody>();
        const bool grounded =
            world()
                .raycast(game_object().rect().world_position(), {0, -1, 0}, 1.0f, engine::QueryTriggers::Ignore)
                .has_value();
        const float v = rb->velocity().y;
        rb->add_force({0, -5, 0});
        if (v <= 0.0f && grounded) {
            rb->set_velocity({});
            rb->add_force({0, 700, 0});
        }
    }
    void on_trigger_enter(GameObject&) override { ++coins; }
    int coins = 0;
};

struct Bench {
    Bench() : data(std::filesystem::temp_directory_path() / "quiltora-physics-bench"), prefs(data), backend(k_fps) {
        spdlog::set_level(spdlog::level::warn);
        world = std::make_unique<engine::World>(registry, backend, prefs,
                                                engine::WorldSettings{QUILTORA_ASSETS_DIR, data, 1});
    }
    GameObject& place(const std::string& name, Vec3 p) {
        GameObject& o = world->create_object(name);
        o.rect().set_local_position(p);
        return o;
    }
    void frame() { world->step_frame(1.0 / k_fps); }

    std::filesystem::path data;
    engine::Prefs prefs;
    engine::HeadlessBackend backend;
    engine::Registry registry;
    std::unique_ptr<engine::World> world;
};

// A climb like the jumping game's: `platforms` platforms 3.75 apart with a coin above each, the
// player bouncing on the lowest ones.
void build_climb(Bench& b, int platforms) {
    for (int i = 0; i < platforms; ++i) {
        const float y = 3.75f * static_cast<float>(i);
        const float x = static_cast<float>((i * 37) % 11) - 5.0f;
        auto& p = b.place("Platform", {x, y, 12});
        p.add_component<engine::BoxCollider>().size = {2.5f, 0.3f, 1.0f};
        auto& c = b.place("Coin", {-x, y + 10.0f, 12});
        auto& s = c.add_component<engine::SphereCollider>();
        s.radius = 0.4f;
        s.is_trigger = true;
    }
    auto& player = b.place("Player", {-5.0f, 2.0f, 12});
    player.add_component<engine::SphereCollider>().radius = 0.5f;
    auto& rb = player.add_component<engine::Rigidbody>();
    rb.freeze_rotation = {true, true, true};
    rb.freeze_position = {false, false, true};
    player.add_component<Jumper>();
    b.world->awaken(player);
}

// A field like the brick game's: 78 blocks, three walls, a paddle, a ball in the x-z plane.
void build_bricks(Bench& b) {
    for (int i = 0; i < 78; ++i) {
        auto& block = b.place(
            "Block", {-12.0f + 2.0f * static_cast<float>(i % 13), 1, 10.0f + 1.2f * static_cast<float>(i / 13)});
        auto& c = block.add_component<engine::BoxCollider>();
        c.size = {1.8f, 1, 1};
        c.bounciness = 1;
        c.friction = 0;
    }
    const Vec3 walls[] = {{-15, 1, 8}, {15, 1, 8}, {0, 1, 20}};
    const Vec3 sizes[] = {{1, 2, 40}, {1, 2, 40}, {32, 2, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& w = b.place("Wall", walls[i]);
        auto& c = w.add_component<engine::BoxCollider>();
        c.size = sizes[i];
        c.bounciness = 1;
        c.friction = 0;
    }
    auto& paddle = b.place("Paddle", {0, 1, -10});
    auto& pc = paddle.add_component<engine::BoxCollider>();
    pc.size = {4, 1, 1};
    pc.bounciness = 1;
    pc.friction = 0;
    paddle.add_component<engine::Rigidbody>().is_kinematic = true;
    // Kept away from the blocks so that the run stays the same length: it bounces between the
    // paddle and a wall in front of the field.
    auto& guard = b.place("Guard", {0, 1, 5});
    auto& gc = guard.add_component<engine::BoxCollider>();
    gc.size = {32, 2, 1};
    gc.bounciness = 1;
    auto& ball = b.place("Ball", {0.3f, 1, -6});
    auto& s = ball.add_component<engine::SphereCollider>();
    s.bounciness = 1;
    s.friction = 0;
    auto& rb = ball.add_component<engine::Rigidbody>();
    rb.use_gravity = false;
    rb.freeze_position = {false, true, false};
    rb.continuous = true;
    rb.set_velocity({3, 0, 18});
}

void report_allocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_JumperFrame(benchmark::State& state) {
    Bench b;
    build_climb(b, static_cast<int>(state.range(0)));
    for (int i = 0; i < 200; ++i) b.frame();  // builds the bodies, fills Bullet's pools
    const long before = bench::allocations();
    for (auto _ : state) b.frame();
    report_allocations(state, before);
    state.counters["bodies"] = static_cast<double>(b.world->physics().body_count());
}
BENCHMARK(BM_JumperFrame)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_BrickFrame(benchmark::State& state) {
    Bench b;
    build_bricks(b);
    for (int i = 0; i < 200; ++i) b.frame();
    const long before = bench::allocations();
    for (auto _ : state) b.frame();
    report_allocations(state, before);
}
BENCHMARK(BM_BrickFrame)->Unit(benchmark::kMicrosecond);

// One ray between steps, the sewing dot's kind: from 10 in front of the canvas, 250 long, onto a
// collider under the cloth, in a world of `range(0)` other colliders.
void BM_Raycast(benchmark::State& state) {
    Bench b;
    auto& cloth = b.place("Cloth", {58, -411, 0});
    cloth.add_component<engine::BoxCollider>().size = {500, 700, 10};
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = b.place(
            "Other", {static_cast<float>(i % 20) * 30.0f - 300.0f, 400.0f + static_cast<float>(i / 20) * 30.0f, 0});
        o.add_component<engine::BoxCollider>().size = {20, 20, 20};
    }
    b.frame();
    long hits = 0;
    const long before = bench::allocations();
    for (auto _ : state) {
        const auto hit = b.world->raycast({60, -300, -10}, {0, 0, 1}, 250.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs/ray"] = benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                                                      static_cast<double>(state.iterations()));
    if (hits != static_cast<long>(state.iterations())) state.SkipWithError("the ray missed the cloth");
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
