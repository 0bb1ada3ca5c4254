/*
 * Binds the scene keys of the 2D trigger box; "enabled" goes through the setter, the others write
 * members directly.
 */
#include "platform/components/box_trigger_2d.hpp"

#include "platform/components/class_binder.hpp"

namespace engine {

void BoxTrigger2D::bind(ClassBinder<BoxTrigger2D>& b) {
    b.field("offset", &BoxTrigger2D::offset);
    b.field("size", &BoxTrigger2D::size);
    b.field("enabled", &BoxTrigger2D::set_enabled);
    b.field("moving", &BoxTrigger2D::moving_body);
}

}  // namespace engine
