/*
 * Binds the scene keys that set a button's clickability and its click handlers.
 */
#include "platform/components/button.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void Button::bind(ClassBinder<Button>& b) {
    b.field("interactable", &Button::interactable);
    b.field("on_click", &Button::on_click);
}

}  // namespace engine
