#pragma once
// ParentalGateButton: a main-menu button whose handlers wait behind the parental gate. The
// button's click calls Clicked, which opens the gate; `on_passed` holds the handlers exactly as
// the button had them ("MainMenuScript.PrivacyClicked") and runs only when the gate's question
// was answered right, so those handlers stay as they are and run as if the button had been
// pressed. Cancelling or failing the gate runs nothing.

#include "platform/components/behaviour.hpp"
#include "platform/components/callbacks.hpp"
#include "platform/objects/object.hpp"
#include "platform/scene/registry.hpp"

class ParentalGate;

class ParentalGateButton : public engine::Behaviour {
public:
    engine::Ref<ParentalGate> gate;
    engine::Callbacks on_passed;

    void Clicked();

    static void bind(engine::ClassBinder<ParentalGateButton>& b);
};
