/*
 * Binds one scene key per pointer or drag event, each filling its own callback list, so a key left
 * out leaves that list empty.
 */
#include "platform/components/event_trigger.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void EventTrigger::bind(ClassBinder<EventTrigger>& b) {
    b.field("pointer_down", &EventTrigger::pointer_down);
    b.field("pointer_up", &EventTrigger::pointer_up);
    b.field("click", &EventTrigger::click);
    b.field("begin_drag", &EventTrigger::begin_drag);
    b.field("drag", &EventTrigger::drag);
    b.field("end_drag", &EventTrigger::end_drag);
}

}  // namespace engine
