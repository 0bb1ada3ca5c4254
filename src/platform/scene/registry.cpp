#include "platform/scene/registry.hpp"

#include "platform/components/behaviour.hpp"

namespace engine {

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::unique_ptr<Behaviour> Registry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    if (!info) return nullptr;
    auto b = info->create();
    b->m_type = info;
    b->m_frame_callbacks = info->frame_callbacks;
    return b;
}

}  // namespace engine
