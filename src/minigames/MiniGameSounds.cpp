/*
 * On a button's click this plays the bound clip once through the object's AudioSource, and stays
 * silent when either is missing.
 */
#include "minigames/MiniGameSounds.hpp"

#include "platform/components/audio_source.hpp"

void MiniGameSounds::bind(engine::ClassBinder<MiniGameSounds>& b) {
    b.field("button", &MiniGameSounds::button);
    b.method("Button", &MiniGameSounds::Button);
}

void MiniGameSounds::Button() {
    if (auto* source = game_object().get_component<engine::AudioSource>(); source && !button.empty())
        source->play_one_shot(button);
}
