/*
 * Looks up a child by index and turns a null result into an ObjectNotFound.
 */
#include "platform/objects/require.hpp"

namespace engine {

GameObject& require_child(GameObject& object, int index) {
    if (GameObject* c = object.child(index)) return *c;
    throw ObjectNotFound("'" + object.name() + "' has no child " + std::to_string(index));
}

}  // namespace engine
