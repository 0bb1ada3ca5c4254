#pragma once
// Camera: the scene's orthographic view, centred on its object. The first enabled camera on an
// active object is the main camera (World::camera_view); the renderer draws every top-level
// object through it except those marked screen space (their canvas units are screen pixels,
// for buttons and texts), and World::world_to_screen / screen_to_world and the pointer go
// through it too. Move the object and the view follows; a scene without a camera is drawn 1:1
// in canvas units.
//
// In a scene file: "camera": {"height": 35.5, "facing": "front"} (facing "front" or "down").

#include "platform/objects/camera_view.hpp"
#include "platform/objects/component.hpp"

namespace engine {

template <class T>
class ClassBinder;

class Camera : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<Camera>& b);

    float height = k_canvas_size.y;  // world units the screen's height shows; more than 0
    CameraFacing facing = CameraFacing::Front;

    // The view this camera gives now: centred on its object's world position.
    CameraView view() const;
};

}  // namespace engine
