/*
 * Compares every frame whether the wish should show with whether it does, and acts only on a
 * change: it hides at once, or pops up from nothing to the scale saved by start().
 */
#include "workshop/tools/WishReminder.hpp"

#include "core/StaticVariables.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"

namespace {

constexpr float k_pop_seconds = 0.3f;

bool shown(const engine::GameObject& o) {
    const auto* picture = o.get_component<engine::Image>();
    return o.active_in_hierarchy() && picture && picture->enabled();
}

}  // namespace

void WishReminder::bind(engine::ClassBinder<WishReminder>& b) {
    b.field("wish", &WishReminder::wish);
    b.field("rolls", &WishReminder::rolls);
    b.field("popups", &WishReminder::popups);
}

void WishReminder::start() {
    if (rolls) m_rolls_start = rolls->rect().anchored_position();
    if (wish) {
        m_wish_scale = wish->rect().local_scale();
        wish->set_active(false);
    }
}

bool WishReminder::wanted() const {
    if (!StaticVariables::SizeMeasure || StaticVariables::ClothSelected || !rolls) return false;
    // An exact comparison with the place saved in start(), so the rolls must not move before that
    // has run.
    if (rolls->rect().anchored_position() == m_rolls_start) return false;  // not on their way yet
    for (const auto& p : popups)
        if (p && shown(*p)) return false;
    return true;
}

void WishReminder::update() {
    if (!wish) return;
    const bool want = wanted();
    // Without this test the pop would restart from zero every frame.
    if (want == wish->active_self()) return;
    wish->set_active(want);
    if (!want) return;
    wish->rect().set_local_scale({0.0f, 0.0f, m_wish_scale.z});
    world().tweens().scale_to(*wish, m_wish_scale, k_pop_seconds, true, engine::Easing::BackOut);
}
