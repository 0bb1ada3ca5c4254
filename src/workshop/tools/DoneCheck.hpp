#pragma once
// DoneCheck: the stage's check ("DoneButton") comes when there is something to finish. Pressed, it
// opens the coin panel as it always has (TouchTools.DoneButton...), and an early press would end
// the stage with nothing paid; so the check is away at the start and pops in, with a soft sound,
// once one of the stage's paid tasks (the coin panel's reward table) gets done in this visit. A
// flag left set from an earlier visit (the scissors step of Preparation) does not count.
//
// In Dress-up, where the check is the only way to the panel, it also pulses, with the hand hint
// pointing at it, once all four kinds are worn (after her dance has had its moment).
//
// It never presses the check nor changes a flag, tag or saved value; it only shows, hides and
// moves the check's picture and the hand.

#include <vector>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class DoneCheck : public engine::Behaviour {
public:
    int stage = 0;                          // 1 Preparation ... 4 Dress-up
    engine::Ref<engine::GameObject> check;  // the stage's "DoneButton"
    engine::Ref<engine::GameObject> hand;   // Dress-up: the hand hint pointing at the check
    engine::AudioClip pop;

    void start() override;
    void update() override;

    bool check_shown() const { return m_shown; }
    bool pulsing() const { return m_pulsing; }

    engine::Routine PulseWithHand();

    static void bind(engine::ClassBinder<DoneCheck>& b);

private:
    void reveal();
    bool all_kinds_worn() const;

    std::vector<bool> m_set_before;  // per reward row: its flag was already set, from before
    bool m_shown = false;
    bool m_pulsing = false;
};
