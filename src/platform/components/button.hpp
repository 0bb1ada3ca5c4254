#pragma once
// Button: clickable; a button that is not interactable ignores clicks (it still blocks the touch).

#include "platform/components/callbacks.hpp"
#include "platform/objects/component.hpp"

namespace engine {

template <class T>
class ClassBinder;

class Button : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<Button>& b);

    bool interactable = true;
    Callbacks on_click;
};

}  // namespace engine
