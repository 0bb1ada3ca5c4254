/*
 * Runs an event's bindings in list order, each in its own guarded call of the target's world,
 * passing over those without a live target or a method.
 */
#include "platform/callbacks.hpp"

#include <spdlog/spdlog.h>

#include "platform/behaviour.hpp"
#include "platform/game_object.hpp"
#include "platform/registry.hpp"
#include "platform/world.hpp"

namespace engine {

void Callbacks::invoke(GameObject* source) const {
    for (const EventBinding& b : m_bindings) {
        Behaviour* target = b.target.get();
        if (!target || !b.method) continue;
        target->world().guarded(b.label, [&] {
            // The one-argument form wins when both exist; a fixed argument replaces the source
            // even when it is null.
            if (b.method->call1) {
                b.method->call1(*target, b.argument_fixed ? b.argument.get() : source);
            } else if (b.method->call0) {
                b.method->call0(*target);
            }
        });
    }
}

}  // namespace engine
