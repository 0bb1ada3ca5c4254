/*
 * Offers two methods by name to scene callbacks, each switching the object it is given.
 */
#include "core/ObjectToggle.hpp"

#include "platform/objects/game_object.hpp"

void ObjectToggle::bind(engine::ClassBinder<ObjectToggle>& b) {
    b.method("Show", &ObjectToggle::Show);
    b.method("Hide", &ObjectToggle::Hide);
}

// A null target is ignored, as in Hide.
void ObjectToggle::Show(engine::GameObject* target) {
    if (target) target->set_active(true);
}

void ObjectToggle::Hide(engine::GameObject* target) {
    if (target) target->set_active(false);
}
