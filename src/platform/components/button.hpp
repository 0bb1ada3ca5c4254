#pragma once
// Button: clickable; a button that is not interactable ignores clicks (it still blocks the touch).

#include "platform/components/component.hpp"
#include "platform/scene/callbacks.hpp"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Callbacks on_click;
};

}  // namespace engine
