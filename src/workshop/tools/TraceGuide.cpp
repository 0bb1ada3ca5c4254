#include "workshop/tools/TraceGuide.hpp"

#include <cmath>
#include <numbers>

#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"

using namespace workshop;

namespace {

constexpr float k_period = 0.9f;             // seconds for a chevron to move one place on
constexpr float k_arc_spacing = 14.0f;       // degrees between chevrons on a curved line
constexpr float k_arc_first = 14.0f;         // ... and from the chalk to the first
constexpr float k_straight_spacing = 56.0f;  // canvas units on the straight line
constexpr float k_straight_first = 52.0f;
constexpr float k_degrees = 180.0f / std::numbers::pi_v<float>;

engine::Vec2 turned(engine::Vec2 p, engine::Vec2 about, float degrees) {
    const float a = degrees / k_degrees;
    const engine::Vec2 d = p - about;
    return {about.x + d.x * std::cos(a) - d.y * std::sin(a), about.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

}  // namespace

void TraceGuide::bind(engine::ClassBinder<TraceGuide>& b) {
    b.field("chalk", &TraceGuide::chalk);
    b.field("chalk_table", &TraceGuide::chalk_table);
    b.field("lines", &TraceGuide::lines);
    b.field("centres", &TraceGuide::centres);
    b.field("turns", &TraceGuide::turns);
    b.field("done_at", &TraceGuide::done_at);
    b.field("chevrons", &TraceGuide::chevrons);
}

int TraceGuide::current_line() const {
    for (std::size_t i = 0; i < lines.size() && i < done_at.size(); ++i) {
        const auto* fill = lines[i] ? lines[i]->get_component<engine::Image>() : nullptr;
        if (fill && fill->fill_amount() < done_at[i]) return static_cast<int>(i);
    }
    return -1;
}

// The chalk rests on a line from the rule that puts it there (which locks its table) until the
// line is done (which locks the chalk and gives the table back).
bool TraceGuide::chalk_on_line() const {
    if (!chalk || !chalk_table || !chalk->active_in_hierarchy()) return false;
    const auto* picture = chalk->get_component<engine::Image>();
    return picture && picture->enabled() && is_locked(*chalk_table) && !is_locked(*chalk);
}

void TraceGuide::hide_chevrons() {
    if (!m_showing) return;
    m_showing = false;
    for (const auto& c : chevrons)
        if (c) c->set_active(false);
}

void TraceGuide::update() {
    const int line = current_line();
    if (line < 0 || !chalk_on_line() || static_cast<std::size_t>(line) >= turns.size()) {
        hide_chevrons();
        return;
    }
    m_showing = true;
    const auto i = static_cast<std::size_t>(line);
    const float turn = turns[i];
    const engine::GameObject* centre = i < centres.size() ? centres[i].get() : nullptr;
    const engine::Vec2 from = chalk->rect().world_position().xy();
    const auto phase = static_cast<float>(std::fmod(world().time().game_time, k_period) / k_period);
    const std::size_t n = chevrons.size();
    for (std::size_t k = 0; k < n; ++k) {
        engine::GameObject* c = chevrons[k].get();
        if (!c) continue;
        const float place = static_cast<float>(k) + phase;  // 0 .. n, moving on
        engine::Vec2 at;
        float facing = 0.0f;  // degrees: the chevron points along +x unturned
        if (turn != 0.0f && centre) {
            const engine::Vec2 about = centre->rect().world_position().xy();
            at = turned(from, about, turn * (k_arc_first + k_arc_spacing * place));
            const engine::Vec2 d = at - about;
            facing = std::atan2(d.y, d.x) * k_degrees + turn * 90.0f;
        } else {
            at = {from.x + k_straight_first + k_straight_spacing * place, from.y};
        }
        c->set_active(true);
        c->rect().set_world_position({at.x, at.y, 0.0f});
        c->rect().set_local_rotation({0.0f, 0.0f, facing});
        // In at the near end, out at the far one.
        if (auto* picture = c->get_component<engine::Image>())
            picture->color.a = std::fmin(1.0f, std::fmin(place, static_cast<float>(n) - place));
    }
}
