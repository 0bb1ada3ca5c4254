/*
 * Remembers in start which of the stage's reward flags are already set, then polls them each frame
 * until one goes from clear to set, which brings the check in. In stage 4 the same polling goes on
 * until all the flags are set together and then starts the pulse routine. Neither m_shown nor
 * m_pulsing is ever cleared here, so each step happens at most once.
 */
#include "workshop/tools/DoneCheck.hpp"

#include "platform/components/audio_source.hpp"
#include "platform/components/tweener.hpp"
#include "platform/scene/world.hpp"
#include "workshop/tools/RewardTable.hpp"

namespace {

constexpr float k_pop_seconds = 0.35f;
constexpr float k_pulse_after = 1.2f;  // the dance's length: the party first, then the hint

}  // namespace

void DoneCheck::bind(engine::ClassBinder<DoneCheck>& b) {
    b.field("stage", &DoneCheck::stage);
    b.field("check", &DoneCheck::check);
    b.field("hand", &DoneCheck::hand);
    b.field("pop", &DoneCheck::pop);
    b.routine("PulseWithHand", &DoneCheck::PulseWithHand);
}

void DoneCheck::start() {
    for (const RewardRow& row : reward_rows(stage)) m_set_before.push_back(*row.flag);
    if (check) check->set_active(false);
    if (hand) hand->set_active(false);
}

void DoneCheck::update() {
    const auto rows = reward_rows(stage);
    if (!m_shown) {
        for (std::size_t i = 0; i < rows.size() && i < m_set_before.size(); ++i) {
            if (!*rows[i].flag) {
                m_set_before[i] = false;  // cleared since: setting it again counts
            } else if (!m_set_before[i]) {
                reveal();
                break;
            }
        }
    }
    if (m_shown && !m_pulsing && stage == 4 && all_kinds_worn()) {
        m_pulsing = true;
        start_routine("PulseWithHand");
    }
}

bool DoneCheck::all_kinds_worn() const {
    for (const RewardRow& row : reward_rows(4))
        if (!*row.flag) return false;
    return true;
}

void DoneCheck::reveal() {
    // Set before the test for a check, so that the polling ends, and the stage 4 hand can still
    // come, when none is assigned.
    m_shown = true;
    if (!check) return;
    // Read before the scale is zeroed, because the pop has to end at the size the scene gave the
    // check.
    const engine::Vec3 rest = check->rect().local_scale();
    check->set_active(true);
    check->rect().set_local_scale({0.0f, 0.0f, rest.z});
    world().tweens().scale_to(*check, rest, k_pop_seconds, true, engine::Easing::BackOut);
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !pop.empty())
        source->play_one_shot(pop);
}

// The check's own scale tween (from the scene: a gentle ping-pong) and the hand beside it.
engine::Routine DoneCheck::PulseWithHand() {
    // When one frame both reveals the check and finds all the flags set, this wait outlasts the
    // 0.35 s pop, so the two scale animations do not overlap.
    co_await engine::wait(k_pulse_after);
    if (check)
        if (auto* pulse = check->get_component<engine::TweenScale>()) pulse->set_enabled(true);
    if (hand) hand->set_active(true);
}
