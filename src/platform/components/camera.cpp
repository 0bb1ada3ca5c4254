#include "platform/components/camera.hpp"

#include "platform/objects/game_object.hpp"

namespace engine {

CameraView Camera::view() const { return {game_object().rect().world_position(), height, facing}; }

}  // namespace engine
