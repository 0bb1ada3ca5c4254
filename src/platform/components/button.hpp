#pragma once
// Button: clickable; a button that is not interactable ignores clicks (it still blocks the touch).

#include "platform/components/callbacks.hpp"
#include "platform/objects/component.hpp"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Callbacks on_click;
};

}  // namespace engine
