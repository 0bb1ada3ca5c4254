#include "workshop/tools/CoinsPanelEffects.hpp"

#include <array>
#include <iterator>

#include "platform/components/audio_source.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace CoinsPanelEffects {

namespace {

constexpr float k_pop_seconds = 0.3f;
constexpr float k_pop_start = 0.3f;  // the tick starts at 30 % of its size
constexpr float k_flight_seconds = 0.45f;
constexpr float k_scatter = 34.0f;  // canvas units around the start
constexpr float k_arrival_pop = 1.25f;
constexpr float k_arrival_pop_seconds = 0.25f;
constexpr engine::Color k_white{1.0f, 1.0f, 1.0f, 1.0f};
// Where the coins of one flight start, around the centre of `from`, in units of k_scatter.
constexpr engine::Vec2 k_scatter_offsets[] = {{0, 0}, {-1, 0.6f}, {1, 0.5f}, {-0.5f, -1}, {0.7f, -0.8f}, {0.1f, 1.1f}};

// Launches up to `count` idle coins of the panel from around `from` towards `to`; returns how many.
int launch(engine::GameObject& panel, const engine::GameObject& from, const engine::GameObject& to, int count) {
    engine::TweenSystem& tweens = panel.world().tweens();
    const engine::Vec3 start = from.rect().world_position();
    const engine::Vec3 end = to.rect().world_position();
    // Chosen first and launched after: a launched coin moves to the end of the panel's children.
    std::array<engine::GameObject*, std::size(k_scatter_offsets)> idle{};
    std::size_t chosen = 0;
    for (engine::GameObject* coin : panel.children())
        if (chosen < idle.size() && static_cast<int>(chosen) < count && coin->name() == "FlyCoin" &&
            tweens.scripted_tween_count(*coin) == 0)
            idle[chosen++] = coin;
    for (std::size_t i = 0; i < chosen; ++i) {
        engine::GameObject& coin = *idle[i];
        const engine::Vec2 offset = k_scatter_offsets[i] * k_scatter;
        coin.rect().set_world_position({start.x + offset.x, start.y + offset.y, start.z});
        coin.rect().set_local_scale({1.0f, 1.0f, 1.0f});
        coin.set_as_last_sibling();  // over the popups and ticks
        // The coin's anchored position moves as its world position does (the panel neither turns
        // nor scales), so the target is where it starts plus the way to go.
        const engine::Vec2 anchored = coin.rect().anchored_position();
        const engine::Vec3 target{anchored.x + end.x - start.x - offset.x, anchored.y + end.y - start.y - offset.y,
                                  coin.rect().local_z()};
        tweens.move_to(coin, target, k_flight_seconds, engine::Easing::QuadInOut);
        tweens.scale_to(coin, {0.0f, 0.0f, 0.0f}, k_flight_seconds, true, engine::Easing::BackIn);
    }
    return static_cast<int>(chosen);
}

engine::Routine flight(engine::GameObject* panel, const engine::GameObject* from, engine::GameObject* to, int count,
                       float delay) {
    engine::Ref<engine::GameObject> p = panel;
    engine::Ref<const engine::GameObject> f = from;
    engine::Ref<engine::GameObject> t = to;
    if (delay > 0.0f) co_await engine::wait(delay);
    if (!p || !f || !t || launch(*p, *f, *t, count) == 0) co_return;
    co_await engine::wait(k_flight_seconds);
    if (!t) co_return;
    // From a fixed size, so that pops in quick succession do not stack up.
    t->rect().set_local_scale({k_arrival_pop, k_arrival_pop, 1.0f});
    t->world().tweens().scale_to(*t, {1.0f, 1.0f, 1.0f}, k_arrival_pop_seconds, true, engine::Easing::BackOut);
}

}  // namespace

void pop_tick(engine::GameObject& tick) {
    tick.rect().set_local_scale({k_pop_start, k_pop_start, 1.0f});
    tick.world().tweens().scale_to(tick, {1.0f, 1.0f, 1.0f}, k_pop_seconds, true, engine::Easing::BackOut);
    if (auto* source = tick.get_component<engine::AudioSource>()) source->play_one_shot(source->clip);
}

void fly_coins(engine::Behaviour& owner, engine::GameObject& panel, const engine::GameObject& from,
               engine::GameObject& to, int count, float delay) {
    owner.start_routine(flight(&panel, &from, &to, count, delay));
}

void wake_button(engine::GameObject& button) {
    if (auto* image = button.get_component<engine::Image>())
        button.world().tweens().color_to(*image, k_white, k_arrival_pop_seconds);
    button.rect().set_local_scale({k_arrival_pop, k_arrival_pop, 1.0f});
    button.world().tweens().scale_to(button, {1.0f, 1.0f, 1.0f}, k_arrival_pop_seconds, true, engine::Easing::BackOut);
}

}  // namespace CoinsPanelEffects
