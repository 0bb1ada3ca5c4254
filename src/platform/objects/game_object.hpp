#pragma once
// GameObject: a named node of the scene tree.
//
// Children are ordered: sibling order is draw order (the last child draws on top). The World owns
// every object; destruction is requested here and carried out at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/component.hpp"
#include "platform/objects/rect_transform.hpp"

namespace engine {

class ObjectHost;
class World;

class GameObject : public Object {
public:
    GameObject(ObjectHost& host, std::string name);
    ~GameObject() override;

    World& world() const;
    // The World as the engine's own parts below it see it (objects/object_host.hpp).
    ObjectHost& host() const { return m_host; }

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return m_tag == tag; }

    bool active_self() const { return m_active; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    RectTransform& rect() { return m_rect; }
    const RectTransform& rect() const { return m_rect; }

    // Tree. Children by index; sibling index is the draw order among siblings.
    GameObject* parent() const { return m_parent; }
    void set_parent(GameObject* parent, bool keep_world_position = false);
    int child_count() const { return static_cast<int>(m_children.size()); }
    GameObject* child(int index) const;
    const std::vector<GameObject*>& children() const { return m_children; }
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_last_sibling();
    // Path lookup below this object: "Panel/Tick1"; "#k" stands for the k-th child.
    GameObject* find_child(std::string_view path) const;
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& add_component(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <class T>
    T* get_component() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const {
        if (auto* t = get_component<T>()) return t;
        for (GameObject* c : m_children)
            if (auto* t = c->get_component_in_children<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    bool destroy_pending() const { return m_destroy_pending; }
    bool survives_scene_loads() const { return m_survives_loads; }
    // Draw order among top-level objects: higher draws later (overlays, ads, dialogs).
    int sort_order = 0;
    // Top-level objects only: drawn and touched in canvas units whatever the scene's camera shows
    // (the buttons and texts over a game world). Without a camera it makes no difference.
    bool screen_space = false;

private:
    friend class World;
    friend class SceneLoader;
    Component& attach(std::unique_ptr<Component> component);
    void detach_child(GameObject* child);

    ObjectHost& m_host;
    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_active = true;
    bool m_destroy_pending = false;
    bool m_survives_loads = false;
    RectTransform m_rect;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
