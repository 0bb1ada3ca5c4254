#pragma once
// What a handler cannot do without: a named object, a component, a child, a scene field. Missing,
// they throw ObjectNotFound, which the engine catches where it called into game code (ObjectHost's
// guarded): it logs one line and the handler ends at that step, with the earlier steps kept.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/objects/game_object.hpp"

namespace engine {

// Thrown by require(): a named object the handler needs is missing. Caught where the engine
// calls into game code, logged, and the handler ends at that step.
class ObjectNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A component or child that a handler cannot do without; missing, it throws ObjectNotFound like
// require(). `what` names the component in the message ("image", "position tween").
template <class T>
T& require_component(GameObject& object, std::string_view what) {
    if (T* component = object.get_component<T>()) return *component;
    throw ObjectNotFound("'" + object.name() + "' has no " + std::string(what));
}
GameObject& require_child(GameObject& object, int index);
// What a scene field of a controller points at; left empty by the scene, or gone, it throws
// ObjectNotFound naming the field, like require().
template <class T>
T& require_field(const Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return *target;
    throw ObjectNotFound("field '" + std::string(field) + "' is not set");
}

}  // namespace engine
