/*
 * Tweens its own object, not the one passed in, between two fixed scales; release ends at `from`,
 * whatever scale the object had before the press, so `from` should match its scale in the scene.
 */
#include "core/UI_button_Scale.hpp"

#include "platform/scene/world.hpp"

void UI_button_Scale::bind(engine::ClassBinder<UI_button_Scale>& b) {
    b.field("from", &UI_button_Scale::from);
    b.field("to", &UI_button_Scale::to);
    b.field("time", &UI_button_Scale::time);
    b.method("OnPointerDown", &UI_button_Scale::OnPointerDown);
    b.method("OnPointerUp", &UI_button_Scale::OnPointerUp);
}

void UI_button_Scale::OnPointerDown(engine::GameObject*) {
    world().tweens().scale_to(game_object(), to, time, true, engine::Easing::BackIn);
}

void UI_button_Scale::OnPointerUp(engine::GameObject*) {
    world().tweens().scale_to(game_object(), from, time, true, engine::Easing::BackOut);
}
