/*
 * Turns routine and method names into callables through the behaviour's TypeInfo, then hands them
 * to the World's scheduler with this behaviour as their owner. Object lookups go to the host
 * instead. The scheduler pointer is null until the World registers the behaviour, so starting,
 * stopping, invoking and querying must all come after that.
 */
#include "platform/components/behaviour.hpp"

#include <spdlog/spdlog.h>

#include "platform/components/type_info.hpp"
#include "platform/objects/game_object.hpp"
#include "platform/objects/object_host.hpp"
#include "platform/objects/require.hpp"

namespace engine {

std::string_view Behaviour::type_name() const { return m_type ? std::string_view(m_type->name) : "Behaviour"; }

bool Behaviour::is_active_and_enabled() const { return enabled() && game_object().active_in_hierarchy(); }

void Behaviour::start_routine(Routine routine, std::string name) {
    m_scheduler->start(*this, std::move(name), std::move(routine));
}

bool Behaviour::start_routine(std::string_view name, GameObject* argument) {
    // A behaviour without a type has no names to look up, so it takes the same error path as an
    // unknown name.
    const RoutineInfo* info = m_type ? m_type->find_routine(name) : nullptr;
    if (!info) {
        spdlog::error("{} on '{}' has no routine '{}'", type_name(), game_object().name(), name);
        return false;
    }
    m_scheduler->start(*this, std::string(name), info->make(*this, argument));
    return true;
}

void Behaviour::stop_routine(std::string_view name) { m_scheduler->stop(*this, name); }

void Behaviour::stop_all_routines() { m_scheduler->stop_all(*this); }

// A single call is a repeating one with period 0, so both share the lookup and the error log.
void Behaviour::invoke(std::string_view method, float delay) { invoke_repeating(method, delay, 0.0f); }

void Behaviour::invoke_repeating(std::string_view method, float delay, float period) {
    const MethodInfo* info = m_type ? m_type->find_method(method) : nullptr;
    // A name bound only with an object or text argument has an entry but no call0, and is refused
    // here.
    if (!info || !info->call0) {
        spdlog::error("{} on '{}': method '{}' cannot be invoked (not registered without argument)", type_name(),
                      game_object().name(), method);
        return;
    }
    // The lambda keeps raw pointers to this behaviour and its MethodInfo, so both must outlive the
    // pending call.
    m_scheduler->invoke(
        *this, std::string(method), [this, info] { info->call0(*this); }, delay, period);
}

void Behaviour::cancel_invoke(std::string_view method) { m_scheduler->cancel_invoke(*this, method); }

bool Behaviour::is_invoking(std::string_view method) const { return m_scheduler->is_invoking(*this, method); }

GameObject* Behaviour::find(std::string_view name_or_path) const { return host().find(name_or_path); }

GameObject& Behaviour::require(std::string_view name_or_path) const {
    if (GameObject* o = host().find(name_or_path)) return *o;
    throw ObjectNotFound("no active object '" + std::string(name_or_path) + "'");
}

}  // namespace engine
