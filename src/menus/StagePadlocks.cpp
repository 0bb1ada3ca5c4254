/*
 * Scales each padlock along with its stage button until the button reaches its resting size, then
 * lets go of it, and answers a press on a locked stage with a sound and a shake. The two lists are
 * matched by index, so stages[i] and padlocks[i] must belong together. start() records the
 * padlocks' scene scales before late_update() begins to overwrite them.
 */
#include "menus/StagePadlocks.hpp"

#include <algorithm>

#include "platform/components/audio_source.hpp"
#include "platform/components/button.hpp"
#include "platform/scene/world.hpp"

namespace {

using Step = engine::TweenSystem::SequenceStep;

// The shake: a few quick turns about the padlock's middle, each smaller, back to upright.
constexpr float k_shake_degrees[] = {14.0f, -12.0f, 8.0f, -5.0f, 0.0f};
constexpr float k_shake_step_seconds = 0.05f;

}  // namespace

void StagePadlocks::bind(engine::ClassBinder<StagePadlocks>& b) {
    b.field("stages", &StagePadlocks::stages);
    b.field("padlocks", &StagePadlocks::padlocks);
    b.field("button_rest", &StagePadlocks::button_rest);
    b.field("knock", &StagePadlocks::knock);
    b.method("Knock", &StagePadlocks::Knock);
}

void StagePadlocks::start() {
    m_settled.assign(stages.size(), false);
    for (const auto& lock : padlocks) m_rest.push_back(lock ? lock->rect().local_scale() : engine::Vec3{1, 1, 1});
}

// After the intro's tweens of this frame, before it is drawn.
void StagePadlocks::late_update() {
    // Bounded by both lists, as the flags were sized from stages and the rest scales from
    // padlocks; an empty slot in either is skipped.
    for (std::size_t i = 0; i < m_settled.size() && i < padlocks.size(); ++i) {
        if (m_settled[i] || !stages[i] || !padlocks[i]) continue;
        // A button at 0.315 with a rest of 0.63 gives 0.5, so the padlock is drawn at half its
        // scene scale; the clamp keeps an overshooting button from enlarging it.
        const float grown = std::clamp(stages[i]->rect().local_scale().x / button_rest, 0.0f, 1.0f);
        const engine::Vec3 rest = m_rest[i];
        padlocks[i]->rect().set_local_scale({rest.x * grown, rest.y * grown, rest.z});
        if (grown >= 1.0f) m_settled[i] = true;
    }
}

void StagePadlocks::Knock(engine::GameObject* pressed) {
    for (std::size_t i = 0; i < stages.size() && i < padlocks.size(); ++i) {
        if (stages[i].get() != pressed || !padlocks[i]) continue;
        const auto* button = pressed->get_component<engine::Button>();
        if (!button || button->interactable) return;  // an open stage: its own press answers
        if (auto* source = game_object().get_component<engine::AudioSource>(); source && !knock.empty())
            source->play_one_shot(knock);
        std::vector<Step> shake;
        for (const float degrees : k_shake_degrees)
            shake.push_back(
                Step{Step::Kind::Rotate, {0.0f, 0.0f, degrees}, k_shake_step_seconds, engine::Easing::QuadInOut});
        world().tweens().play_sequence(*padlocks[i], shake);
        return;
    }
}
