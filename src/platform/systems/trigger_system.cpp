/*
 * Finds pairs of trigger boxes that began to overlap in this step and tells the behaviours on both
 * objects. Each step first takes a snapshot of live triggers with their world boxes, then tests
 * the pairs and compares their keys with the sorted keys of the step before. Handlers run last,
 * when the new keys are already stored, so what they change affects the next step's tests and not
 * this one's.
 */
#include "platform/systems/trigger_system.hpp"

#include <algorithm>

#include "platform/components/behaviour.hpp"
#include "platform/components/box_trigger_2d.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"

namespace engine {

namespace {
// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key and a pair is
// recognised whichever trigger comes first in the list.
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

bool live(const BoxTrigger2D& t) {
    return t.enabled() && !t.destroy_pending() && !t.game_object().destroy_pending() &&
           t.game_object().active_in_hierarchy();
}

// Separating-axis test along the two edge directions of `a`.
bool separated_on_axes_of(const TriggerSystem::Box& a, const TriggerSystem::Box& b) {
    // Opposite edges of the box are parallel, so two neighbouring edges give all its axes. The
    // axis is left unnormalised because both boxes' projections are stretched by the same factor.
    for (int edge = 0; edge < 2; ++edge) {
        const Vec2 d = a.corners[static_cast<std::size_t>(edge) + 1] - a.corners[static_cast<std::size_t>(edge)];
        const Vec2 axis{-d.y, d.x};
        float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const float pa =
                a.corners[static_cast<std::size_t>(i)].x * axis.x + a.corners[static_cast<std::size_t>(i)].y * axis.y;
            const float pb =
                b.corners[static_cast<std::size_t>(i)].x * axis.x + b.corners[static_cast<std::size_t>(i)].y * axis.y;
            amin = std::min(amin, pa);
            amax = std::max(amax, pa);
            bmin = std::min(bmin, pb);
            bmax = std::max(bmax, pb);
        }
        // The comparison is strict, so boxes that merely touch count as overlapping.
        if (amax < bmin || bmax < amin) return true;
    }
    return false;
}
}  // namespace

void TriggerSystem::add(BoxTrigger2D& trigger) {
    trigger.m_id = m_next_id++;
    m_triggers.emplace_back(&trigger);
}

// The offset is measured from the centre of the rect, not from its pivot: a 100 by 40 rect with
// pivot (0, 0) has its centre at (50, 20) before the offset is added.
TriggerSystem::Box TriggerSystem::world_box(const BoxTrigger2D& t) {
    const RectTransform& r = t.game_object().rect();
    // One positive side is enough to use the trigger's own size, even if the other is 0. The
    // rect's size applies when neither is positive.
    const Vec2 size = (t.size.x > 0.0f || t.size.y > 0.0f) ? t.size : r.size;
    // The rect's centre relative to its pivot, plus the trigger's own offset.
    const Vec2 centre = Vec2{(0.5f - r.pivot.x) * r.size.x, (0.5f - r.pivot.y) * r.size.y} + t.offset;
    const Vec2 h = size * 0.5f;
    Box box;
    // The corners go round the box in order, because separated_on_axes_of takes neighbouring
    // corners as edges.
    box.corners = {r.local_point_to_world(centre + Vec2{-h.x, -h.y}), r.local_point_to_world(centre + Vec2{h.x, -h.y}),
                   r.local_point_to_world(centre + Vec2{h.x, h.y}), r.local_point_to_world(centre + Vec2{-h.x, h.y})};
    return box;
}

bool TriggerSystem::overlap(const Box& a, const Box& b) {
    // Both directions are needed: two boxes turned against each other may be separated only along
    // an axis of the second.
    return !separated_on_axes_of(a, b) && !separated_on_axes_of(b, a);
}

void TriggerSystem::step() {
    std::erase_if(m_triggers, [](const Ref<BoxTrigger2D>& r) { return !r; });
    m_candidates.clear();
    for (const auto& ref : m_triggers)
        if (BoxTrigger2D* t = ref.get(); t && live(*t)) m_candidates.push_back({t, world_box(*t)});

    m_current.clear();
    m_entered.clear();
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        for (std::size_t j = i + 1; j < m_candidates.size(); ++j) {
            Candidate& a = m_candidates[i];
            Candidate& b = m_candidates[j];
            // Two resting areas are skipped before the costlier box test, and so do not enter the
            // pair list either.
            if (!a.trigger->moving_body && !b.trigger->moving_body) continue;
            if (&a.trigger->game_object() == &b.trigger->game_object()) continue;
            if (!overlap(a.box, b.box)) continue;
            const std::uint64_t key = pair_key(a.trigger->id(), b.trigger->id());
            m_current.push_back(key);
            // The binary search relies on m_previous being sorted, which the sort and swap below
            // ensure for the next step.
            if (!std::binary_search(m_previous.begin(), m_previous.end(), key))
                m_entered.emplace_back(a.trigger, b.trigger);
        }
    }
    std::sort(m_current.begin(), m_current.end());
    std::swap(m_previous, m_current);

    // Handlers may retire or disable areas; a pair whose side went meanwhile is not reported.
    for (auto& [ra, rb] : m_entered) {
        BoxTrigger2D* a = ra.get();
        BoxTrigger2D* b = rb.get();
        // An earlier handler in this loop may have destroyed or disabled either side. The pair's
        // key is already stored, so a skipped pair is not reported later unless it first spends a
        // step apart or not live.
        if (!a || !b || !live(*a) || !live(*b)) continue;
        fire(*a, *b);
        if (ra && rb) fire(*b, *a);  // both sides hear of it, even if the first retired its area
    }
    m_entered.clear();
}

void TriggerSystem::fire(BoxTrigger2D& self, BoxTrigger2D& other) {
    GameObject& owner = self.game_object();
    // The size is read again on each round and components are reached by index, so a handler that
    // adds a component does not leave the loop with a stale iterator.
    for (std::size_t i = 0; i < owner.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(owner.components()[i].get());
        if (!b || !b->is_active_and_enabled() || b->destroy_pending()) continue;
        m_host.guarded(b->type_name(), [&] { b->on_trigger_enter_2d(other); });
    }
}

// The id counter is kept, so triggers added afterwards do not reuse the ids of earlier ones.
void TriggerSystem::clear() {
    m_triggers.clear();
    m_previous.clear();
    m_current.clear();
    m_candidates.clear();
    m_entered.clear();
}

}  // namespace engine
