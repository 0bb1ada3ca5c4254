/*
 * Moves menu pieces along sine waves driven by one shared step counter. start() records each
 * piece's rest and builds its swing, puts all of them at step 0, then schedules step(), which
 * advances the counter and places everything anew. Positions are computed from the rest and the
 * count, never from the last position, so rounding errors do not add up.
 */
#include "menus/MenuIdle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/world.hpp"

namespace {

constexpr double k_two_pi = 2.0 * std::numbers::pi;
// Piece i starts i times this far round its swing, so that no two move together.
constexpr double k_phase_step = 0.381966;  // the smaller golden section

// With two values, pieces 0 and 1 get their own and piece 4 gets the second; an empty list gives
// `otherwise`.
float nth_or_last(const std::vector<float>& values, std::size_t i, float otherwise) {
    if (values.empty()) return otherwise;
    return values[std::min(i, values.size() - 1)];
}

}  // namespace

void MenuIdle::bind(engine::ClassBinder<MenuIdle>& b) {
    b.field("swaying", &MenuIdle::swaying);
    b.field("swing", &MenuIdle::swing);
    b.field("period", &MenuIdle::period);
    b.field("floating", &MenuIdle::floating);
    b.field("float_height", &MenuIdle::float_height);
    b.field("float_period", &MenuIdle::float_period);
    b.field("steps_per_second", &MenuIdle::steps_per_second);
    b.method("step", &MenuIdle::step);
}

// A period of 2 s at 10 steps a second gives 1 / 20 = 0.05 cycles a step. The lower limits keep a
// zero or negative setting from dividing by zero or running backwards.
MenuIdle::Swing MenuIdle::make_swing(double phase, double period, float steps_per_second, float reach,
                                     engine::Vec3 rest) {
    return {phase, 1.0 / (std::max(period, 0.1) * std::max(steps_per_second, 1.0f)), reach, rest};
}

// With phase 0 and 0.05 cycles a step, step 5 is a quarter cycle, so the sine is 1 and the offset
// is the full reach.
float MenuIdle::Swing::offset(std::int64_t steps) const {
    // Whole cycles dropped first, so that the sine's argument stays small however long the menu
    // waits.
    const double cycles = phase + cycles_per_step * static_cast<double>(steps);
    return reach * static_cast<float>(std::sin(k_two_pi * (cycles - std::floor(cycles))));
}

void MenuIdle::start() {
    m_swings.clear();
    m_steps = 0;
    m_swings.reserve(swaying.size());
    for (std::size_t i = 0; i < swaying.size(); ++i) {
        // An unset piece still gets a swing, which keeps m_swings[i] matched to swaying[i].
        const engine::Vec3 rest = swaying[i] ? swaying[i]->rect().local_rotation() : engine::Vec3{};
        m_swings.push_back(make_swing(k_phase_step * static_cast<double>(i), nth_or_last(period, i, 2.0f),
                                      steps_per_second, nth_or_last(swing, i, 0.0f), rest));
    }
    if (floating) m_float_rest = floating->rect().anchored_position();
    m_float = make_swing(0.0, float_period, steps_per_second, float_height, {});
    // From the first frame on where the swings begin, so that the first step is no jump.
    for (std::size_t i = 0; i < swaying.size(); ++i)
        if (swaying[i]) turn(*swaying[i], m_swings[i]);
    if (floating) lift(*floating);
    // The same lower limit as in make_swing(), so the call rate and the cycles per step agree.
    const float every = 1.0f / std::max(steps_per_second, 1.0f);
    invoke_repeating("step", every, every);
}

void MenuIdle::step() {
    ++m_steps;
    // The second bound covers pieces added to `swaying` after start(), which have no swing yet.
    for (std::size_t i = 0; i < swaying.size() && i < m_swings.size(); ++i)
        if (engine::GameObject* piece = swaying[i].get()) turn(*piece, m_swings[i]);
    if (engine::GameObject* f = floating.get()) lift(*f);
}

void MenuIdle::turn(engine::GameObject& piece, const Swing& s) const {
    piece.rect().set_local_rotation({s.rest.x, s.rest.y, s.rest.z + s.offset(m_steps)});
}

void MenuIdle::lift(engine::GameObject& f) const {
    f.rect().set_anchored_position({m_float_rest.x, m_float_rest.y + m_float.offset(m_steps)});
}
