#pragma once
// DropTarget: what a stage's drop rule and its routines act through. It is a view of the drop
// target's collisionDetect (the controller whose target the moved object touched), so that the
// stage files need no dispatcher header: lookups, routines and the world are the controller's,
// the sound player is the one it found on its first frame.
//
// A copy is cheap and stays valid inside the routines the rule starts: they end with the
// controller's object.

#include <string>
#include <string_view>

#include "core/audioPlay.hpp"
#include "platform/components/behaviour.hpp"

namespace engine {
class World;
}

struct DropTarget {
    engine::Behaviour& controller;
    engine::Ref<audioPlay> sound;  // none when the scene has no "SoundClip"
    // The controller's SewingScreen field: the stitching screen the reel rule opens (Sewing).
    engine::Ref<engine::GameObject> sewing_screen{};

    engine::GameObject& self() const { return controller.game_object(); }  // the target's own object
    engine::World& world() const { return controller.world(); }
    // An object of the scene by name or path; a missing one throws (Vocabulary.hpp).
    engine::GameObject& object(std::string_view name) const { return controller.require(name); }

    // Destroys this target's trigger area: it never fires again, whatever touches it.
    void retire() const;
    // Enables the trigger area of the next target of a sequence; one without an area throws.
    void arm(std::string_view next) const;
    // This target's own image to alpha 0 over `seconds`, real time.
    void fade_out_own_image(float seconds) const;
    // The first child's image of `o`: to alpha 0 at once, shown, then to alpha 1 over `seconds`, real time.
    void fade_in_first_child(engine::GameObject& o, float seconds) const;
    // Sound `number` of audioPlay, at the next frame.
    void play_sound(int number) const;
    // Runs `routine` on the controller under the game's routine name, which the log uses if it fails.
    void start(std::string name, engine::Routine routine) const;
};
