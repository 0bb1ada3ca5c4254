#pragma once
// MiniGameSounds: the mini games' buttons answer a press with a soft pop, on this object's own
// audio source (not a numbered sound: those stay what the game's rules ask for). The scenes add
// `MiniGameSounds.Button` to every button's click.

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class MiniGameSounds : public engine::Behaviour {
public:
    engine::AudioClip button;

    void Button();

    static void bind(engine::ClassBinder<MiniGameSounds>& b);
};
