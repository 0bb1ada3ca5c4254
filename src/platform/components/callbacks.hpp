#pragma once
// Callbacks: a list of controller methods bound by name in a scene file ("TouchTools.BeginDrag"),
// as used by buttons, pointer and drag events, and callback fields of controllers.

#include <string>
#include <vector>

#include "platform/objects/object.hpp"

namespace engine {

class Behaviour;
class GameObject;
struct MethodInfo;

struct EventBinding {
    Ref<Behaviour> target;
    const MethodInfo* method = nullptr;
    // Methods with one object argument get `argument` when set, else the object raising the event.
    Ref<GameObject> argument;
    bool argument_fixed = false;
    // Set for a binding with a text argument: the method's text form is called with `text`.
    bool with_text = false;
    std::string text;
    std::string label;  // "Type.Method", for the log
};

class Callbacks {
public:
    void add(EventBinding binding) { m_bindings.push_back(std::move(binding)); }
    bool empty() const { return m_bindings.empty(); }
    const std::vector<EventBinding>& bindings() const { return m_bindings; }

    // Calls every binding in order. A handler that fails (a missing object) is logged and the next
    // one still runs. Bindings whose controller is gone are skipped.
    void invoke(GameObject* source) const;

private:
    std::vector<EventBinding> m_bindings;
};

}  // namespace engine
