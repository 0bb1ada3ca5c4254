#pragma once
// EventTrigger: pointer and drag events bound by name in the scene file.

#include "platform/components/callbacks.hpp"
#include "platform/objects/component.hpp"

namespace engine {

template <class T>
class ClassBinder;

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component {
public:
    // The keys a scene file sets (docs/ARCHITECTURE.md, the scene format).
    static void bind(ClassBinder<EventTrigger>& b);

    Callbacks pointer_down;
    Callbacks pointer_up;
    Callbacks click;
    Callbacks begin_drag;
    Callbacks drag;
    Callbacks end_drag;

    // Returns the member itself, not a copy: callbacks added through it stay bound.
    Callbacks& of(PointerEventKind kind) {
        switch (kind) {
            case PointerEventKind::Down:
                return pointer_down;
            case PointerEventKind::Up:
                return pointer_up;
            case PointerEventKind::Click:
                return click;
            case PointerEventKind::BeginDrag:
                return begin_drag;
            case PointerEventKind::Drag:
                return drag;
            case PointerEventKind::EndDrag:
                return end_drag;
        }
        // Reached only by a value outside the enumerators.
        return click;
    }
    // One non-empty list is enough, even end_drag alone.
    bool handles_drag() const { return !begin_drag.empty() || !drag.empty() || !end_drag.empty(); }
};

}  // namespace engine
