/*
 * Lays this object's picture as a breathing halo over the zone that the hint is heading for. At
 * the start it gathers the zones that have a trigger area, each with its optional tool. Every late
 * update then condenses what the choice depends on into a key: while the key stays the same only
 * the breathing goes on, and when it changes the nearest counting zone within Reach is picked and
 * the halo fitted to it, or switched off if there is none.
 */
#include "workshop/tools/HintGlow.hpp"

#include <cmath>

#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"

namespace {

constexpr float k_breath = 0.06f;         // the halo grows and shrinks by this share
constexpr float k_breath_seconds = 1.2f;  // one breath, in game time
constexpr std::size_t k_most_zones = 32;  // one bit each in the choice's key

}  // namespace

void HintGlow::bind(engine::ClassBinder<HintGlow>& b) {
    b.field("Hint", &HintGlow::Hint);
    b.field("Zones", &HintGlow::Zones);
    b.field("Tools", &HintGlow::Tools);
    b.field("Padding", &HintGlow::Padding);
    b.field("Reach", &HintGlow::Reach);
    b.field("BreathSteps", &HintGlow::BreathSteps);
}

void HintGlow::start() {
    m_glow = game_object().get_component<engine::Image>();
    if (Hint) {
        m_hint_image = Hint->get_component<engine::Image>();
        m_hint_tween = Hint->get_component<engine::TweenPosition>();
    }
    // Zones and Tools are paired by index, so an empty zone entry is skipped without shifting the
    // tools of those after it.
    for (std::size_t i = 0; i < Zones.size() && m_zones.size() < k_most_zones; ++i) {
        if (!Zones[i]) continue;
        Zone z;
        z.zone = Zones[i];
        z.area = Zones[i]->get_component<engine::BoxTrigger2D>();
        if (i < Tools.size() && Tools[i]) {
            // Kept apart from the reference, so that a zone whose tool is gone later stops
            // counting instead of passing for one that needs no tool.
            z.has_tool = true;
            z.tool = Tools[i];
            z.tool_image = Tools[i]->get_component<engine::Image>();
        }
        if (z.area) m_zones.push_back(z);
    }
    if (!m_glow || !m_hint_image) set_enabled(false);
}

HintGlow::Key HintGlow::key_now() const {
    Key key;
    const engine::Image* hint_image = m_hint_image.get();
    key.hint_shown = hint_image && hint_image->enabled();  // the arrow lies in the always-active canvas
    // The other fields keep their defaults while the hint is hidden, so tools and zones changing
    // meanwhile do not cause a new choice.
    if (!key.hint_shown) return key;
    const engine::TweenPosition* tween = m_hint_tween.get();
    key.tween_on = tween && tween->enabled();
    // The tween's end stays put while the arrow travels, so the key does not change on every frame
    // of the movement.
    key.heading = key.tween_on ? engine::Vec2{tween->to.x, tween->to.y} : Hint->rect().anchored_position();
    for (std::size_t i = 0; i < m_zones.size(); ++i) {
        const Zone& z = m_zones[i];
        const engine::BoxTrigger2D* area = z.area.get();
        if (!area || !area->enabled() || !z.zone) continue;
        if (z.has_tool) {
            const engine::Image* tool_image = z.tool_image.get();
            if (!z.tool || (tool_image && !tool_image->enabled())) continue;
        }
        key.counting |= 1u << i;
    }
    return key;
}

void HintGlow::late_update() {
    engine::Image* glow = m_glow.get();
    if (!glow) return;
    const Key key = key_now();
    // m_chosen forces a choice on the first pass, even if the key happens to equal the default
    // one.
    if (m_chosen && key == m_key) {
        if (glow->enabled()) breathe();
        return;
    }
    m_key = key;
    m_chosen = true;
    const Zone* best = nullptr;
    engine::Vec2 best_centre{};
    if (key.hint_shown) {
        // Where the arrow is heading, in world units: the tween's end is an anchored position,
        // and the way there is the anchored way scaled as the arrow's layer is (no layer turns;
        // the Sewing stage's hand lies in a layer mirrored upside down).
        const engine::Vec3 at = Hint->rect().world_position();
        const engine::Vec2 now = Hint->rect().anchored_position();
        const engine::Vec2 layer = Hint->parent() ? Hint->parent()->rect().world_scale() : engine::Vec2{1.0f, 1.0f};
        // With the arrow at world y 200 and anchored y 20, heading for 50 in a layer scaled -1 in
        // y, the aim is 200 + 30 * -1 = 170.
        const engine::Vec2 aim{at.x + (key.heading.x - now.x) * layer.x, at.y + (key.heading.y - now.y) * layer.y};
        // Starting at Reach with a strict comparison leaves out a zone exactly that far away, and
        // of two equally near zones the earlier one wins.
        float best_distance = Reach;
        for (std::size_t i = 0; i < m_zones.size(); ++i) {
            if (!(key.counting & (1u << i))) continue;
            const Zone& z = m_zones[i];
            const engine::Vec2 centre = z.zone->rect().local_point_to_world(z.area->offset);
            const float distance = (centre - aim).length();
            if (distance < best_distance) {
                best_distance = distance;
                best = &z;
                best_centre = centre;
            }
        }
    }
    if (!best) {
        m_lit.reset();
        if (glow->enabled()) glow->set_enabled(false);
        return;
    }
    m_lit = best->zone.get();
    // Placed and scaled before it is switched on, so the halo does not show at its previous zone
    // first.
    place_on(*best, best_centre);
    breathe();
    if (!glow->enabled()) glow->set_enabled(true);
}

void HintGlow::place_on(const Zone& z, engine::Vec2 centre) {
    const engine::BoxTrigger2D& area = *z.area;
    const engine::Vec2 size = area.size.x > 0.0f || area.size.y > 0.0f ? area.size : z.zone->rect().size;
    const engine::Vec2 scale = z.zone->rect().world_scale();
    engine::RectTransform& rect = game_object().rect();
    // An area 100 wide at scale 0.5 with a Padding of 10 gives 100 * 0.5 + 20 = 70; the padding
    // itself is not scaled.
    rect.size = {size.x * scale.x + 2.0f * Padding, size.y * scale.y + 2.0f * Padding};
    rect.set_world_position({centre.x, centre.y, rect.world_position().z});
}

void HintGlow::breathe() {
    double time = world().time().game_time;
    // Holds the time between steps: with BreathSteps 10, 3.47 s becomes 3.4 s. Zero leaves the
    // breathing smooth.
    if (BreathSteps > 0.0f) time = std::floor(time * BreathSteps) / BreathSteps;
    const double phase = time / k_breath_seconds;
    // The scale peaks at 1.06 after 0.3 s, a quarter of a breath, and is lowest at 0.94 after 0.9
    // s.
    const float breath = 1.0f + k_breath * static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979));
    game_object().rect().set_local_scale({breath, breath, 1.0f});
}
