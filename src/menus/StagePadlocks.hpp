#pragma once
// StagePadlocks: the stage map's padlocks answer a child's eyes and taps.
//
// - They come with their stages: while a stage's button pops in (from scale 0), its padlock grows
//   with it, so a locked stage is never seen without its padlock. Once the button has reached its
//   resting scale the padlock is left alone (its own pulse is LevelSelectScript's).
// - A tap on a locked stage's picture (its button, not interactable) knocks: a wooden knock on
//   this object's own audio source and a shake of the padlock. It buys nothing and changes no
//   saved value, tag or game-state field; buying stays with the padlock and the lit button.

#include <vector>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class StagePadlocks : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> stages;    // the stage buttons 2, 3, 4
    std::vector<engine::Ref<engine::GameObject>> padlocks;  // their padlocks, in the same order
    float button_rest = 0.63f;                              // the stage buttons' resting scale
    engine::AudioClip knock;

    void start() override;
    void late_update() override;

    // Bound to the stage buttons' pointer-down: knocks when the pressed stage is locked.
    void Knock(engine::GameObject* pressed);

    static void bind(engine::ClassBinder<StagePadlocks>& b);

private:
    std::vector<bool> m_settled;       // per stage: its button has popped in
    std::vector<engine::Vec3> m_rest;  // per padlock: its scale in the scene
};
