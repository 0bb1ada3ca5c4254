#pragma once
// ObjectToggle: lets a scene switch objects on and off from its callbacks (a button's click, the
// end of the logo fade), with the object to switch as the binding's argument.

#include "platform/components/behaviour.hpp"
#include "platform/scene/registry.hpp"

class ObjectToggle : public engine::Behaviour {
public:
    void Show(engine::GameObject* target);
    void Hide(engine::GameObject* target);

    static void bind(engine::ClassBinder<ObjectToggle>& b);
};
