// The mini games on their real scenes and controllers, headless at 60 frames per second: the
// time of a whole frame (fixed steps with Bullet, the ground ray, contacts, the controllers, the
// GUI pass) while a simple bot plays, heap allocations per frame, and the jumper's memory on a
// climb of 5,000 units. Run: build/bench/quiltora_minigames_bench
//
//   BM_JumpgameFrame        the jumper bouncing up the platforms, steered at the nearest cloth
//   BM_BreakoutFrame        the brick game, the paddle under the ball; a lost or won game starts again
//   BM_JumperClimbTo5000    one run: the player carried up 1.5 units a frame to 5,000; reports
//                           the objects kept and the process's peak resident memory at 1,000 and at
//                           5,000 units (bounded: the platforms far below are gone)

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "minigames/bricks/Ball.hpp"
#include "minigames/jumper/GameControl.hpp"
#include "platform/physics3d/physics_world.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/scene/world.hpp"

#include "bench_game.hpp"

namespace {

using engine::Vec3;

using bench::Game;

float steer(float from, float to) { return std::clamp((to - from) * 0.6f, -1.0f, 1.0f); }

// The jumper's bot: falling, to the nearest platform below; rising, to a coin ahead. It looks the
// game's objects up once per game, so that the frame's time is the game's.
struct JumperBot {
    engine::Ref<GameControl> control;
    engine::Ref<engine::GameObject> player;
    void steer(engine::World& world);
};

void JumperBot::steer(engine::World& world) {
    if (!control) control = world.find_object_of_type<GameControl>();
    if (!player) player = world.find("Player");
    if (!control || !player) return;
    const Vec3 p = player->rect().world_position();
    const bool falling = player->get_component<engine::Rigidbody>()->velocity().y <= 0.0f;
    float target = p.x;
    float best = 1e9f;
    for (const auto& o : falling ? control->platforms : control->spawned_coins()) {
        if (!o) continue;
        const Vec3 q = o->rect().world_position();
        const float dy = falling ? p.y - q.y : q.y - p.y;
        if (dy < 0.0f || dy > 7.0f) continue;
        const float d = std::fabs(q.x - p.x) + dy * 0.3f;
        if (d < best) {
            best = d;
            target = q.x;
        }
    }
    world.input().set_horizontal_axis(::steer(p.x, target));
}

void BM_JumpgameFrame(benchmark::State& state) {
    Game game("Jumpgame");
    if (!game.loaded) return state.SkipWithError("scene did not load");
    engine::World& world = *game.world;
    JumperBot bot;
    auto play = [&] {
        if (bot.control && bot.control->Game_Over) {
            world.load_scene("Jumpgame");
            bot = {};
        } else {
            bot.steer(world);
        }
        game.frame();
    };
    bench::time_frames(state, 600, [&](int) { play(); });  // warm-up past the first long look-ahead at height 30
    state.counters["bodies"] = world.physics_if_any() ? static_cast<double>(world.physics_if_any()->body_count()) : 0.0;
    state.counters["height"] = GameControl::playerHeight;
}
BENCHMARK(BM_JumpgameFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_BreakoutFrame(benchmark::State& state) {
    Game game("Breakout");
    if (!game.loaded) return state.SkipWithError("scene did not load");
    engine::World& world = *game.world;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> paddle;
    engine::Ref<Ball> ball;
    auto play = [&] {
        if (!popup) popup = world.find_any("GameOverPop");
        if (!paddle) paddle = world.find("Paddle");
        if (!ball) ball = world.find_object_of_type<Ball>();
        if (popup && popup->active_self()) {
            world.load_scene("Breakout");
        } else if (ball && paddle) {
            world.input().set_horizontal_axis(
                steer(paddle->rect().world_position().x, ball->game_object().rect().world_position().x));
        }
        game.frame();
    };
    bench::time_frames(state, 120, [&](int) { play(); });
}
BENCHMARK(BM_BreakoutFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// A line of /proc/self/status in MiB: "VmRSS:" resident now, "VmHWM:" the peak so far.
double status_mib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);
    }
    return 0.0;
}

void BM_JumperClimbTo5000(benchmark::State& state) {
    for (auto _ : state) {
        Game game("Jumpgame");
        if (!game.loaded) return state.SkipWithError("scene did not load");
        engine::World& world = *game.world;
        std::size_t objects_at_1000 = 0;
        std::size_t most_objects = 0;
        double resident_at_1000 = 0.0;
        long frames = 0;
        for (float y = 0.0f; y <= 5000.0f; y += 1.5f) {
            engine::GameObject* player = world.find("Player");
            if (!player) return state.SkipWithError("the player was lost on the way up");
            player->rect().set_world_position({8.5f, y, 12.0f});  // clear of platforms and coins
            player->get_component<engine::Rigidbody>()->set_velocity({});
            game.frame();
            ++frames;
            most_objects = std::max(most_objects, world.roots().size());
            if (objects_at_1000 == 0 && y >= 1000.0f) {
                objects_at_1000 = world.roots().size();
                resident_at_1000 = status_mib("VmRSS:");
            }
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["objects_at_1000"] = static_cast<double>(objects_at_1000);
        state.counters["objects_at_5000"] = static_cast<double>(world.roots().size());
        state.counters["objects_most"] = static_cast<double>(most_objects);
        state.counters["rss_mib_at_1000"] = resident_at_1000;
        state.counters["rss_mib_at_5000"] = status_mib("VmRSS:");
        state.counters["peak_rss_mib"] = status_mib("VmHWM:");
    }
}
BENCHMARK(BM_JumperClimbTo5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
