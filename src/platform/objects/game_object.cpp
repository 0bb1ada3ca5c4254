/*
 * Keeps the scene tree's links and reports changes to the host. An object with a parent is listed
 * in that parent's m_children, a top-level one in the host's m_roots, and the sibling methods pick
 * the list by m_parent. Both link directions must therefore change together, as set_parent() does.
 */
#include "platform/objects/game_object.hpp"

#include <algorithm>
#include <charconv>

#include "platform/objects/object_host.hpp"

namespace engine {

GameObject::GameObject(ObjectHost& host, std::string name) : m_host(host), m_name(std::move(name)), m_rect(*this) {}

GameObject::~GameObject() = default;

World& GameObject::world() const { return m_host.world(); }

// Goes through m_game_object, which is null until attach() sets it, so a component cannot ask for
// its world in its own constructor.
World& Component::world() const { return m_game_object->host().world(); }

ObjectHost& Component::host() const { return m_game_object->host(); }

FramePool& routine_frame_pool(const Component& owner) { return owner.host().routine_frames(); }

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == m_active) return;
    // Taken before the flag changes, because the host is told only when the effective state
    // changes: switching an object on under an inactive parent awakens nothing.
    const bool was_active = active_in_hierarchy();
    m_active = active;
    if (was_active && !active) m_host.on_deactivated(*this);
    if (!was_active && active_in_hierarchy()) m_host.awaken(*this);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_position) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // Read while the old parent is still linked, so that it can be restored under the new one.
    const Vec3 world = m_rect.world_position();
    if (m_parent) {
        m_parent->detach_child(this);
    } else {
        std::erase(m_host.m_roots, this);
    }
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
    } else {
        m_host.m_roots.push_back(this);
    }
    if (keep_world_position) m_rect.set_world_position(world);
}

void GameObject::detach_child(GameObject* child) { std::erase(m_children, child); }

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

int GameObject::sibling_index() const {
    const auto& list = m_parent ? m_parent->m_children : m_host.m_roots;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::set_sibling_index(int index) {
    auto& list = m_parent ? m_parent->m_children : m_host.m_roots;
    // Removed first, so the index counts places among the other siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::set_as_last_sibling() { set_sibling_index(1 << 30); }

GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        // Indices start at 0, so "#0" is the first child; a malformed or out-of-range index ends
        // the search with null. Unlike the lookup by name, this one also returns children waiting
        // for destruction. An empty path yields the object itself.
        if (part.size() > 1 && part[0] == '#') {
            int index = -1;
            auto [p, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), index);
            if (ec == std::errc{} && p == part.data() + part.size()) next = current->child(index);
        } else {
            for (const GameObject* c : current->m_children)
                if (c->m_name == part && !c->m_destroy_pending) {
                    next = c;
                    break;
                }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before the host hears of the component, whose world() and host() depend on it.
    ref.m_game_object = this;
    m_components.push_back(std::move(component));
    m_host.on_component_added(ref);
    return ref;
}

// The top-level objects in the order they draw (ObjectHost).
void ObjectHost::roots_in_draw_order(std::vector<GameObject*>& out) const {
    out.assign(m_roots.begin(), m_roots.end());
    // Insertion sort: stable, in place (std::stable_sort would allocate every frame), and roots
    // are few and nearly always in order already.
    for (std::size_t i = 1; i < out.size(); ++i) {
        GameObject* o = out[i];
        std::size_t j = i;
        // Strictly greater, so equal orders keep their root order: with 0, 5, 0 the last root
        // passes the 5 and stops behind the first 0.
        for (; j > 0 && out[j - 1]->sort_order > o->sort_order; --j) out[j] = out[j - 1];
        out[j] = o;
    }
}

}  // namespace engine
