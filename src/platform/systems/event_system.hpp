#pragma once
// EventSystem: turns pointer input into pointer, click and drag events on scene objects.
//
// Hit-testing finds the topmost active object under the pointer whose image is a raycast target
// (each top-level object seen through its view: the scene's camera, or the canvas when it is
// screen space);
// each event goes to the first object from there up the parents that binds it. A drag starts once
// the pointer is 10 screen pixels from where it went down; the drag object (the first upwards with
// any drag binding) gets begin-drag, drag and end-drag for the whole gesture, even if its image is
// hidden meanwhile. A click is down and up on the same object without a drag.

#include <vector>

#include "platform/objects/camera_view.hpp"
#include "platform/objects/math.hpp"
#include "platform/objects/object.hpp"

namespace engine {

class GameObject;
class Input;
class ObjectHost;
struct PointerInput;

class EventSystem {
public:
    static constexpr float k_drag_threshold = 10.0f;  // screen pixels

    explicit EventSystem(ObjectHost& host) : m_host(host) {}

    // Step 3 of the frame.
    void process(Input& input);
    // Topmost raycast target under a screen point, or null.
    GameObject* raycast(Vec2 screen) const;
    // Forgets the gesture in progress (scene change).
    void reset();
    bool dragging() const { return m_dragging; }

private:
    void pointer_down(Vec2 screen);
    void pointer_move(Vec2 screen);
    void pointer_up(Vec2 screen);
    GameObject* raycast_below(GameObject& object, Vec2 point, CameraFacing facing) const;

    ObjectHost& m_host;
    Ref<GameObject> m_press_target;  // got pointer-down, gets pointer-up
    Ref<GameObject> m_click_target;
    Ref<GameObject> m_drag_target;
    Vec2 m_press_position{};
    bool m_pressed = false;
    bool m_dragging = false;
    mutable std::vector<GameObject*> m_roots_scratch;
};

}  // namespace engine
