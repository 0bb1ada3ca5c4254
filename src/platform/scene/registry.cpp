/*
 * Looks up controller types and their bound methods, routines and fields by name, giving null for
 * an unknown name, and makes new controllers from a registered type.
 */
#include "platform/scene/registry.hpp"

#include "platform/components/behaviour.hpp"

namespace engine {

namespace {
template <class Map>
auto* find_in(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const MethodInfo* TypeInfo::find_method(std::string_view n) const { return find_in(methods, n); }
const RoutineInfo* TypeInfo::find_routine(std::string_view n) const { return find_in(routines, n); }
const FieldInfo* TypeInfo::find_field(std::string_view n) const { return find_in(fields, n); }

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::unique_ptr<Behaviour> Registry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    if (!info) return nullptr;
    auto b = info->create();
    // The type's constructor gets no TypeInfo, so the link and the callback flags are set here,
    // before the caller attaches the controller.
    b->m_type = info;
    b->m_frame_callbacks = info->frame_callbacks;
    return b;
}

}  // namespace engine
