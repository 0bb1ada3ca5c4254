/*
 * On a click, hands the gate this button and its on_passed handlers; the gate keeps a pointer to
 * those handlers, not a copy.
 */
#include "menus/ParentalGateButton.hpp"

#include "menus/ParentalGate.hpp"
#include "platform/scene/world.hpp"

void ParentalGateButton::bind(engine::ClassBinder<ParentalGateButton>& b) {
    b.field("gate", &ParentalGateButton::gate);
    b.field("on_passed", &ParentalGateButton::on_passed);
    b.method("Clicked", &ParentalGateButton::Clicked);
}

void ParentalGateButton::Clicked() { engine::require_field(gate, "gate").open_for(*this, on_passed); }
