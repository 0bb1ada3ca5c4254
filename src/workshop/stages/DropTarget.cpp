/*
 * Carries out a drop rule's effects on the scene: trigger areas are looked up as components, fades
 * go through the world's tweens, and routines run on the controller.
 */
#include "workshop/stages/DropTarget.hpp"

#include "platform/components/box_trigger_2d.hpp"
#include "platform/components/image.hpp"
#include "platform/scene/world.hpp"
#include "workshop/Vocabulary.hpp"

using namespace workshop;  // the workshop's words: show, hide, lock, park, ... (Vocabulary.hpp)

void DropTarget::retire() const {
    // A target without an area is left alone, so retiring it again once the area is gone does
    // nothing.
    if (auto* area = self().get_component<engine::BoxTrigger2D>()) world().destroy(area);
}

void DropTarget::arm(std::string_view next) const {
    engine::GameObject& o = object(next);
    auto* area = o.get_component<engine::BoxTrigger2D>();
    if (!area) throw engine::ObjectNotFound("'" + o.name() + "' has no trigger area to arm");
    area->set_enabled(true);
}

void DropTarget::fade_out_own_image(float seconds) const {
    world().tweens().cross_fade_alpha(image(self()), 0.0f, seconds, true);
}

void DropTarget::fade_in_first_child(engine::GameObject& o, float seconds) const {
    engine::Image& faded = image(child(o, 0));
    // The zero-second fade comes before enabling, so the image does not flash at its old alpha.
    world().tweens().cross_fade_alpha(faded, 0.0f, 0.0f, true);
    faded.set_enabled(true);
    world().tweens().cross_fade_alpha(faded, 1.0f, seconds, true);
}

void DropTarget::play_sound(int number) const {
    // Without a player the request is dropped silently.
    if (sound) sound->audioClipSound(number, 0.0f);
}

void DropTarget::start(std::string name, engine::Routine routine) const {
    controller.start_routine(std::move(routine), std::move(name));
}
