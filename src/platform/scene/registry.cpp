/*
 * Keeps the tables that lead from scene names to type descriptions and makes controllers from
 * them. The constructor fills in the built-in keys, so they precede later ones in m_keys.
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

Registry::Registry() { add_builtin_components(*this); }

ComponentKey& Registry::add_key(std::string key) {
    // Held by pointer, so the returned reference and the index entry stay valid as m_keys grows.
    auto& k = *m_keys.emplace_back(std::make_unique<ComponentKey>());
    // Copied before the key is moved from; component_list() then replaces this default.
    k.label = key;
    k.key = std::move(key);
    m_key_index[k.key] = &k;
    return k;
}

ComponentKey& Registry::component_list(std::string key, std::string label) {
    ComponentKey& k = add_key(std::move(key));
    k.shape = ComponentKey::Shape::ListByKind;
    k.label = std::move(label);
    return k;
}

const ComponentKey* Registry::find_component_key(std::string_view key) const {
    const ComponentKey* const* k = find_in(m_key_index, key);
    return k ? *k : nullptr;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second.get();
}

std::unique_ptr<Behaviour> Registry::create(std::string_view name) const {
    const TypeInfo* info = find(name);
    if (!info) return nullptr;
    auto b = info->create();
    // Points into this registry's own table, which must therefore outlive the controller's use of
    // it.
    b->m_type = info;
    b->m_frame_callbacks = info->frame_callbacks;
    return b;
}

}  // namespace engine
