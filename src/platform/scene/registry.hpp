#pragma once
// Registry: the types a scene file names. Controllers by their type name; the built-in
// components by their scene key ("image", "tweens"), listed in builtin_components.cpp. What each
// type reads is declared by its own bind() (components/class_binder.hpp).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/components/behaviour.hpp"
#include "platform/components/class_binder.hpp"
#include "platform/components/type_info.hpp"
#include "platform/objects/game_object.hpp"

namespace engine {

class RectTransform;

// How the components of a scene key go on an object.
enum class Placement {
    Adjust,  // one per object: over a prefab's copy, the one the prefab gave it is set, not doubled
    Add,     // every mention adds one
};

// A key of a scene object that makes built-in components ("image", "box_collider", "tweens").
struct ComponentKey {
    enum class Shape {
        One,         // {...}
        OneOrList,   // {...} placed as asked, or [{...}, ...], each item added
        ListByKind,  // [{"type": word, ...}, ...], the word picking the type, each item added
    };
    std::string key;
    std::string label;  // what messages call one: "tween" for an item of "tweens"
    Shape shape = Shape::One;
    Placement placement = Placement::Add;
    // Bound after every object and controller of the scene exists, as its callbacks need them.
    bool second_pass = false;
    const TypeInfo* type = nullptr;                              // One, OneOrList
    std::vector<std::pair<std::string, const TypeInfo*>> kinds;  // ListByKind
};

class Registry {
public:
    // With the built-in components (builtin_components.cpp).
    Registry();

    // A controller, named in "controllers" and in bindings by its type name.
    template <class T>
    void add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->create = [] { return std::make_unique<T>(); };
        info->frame_callbacks = frame_callbacks_of<T>();
        ClassBinder<T> binder(*info);
        T::bind(binder);
        m_types[std::move(name)] = std::move(info);
    }

    // A built-in component under its scene key. Keys are applied to an object in the order they
    // are added here, which is also the order of the object's components.
    template <class T>
    void component(std::string key, Placement placement, bool second_pass = false) {
        component<T>(std::move(key), placement, &T::bind, second_pass);
    }
    // The same with the keys bound by a function of its own (the rect, which is not a component).
    template <class T>
    void component(std::string key, Placement placement, void (*bind)(ClassBinder<T>&), bool second_pass = false) {
        ComponentKey& k = add_key(std::move(key));
        k.placement = placement;
        k.second_pass = second_pass;
        k.type = component_type<T>(bind);
    }
    // One component placed as `placement` says, or a list of them, each added.
    template <class T>
    void component_or_list(std::string key, Placement placement) {
        ComponentKey& k = add_key(std::move(key));
        k.shape = ComponentKey::Shape::OneOrList;
        k.placement = placement;
        k.type = component_type<T>(&T::bind);
    }
    // A list whose items name their type by a word; add the words with kind().
    ComponentKey& component_list(std::string key, std::string label);
    template <class T>
    void kind(ComponentKey& list, std::string word) {
        list.kinds.emplace_back(std::move(word), component_type<T>(&T::bind));
    }

    const TypeInfo* find(std::string_view name) const;
    // Creates a controller of the named type, or null for an unknown name.
    std::unique_ptr<Behaviour> create(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() const { return m_types; }
    // The built-in components' keys, in the order they are applied.
    const std::vector<std::unique_ptr<ComponentKey>>& component_keys() const { return m_keys; }
    const ComponentKey* find_component_key(std::string_view key) const;

private:
    ComponentKey& add_key(std::string key);

    template <class T>
    const TypeInfo* component_type(void (*bind)(ClassBinder<T>&)) {
        auto info = std::make_unique<TypeInfo>();
        TypeInfo* raw = info.get();
        info->attach = [raw](GameObject& o, bool adjust) -> void* {
            if constexpr (std::is_same_v<T, RectTransform>) {
                (void)raw;  // nothing is added: every object has its own
                return &o.rect();
            } else {
                if (adjust)
                    if (T* found = o.get_component<T>()) return static_cast<Component*>(found);
                Component* added = &o.add_component<T>();
                if (raw->added) raw->added(added);
                return added;
            }
        };
        ClassBinder<T> binder(*info);
        bind(binder);
        return m_component_types.emplace_back(std::move(info)).get();
    }

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_types;
    std::vector<std::unique_ptr<TypeInfo>> m_component_types;
    std::vector<std::unique_ptr<ComponentKey>> m_keys;
    std::map<std::string, const ComponentKey*, std::less<>> m_key_index;
};

// Lists the engine's own components in a registry (builtin_components.cpp).
void add_builtin_components(Registry& registry);

}  // namespace engine
