#pragma once
// UnlockCelebration: the little party over a girl or a stage the child has just bought: a burst
// of colour grows over it, stars fly out and everything fades, with a rising chime played on the
// object's own audio source (not a numbered sound of "SoundClip": those stay what the screens
// request). A new purchase during a party starts it over at the new place.
//
// The object sits on top of the screen (high sort order) and stays active; its burst and stars
// are hidden between parties. celebrate_over() is what the selection screens call.

#include <vector>

#include "platform/backends/audio_clip.hpp"
#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class UnlockCelebration : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> burst;               // grows and turns a little
    std::vector<engine::Ref<engine::GameObject>> stars;  // fly out from the centre, evenly round
    engine::AudioClip chime;
    float star_distance = 190.0f;  // canvas units from the centre where the stars land

    // Starts the party centred on `target` (its world position).
    void celebrate_over(engine::GameObject& target);
    engine::Routine Party();

    // The scene's celebration, if it has one: screens without it simply skip the party.
    static void celebrate_in(engine::World& world, engine::GameObject& target);

    static void bind(engine::ClassBinder<UnlockCelebration>& b);
};
