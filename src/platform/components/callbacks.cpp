/*
 * Runs the handlers bound to an event, each inside the host's guard so that one failure does not
 * stop the rest.
 */
#include "platform/components/callbacks.hpp"

#include <spdlog/spdlog.h>

#include "platform/components/behaviour.hpp"
#include "platform/components/type_info.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"

namespace engine {

void Callbacks::invoke(GameObject* source) const {
    for (const EventBinding& b : m_bindings) {
        Behaviour* target = b.target.get();
        if (!target || !b.method) continue;
        target->host().guarded(b.label, [&] {
            // A text binding calls the text form or nothing; it does not fall back to the other
            // forms.
            if (b.with_text) {
                if (b.method->call_text) b.method->call_text(*target, b.text);
            } else if (b.method->call1) {
                // A fixed argument is passed even when its object is gone; the source does not
                // replace it.
                b.method->call1(*target, b.argument_fixed ? b.argument.get() : source);
            } else if (b.method->call0) {
                b.method->call0(*target);
            }
        });
    }
}

}  // namespace engine
