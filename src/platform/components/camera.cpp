/*
 * Binds the camera's scene keys and builds its view afresh from the object's current world
 * position on each call.
 */
#include "platform/components/camera.hpp"

#include "platform/components/class_binder.hpp"
#include "platform/objects/game_object.hpp"

namespace engine {

CameraView Camera::view() const { return {game_object().rect().world_position(), height, facing}; }

void Camera::bind(ClassBinder<Camera>& b) {
    // The rule refuses 0 as well as negative heights.
    b.field("height", &Camera::height,
            field_form::Rule<float>{[](const float& h) { return h > 0.0f; }, "must be more than 0"});
    b.field("facing", &Camera::facing,
            field_form::Words<CameraFacing>{{{"front", CameraFacing::Front}, {"down", CameraFacing::Down}}});
}

}  // namespace engine
